#pragma once
#include "platform/content/fields.h"
#include "platform/engine/component.h"

namespace engine {

class Button;
class RectTransform;

/// Base of the drawn widgets (Image, Text): a colour and whether the pointer can hit it. One
/// graphic per object. Drawn, and hit, only while active and enabled inside a canvas; later
/// siblings draw over earlier ones and children over their parent.
class Graphic : public Component {
public:
    Color color;
    bool raycastTarget = true;

    void visitFields(Fields& f) override;
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    /// The colour to draw: color tinted by a Button's state and faded by CanvasGroup alphas.
    /// Reads only; O(1).
    Color displayColor() const;
    /// The widget's rectangle component (always present once created).
    RectTransform& rectTransform() const;

private:
    friend class Button;
    Ref<RectTransform> rect_;
    Ref<Button> tintedBy_;
};

} // namespace engine
