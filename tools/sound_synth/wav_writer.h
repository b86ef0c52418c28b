#pragma once
#include <string>
#include <vector>

namespace synth {

/// Writes mono 16-bit PCM at the synthesiser's rate; false when the file cannot be written.
bool writeWav(const std::string& file, const std::vector<float>& samples);

} // namespace synth
