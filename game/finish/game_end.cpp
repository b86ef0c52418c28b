#include "game/finish/game_end.h"

#include "game/core/game_managers.h"
#include "game/feedback/sound_handler.h"
#include "game/player/spider_handler.h"

namespace game {

SPIDER_COMPONENT(GameEnd);

// Any other collider, or a second entry of the spider, would request Complete again and with it
// a second level on the saved key: only the spider's first entry counts.
void GameEnd::onTriggerEnter(engine::Collider& other) {
    if (reached_ || !other.gameObject().getComponent<SpiderHandler>()) return;
    reached_ = true;
    SoundHandler::Instance()->PlayOneShot(SoundHandler::Instance()->BossEat(), 1.0f);
    GameManagers::changeGameState(GameState::Complete);
}

} // namespace game
