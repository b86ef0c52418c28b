#pragma once
#include "game/player/insect_data_sheet.h"
#include "platform/content.h"
#include "platform/engine.h"

#include <map>
#include <vector>

namespace game {

/// The character-form factory. The first one created takes the role, maps every level of its
/// sheet to its form and survives scene loads; later ones stay idle, so the first serves every
/// later scene. Forms are built ahead at load (kFormsAhead of each level, under an inactive
/// holder, never shown), and every later manager's creation tops them up again, so a change of
/// form in play instantiates nothing.
class SpiderUpgradeManager : public engine::Component {
public:
    /// The manager that took the role; empty before one was created.
    static engine::Ref<SpiderUpgradeManager> Instance() { return instance_; }
    engine::AssetRef<InsectDataSheet> profiles;
    std::map<SpiderLevel, engine::AssetRef<engine::Template>> profilesDictionary;

    /// A new instance of the form for key under parent at local (0, 0, 0), scale 1; a key past the
    /// sheet's last entry gets the last entry's form. Takes one built ahead; instantiates the
    /// template only when that level's ones are used up.
    engine::GameObject* UpgradeSpider(SpiderLevel key, engine::Transform& parent);
    /// The highest level with a form of its own (levels above it wear the last form).
    int LastFormLevel() const { return static_cast<int>(profiles->spiderDataSheets.size()) - 1; }

    /// Fresh forms waiting for each level.
    static constexpr std::size_t kFormsAhead = 2;
    /// Instantiates forms until every level has kFormsAhead waiting. Allocates: load time only.
    void BuildFormsAhead();
    /// Forms of that level waiting to be worn.
    std::size_t FormsAhead(SpiderLevel level) const;

    void visitFields(engine::Fields& f) override { f("profiles", profiles); }
    void onCreate() override;

private:
    static inline engine::Ref<SpiderUpgradeManager> instance_;
    // Never activated, so a form taken from here starts its life exactly as a new instance does.
    engine::Ref<engine::GameObject> holder_;
    std::map<SpiderLevel, std::vector<engine::Ref<engine::GameObject>>> ahead_;
};

} // namespace game
