/*
 * Reads fields from JSON and writes them back through the field visitor interface. A reader works
 * either on an object, where it looks fields up by name and notes which keys were taken, or on a
 * single value, as for a list element. Lists and records get nested readers that carry the path so
 * far, so errors name the exact field. References to scene objects are only queued while reading,
 * to be resolved later from the fixup list. Call finish() after the visit, since it can only tell
 * unknown keys from those already taken.
 */
#include "platform/content/json_fields.h"

#include "platform/content/content_error.h"
#include "platform/engine/game_object.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace engine {

// Delegates without an ignore set, then keeps the keys in the reader itself, so the caller's set
// need not outlive it.
JsonFieldReader::JsonFieldReader(const nlohmann::json& record, std::set<std::string> ignoredKeys,
                                 std::vector<RefFixup>* fixups, GameObject* scope)
    : JsonFieldReader(record, nullptr, fixups, scope) {
    ownIgnored_ = std::move(ignoredKeys);
    ignored_ = &ownIgnored_;
}

// Keeps pointers to the record and the ignored keys, so both must outlive the reader.
JsonFieldReader::JsonFieldReader(const nlohmann::json& record, const std::set<std::string>* ignoredKeys,
                                 std::vector<RefFixup>* fixups, GameObject* scope)
    : record_(&record), ignored_(ignoredKeys), fixups_(fixups), scope_(scope) {
    if (!record.is_object()) throw ContentError("expected an object of fields");
    taken_.reserve(record.size());
}

// Reads one bare value: take() hands it out whatever name is asked for, and finish() has no keys
// to check.
JsonFieldReader::JsonFieldReader(const nlohmann::json* single, std::vector<RefFixup>* fixups, GameObject* scope,
                                 std::string fieldPath)
    : single_(single), fixups_(fixups), scope_(scope), prefix_(std::move(fieldPath)) {}

void JsonFieldReader::finish() {
    if (!record_) return;
    // Keys are matched by the address of their value, as take() stored it, so the record must not
    // change in between. If only "speed" was asked for, a leftover "sped" throws unless it is
    // ignored.
    for (auto it = record_->begin(); it != record_->end(); ++it)
        if (std::find(taken_.begin(), taken_.end(), &*it) == taken_.end() && (!ignored_ || !ignored_->count(it.key())))
            throw ContentError("unknown field").atField(fieldName(it.key().c_str()));
}

// An empty name stands for the value the reader itself is on. With prefix "waves[2]", the name
// "count" gives "waves[2].count" and an empty name gives "waves[2]".
std::string JsonFieldReader::fieldName(const char* name) const {
    if (!*name) return prefix_;
    return prefix_.empty() ? name : prefix_ + "." + name;
}

const nlohmann::json* JsonFieldReader::take(const char* name) {
    if (single_) return single_;
    // A record holds a few of the many fields its type asks for: walking its keys by length
    // first beats the map's search, which measures the name again at every comparison.
    constexpr std::size_t walkedUpTo = 16;
    const auto& fields = record_->get_ref<const nlohmann::json::object_t&>();
    auto it = fields.end();
    if (fields.size() <= walkedUpTo) {
        const std::string_view wanted(name);
        for (auto f = fields.begin(); f != fields.end(); ++f)
            if (f->first.size() == wanted.size() && f->first == wanted) {
                it = f;
                break;
            }
    } else {
        it = fields.find(name);
    }
    // Null tells read() to leave the field alone, so a key that is absent keeps the default.
    if (it == fields.end()) return nullptr;
    taken_.push_back(&it->second);
    return &it->second;
}

// Adds the field's path to errors thrown by parse. An error from a nested reader passes through
// here once for each enclosing level, so atField is called with the deepest path first.
template <class F>
void JsonFieldReader::read(const char* name, F&& parse) {
    const nlohmann::json* v = take(name);
    if (!v) return;
    try {
        parse(*v);
    } catch (ContentError& e) {
        throw e.atField(fieldName(name));
    }
}

namespace {
[[noreturn]] void wrongType(const char* expected, const nlohmann::json& got) {
    throw ContentError(fmt::format("expected {}, found {}", expected, got.dump()));
}

template <int N>
glm::vec<N, float> readVector(const nlohmann::json& v) {
    glm::vec<N, float> out{};
    // The length must match exactly: [1, 2] for a three-part vector is refused, not padded.
    if (!v.is_array() || v.size() != N) wrongType(N == 2 ? "[x, y]" : N == 3 ? "[x, y, z]" : "[x, y, z, w]", v);
    for (int i = 0; i < N; ++i) {
        // Tested here although readContentNumber tests it too, so that the message quotes the
        // whole vector and not just one element.
        if (!v[i].is_number()) wrongType("numbers", v);
        out[i] = readContentNumber(v[i]);
    }
    return out;
}
} // namespace

float readContentNumber(const nlohmann::json& v) {
    if (!v.is_number()) wrongType("a number", v);
    const double d = v.get<double>();
    // The range is tested on the double, before narrowing to float. NaN compares false with any
    // limit, so it needs the isfinite test.
    if (!std::isfinite(d) || std::abs(d) > kContentNumberLimit)
        throw ContentError(fmt::format("numbers must lie within ±{}, found {}", kContentNumberLimit, v.dump()));
    return static_cast<float>(d);
}

// Returns false for a value of the wrong form and leaves out untouched, so the caller can word the
// error. A number beyond the content limit throws from readContentNumber instead. Array parts are
// not clamped to 0..1.
bool parseColor(const nlohmann::json& value, Color& out) {
    if (value.is_string()) {
        const std::string s = value;
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
        // Reads two hex digits as one byte, or gives -1 if either is not a digit: "ff" is 15 * 16
        // + 15 = 255.
        auto hex = [&](std::size_t at) -> int {
            int n = 0;
            for (std::size_t i = at; i < at + 2; ++i) {
                char c = s[i];
                int d = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
                if (d < 0) return -1;
                n = n * 16 + d;
            }
            return n;
        };
        // Six digits mean full alpha: "#ff8000" gives 255, 128, 0 and 255, which become 1, about
        // 0.502, 0 and 1.
        int r = hex(1), g = hex(3), b = hex(5), a = s.size() == 9 ? hex(7) : 255;
        if (r < 0 || g < 0 || b < 0 || a < 0) return false;
        out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return true;
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        // Starts at one so that an array of three numbers gets an alpha of 1.
        float c[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (!value[i].is_number()) return false;
            c[i] = readContentNumber(value[i]);
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    return false;
}

void JsonFieldReader::visit(const char* name, bool& value) {
    read(name, [&](const nlohmann::json& v) {
        if (!v.is_boolean()) wrongType("true or false", v);
        value = v.get<bool>();
    });
}

// Takes integers only; 3.0 is refused because the parser keeps it as a float. The parser stores
// non-negative integers as unsigned and negative ones as signed, so each kind needs one bound:
// 2147483648 fails the first and -2147483649 the second.
void JsonFieldReader::visit(const char* name, int& value) {
    read(name, [&](const nlohmann::json& v) {
        if (!v.is_number_integer()) wrongType("a whole number", v);
        // An unsigned value above INT64_MAX would wrap to a negative through get<long long>.
        if (v.is_number_unsigned() ? v.get<std::uint64_t>() > INT32_MAX : v.get<long long>() < INT32_MIN)
            wrongType("a 32-bit whole number", v);
        value = static_cast<int>(v.get<long long>());
    });
}

void JsonFieldReader::visit(const char* name, float& value) {
    read(name, [&](const nlohmann::json& v) { value = readContentNumber(v); });
}

void JsonFieldReader::visit(const char* name, std::string& value) {
    read(name, [&](const nlohmann::json& v) {
        if (!v.is_string()) wrongType("a string", v);
        value = v.get<std::string>();
    });
}

void JsonFieldReader::visit(const char* name, glm::vec2& value) {
    read(name, [&](const nlohmann::json& v) { value = readVector<2>(v); });
}
void JsonFieldReader::visit(const char* name, glm::vec3& value) {
    read(name, [&](const nlohmann::json& v) { value = readVector<3>(v); });
}
void JsonFieldReader::visit(const char* name, glm::vec4& value) {
    read(name, [&](const nlohmann::json& v) { value = readVector<4>(v); });
}

void JsonFieldReader::visit(const char* name, Color& value) {
    read(name, [&](const nlohmann::json& v) {
        if (!parseColor(v, value)) wrongType("a colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a])", v);
    });
}

void JsonFieldReader::visitEnum(const char* name, int& value, const EnumInfo& info) {
    read(name, [&](const nlohmann::json& v) {
        // valueOf writes the field only on a match, so a name that is not known leaves it
        // unchanged.
        if (!v.is_string() || !info.valueOf(v.get<std::string>(), value)) {
            std::string names;
            for (auto& [n, _] : info.values) names += (names.empty() ? "" : ", ") + n;
            wrongType(("one of " + names).c_str(), v);
        }
    });
}

void JsonFieldReader::visitList(const char* name, ListAccess& list) {
    read(name, [&](const nlohmann::json& v) {
        if (!v.is_array()) wrongType("a list", v);
        // The list takes the length of the array, so an empty array empties it.
        list.resize(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            JsonFieldReader element(&v[i], fixups_, scope_, fmt::format("{}[{}]", fieldName(name), i));
            list.visitElement(element, i);
        }
    });
}

void JsonFieldReader::visitRecord(const char* name, RecordAccess& record) {
    read(name, [&](const nlohmann::json& v) {
        if (!v.is_object()) wrongType("an object of fields", v);
        // No ignored keys are passed down, so every key of a nested record must be asked for by
        // its fields.
        JsonFieldReader inner(v, nullptr, fixups_, scope_);
        inner.prefix_ = fieldName(name);
        record.visit(inner);
        inner.finish();
    });
}

void JsonFieldReader::visitRef(const char* name, RefBase& ref, const RefTarget& target) {
    read(name, [&](const nlohmann::json& v) {
        // Null or an empty string clears the reference at once, which needs no fixup list and so
        // also works in a data asset.
        if (v.is_null() || (v.is_string() && v.get<std::string>().empty())) {
            ref.setId({});
            return;
        }
        if (!v.is_string()) wrongType("an object path", v);
        if (!fixups_) throw ContentError("a data asset cannot refer to scene objects");
        // The fixup keeps the address of the reference, so the component and any list holding it
        // must stay in place until the path is resolved.
        fixups_->push_back({&ref, target, v.get<std::string>(), scope_, fieldName(name)});
    });
}

void JsonFieldReader::visitAsset(const char* name, AssetAccess& asset) {
    read(name, [&](const nlohmann::json& v) {
        // Null leaves the asset as it was, unlike a reference, which null clears.
        if (v.is_null()) return;
        if (v.is_object()) asset.loadInline(v.dump(), {});
        else if (v.is_string()) asset.load(v.get<std::string>());
        else wrongType("a resources path", v);
    });
}

// Both bounds are allowed values. NaN fails both comparisons and so throws.
void JsonFieldReader::checkLimits(const char* name, double value, const Limits& limits) {
    if (!single_ && !record_->contains(name)) return; // the default stands; it is not content
    if (value >= limits.low && value <= limits.high) return;
    throw ContentError(fmt::format("must be {} to {}, found {}", limits.low, limits.high, value))
        .atField(fieldName(name));
}

// Writer --------------------------------------------------------------------------------------

void JsonFieldWriter::put(const char* name, nlohmann::json value) {
    // An empty name means the writer stands for a single value, such as a list element, so the
    // value replaces the whole output.
    if (*name) out_[name] = std::move(value);
    else out_ = std::move(value);
}

// The braces build an array of four numbers, a form parseColor reads back without rounding to hex
// bytes.
void JsonFieldWriter::visit(const char* name, Color& value) { put(name, {value.r, value.g, value.b, value.a}); }

void JsonFieldWriter::visitEnum(const char* name, int& value, const EnumInfo& info) {
    const char* n = info.nameOf(value);
    // A value without a name is written as its number.
    put(name, n ? nlohmann::json(n) : nlohmann::json(value));
}

void JsonFieldWriter::visitList(const char* name, ListAccess& list) {
    nlohmann::json array = nlohmann::json::array();
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Starts as null, and becomes an object only if the element writes named fields.
        nlohmann::json element;
        JsonFieldWriter w(element);
        list.visitElement(w, i);
        array.push_back(std::move(element));
    }
    put(name, std::move(array));
}

void JsonFieldWriter::visitRecord(const char* name, RecordAccess& record) {
    // Starts as an object, so a record without fields is written as {} and not as null.
    nlohmann::json object = nlohmann::json::object();
    JsonFieldWriter w(object);
    record.visit(w);
    put(name, std::move(object));
}

// A component is written as the path of the object it sits on. A reference that no longer resolves
// becomes null.
void JsonFieldWriter::visitRef(const char* name, RefBase& ref, const RefTarget& target) {
    GameObject* object = nullptr;
    if (target.kind == RefKind::Component) {
        if (Component* c = resolveComponent(ref.id())) object = &c->gameObject();
    } else {
        object = resolveObject(ref.id());
    }
    put(name, object ? nlohmann::json(object->path()) : nlohmann::json(nullptr));
}

void JsonFieldWriter::visitAsset(const char* name, AssetAccess& asset) {
    put(name, asset.isSet() && !asset.path().empty() ? nlohmann::json(asset.path()) : nlohmann::json(nullptr));
}

// Returns a pointer into this EnumInfo, valid only while it lives. If two names share a value, the
// first one listed is given.
const char* EnumInfo::nameOf(int value) const {
    for (auto& [n, v] : values)
        if (v == value) return n.c_str();
    return nullptr;
}

bool EnumInfo::valueOf(const std::string& name, int& value) const {
    for (auto& [n, v] : values)
        if (n == name) {
            value = v;
            return true;
        }
    return false;
}

} // namespace engine
