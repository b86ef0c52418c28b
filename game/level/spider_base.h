#pragma once
#include "game/player/health_ui_handler.h"
#include "game/player/spider_level.h"
#include "platform/animation.h"
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/physics.h"

namespace game {

/// Base of every eatable creature (on the track and at the end point): its model, level badge,
/// trigger volume, animator and growth level. References left empty in content are found at
/// creation the way the Load operations find them, so a template only has to give its level.
class SpiderBase : public engine::Component {
public:
    /// The creature's growth level, counted from 0; its badge shows Level + 1.
    SpiderLevel Level() const { return _level; }

    /// _visual = the first child.
    void LoadVisual();
    /// _levelCanvas = the first badge among the children, if any.
    void LoadUIHandler();
    /// _animator = the first animator among the children, if any.
    void LoadAnimator();
    /// _collider = the object's own collider, if any.
    void LoadCollider();
    /// Turns the badge to the runner camera and shows the level on it; nothing without a badge.
    void InitializeCanvas();

    void visitFields(engine::Fields& f) override;
    void onCreate() override;

protected:
    /// Shows _level + 1 on the badge (the creature's first frame); nothing without a badge.
    void ShowLevel();

    engine::Ref<engine::GameObject> _visual;
    engine::Ref<HealthUIHandler> _levelCanvas;
    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::Animator> _animator;
    SpiderLevel _level = SpiderLevel::SpiderLevel1;
};

} // namespace game
