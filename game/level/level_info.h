#pragma once
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/render_settings.h"
#include "platform/spline.h"

namespace game {

/// One level slot of the runner scene: where its template is hung, the follower that carries
/// the spider on it, and its fog and sky.
struct LevelInfo {
    /// Holder under which the level template is placed; activated at load.
    engine::Ref<engine::Transform> TrackData;
    /// The track curve; replaced at load by the curve found in the template.
    engine::Ref<engine::SplineComputer> trackSpline;
    /// The follower that carries the spider on this level (the spider controller's splineMove).
    engine::Ref<engine::SplineFollower> trackFollower;
    engine::Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    engine::SkyMaterial skyboxMaterial;
    float fogStartValue = 0.0f;
    float fogEndValue = 300.0f;

    /// Refuses fog that ends before it starts or at a negative distance.
    void visitFields(engine::Fields& f);
    /// Gives this slot's fog and sky to the scene's render settings (fog switched on).
    void ApplyEnvironment() const;
};

/// The fog and sky fields a level or bonus track record shares; refuses fog that ends before it
/// starts or at a negative distance.
void VisitEnvironment(engine::Fields& f, engine::Color& fogColor, engine::SkyMaterial& sky, float& fogStart,
                      float& fogEnd);
/// Gives a fog and sky to the scene's render settings (fog switched on).
void ApplyEnvironment(const engine::Color& fogColor, const engine::SkyMaterial& sky, float fogStart, float fogEnd);

} // namespace game
