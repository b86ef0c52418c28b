/*
 * Answers the level-complete event with a routine that shows the spider's form again, spins it and
 * loops a hop on its visual. The routine then waits for the complete panel and puts the visual and
 * the form back. One flag spans the routine, so the event and outside callers can tell that it
 * runs.
 */
#include "game/presentation/finish_celebration.h"

#include "game/core/game_managers.h"
#include "game/core/reference_manager.h"
#include "game/player/spider_handler.h"
#include "game/presentation/ui_handler.h"

namespace game {

SPIDER_COMPONENT(FinishCelebration);

void FinishCelebration::visitFields(engine::Fields& f) {
    f("spiderHandler", spiderHandler)("hopHeight", hopHeight)("hopSeconds", hopSeconds);
}

// Registered on the first frame, after the controller's own handler, which hides the form.
void FinishCelebration::onStart() {
    GameManagers::onLevelComplete.add(this, [this] {
        // A second routine would take a mid-hop position as its rest and leave the visual there.
        if (!celebrating_) startRoutine(Celebrate());
    });
}

engine::Routine FinishCelebration::Celebrate() {
    SpiderHandler& spider = *spiderHandler;
    engine::Ref<engine::GameObject> form(spider.currentInsect.get());
    if (!form) co_return;
    celebrating_ = true;
    form->setActive(true);
    spider.SpinSpider();
    engine::Transform& visual = spider.visual->transform();
    const glm::vec3 rest = visual.localPosition();
    engine::Tween hops = engine::tweenLocalJump(visual, rest, hopHeight, 1, hopSeconds)
                             .setLoops(-1)
                             .setEase(engine::Ease::Linear)
                             .setLink(this);
    engine::Ref<engine::GameObject> panel(ReferenceManager::Instance()->uiManager->completePanel.get());
    // A panel that is missing or destroyed ends the wait, so the endless hops still stop.
    co_await engine::waitUntil([panel] { return !panel || panel->activeInHierarchy(); });
    // Killed before the reset, so no later hop step can move the visual off its rest again.
    hops.kill();
    visual.setLocalPosition(rest);
    if (engine::GameObject* shown = form.get()) shown->setActive(false);
    celebrating_ = false;
}

} // namespace game
