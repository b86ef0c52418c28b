#pragma once
#include "game/core/game_dev_behaviour.h"
#include "game/player/health_system.h"
#include "game/player/idamageable.h"
#include "game/player/spider_behaviour.h"
#include "game/player/spider_handler.h"
#include "platform/animation.h"
#include "platform/content.h"
#include "platform/spline.h"

#include <vector>

namespace game {

/// The spider's root. Owns the movement behaviours (slot 0 is the runner steering),
/// forwards its frame callbacks to them, hands control to one at a time, and reacts to the run's
/// start, completion and failure and to the bonus portals. The spline follower that carries the
/// spider forward is its parent; the spider itself only moves sideways in the follower's frame.
class SpiderController : public GameDevBehaviour, public IDamageable {
public:
    std::vector<engine::AssetRef<SpiderBehaviour>> spiderBehaviours;
    HealthSystem spiderHealthSystem;
    /// The character, growth and visuals of the spider.
    engine::Ref<SpiderHandler> spiderHandler;
    engine::Ref<engine::SplineFollower> splineMove;
    engine::Ref<engine::Animator> cameraStateAnimator;
    float minClamp = 0.0f;
    float maxClamp = 0.0f;
    int currentBehaviour = 0;
    float currentSpeed = 0.0f;
    glm::vec3 currentPos{0.0f};

    /// Gives control to slot behaviorIndex alone.
    void RunSpiderBehaviour(int behaviorIndex);
    /// Takes control from every slot (currentBehaviour stays).
    void StopController();
    /// The spider leaves the main track for a bonus track: the follower stops, its speed and the
    /// spider's place are kept.
    void PortalEnter();
    /// Back on the main track with the kept speed and place.
    void PortalExit();

    bool IsDestroyed() const override { return isDestroyed_; }
    void SetIsDestroyed(bool destroyed) override { isDestroyed_ = destroyed; }
    void Damage(float damageAmount, glm::vec3 hitPoint) override;
    void DestroyObject() override;

    void visitFields(engine::Fields& f) override;
    void onCreate() override;

private:
    void OnGameStart();
    void OnGameEnd();
    void OnFail();
    void HideCharacter();
    bool isDestroyed_ = false;
};

} // namespace game
