#include "platform/backend/web/web_page.h"
#include "platform/haptics/haptics_device.h"

#include <emscripten/emscripten.h>

namespace engine {

namespace {

// navigator.vibrate when the browser has it (phones' Chrome and Firefox; not Safari).
EM_JS(void, vibrateFor, (int milliseconds), {
    if (typeof navigator != "undefined" && navigator.vibrate) navigator.vibrate(milliseconds);
});

/// Pulses as the window's rumble gives them, by length (a phone's vibrator has no strength).
class WebVibration final : public HapticsDevice {
public:
    void pulse(HapticPreset preset) override {
        switch (preset) {
        case HapticPreset::Selection: vibrateFor(20); break;
        case HapticPreset::Success: vibrateFor(60); break;
        case HapticPreset::Warning: vibrateFor(80); break;
        case HapticPreset::Failure: vibrateFor(120); break;
        case HapticPreset::LightImpact: vibrateFor(30); break;
        case HapticPreset::MediumImpact: vibrateFor(40); break;
        case HapticPreset::HeavyImpact: vibrateFor(60); break;
        }
    }
};

} // namespace

std::unique_ptr<HapticsDevice> openVibration() { return std::make_unique<WebVibration>(); }

} // namespace engine
