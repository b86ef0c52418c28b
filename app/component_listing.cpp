/*
 * Lists the registered types by making one fresh instance of each and sending a Describer through
 * its fields, so the values printed are the defaults the code sets. Simple fields print one line
 * each. Lists and records make a further Describer with a deeper indent, which is how nesting
 * shows in the output.
 */
#include "app/component_listing.h"

#include "platform/content.h"
#include "platform/content/json_fields.h"
#include "platform/engine.h"

#include <cxxabi.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// A registered type reads as its content name, as designers write it; any other as its C++ name.
std::string readableType(const char* mangled) {
    // Registered types are matched by the text of their type_info name, since the mangled name is
    // all the caller has.
    for (const engine::TypeInfo* type : engine::TypeRegistry::instance().sorted())
        if (std::strcmp(type->type.name(), mangled) == 0) return type->name;
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so it must go back through std::free. On failure
    // it returns null, and the mangled name is used instead.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string out = status == 0 ? name.get() : mangled;
    // Keeps what follows the last "::", so "game::LevelHandler" reads as "LevelHandler".
    if (auto colon = out.rfind("::"); colon != std::string::npos) out = out.substr(colon + 2);
    return out;
}

// Prints one line per field: its name, kind and default value, and the limits of a number field
// that declares them.
class Describer final : public engine::FieldVisitor {
public:
    explicit Describer(int indent) : indent_(indent) {}
    void visit(const char* n, bool& v) override { line(n, "bool", v ? "true" : "false"); }
    void visit(const char* n, int& v) override { line(n, "int", std::to_string(v)); }
    void visit(const char* n, float& v) override { line(n, "float", fmt::format("{}", v)); }
    // Written as JSON, so the text is quoted and a line break inside it is escaped and cannot
    // split the output line.
    void visit(const char* n, std::string& v) override { line(n, "string", nlohmann::json(v).dump()); }
    void visit(const char* n, glm::vec2& v) override { line(n, "vector2", fmt::format("[{}, {}]", v.x, v.y)); }
    void visit(const char* n, glm::vec3& v) override { line(n, "vector3", fmt::format("[{}, {}, {}]", v.x, v.y, v.z)); }
    void visit(const char* n, glm::vec4& v) override {
        line(n, "vector4", fmt::format("[{}, {}, {}, {}]", v.x, v.y, v.z, v.w));
    }
    void visit(const char* n, engine::Color& v) override {
        line(n, "colour", fmt::format("[{}, {}, {}, {}]", v.r, v.g, v.b, v.a));
    }
    void visitEnum(const char* n, int& v, const engine::EnumInfo& info) override {
        std::string names;
        // Joins the names with bars, so values named A, B and C read as "A|B|C".
        for (auto& [name, _] : info.values) names += (names.empty() ? "" : "|") + name;
        // A value that has no name in the enum prints as its number.
        const char* current = info.nameOf(v);
        line(n, "enum " + names, current ? current : std::to_string(v));
    }
    void visitList(const char* n, engine::ListAccess& list) override {
        // The default value is written out before the list is grown below, so the scratch element
        // does not show up in it.
        nlohmann::json value;
        engine::JsonFieldWriter writer(value);
        writer.visitList("", list);
        line(n, "list", value.dump());
        // With 2 elements the list grows to 3, the element at index 2 is described, and the list
        // shrinks back to 2. An empty list shows its element type the same way.
        std::size_t was = list.size();
        list.resize(was + 1); // a scratch element shows what the list holds
        Describer element(indent_ + 1);
        list.visitElement(element, was);
        list.resize(was);
    }
    void visitRecord(const char* n, engine::RecordAccess& record) override {
        // The empty value makes line() leave out the equals sign; the record's fields follow one
        // level deeper.
        line(n, "record", "");
        Describer inner(indent_ + 1);
        record.visit(inner);
    }
    void visitRef(const char* n, engine::RefBase&, const engine::RefTarget& target) override {
        const char* kind = target.kind == engine::RefKind::Object      ? "object"
                           : target.kind == engine::RefKind::Transform ? "transform"
                                                                       : nullptr;
        line(n, kind ? std::string("reference to ") + kind : "reference to " + readableType(target.typeName), "null");
    }
    void visitAsset(const char* n, engine::AssetAccess& asset) override {
        line(n, "asset " + readableType(asset.assetKind()),
             asset.isSet() ? nlohmann::json(asset.path()).dump() : "null");
    }

    // Once per field, under its line (a vector reports each of its components).
    void checkLimits(const char* n, double, const engine::Limits& limits) override {
        // Compares the name pointers, not their text, and remembers the last one reported.
        if (n == limited_) return;
        limited_ = n;
        // The star takes the width from the argument: an empty string padded to indent_ * 2 + 2
        // puts the limits two spaces deeper than their field, 4 spaces at indent 1.
        std::printf("%*slimits: %s to %s\n", indent_ * 2 + 2, "", fmt::format("{}", limits.low).c_str(),
                    fmt::format("{}", limits.high).c_str());
    }

private:
    void line(const char* name, const std::string& kind, const std::string& value) {
        // A field visited with an empty name is labelled "(each)".
        std::string label = *name ? name : "(each)";
        std::printf("%*s%s: %s%s%s\n", indent_ * 2, "", label.c_str(), kind.c_str(), value.empty() ? "" : " = ",
                    value.c_str());
    }
    int indent_;
    const char* limited_ = nullptr;
};

} // namespace

void printComponentListing() {
    for (const engine::TypeInfo* type : engine::TypeRegistry::instance().sorted()) {
        const char* kind = type->isAsset ? "data asset" : "component";
        // The C++ name is added only where it differs from the content name.
        if (type->cppName == type->name) std::printf("%s (%s)\n", type->name.c_str(), kind);
        else std::printf("%s (%s, C++ %s)\n", type->name.c_str(), kind, type->cppName.c_str());
        // A new Describer for each type, so limited_ starts out null again.
        Describer describer(1);
        engine::Fields fields(describer);
        if (type->isAsset) type->createAsset()->visitFields(fields);
        else type->createComponent()->visitFields(fields);
    }
}
