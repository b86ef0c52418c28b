#include "game/level/level_info.h"

#include <fmt/format.h>

namespace game {

void LevelInfo::visitFields(engine::Fields& f) {
    f("TrackData", TrackData)("trcakSpline", trackSpline)("trackFollower", trackFollower)("fogColor", fogColor);
    f("skyboxMaterial", skyboxMaterial)("fogStartValue", fogStartValue)("fogEndValue", fogEndValue);
    if (!engine::RenderSettings::validFogDistances(fogStartValue, fogEndValue))
        throw engine::ContentError(fmt::format("fogStartValue must be 0 or more and fogEndValue above it, found {}..{}",
                                               fogStartValue, fogEndValue));
}

void LevelInfo::ApplyEnvironment() const {
    engine::RenderSettings& render = engine::renderSettings();
    render.setFog(true);
    render.setFogColor(fogColor);
    render.setSky(skyboxMaterial);
    render.setFogDistances(fogStartValue, fogEndValue);
}

} // namespace game
