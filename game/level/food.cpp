/*
 * Pays out a food pickup when the spider touches it, with a light pulse, a sound at half volume
 * and the spider's own food effect.
 */
#include "game/level/food.h"

#include "game/economy/currency_manager.h"
#include "game/feedback/sound_handler.h"
#include "game/feedback/vibration_manager.h"
#include "game/player/spider_handler.h"

namespace game {

SPIDER_COMPONENT(Food);

void Food::onTriggerEnter(engine::Collider& other) {
    SpiderHandler* spider = other.gameObject().getComponent<SpiderHandler>();
    if (!spider) return;
    spiderHandler = spider;
    VibrationManager::Instance()->LightVibrate();
    SoundHandler& sound = *SoundHandler::Instance();
    sound.PlayOneShot(sound.Food(), 0.5f);
    spider->food->play();
    CurrencyManager::Instance()->CollectCoin(cashAmount, true);
    // Switched off rather than destroyed, and only after the coins are paid.
    gameObject().setActive(false);
}

} // namespace game
