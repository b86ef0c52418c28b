#pragma once
#include "platform/content/fields.h"

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

namespace engine {

/// A reference field read from content, resolved once every object of the load exists.
struct RefFixup {
    RefBase* ref;
    RefTarget target;
    std::string path;
    GameObject* scope; ///< template root the path is relative to; null: the scene's roots
    std::string field; ///< dotted field path, for the error line
    std::string objectPath = {};
    std::string component = {};
};

/// Reads one record's fields from a JSON object. Keys that no field takes are refused when
/// finish() is called. References are collected as fixups (refused when fixups is null).
class JsonFieldReader final : public FieldVisitor {
public:
    JsonFieldReader(const nlohmann::json& record, std::set<std::string> ignoredKeys, std::vector<RefFixup>* fixups,
                    GameObject* scope = nullptr);
    /// Like the above, with keys no field takes that are allowed all the same given by the caller
    /// (null: none), who keeps them alive while the reader lives.
    JsonFieldReader(const nlohmann::json& record, const std::set<std::string>* ignoredKeys,
                    std::vector<RefFixup>* fixups, GameObject* scope = nullptr);
    /// Throws ContentError for a key no field took.
    void finish();

    void visit(const char* name, bool& value) override;
    void visit(const char* name, int& value) override;
    void visit(const char* name, float& value) override;
    void visit(const char* name, std::string& value) override;
    void visit(const char* name, glm::vec2& value) override;
    void visit(const char* name, glm::vec3& value) override;
    void visit(const char* name, glm::vec4& value) override;
    void visit(const char* name, Color& value) override;
    void visitEnum(const char* name, int& value, const EnumInfo& info) override;
    void visitList(const char* name, ListAccess& list) override;
    void visitRecord(const char* name, RecordAccess& record) override;
    void visitRef(const char* name, RefBase& ref, const RefTarget& target) override;
    void visitAsset(const char* name, AssetAccess& asset) override;
    void checkLimits(const char* name, double value, const Limits& limits) override;

private:
    JsonFieldReader(const nlohmann::json* single, std::vector<RefFixup>* fixups, GameObject* scope,
                    std::string fieldPath);
    const nlohmann::json* take(const char* name);
    std::string fieldName(const char* name) const;
    template <class F>
    void read(const char* name, F&& parse);

    const nlohmann::json* record_ = nullptr;
    const nlohmann::json* single_ = nullptr;
    std::set<std::string> ownIgnored_;
    const std::set<std::string>* ignored_ = nullptr;
    /// The values fields took, by address in the record: a component has a handful, so a short
    /// list beats a set of names.
    std::vector<const nlohmann::json*> taken_;
    std::vector<RefFixup>* fixups_;
    GameObject* scope_;
    std::string prefix_;
};

/// Writes a record's fields as JSON: references as object paths, assets as resources paths.
class JsonFieldWriter final : public FieldVisitor {
public:
    explicit JsonFieldWriter(nlohmann::json& out) : out_(out) {}

    void visit(const char* name, bool& value) override { put(name, value); }
    void visit(const char* name, int& value) override { put(name, value); }
    void visit(const char* name, float& value) override { put(name, value); }
    void visit(const char* name, std::string& value) override { put(name, value); }
    void visit(const char* name, glm::vec2& value) override { put(name, {value.x, value.y}); }
    void visit(const char* name, glm::vec3& value) override { put(name, {value.x, value.y, value.z}); }
    void visit(const char* name, glm::vec4& value) override { put(name, {value.x, value.y, value.z, value.w}); }
    void visit(const char* name, Color& value) override;
    void visitEnum(const char* name, int& value, const EnumInfo& info) override;
    void visitList(const char* name, ListAccess& list) override;
    void visitRecord(const char* name, RecordAccess& record) override;
    void visitRef(const char* name, RefBase& ref, const RefTarget& target) override;
    void visitAsset(const char* name, AssetAccess& asset) override;

private:
    void put(const char* name, nlohmann::json value);
    nlohmann::json& out_;
};

/// A content number as a float: finite and within ±kContentNumberLimit, else ContentError.
float readContentNumber(const nlohmann::json& value);

/// Parses "#rrggbb", "#rrggbbaa", [r, g, b] or [r, g, b, a]; false when the value is none of these.
bool parseColor(const nlohmann::json& value, Color& out);

} // namespace engine
