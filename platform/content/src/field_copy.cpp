#include "field_copy.h"

#include "platform/content/asset.h"
#include "platform/engine/game_object.h"

#include <variant>

namespace engine {
namespace {

using Value = std::variant<bool, int, float, std::string, glm::vec2, glm::vec3, glm::vec4, Color, std::size_t, HandleId,
                           std::shared_ptr<Asset>>;

// Walks the source and records every value in visit order; the player walks the copy in the
// same order, so both sides see the same sequence of fields.
class Recorder final : public FieldVisitor {
public:
    std::vector<Value> values;
    void visit(const char*, bool& v) override { values.emplace_back(v); }
    void visit(const char*, int& v) override { values.emplace_back(v); }
    void visit(const char*, float& v) override { values.emplace_back(v); }
    void visit(const char*, std::string& v) override { values.emplace_back(v); }
    void visit(const char*, glm::vec2& v) override { values.emplace_back(v); }
    void visit(const char*, glm::vec3& v) override { values.emplace_back(v); }
    void visit(const char*, glm::vec4& v) override { values.emplace_back(v); }
    void visit(const char*, Color& v) override { values.emplace_back(v); }
    void visitEnum(const char*, int& v, const EnumInfo&) override { values.emplace_back(v); }
    void visitList(const char*, ListAccess& list) override {
        values.emplace_back(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) list.visitElement(*this, i);
    }
    void visitRecord(const char*, RecordAccess& record) override { record.visit(*this); }
    void visitRef(const char*, RefBase& ref, const RefTarget&) override { values.emplace_back(ref.id()); }
    void visitAsset(const char*, AssetAccess& asset) override { values.emplace_back(asset.shared()); }
};

class Player final : public FieldVisitor {
public:
    explicit Player(std::vector<Value>& values) : values_(values) {}
    void visit(const char*, bool& v) override { v = next<bool>(); }
    void visit(const char*, int& v) override { v = next<int>(); }
    void visit(const char*, float& v) override { v = next<float>(); }
    void visit(const char*, std::string& v) override { v = next<std::string>(); }
    void visit(const char*, glm::vec2& v) override { v = next<glm::vec2>(); }
    void visit(const char*, glm::vec3& v) override { v = next<glm::vec3>(); }
    void visit(const char*, glm::vec4& v) override { v = next<glm::vec4>(); }
    void visit(const char*, Color& v) override { v = next<Color>(); }
    void visitEnum(const char*, int& v, const EnumInfo&) override { v = next<int>(); }
    void visitList(const char*, ListAccess& list) override {
        list.resize(next<std::size_t>());
        for (std::size_t i = 0; i < list.size(); ++i) list.visitElement(*this, i);
    }
    void visitRecord(const char*, RecordAccess& record) override { record.visit(*this); }
    void visitRef(const char*, RefBase& ref, const RefTarget&) override { ref.setId(next<HandleId>()); }
    void visitAsset(const char*, AssetAccess& asset) override { asset.setShared(next<std::shared_ptr<Asset>>()); }

private:
    template <class T>
    T next() {
        return std::get<T>(std::move(values_[at_++]));
    }
    std::vector<Value>& values_;
    std::size_t at_ = 0;
};

class Remapper final : public FieldVisitor {
public:
    Remapper(const std::vector<std::pair<HandleId, HandleId>>& objects,
             const std::vector<std::pair<HandleId, HandleId>>& components)
        : objects_(objects), components_(components) {}
    void visit(const char*, bool&) override {}
    void visit(const char*, int&) override {}
    void visit(const char*, float&) override {}
    void visit(const char*, std::string&) override {}
    void visit(const char*, glm::vec2&) override {}
    void visit(const char*, glm::vec3&) override {}
    void visit(const char*, glm::vec4&) override {}
    void visit(const char*, Color&) override {}
    void visitEnum(const char*, int&, const EnumInfo&) override {}
    void visitList(const char*, ListAccess& list) override {
        for (std::size_t i = 0; i < list.size(); ++i) list.visitElement(*this, i);
    }
    void visitRecord(const char*, RecordAccess& record) override { record.visit(*this); }
    void visitRef(const char*, RefBase& ref, const RefTarget& target) override {
        const auto& map = target.kind == RefKind::Component ? components_ : objects_;
        for (auto& [from, to] : map)
            if (from == ref.id()) {
                ref.setId(to);
                return;
            }
    }
    void visitAsset(const char*, AssetAccess&) override {}

private:
    const std::vector<std::pair<HandleId, HandleId>>& objects_;
    const std::vector<std::pair<HandleId, HandleId>>& components_;
};

void remapTree(GameObject& object, Remapper& remapper) {
    Fields f(remapper);
    for (auto& c : object.components()) c->visitFields(f);
    for (Transform* child : object.transform().children()) remapTree(child->gameObject(), remapper);
}

} // namespace

void copyFields(Component& from, Component& to) {
    Recorder recorder;
    Fields read(recorder);
    from.visitFields(read);
    Player player(recorder.values);
    Fields write(player);
    to.visitFields(write);
}

void remapReferences(GameObject& root, const std::vector<std::pair<HandleId, HandleId>>& objects,
                     const std::vector<std::pair<HandleId, HandleId>>& components) {
    Remapper remapper(objects, components);
    remapTree(root, remapper);
}

} // namespace engine
