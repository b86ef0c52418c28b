#pragma once
#include "platform/content/fields.h"
#include "platform/engine/component.h"

#include <glm/glm.hpp>

namespace engine {

enum class CanvasRenderMode { ScreenSpace, WorldSpace };
inline const EnumInfo& enumInfo(CanvasRenderMode) {
    static const EnumInfo i{{{"ScreenSpace", 0}, {"WorldSpace", 1}}};
    return i;
}

/// The root of an interface tree. A screen-space canvas covers the screen (input().screenSize(),
/// origin top left, y down) and is scaled from referenceResolution: matchWidthOrHeight 0 keeps
/// the reference width across the screen, 1 the reference height, values between blend the two
/// logarithmically. Its widgets are measured in canvas units (reference pixels). Canvases draw
/// and take the pointer by sortingOrder, higher on top; equal orders in the order they were
/// enabled. A Canvas under another interface rectangle is a plain rectangle of its parent's tree.
/// A world-space canvas is laid out in its own units from its RectTransform's sizeDelta and placed
/// by its transform in the 3D scene (a badge over a creature); it takes no pointer and no part in
/// trigger areas.
class Canvas : public Component {
public:
    glm::vec2 referenceResolution() const { return referenceResolution_; }
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    int sortingOrder() const { return sortingOrder_; }
    CanvasRenderMode renderMode() const { return renderMode_; }
    void setReferenceResolution(glm::vec2 v);
    void setMatchWidthOrHeight(float v);
    void setSortingOrder(int v);
    void setRenderMode(CanvasRenderMode v);

    void visitFields(Fields& f) override;
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    /// Screen pixels per canvas unit for a screen of that size. O(1).
    float scaleFactorFor(glm::ivec2 screenSize) const;
    /// The scale the last interface pass used (1 for world-space canvases).
    float scaleFactor() const { return scaleFactor_; }

private:
    friend class UiSystem;
    glm::vec2 referenceResolution_{1080.0f, 1920.0f};
    float matchWidthOrHeight_ = 0.0f;
    int sortingOrder_ = 0;
    CanvasRenderMode renderMode_ = CanvasRenderMode::ScreenSpace;
    float scaleFactor_ = 1.0f;
};

} // namespace engine
