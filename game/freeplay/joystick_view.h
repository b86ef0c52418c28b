#pragma once
#include "game/freeplay/free_play.h"
#include "platform/content.h"
#include "platform/ui.h"

namespace game {

/// Draws the free-play joystick: while the free-play behaviour has control and the finger is
/// down, the widget's ring sits at the stick's centre and its knob at the stick's handle.
class JoystickView : public engine::Component {
public:
    engine::Ref<engine::Joystick> joystick;
    engine::AssetRef<FreePlay> freePlay;

    void visitFields(engine::Fields& f) override { f("joystick", joystick)("freePlay", freePlay); }
    void onLateUpdate() override;
};

} // namespace game
