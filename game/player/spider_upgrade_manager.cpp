/*
 * Supplies spider forms from a stock built at load. The first manager maps levels to templates in
 * profilesDictionary and fills ahead_ from that map; UpgradeSpider takes forms out, and the
 * creation of a later manager refills the first one's stock. A level whose stock has run out is
 * served by instantiating its template on the spot.
 */
#include "game/player/spider_upgrade_manager.h"

#include "game/presentation/creature_gait.h"
#include "platform/animation.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace game {

SPIDER_COMPONENT(SpiderUpgradeManager);
SPIDER_DATA_ASSET(InsectDataSheet);

void SpiderUpgradeManager::onCreate() {
    // A later scene's manager stays idle, but its load is where the forms used up are replaced.
    if (instance_) {
        instance_->BuildFormsAhead();
        return;
    }
    instance_ = this;
    const std::vector<SpiderData>& forms = profiles->spiderDataSheets;
    for (const SpiderData& form : forms) {
        // A level listed twice keeps its first form; the designer hears about the second.
        if (!profilesDictionary.emplace(form.level, form.insect).second)
            engine::Log::error(fmt::format("SpiderUpgradeManager: {} is listed twice in \"{}\"; the first form is used",
                                           enumInfo(form.level).nameOf(static_cast<int>(form.level)), profiles.path()));
    }
    engine::current().dontDestroyOnLoad(&gameObject());
    BuildFormsAhead();
}

void SpiderUpgradeManager::BuildFormsAhead() {
    if (!holder_) {
        holder_ = engine::createObject("FormsAhead", &transform());
        // Deactivated before a form is made under it, so the waiting forms are never active in the
        // scene. As a child of this object, the holder survives scene loads along with it.
        holder_->setActive(false);
    }
    for (const auto& [level, form] : profilesDictionary) {
        if (!form) continue;
        std::vector<engine::Ref<engine::GameObject>>& waiting = ahead_[level];
        // References to destroyed forms go first; otherwise they would count towards kFormsAhead
        // and the stock would come up short.
        std::erase_if(waiting, [](const engine::Ref<engine::GameObject>& f) { return !f; });
        waiting.reserve(kFormsAhead);
        while (waiting.size() < kFormsAhead) {
            engine::GameObject* made = engine::instantiate(*form, &holder_->transform());
            for (CreatureGait* gait : made->getComponentsInChildren<CreatureGait>(true)) gait->prepare();
            for (engine::Animator* animator : made->getComponentsInChildren<engine::Animator>(true))
                animator->prepare();
            waiting.emplace_back(made);
        }
    }
}

std::size_t SpiderUpgradeManager::FormsAhead(SpiderLevel level) const {
    const auto found = ahead_.find(level);
    if (found == ahead_.end()) return 0;
    // Counts live forms only, since the list may still hold references to destroyed ones.
    return static_cast<std::size_t>(std::count_if(found->second.begin(), found->second.end(),
                                                  [](const engine::Ref<engine::GameObject>& f) { return bool(f); }));
}

engine::GameObject* SpiderUpgradeManager::UpgradeSpider(SpiderLevel key, engine::Transform& parent) {
    const std::vector<SpiderData>& forms = profiles->spiderDataSheets;
    // Checked first because the clamp below calls back(), which needs at least one entry.
    if (forms.empty()) throw std::runtime_error("SpiderUpgradeManager: \"" + profiles.path() + "\" lists no forms");
    const int asked = std::max(0, static_cast<int>(key));
    // With five entries, key 3 asks for level 3 and key 7 gets the last entry's level. The bound
    // is the number of entries, so the sheet has to list its levels from 0 without gaps, highest
    // last; a level without a form throws below.
    const SpiderLevel level =
        asked > static_cast<int>(forms.size()) - 1 ? forms.back().level : static_cast<SpiderLevel>(asked);
    auto found = profilesDictionary.find(level);
    if (found == profilesDictionary.end() || !found->second)
        throw std::runtime_error(fmt::format("SpiderUpgradeManager: no form for SpiderLevel{} in \"{}\"",
                                             static_cast<int>(level) + 1, profiles.path()));
    engine::GameObject* model = nullptr;
    if (auto waiting = ahead_.find(level); waiting != ahead_.end())
        while (!model && !waiting->second.empty()) {
            // An entry whose form has been destroyed yields null and is discarded, and the loop
            // tries the next one.
            model = waiting->second.back().get();
            waiting->second.pop_back();
        }
    // Local placement is kept, so it matches what an instance made under parent has.
    if (model) model->transform().setParent(&parent, false);
    else model = engine::instantiate(*found->second, &parent);
    // Stocked and newly made forms end up alike: the template's own offset and scale are
    // overridden, while its rotation is kept.
    model->transform().setLocalPosition(glm::vec3(0.0f));
    model->transform().setLocalScale(glm::vec3(1.0f));
    return model;
}

} // namespace game
