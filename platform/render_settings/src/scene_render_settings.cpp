/*
 * Hands a scene's fog, sky and ambient colour to the engine's RenderSettings when the component is
 * enabled. Nothing here passes on later edits to the fields until it is enabled again.
 */
#include "platform/render_settings/scene_render_settings.h"

#include "platform/content/type_registry.h"
#include "platform/engine/log.h"
#include "platform/render_settings/render_settings.h"

namespace engine {

SPIDER_COMPONENT(SceneRenderSettings);

void SceneRenderSettings::visitFields(Fields& f) {
    f("fog", fog)("fogColor", fogColor)("fogStartDistance", fogStartDistance)("fogEndDistance", fogEndDistance);
    f("sky", sky)("ambientColor", ambientColor);
}

void SceneRenderSettings::onEnable() {
    RenderSettings& settings = renderSettings();
    settings.setFog(fog);
    settings.setFogColor(fogColor);
    // Checked here first so that the error can name the object. On failure the previous distances
    // stay, while the other values still apply.
    if (RenderSettings::validFogDistances(fogStartDistance, fogEndDistance))
        settings.setFogDistances(fogStartDistance, fogEndDistance);
    else
        Log::error(fmt::format("SceneRenderSettings of \"{}\": fog needs 0 <= start < end, found start {} and end {}",
                               name(), fogStartDistance, fogEndDistance));
    settings.setSky(sky);
    settings.setAmbientColor(ambientColor);
}

} // namespace engine
