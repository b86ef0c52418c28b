#pragma once
#include "platform/ui/graphic.h"

#include <string>

namespace engine {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
inline const EnumInfo& enumInfo(TextAlignment) {
    static const EnumInfo i{{{"UpperLeft", 0},
                             {"UpperCenter", 1},
                             {"UpperRight", 2},
                             {"MiddleLeft", 3},
                             {"MiddleCenter", 4},
                             {"MiddleRight", 5},
                             {"LowerLeft", 6},
                             {"LowerCenter", 7},
                             {"LowerRight", 8}}};
    return i;
}

/// A line or block of text inside its rectangle. fontSize is in canvas units; wrap breaks lines
/// at the rectangle's width, otherwise text runs past it. Not a pointer target unless asked,
/// so a label never hides the button under it. An outline colour with alpha above 0 rings every
/// letter, so the text reads over a background that varies (the sky, the track).
class Text : public Graphic {
public:
    std::string text;
    float fontSize = 40.0f;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool wrap = true;
    Color outline{0, 0, 0, 0};

    Text() { raycastTarget = false; }
    void visitFields(Fields& f) override;
};

} // namespace engine
