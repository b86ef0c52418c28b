#pragma once
#include <glm/glm.hpp>

#include <optional>
#include <string_view>

namespace engine {

class GameObject;

/// The centre of the object's widget on screen (pixels, origin top left), laid out afresh;
/// nullopt when the object is inactive, has no RectTransform or is on no active screen canvas.
/// O(depth).
std::optional<glm::vec2> widgetScreenPoint(GameObject& object);
/// Queues a press and a release at the centre of the active widget on the object of that name;
/// they land on the next two frames, so the click happens on the second. False, with an error
/// line, when there is no such widget.
bool tapWidget(std::string_view objectName);

} // namespace engine
