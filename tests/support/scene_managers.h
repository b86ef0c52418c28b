#pragma once
#include <string>

/// The managers a gameplay fixture scene needs, as scene objects (JSON, no trailing comma): the
/// state hub, the registry (screen flow on "Canvas", growth on "Spider"), haptics and the sound
/// handler with its effect channel "Sound/Effect". clipFields: the handler's clip fields,
/// `"upGradeClip": "sounds/Upgrade", ...`.
inline std::string sceneManagers(const std::string& clipFields) {
    return R"({"name": "GameManagers", "components": [{"type": "GameManagers"}]},
      {"name": "Registry", "components": [{"type": "RefrenceManager", "uiManager": "Canvas", "spiderHandler": "Spider"}]},
      {"name": "Haptics", "components": [{"type": "ViberationManager"}]},
      {"name": "Sound", "components": [{"type": "SoundHandler", "effectSource": "Sound/Effect", )" +
           clipFields + R"(}],
       "children": [{"name": "Effect", "components": [{"type": "AudioSource", "playOnAwake": false}]}]})";
}
