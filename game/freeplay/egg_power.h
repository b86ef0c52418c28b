#pragma once
#include "game/freeplay/power_behaviour.h"
#include "platform/engine.h"

namespace game {

/// The egg: thrown in an arc at the target, it bursts where it lands. Its use count lives in the
/// store under "PowerValueCOut" + the type name; a new player is granted 3 uses once.
class EggPower : public PowerBehaviour {
public:
    /// Raised after each throw.
    static engine::OwnedEvent<EggPower> onApplyPower;

    /// The most recently thrown egg.
    engine::Ref<engine::GameObject> egg;

    int PowerValueCOut() const;
    void SetPowerValueCOut(int value) const;
    /// 1 once the starting uses were granted.
    int InitPowerFlag() const;
    void SetInitPowerFlag(int value) const;

    /// Spends a use and throws a new egg; nothing when the saved count is empty.
    void ApplyPower(engine::Transform& spawn, engine::Transform& target) override;
    /// Bursts the most recently thrown egg.
    void ExplosionEffect() override;
    void UpdatePowerCount(int amount) override;
    void InitPower() override;

    void visitFields(engine::Fields& f) override;

private:
    /// Bursts this egg (each egg bursts itself, however many fly at once).
    static void Burst(engine::GameObject* thrown);
};

} // namespace game
