#pragma once
#include "platform/engine/component.h"

namespace engine {

/// Fades and gates a whole branch of the interface: alpha multiplies the drawn alpha of every
/// graphic below (and on) its object; interactable false makes the buttons there inert;
/// blocksRaycasts false lets the pointer pass through their graphics. Ignored while disabled.
class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    bool interactable() const { return interactable_; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setAlpha(float v);
    void setInteractable(bool v);
    void setBlocksRaycasts(bool v);

    void visitFields(Fields& f) override;
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

} // namespace engine
