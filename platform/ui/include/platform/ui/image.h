#pragma once
#include "platform/ui/graphic.h"
#include "platform/ui/rect.h"

#include <string>

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };
inline const EnumInfo& enumInfo(FillMethod) {
    static const EnumInfo i{{{"None", 0}, {"Horizontal", 1}, {"Vertical", 2}, {"Radial360", 3}}};
    return i;
}

/// A coloured rectangle or sprite, optionally drawn only in part (a progress bar, a cool-down).
/// fillOrigin says where the filled part starts: Horizontal 0 left, 1 right; Vertical 0 bottom,
/// 1 top; Radial360 0 bottom, 1 right, 2 top, 3 left, sweeping clockwise when fillClockwise.
class Image : public Graphic {
public:
    /// a sprite name or resources path; empty draws a plain rectangle, "Circle" the ellipse inside it
    std::string sprite;
    FillMethod fillMethod = FillMethod::None;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    /// Draws the image's children only inside its filled part (a horizontal or vertical fill), so
    /// a picture under it shows as far as the fill goes: a silhouette that lifts as a bar fills.
    bool clipChildrenToFill = false;

    void visitFields(Fields& f) override;

    /// The drawn part, 0..1 (ignored while fillMethod is None).
    float fillAmount() const { return fillAmount_; }
    /// Sets the drawn part, clamped to 0..1.
    void setFillAmount(float amount);
    /// The part of rect (the image's rectangle on screen, y down) a horizontal or vertical fill
    /// draws; the whole rect for the other fill methods. O(1).
    Rect filledPart(const Rect& rect) const;

private:
    float fillAmount_ = 1.0f;
};

} // namespace engine
