#pragma once
#include "platform/engine/handle.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

class Asset;
class Component;
class GameObject;

/// An RGBA colour with components in 0..1; JSON reads "#rrggbb", "#rrggbbaa" or [r, g, b, a].
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

/// Names of an enum's values, for content files and the component listing.
struct EnumInfo {
    std::vector<std::pair<std::string, int>> values;
    const char* nameOf(int value) const;
    bool valueOf(const std::string& name, int& value) const;
};

/// Access to a list field whose element type only the list knows.
class ListAccess {
public:
    virtual ~ListAccess() = default;
    virtual std::size_t size() const = 0;
    virtual void resize(std::size_t n) = 0;
    /// Visits element i as a field named by its index.
    virtual void visitElement(class FieldVisitor& v, std::size_t i) = 0;
};

/// Access to a nested record (a plain struct with its own visitFields).
class RecordAccess {
public:
    virtual ~RecordAccess() = default;
    virtual void visit(class FieldVisitor& v) = 0;
};

/// The values a number field accepts, declared with the field: `f("poolSize", poolSize, Limits{0, 1000})`.
/// Content outside them is refused at load; for a vector, each component is checked.
struct Limits {
    double low, high;
};

/// Largest magnitude any number in content may have, where its field declares no limits of its
/// own: far beyond any sensible position or tuning value, well inside what float physics handles.
inline constexpr double kContentNumberLimit = 1e6;

/// What a reference field points at.
enum class RefKind { Object, Transform, Component };

/// Type information for a reference field: which components it accepts.
struct RefTarget {
    RefKind kind;
    const char* typeName; ///< C++ type name, for messages
    bool (*accepts)(Component*);
};

/// Access to an asset field: the path it was loaded from and a way to load a path into it.
class AssetAccess {
public:
    virtual ~AssetAccess() = default;
    virtual const std::string& path() const = 0;
    /// Loads (or reuses) the asset at path; throws ContentError when it cannot.
    virtual void load(const std::string& path) = 0;
    /// Gives an inline data asset described in place (JSON object text) to the field.
    virtual void loadInline(const std::string& json, const std::string& origin) = 0;
    virtual bool isSet() const = 0;
    virtual const char* assetKind() const = 0;
    /// The asset itself, to copy it into another field of the same type.
    virtual std::shared_ptr<Asset> shared() const = 0;
    virtual void setShared(std::shared_ptr<Asset> asset) = 0;
};

/// One walk over an object's designer-set fields. Loading, writing, the component listing and
/// reference remapping are each one visitor.
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void visit(const char* name, bool& value) = 0;
    virtual void visit(const char* name, int& value) = 0;
    virtual void visit(const char* name, float& value) = 0;
    virtual void visit(const char* name, std::string& value) = 0;
    virtual void visit(const char* name, glm::vec2& value) = 0;
    virtual void visit(const char* name, glm::vec3& value) = 0;
    virtual void visit(const char* name, glm::vec4& value) = 0;
    virtual void visit(const char* name, Color& value) = 0;
    virtual void visitEnum(const char* name, int& value, const EnumInfo& info) = 0;
    virtual void visitList(const char* name, ListAccess& list) = 0;
    virtual void visitRecord(const char* name, RecordAccess& record) = 0;
    virtual void visitRef(const char* name, RefBase& ref, const RefTarget& target) = 0;
    virtual void visitAsset(const char* name, AssetAccess& asset) = 0;
    /// Follows the visit of a number field declared with limits, once per component; value is
    /// what the field now holds. Readers refuse a value outside; the listing shows the limits.
    virtual void checkLimits(const char* /*name*/, double /*value*/, const Limits& /*limits*/) {}
};

class Fields;

template <class T>
concept HasFields = requires(T& t, Fields& f) {
    t.visitFields(f);
};

template <class T>
concept HasEnumInfo = std::is_enum_v<T> && requires(T t) {
    { enumInfo(t) } -> std::convertible_to<const EnumInfo&>;
};

template <class T>
class AssetRef;
template <class T>
struct IsAssetRef : std::false_type {};
template <class T>
struct IsAssetRef<AssetRef<T>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
void visitField(FieldVisitor& v, const char* name, T& value);

/// The typed front of a FieldVisitor: `f("minClamp", minClamp)("maxClamp", maxClamp);`
class Fields {
public:
    explicit Fields(FieldVisitor& visitor) : visitor_(visitor) {}
    template <class T>
    Fields& operator()(const char* name, T& value) {
        visitField(visitor_, name, value);
        return *this;
    }
    /// A number field (int, float or vector) that accepts only values within limits.
    template <class T>
    Fields& operator()(const char* name, T& value, const Limits& limits) {
        visitField(visitor_, name, value);
        if constexpr (std::is_arithmetic_v<T>) {
            visitor_.checkLimits(name, static_cast<double>(value), limits);
        } else {
            static_assert(std::is_same_v<typename T::value_type, float>, "limits are for number fields");
            for (int i = 0; i < T::length(); ++i) visitor_.checkLimits(name, value[i], limits);
        }
        return *this;
    }
    FieldVisitor& visitor() { return visitor_; }

private:
    FieldVisitor& visitor_;
};

template <class T>
class VectorAccess final : public ListAccess {
public:
    explicit VectorAccess(std::vector<T>& v) : v_(v) {}
    std::size_t size() const override { return v_.size(); }
    void resize(std::size_t n) override { v_.resize(n); }
    void visitElement(FieldVisitor& v, std::size_t i) override;

private:
    std::vector<T>& v_;
};

template <class T>
class StructAccess final : public RecordAccess {
public:
    explicit StructAccess(T& t) : t_(t) {}
    void visit(FieldVisitor& v) override {
        Fields f(v);
        t_.visitFields(f);
    }

private:
    T& t_;
};

template <class T>
RefTarget refTargetOf() {
    if constexpr (std::is_same_v<T, GameObject>) return {RefKind::Object, "GameObject", nullptr};
    else if constexpr (std::is_same_v<T, Transform>) return {RefKind::Transform, "Transform", nullptr};
    else return {RefKind::Component, typeid(T).name(), [](Component* c) { return dynamic_cast<T*>(c) != nullptr; }};
}

template <class T>
void visitField(FieldVisitor& v, const char* name, T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                  std::is_same_v<T, std::string> || std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
                  std::is_same_v<T, glm::vec4> || std::is_same_v<T, Color>) {
        v.visit(name, value);
    } else if constexpr (HasEnumInfo<T>) {
        int raw = static_cast<int>(value);
        v.visitEnum(name, raw, enumInfo(value));
        value = static_cast<T>(raw);
    } else if constexpr (IsRef<T>::value) {
        value.setField(name);
        using Target = std::remove_cvref_t<decltype(*value.get())>;
        static const RefTarget target = refTargetOf<Target>();
        v.visitRef(name, value, target);
    } else if constexpr (IsAssetRef<T>::value) {
        auto access = value.access();
        v.visitAsset(name, access);
    } else if constexpr (IsVector<T>::value) {
        VectorAccess<typename T::value_type> access(value);
        v.visitList(name, access);
    } else if constexpr (HasFields<T>) {
        StructAccess<T> access(value);
        v.visitRecord(name, access);
    } else {
        static_assert(sizeof(T) == 0, "field type has no visitor: add enumInfo() or visitFields()");
    }
}

template <class T>
void VectorAccess<T>::visitElement(FieldVisitor& v, std::size_t i) {
    if constexpr (std::is_same_v<T, bool>) {
        bool b = v_[i];
        visitField(v, "", b);
        v_[i] = b;
    } else {
        visitField(v, "", v_[i]);
    }
}

} // namespace engine
