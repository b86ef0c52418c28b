#pragma once
#include "platform/engine.h"

#include <string>

namespace game {

/// Refuses the scene over a designer error in a free-play component: one error line naming the
/// scene file, the object, the component and the field, then the program ends with code 2.
void RefuseFreePlay(const engine::Component& component, const std::string& type, const std::string& field,
                    const std::string& problem);

} // namespace game
