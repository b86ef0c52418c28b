#pragma once
#include "platform/content.h"
#include "platform/engine.h"
#include "platform/ui.h"

#include <string>

namespace game {

/// Turns a finger drag on its full-screen panel into a direction in -1..1 and publishes it every
/// frame on two virtual axes; "Horizontal" steers the runner. In fixed-anchor mode the axis is
/// the finger's distance from where it touched down, as a fraction of the screen width; in swerve
/// mode the anchor trails the finger, so the axis measures recent motion.
class InputManager : public engine::Component, public engine::PointerHandler {
public:
    bool Enable_Input = true;
    float Sensitivity = 0.0f;
    float Desensitivity = 0.0f;
    bool IsSwerve = false;
    bool TouchAndHold = false;
    bool TouchUp = false;
    std::string Horizontal_Input = "Horizontal";
    std::string Vertical_Input = "Vertical";
    bool InvertX = false;
    bool InvertY = false;
    /// The finger's direction, each component in -1..1 (before inversion).
    glm::vec2 Dir{0.0f};
    float H_Res = 0.0f;
    float Min_Input_Threshold = 0.1f;
    glm::vec3 Ini_Pos{0.0f};
    float Delta_X = 0.0f;
    float Delta_Y = 0.0f;
    /// The published direction: Dir with the inversions applied.
    glm::vec2 m_Dir{0.0f};
    glm::vec2 DeltaPos{0.0f};
    bool IsInside = false;

    void visitFields(engine::Fields& f) override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

    void OnPointerDown() { IsInside = true; }
    void OnPointerUp() { IsInside = false; }
    void onPointerDown(const engine::PointerEvent&) override { OnPointerDown(); }
    void onPointerUp(const engine::PointerEvent&) override { OnPointerUp(); }

private:
    void Drag(glm::vec2 finger);
    void Release();
    void Normalise();
    void Publish();
};

} // namespace game
