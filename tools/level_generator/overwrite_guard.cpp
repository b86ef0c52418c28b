/*
 * Stamps generated level JSON with a hash and later checks whether a file still matches it.
 * withGeneratedMark stores the value inside the object, and reasonToKeep recomputes it from the
 * parsed file. Both rely on generatedMark, which leaves the stored mark out of the hash.
 */
#include "tools/level_generator/overwrite_guard.h"

#include <fmt/format.h>

#include <cstdint>
#include <fstream>

namespace levelgen {

namespace {
constexpr const char* kMarkKey = "generated";
constexpr const char* kMarkPrefix = "level_generator ";

// FNV-1a over the compact text: layout, indentation and key spacing do not count as an edit.
std::uint64_t hashOf(const std::string& text) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (unsigned char c : text) h = (h ^ c) * 0x100000001b3ULL;
    return h;
}
} // namespace

std::string generatedMark(const nlohmann::ordered_json& level) {
    nlohmann::ordered_json bare = level;
    // A hash cannot cover itself. Key order does count, because ordered_json dumps keys in
    // insertion order.
    bare.erase(kMarkKey);
    return fmt::format("{}{:016x}", kMarkPrefix, hashOf(bare.dump()));
}

nlohmann::ordered_json withGeneratedMark(const nlohmann::ordered_json& level) {
    nlohmann::ordered_json marked = nlohmann::ordered_json::object();
    const std::string mark = generatedMark(level);
    if (level.contains("name")) marked["name"] = level["name"];
    marked[kMarkKey] = mark;
    for (auto it = level.begin(); it != level.end(); ++it)
        if (it.key() != "name" && it.key() != kMarkKey) marked[it.key()] = it.value();
    return marked;
}

std::string reasonToKeep(const std::filesystem::path& file) {
    std::error_code ec;
    // Only a confirmed absence counts as free to write. If the check itself errors, control goes
    // on, and a file that cannot be read parses as discarded and is kept.
    if (!std::filesystem::exists(file, ec) && !ec) return "";
    std::ifstream in(file);
    const nlohmann::ordered_json level = nlohmann::ordered_json::parse(in, nullptr, false);
    if (level.is_discarded() || !level.is_object()) return "not a JSON object";
    const auto mark = level.find(kMarkKey);
    if (mark == level.end() || !mark->is_string()) return "no \"generated\" mark: written by hand or before marks";
    return mark->get<std::string>() == generatedMark(level) ? "" : "edited since it was generated";
}

} // namespace levelgen
