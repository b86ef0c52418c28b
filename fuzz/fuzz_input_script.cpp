// Fuzzes the --input file reader: any text is refused with one line or replayed without fault.
#include "app/input_script.h"

#include "platform/engine/input.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {
// Two seconds of frames: enough for drags to start, overlap and end.
constexpr int kFrames = 120;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    InputScript script;
    std::string error;
    if (!script.parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz", error)) {
        if (error.empty() || error.find('\n') != std::string::npos) __builtin_trap(); // one line, always
        return 0;
    }
    engine::Input input;
    const InputScript::WidgetLocator locate = [](const std::string& name) -> std::optional<glm::vec2> {
        if (name.empty() || name[0] == 'X') return std::nullopt;
        return glm::vec2(static_cast<float>(name.size()), 10.0f);
    };
    for (int frame = 0; frame < kFrames; ++frame) {
        script.feed(frame / 60.0, input, locate);
        input.beginFrame();
    }
    return 0;
}
