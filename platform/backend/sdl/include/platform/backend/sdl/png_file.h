#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Writes 8-bit RGBA pixels (rows from the top down) as a PNG file; false with the reason in
/// error when the file cannot be written.
bool writePng(const std::string& file, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);

} // namespace engine
