#pragma once
// Keeps hand edits of generated levels: each level file carries a hash of what the generator
// wrote, and a file whose content no longer matches its hash is a designer's to keep.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace levelgen {

/// The "generated" mark of a level object: a 64-bit hash of the object without its mark.
std::string generatedMark(const nlohmann::ordered_json& level);
/// The level with its mark added as the key after "name", where a designer opening the file sees it.
nlohmann::ordered_json withGeneratedMark(const nlohmann::ordered_json& level);
/// Why the generator must leave the file as it is, or "" when it may overwrite it: there is none
/// yet, or it still holds exactly what the generator wrote (its mark matches its content). A
/// file without a mark, one that is not a JSON object and one edited since are the designer's.
std::string reasonToKeep(const std::filesystem::path& file);

} // namespace levelgen
