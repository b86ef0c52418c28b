#pragma once
#include "game/player/insect_data_sheet.h"
#include "platform/content.h"
#include "platform/engine.h"

#include <map>

namespace game {

/// The character-form factory. The first one created takes the role, maps every level of its
/// sheet to its form and survives scene loads; later ones stay idle, so the first serves every
/// later scene.
class SpiderUpgradeManager : public engine::Component {
public:
    /// The manager that took the role; empty before one was created.
    static engine::Ref<SpiderUpgradeManager> Instance() { return instance_; }
    engine::AssetRef<InsectDataSheet> profiles;
    std::map<SpiderLevel, engine::AssetRef<engine::Template>> profilesDictionary;

    /// A new instance of the form for key under parent at local (0, 0, 0), scale 1; a key past the
    /// sheet's last entry gets the last entry's form. Instantiates one template.
    engine::GameObject* UpgradeSpider(SpiderLevel key, engine::Transform& parent);
    /// The highest level with a form of its own (levels above it wear the last form).
    int LastFormLevel() const { return static_cast<int>(profiles->spiderDataSheets.size()) - 1; }

    void visitFields(engine::Fields& f) override { f("profiles", profiles); }
    void onCreate() override;

private:
    static inline engine::Ref<SpiderUpgradeManager> instance_;
};

} // namespace game
