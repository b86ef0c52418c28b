/*
 * Turns a JSON value into text, choosing for each value between one line and one entry a line.
 * layout starts write at indent zero, and write calls itself for the entries of a container it
 * opens, appending to one shared string. inlineForm supplies the flat text that is measured and,
 * if it fits, used.
 */
#include "tools/look_maker/json_layout.h"

namespace looks {
namespace {

// One-line form with a space after every comma and colon, as the hand-written content files have.
std::string inlineForm(const Json& value) {
    if (value.is_object()) {
        std::string out = "{";
        bool first = true;
        for (const auto& [key, item] : value.items()) {
            out += first ? "" : ", ";
            out += Json(key).dump() + ": " + inlineForm(item);
            first = false;
        }
        return out + "}";
    }
    if (value.is_array()) {
        std::string out = "[";
        for (std::size_t i = 0; i < value.size(); ++i) out += (i ? ", " : "") + inlineForm(value[i]);
        return out + "]";
    }
    return value.dump();
}

void write(const Json& value, std::size_t indent, std::size_t width, std::string& out) {
    const std::string flat = inlineForm(value);
    // Only the indent and the flat text are counted, not a key in front: at indent 4 and width
    // 110, 106 characters still fit.
    if ((!value.is_object() && !value.is_array()) || indent + flat.size() <= width || value.empty()) {
        out += flat;
        return;
    }
    const std::string pad(indent + 2, ' ');
    const bool object = value.is_object();
    out += object ? "{\n" : "[\n";
    std::size_t i = 0;
    for (const auto& [key, item] : value.items()) {
        out += pad;
        // items() also yields keys for a list, its indices as text, so keys are written for
        // objects alone.
        if (object) out += Json(key).dump() + ": ";
        write(item, indent + 2, width, out);
        out += ++i < value.size() ? ",\n" : "\n";
    }
    out += std::string(indent, ' ') + (object ? "}" : "]");
}

} // namespace

std::string layout(const Json& value, std::size_t width) {
    std::string out;
    write(value, 0, width, out);
    return out + "\n";
}

} // namespace looks
