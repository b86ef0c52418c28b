/*
 * Copies component fields by running visitors over them: one flattens the fields into a tape of
 * variants, one writes a tape into a component, and one swaps handle ids across an object tree. A
 * tape holds no names and no marks of where a record begins, so source and target must visit the
 * same fields in the same order. Copied references still carry the source's ids, so remapping is a
 * separate pass, run once the copied tree exists.
 */
#include "field_copy.h"

#include "platform/content/asset.h"
#include "platform/engine/game_object.h"

#include <type_traits>
#include <variant>

namespace engine {
namespace {

using Value = FieldTape::Value;

// Walks the source and records every value in visit order; the player walks the copy in the
// same order, so both sides see the same sequence of fields.
class Recorder final : public FieldVisitor {
public:
    explicit Recorder(FieldTape& tape) : values(tape.values), tape_(tape) {}
    std::vector<Value>& values;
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
        // The length goes ahead of the elements so that the player can resize before it reads
        // them: a list of three floats fills four slots.
        values.emplace_back(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) list.visitElement(*this, i);
    }
    void visitRecord(const char*, RecordAccess& record) override { record.visit(*this); }
    void visitRef(const char*, RefBase& ref, const RefTarget&) override {
        values.emplace_back(ref.id());
        // Counts references only, so the nth entry here pairs with the nth one a player collects,
        // whatever other values lie between.
        tape_.refs.push_back(&ref);
    }
    void visitAsset(const char*, AssetAccess& asset) override {
        // An asset that is set but has no path was given in place. The flag only informs whoever
        // holds the tape; the shared pointer is recorded either way.
        if (asset.isSet() && asset.path().empty()) tape_.holdsInlineAsset = true;
        values.emplace_back(asset.shared());
    }

private:
    FieldTape& tape_;
};

// Moves the values out of a tape played once (a copy), copies them from one played many times
// (a template's plan).
template <bool Moves>
class Player final : public FieldVisitor {
public:
    using Values = std::conditional_t<Moves, std::vector<Value>, const std::vector<Value>>;
    // Keeps a reference to the values, so the tape must outlive the player. With refs null the ids
    // are still written, but their places are not collected.
    Player(Values& values, std::vector<RefBase*>* refs) : values_(values), refs_(refs) {}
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
    void visitRef(const char*, RefBase& ref, const RefTarget&) override {
        ref.setId(next<HandleId>());
        if (refs_) refs_->push_back(&ref);
    }
    void visitAsset(const char*, AssetAccess& asset) override { asset.setShared(next<std::shared_ptr<Asset>>()); }

private:
    // Takes the next slot by position alone. A slot of another type makes std::get throw
    // std::bad_variant_access; the index is not checked, so the target must not ask for more
    // values than were recorded.
    template <class T>
    T next() {
        if constexpr (Moves) return std::get<T>(std::move(values_[at_++]));
        else return std::get<T>(values_[at_++]);
    }
    Values& values_;
    std::vector<RefBase*>* refs_;
    std::size_t at_ = 0;
};

// Plain values are passed over, but lists and records are entered because references can sit
// inside them.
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
        // The first match ends the search, which also stops a new id from being mapped again: with
        // pairs 5 to 9 and 9 to 12, a reference to 5 ends at 9. An id without a pair stays, so
        // references out of the tree keep their target.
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

FieldTape recordFields(Component& from) {
    FieldTape tape;
    Recorder recorder(tape);
    Fields read(recorder);
    from.visitFields(read);
    return tape;
}

// Appends to refs without clearing it, and leaves the tape intact for the next component.
void playFields(const FieldTape& tape, Component& to, std::vector<RefBase*>* refs) {
    Player<false> player(tape.values, refs);
    Fields write(player);
    to.visitFields(write);
}

// The tape lives only for this call, so its strings and asset pointers can be moved out instead of
// copied.
void copyFields(Component& from, Component& to) {
    FieldTape tape = recordFields(from);
    Player<true> player(tape.values, nullptr);
    Fields write(player);
    to.visitFields(write);
}

void remapReferences(GameObject& root, const std::vector<std::pair<HandleId, HandleId>>& objects,
                     const std::vector<std::pair<HandleId, HandleId>>& components) {
    Remapper remapper(objects, components);
    remapTree(root, remapper);
}

} // namespace engine
