#pragma once
#include "platform/engine/component.h"
#include "platform/ui/rect.h"

#include <glm/glm.hpp>

namespace engine {

/// A 2D box over an interface widget on a screen canvas. When two enabled areas on different
/// objects start to overlap, every active and enabled component of each object gets
/// onTriggerEnter2D with the other area; onTriggerExit2D when they stop. Checked once a frame,
/// after the late updates, so a widget moved by a tween or an update is seen the same frame;
/// exits of a frame are sent before its enters. Disabling (or deactivating, or destroying) an
/// area that overlaps others sends their exits at once; enabling it again sends fresh enters at
/// the next check.
class TriggerArea : public Component {
public:
    glm::vec2 size{0.0f};   ///< in the widget's units; 0 on an axis takes the widget's size on that axis
    glm::vec2 offset{0.0f}; ///< of the box's centre from the widget's centre, in the widget's units, y down

    void visitFields(Fields& f) override;
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

    /// The box on screen in pixels as of the last interface pass. O(1).
    Rect screenBox() const;
};

} // namespace engine
