#pragma once
#include "platform/engine.h"

#include <string>

namespace game {

/// Refuses a scene whose designer-set values cannot work: one error line naming the scene file,
/// the object, the component and the field, then the program ends with exit code 2.
void RefuseDesignerError(const engine::Component& component, const std::string& field, const std::string& problem);

/// The problem with a variant scene's speed profile, or an empty text: a profile saves under its
/// object name, so one named like the player's spider (where the runner's profile lives) would
/// overwrite the speed level the player bought.
std::string VariantSpeedProfileProblem(const engine::Component* profile);

} // namespace game
