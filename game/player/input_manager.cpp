#include "game/player/input_manager.h"

#include <algorithm>

namespace game {

SPIDER_COMPONENT(InputManager);

void InputManager::visitFields(engine::Fields& f) {
    f("Enable_Input", Enable_Input)("Sensitivity", Sensitivity)("Desensitivity", Desensitivity)("IsSwerl", IsSwerve);
    f("Horizonal_Input", Horizontal_Input)("Verticle_Input", Vertical_Input)("InvertX", InvertX)("InvertY", InvertY);
    f("Min_Input_Treshhold", Min_Input_Threshold);
}

void InputManager::onEnable() {
    Dir = {0, 0};
    H_Res = static_cast<float>(engine::input().screenSize().x);
    TouchAndHold = TouchUp = IsInside = false;
}

// The spider stops steering the moment the panel goes away.
void InputManager::onDisable() {
    Dir = {0, 0};
    engine::input().setAxis(Horizontal_Input, 0.0f);
    engine::input().setAxis(Vertical_Input, 0.0f);
}

// The interface routes pointer events before components update, so on the press frame IsInside
// is already set and the anchor is taken from this very press.
void InputManager::onUpdate() {
    if (!Enable_Input) return;
    const engine::Input& in = engine::input();
    bool handled = false;
    if (IsInside) {
        if (in.pointerDown()) {
            TouchAndHold = true;
            TouchUp = false;
            Ini_Pos = glm::vec3(in.pointerPosition(), 0.0f);
            handled = true;
        } else if (in.pointerHeld()) {
            Drag(in.pointerPosition());
            handled = true;
        } else if (in.pointerUp()) {
            Release();
            handled = true;
        }
    }
    if (!handled) {
        TouchAndHold = false;
        TouchUp = true;
        Release();
    }
    Normalise();
    Publish();
}

void InputManager::Drag(glm::vec2 finger) {
    DeltaPos = finger - glm::vec2(Ini_Pos);
    Delta_X = 1.0f - (H_Res - std::abs(DeltaPos.x)) / H_Res;
    Delta_Y = 1.0f - (H_Res - std::abs(DeltaPos.y)) / H_Res;
    const float dt = engine::time().deltaTime;
    if (IsSwerve) {
        const float t = std::clamp(dt * Sensitivity, 0.0f, 1.0f);
        glm::vec2 anchor = glm::vec2(Ini_Pos) + (finger - glm::vec2(Ini_Pos)) * t;
        Ini_Pos = glm::vec3(anchor, 0.0f);
    }
    if (glm::length(DeltaPos) > Min_Input_Threshold) {
        Dir.x = DeltaPos.x >= 0 ? Delta_X : -Delta_X;
        Dir.y = DeltaPos.y >= 0 ? Delta_Y : -Delta_Y;
    } else if (IsSwerve) {
        Dir *= 1.0f - std::clamp(dt * Desensitivity, 0.0f, 1.0f);
    }
}

void InputManager::Release() { Dir *= 1.0f - std::clamp(engine::time().deltaTime * Desensitivity, 0.0f, 1.0f); }

// Dir keeps the finger's own direction and m_Dir the published one: inverting Dir in place would
// flip its sign on every frame it is carried over (a still finger, the decay after release).
void InputManager::Normalise() {
    Dir = glm::clamp(Dir, glm::vec2(-1.0f), glm::vec2(1.0f));
    if (std::abs(Dir.x) < 0.01f) Dir.x = 0.0f;
    if (std::abs(Dir.y) < 0.01f) Dir.y = 0.0f;
    m_Dir = {InvertX ? -Dir.x : Dir.x, InvertY ? -Dir.y : Dir.y};
}

void InputManager::Publish() {
    engine::input().setAxis(Horizontal_Input, m_Dir.x);
    engine::input().setAxis(Vertical_Input, m_Dir.y);
}

} // namespace game
