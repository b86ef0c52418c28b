#pragma once
#include "platform/engine/component.h"

namespace engine {

/// Fades and gates a whole branch of the interface: alpha multiplies the drawn alpha of every
/// graphic below (and on) its object; interactable false makes the buttons there inert;
/// blocksRaycasts false lets the pointer pass through their graphics. Ignored while disabled.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    void visitFields(Fields& f) override;
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
};

} // namespace engine
