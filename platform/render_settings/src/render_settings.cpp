/*
 * Holds the renderer's current settings and logs accepted changes. A setter stores its value and
 * then calls record, which copies all of values_ with the frame number. Those that can refuse a
 * value check it first, and on failure log an error and return false with nothing stored or
 * recorded.
 */
#include "platform/render_settings/render_settings.h"

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

#include <cmath>

namespace engine {

// Reserved once; record makes room before the size can pass kLogLimit, so the log does not
// reallocate.
RenderSettings::RenderSettings() { changes_.reserve(kLogLimit); }

RenderSettings& renderSettings() { return current().service<RenderSettings>(); }

// Call after storing the new value, since the entry copies values_ as it stands. Setting an
// unchanged value is logged too. A full log of 256 drops to 128 before the new entry is added.
void RenderSettings::record(RenderSetting setting) {
    // Dropping the older half at once keeps the cost per change constant and the capacity fixed.
    if (changes_.size() == kLogLimit) changes_.erase(changes_.begin(), changes_.begin() + kLogLimit / 2);
    // Without a current engine the change is logged as frame 0.
    Engine* engine = Engine::currentOrNull();
    changes_.push_back({setting, values_, engine ? engine->time().frameCount : 0});
}

void RenderSettings::setFog(bool on) {
    values_.fog = on;
    record(RenderSetting::Fog);
}

void RenderSettings::setFogColor(Color color) {
    values_.fogColor = color;
    record(RenderSetting::FogColor);
}

bool RenderSettings::validFogDistances(float start, float end) {
    // The strict end > start keeps the fog range from having zero length, so 0 and 0 are refused.
    return std::isfinite(start) && std::isfinite(end) && start >= 0.0f && end > start;
}

bool RenderSettings::setFogDistances(float start, float end) {
    if (!validFogDistances(start, end)) {
        Log::error(fmt::format("RenderSettings: fog needs 0 <= start < end, found start {} and end {}", start, end));
        return false;
    }
    values_.fogStartDistance = start;
    values_.fogEndDistance = end;
    record(RenderSetting::FogDistances);
    return true;
}

void RenderSettings::setSky(const SkyMaterial& sky) {
    values_.sky = sky;
    record(RenderSetting::Sky);
}

void RenderSettings::setAmbientColor(Color color) {
    values_.ambientColor = color;
    record(RenderSetting::AmbientColor);
}

bool RenderSettings::setTextureMipmapLimit(int limit) {
    if (limit < 0 || limit > kMipmapLimitMax) {
        Log::error(
            fmt::format("RenderSettings: the texture mipmap limit must be 0 to {}, found {}", kMipmapLimitMax, limit));
        return false;
    }
    values_.textureMipmapLimit = limit;
    record(RenderSetting::TextureMipmapLimit);
    return true;
}

bool RenderSettings::setShadowDistance(float distance) {
    // NaN < 0 is false, so the sign test alone would let NaN through.
    if (!std::isfinite(distance) || distance < 0.0f) {
        Log::error(fmt::format("RenderSettings: the shadow distance must be 0 or more, found {}", distance));
        return false;
    }
    values_.shadowDistance = distance;
    record(RenderSetting::ShadowDistance);
    return true;
}

} // namespace engine
