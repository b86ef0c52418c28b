/*
 * Spends a saved use on each throw, spawns an egg and has it fly and burst. InitPower loads the
 * saved count into powerAmount, UpdatePowerCount changes that copy and saves it, and ApplyPower
 * checks the saved count before throwing. InitPower therefore has to run first, or a stale
 * powerAmount would overwrite the saved count.
 */
#include "game/freeplay/egg_power.h"

#include "game/freeplay/fire_object.h"
#include "game/level/apply_damage.h"
#include "platform/content.h"
#include "platform/content/content_check.h"

namespace game {

SPIDER_DATA_ASSET(EggPower);

engine::OwnedEvent<EggPower> EggPower::onApplyPower;

namespace {
constexpr int kStartingUses = 3;
}

void EggPower::visitFields(engine::Fields& f) {
    PowerBehaviour::visitFields(f);
    // The flight time is the distance over this speed: 0 would never land.
    engine::requireWithin(jumpTime, 0.01f, 10000.0f, "jumpTime");
}

int EggPower::PowerValueCOut() const { return engine::prefs().getInt("PowerValueCOut" + TypeName()); }
void EggPower::SetPowerValueCOut(int value) const { engine::prefs().setInt("PowerValueCOut" + TypeName(), value); }
int EggPower::InitPowerFlag() const { return engine::prefs().getInt("initPower" + TypeName()); }
void EggPower::SetInitPowerFlag(int value) const { engine::prefs().setInt("initPower" + TypeName(), value); }

void EggPower::InitPower() {
    // A flag of its own marks the grant, so a player who has used up all 3 is not given them
    // again.
    if (InitPowerFlag() == 0) {
        SetPowerValueCOut(kStartingUses);
        SetInitPowerFlag(1);
    }
    powerAmount = PowerValueCOut();
}

void EggPower::UpdatePowerCount(int amount) {
    powerAmount += amount;
    SetPowerValueCOut(powerAmount);
}

void EggPower::ApplyPower(engine::Transform& spawn, engine::Transform& target) {
    if (PowerValueCOut() <= 0) return;
    UpdatePowerCount(-1);
    const glm::vec3 from = spawn.position(), to = target.position();
    engine::GameObject* thrown = engine::instantiate(*powerPrefab, from, glm::quat(1, 0, 0, 0));
    egg = thrown;
    // An egg without ApplyDamage still costs a use but is not sent flying.
    if (ApplyDamage* blast = thrown->getComponent<ApplyDamage>()) {
        // The landing bursts the egg that landed, not whichever was thrown last.
        engine::Ref<engine::GameObject> landed(thrown);
        // jumpTime is passed as a speed: 20 units at 10 take 2 s.
        blast->fireObject->ThrowEgg(from, to, jumpTime, jumpHeight, [landed] { Burst(landed.get()); });
    }
    onApplyPower.raise();
}

void EggPower::ExplosionEffect() { Burst(egg.get()); }

void EggPower::Burst(engine::GameObject* thrown) {
    // ExplosionEffect before any throw arrives here with nothing to burst.
    if (!thrown) return;
    if (ApplyDamage* blast = thrown->getComponent<ApplyDamage>()) blast->Explode();
}

} // namespace game
