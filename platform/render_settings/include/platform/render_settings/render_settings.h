#pragma once
#include "platform/engine/service.h"
#include "platform/render_settings/sky_material.h"

#include <cstdint>
#include <vector>

namespace engine {

/// Everything the renderer reads besides the scene: the scene's look (fog, sky, ambient light)
/// and the quality settings (texture detail, shadow reach).
struct RenderSettingsValues {
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogStartDistance = 0.0f; ///< linear fog from here (no fog nearer)...
    float fogEndDistance = 300.0f; ///< ...to full fog colour here
    SkyMaterial sky;
    Color ambientColor{0.21f, 0.23f, 0.26f, 1.0f};
    /// Mip levels skipped on every texture: 0 full resolution, 1 half width, 2 a quarter, ...
    int textureMipmapLimit = 0;
    float shadowDistance = 50.0f; ///< world units from the camera within which shadows are drawn
    friend bool operator==(const RenderSettingsValues&, const RenderSettingsValues&) = default;
};

enum class RenderSetting { Fog, FogColor, FogDistances, Sky, AmbientColor, TextureMipmapLimit, ShadowDistance };

/// One accepted setting, with every value as it stood right after.
struct RenderSettingChange {
    RenderSetting setting;
    RenderSettingsValues after;
    std::uint64_t frame = 0;
};

/// The engine's render settings: read by the renderer, set by game code. A value that makes no
/// sense (fog ending before it starts, a negative distance) is refused with one error line and
/// the old value stays. Every accepted setting is kept in a change log for tests; the log keeps
/// the latest kLogLimit changes and never allocates once full.
class RenderSettings : public Service {
public:
    static constexpr int kMipmapLimitMax = 15; ///< a texture has at most 16 levels
    static constexpr std::size_t kLogLimit = 256;

    RenderSettings();

    const RenderSettingsValues& values() const { return values_; }

    void setFog(bool on);
    void setFogColor(Color color);
    /// Linear fog from start to end; needs validFogDistances.
    bool setFogDistances(float start, float end);
    /// True for finite distances with 0 <= start < end.
    static bool validFogDistances(float start, float end);
    void setSky(const SkyMaterial& sky);
    void setAmbientColor(Color color);
    /// Needs 0..kMipmapLimitMax.
    bool setTextureMipmapLimit(int limit);
    /// Needs a distance of 0 or more.
    bool setShadowDistance(float distance);

    /// Accepted settings, oldest first.
    const std::vector<RenderSettingChange>& changes() const { return changes_; }
    void clearChanges() { changes_.clear(); }

private:
    void record(RenderSetting setting);
    RenderSettingsValues values_;
    std::vector<RenderSettingChange> changes_;
};

/// The current engine's render settings.
RenderSettings& renderSettings();

} // namespace engine
