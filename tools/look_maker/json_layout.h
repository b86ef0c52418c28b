#pragma once
#include <nlohmann/json.hpp>

#include <string>

namespace looks {

using Json = nlohmann::ordered_json;

/// Writes JSON for people to edit: a value that fits on one line stays on one line, a longer
/// object or list opens one entry a line, indented two spaces a level.
std::string layout(const Json& value, std::size_t width = 110);

} // namespace looks
