#include "game/player/spider_upgrade_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace game {

SPIDER_COMPONENT(SpiderUpgradeManager);
SPIDER_DATA_ASSET(InsectDataSheet);

void SpiderUpgradeManager::onCreate() {
    if (instance_) return;
    instance_ = this;
    const std::vector<SpiderData>& forms = profiles->spiderDataSheets;
    for (const SpiderData& form : forms) {
        // A level listed twice keeps its first form; the designer hears about the second.
        if (!profilesDictionary.emplace(form.level, form.insect).second)
            engine::Log::error(fmt::format("SpiderUpgradeManager: {} is listed twice in \"{}\"; the first form is used",
                                           enumInfo(form.level).nameOf(static_cast<int>(form.level)), profiles.path()));
    }
    engine::current().dontDestroyOnLoad(&gameObject());
}

engine::GameObject* SpiderUpgradeManager::UpgradeSpider(SpiderLevel key, engine::Transform& parent) {
    const std::vector<SpiderData>& forms = profiles->spiderDataSheets;
    if (forms.empty()) throw std::runtime_error("SpiderUpgradeManager: \"" + profiles.path() + "\" lists no forms");
    const int asked = std::max(0, static_cast<int>(key));
    const SpiderLevel level =
        asked > static_cast<int>(forms.size()) - 1 ? forms.back().level : static_cast<SpiderLevel>(asked);
    auto found = profilesDictionary.find(level);
    if (found == profilesDictionary.end() || !found->second)
        throw std::runtime_error(fmt::format("SpiderUpgradeManager: no form for SpiderLevel{} in \"{}\"",
                                             static_cast<int>(level) + 1, profiles.path()));
    engine::GameObject* model = engine::instantiate(*found->second, &parent);
    model->transform().setLocalPosition(glm::vec3(0.0f));
    model->transform().setLocalScale(glm::vec3(1.0f));
    return model;
}

} // namespace game
