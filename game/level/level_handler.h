#pragma once
#include "game/level/level_info.h"

#include <string>
#include <vector>

namespace game {

/// Builds the runner level when the scene loads: reads the scene's saved level number, picks
/// its slot, hangs the level template (resourceLocation + the number) under the slot's holder,
/// gives its track curve to the spider's follower, moves the end-point object to the template's
/// end marker and applies the slot's fog and sky. A completed level advances the saved number;
/// past the last slot every load draws a level from 3 to the second last.
class LevelHandler : public engine::Component {
public:
    /// Test switch: when on, testCount replaces the saved level number.
    bool isTesting = false;
    int testCount = 0;
    /// Path prefix of the level templates; the level number is appended in decimal.
    std::string resourceLocation;
    std::vector<LevelInfo> levels;
    /// A copy of the chosen slot, taken before the template was loaded.
    LevelInfo currentLevel;
    /// The loaded template instance.
    engine::Ref<engine::GameObject> loadedLevel;
    /// The scene's end-point object.
    engine::Ref<engine::Transform> endPointPrefab;
    /// The level number in use.
    int levelNo = 0;

    /// The slot to play for a saved level number: a negative number reads as 0; past the last
    /// slot a uniform draw from 3 to slots - 2 (the saved number is left alone).
    static int ChooseLevel(int saved, int slotCount, engine::RandomSource& random);

    /// Loads and sets up the level (runs at creation). A scene whose slots or templates are
    /// broken is refused with one error line and exit code 2, and nothing is loaded.
    void ActivateLevel();
    /// Adds one to the scene's saved level number.
    void OnLevelComplete();
    /// Back from a bonus track: the current slot's fog and sky again.
    void PortalExit();

    void visitFields(engine::Fields& f) override;
    void onCreate() override;

protected:
    /// The fewest slots a scene of this loader may have.
    virtual int FewestSlots() const;
    /// The slot to play for the saved (or test) level number.
    virtual int PickLevel(int saved, int slotCount);

private:
    /// The first designer error of the slots and their templates, or an empty text.
    std::string FindSlotError() const;
    /// Logs the designer error as one line and ends the program with exit code 2.
    void Refuse(const std::string& problem, const std::string& field);
    void Refuse(const engine::ContentError& error);
};

} // namespace game
