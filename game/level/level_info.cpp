/*
 * Reads, checks and applies the fog and sky of a level slot. The two free functions do the work on
 * separate values, so records other than LevelInfo can share them.
 */
#include "game/level/level_info.h"

#include <fmt/format.h>

namespace game {

void VisitEnvironment(engine::Fields& f, engine::Color& fogColor, engine::SkyMaterial& sky, float& fogStart,
                      float& fogEnd) {
    f("fogColor", fogColor)("skyboxMaterial", sky)("fogStartValue", fogStart)("fogEndValue", fogEnd);
    // Checked after all four values are read, since the start and end distances are only valid as
    // a pair.
    if (!engine::RenderSettings::validFogDistances(fogStart, fogEnd))
        throw engine::ContentError(
            fmt::format("fogStartValue must be 0 or more and fogEndValue above it, found {}..{}", fogStart, fogEnd));
}

void ApplyEnvironment(const engine::Color& fogColor, const engine::SkyMaterial& sky, float fogStart, float fogEnd) {
    engine::RenderSettings& render = engine::renderSettings();
    render.setFog(true);
    render.setFogColor(fogColor);
    render.setSky(sky);
    render.setFogDistances(fogStart, fogEnd);
}

void LevelInfo::visitFields(engine::Fields& f) {
    f("TrackData", TrackData)("trcakSpline", trackSpline)("trackFollower", trackFollower);
    VisitEnvironment(f, fogColor, skyboxMaterial, fogStartValue, fogEndValue);
}

// The free function needs its full name: inside the struct, the plain name finds this member and
// hides it.
void LevelInfo::ApplyEnvironment() const {
    ::game::ApplyEnvironment(fogColor, skyboxMaterial, fogStartValue, fogEndValue);
}

} // namespace game
