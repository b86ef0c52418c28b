#pragma once
#include "platform/camera_rig/noise_profile.h"
#include "platform/content/asset.h"
#include "platform/engine/component.h"

#include <cstddef>

namespace engine {

/// Shake for the VirtualCamera on the same object: the profile's noise at the current scaled
/// time, times amplitudeGain, with frequencies times frequencyGain. Without a profile there is no
/// shake; the brain adds the shake of the camera it shows.
class CameraNoise : public Component {
public:
    float amplitudeGain = 1.0f;
    float frequencyGain = 1.0f;

    void visitFields(Fields& f) override {
        f("profile", profile_)("amplitudeGain", amplitudeGain)("frequencyGain", frequencyGain);
    }

    /// Starts shaking with profile (shared, not copied); an empty one stops the shake.
    void setProfile(AssetRef<NoiseProfile> profile) { profile_ = std::move(profile); }
    /// Stops the shake.
    void setProfile(std::nullptr_t) { profile_ = {}; }
    const NoiseProfile* profile() const { return profile_.get(); }

    /// Offset of this moment in the camera's own axes, metres; zero without a profile.
    glm::vec3 positionOffset() const;
    /// Turn of this moment about the camera's X, Y and Z axes, degrees; zero without a profile.
    glm::vec3 rotationOffset() const;

private:
    AssetRef<NoiseProfile> profile_;
};

} // namespace engine
