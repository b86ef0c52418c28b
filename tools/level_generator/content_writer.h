#pragma once
#include "tools/level_generator/bonus_content.h"
#include "tools/level_generator/level_plan.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace levelgen {

/// Writes the generated content as JSON files designers can read: one object a line.
class ContentWriter {
public:
    /// overwriteEdits: also overwrite levels a designer changed since they were generated.
    explicit ContentWriter(std::string assetsDir, bool overwriteEdits = false)
        : root_(std::move(assetsDir)), overwriteEdits_(overwriteEdits) {}

    /// Creature, food and hazard templates, the level badge, the two data sheets, and stand-in
    /// looks for those the look files do not provide yet (existing looks are left alone).
    void writeShared() const;
    /// levels/<prefix><number>, unless that file was edited by hand since it was generated.
    void writeLevel(const LevelPlan& plan, const std::string& prefix = "Level") const;
    /// The race sheets, the gun data and models, and the shooting templates (bullet, target,
    /// human, fight area with its boss, the thrown stone).
    void writeVariantShared() const;
    /// levels/Shooting<number>: the track, its targets and the fight (hand edits kept as above).
    void writeShootingLevel(const ShootingPlan& plan) const;
    /// The level files left as they were, each with its reason, in the order met.
    const std::vector<std::pair<std::string, std::string>>& keptLevels() const { return kept_; }

    /// The portal gate templates (templates/portals/EntryGate and ExitGate).
    void writeBonusShared() const;
    /// levels/Bonus<number>: the bonus track and its exit gate.
    void writeBonusTrack(const BonusTrackPlan& plan) const;

private:
    /// The runner level's entry gate, on the levels that have one.
    static void addEntryGate(nlohmann::ordered_json& level, const LevelPlan& plan);
    nlohmann::ordered_json levelJson(const LevelPlan& plan, const std::string& prefix) const;
    void write(const std::string& path, const std::string& text) const;
    void writeJson(const std::string& path, const nlohmann::ordered_json& json) const;
    void writeLookIfMissing(const std::string& name, const nlohmann::ordered_json& renderer) const;
    /// Writes a level file with its generated mark, or keeps a hand-edited one and notes it.
    void writeLevelFile(const std::string& path, const nlohmann::ordered_json& level) const;
    std::string root_;
    bool overwriteEdits_;
    mutable std::vector<std::pair<std::string, std::string>> kept_;
};

} // namespace levelgen
