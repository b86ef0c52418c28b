#pragma once
#include "platform/engine/component.h"
#include "platform/render_settings/sky_material.h"

namespace engine {

/// A scene's look, set by designers: when enabled (on load, for an active object) it gives its fog,
/// sky and ambient colour to the engine's RenderSettings. Quality settings are left alone.
class SceneRenderSettings : public Component {
public:
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    SkyMaterial sky;
    Color ambientColor{0.21f, 0.23f, 0.26f, 1.0f};

    void visitFields(Fields& f) override;
    void onEnable() override;
};

} // namespace engine
