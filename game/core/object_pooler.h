#pragma once
#include "game/core/ipooled.h"
#include "platform/content.h"
#include "platform/engine.h"

#include <vector>

namespace game {

/// A fixed-size pool of copies of a template. Free objects are inactive; GetNew hands out the
/// last freed first (after initialisation the highest id first). The pool never grows.
template <class T>
class ObjectPooler {
public:
    /// Every pooled object; the index is its pool id.
    std::vector<engine::Ref<T>> instances;

    /// Makes count inactive copies of a template asset under optionalParent (or under a new object
    /// named after the template followed by "s").
    void Initialize(int count, const engine::Template& source, engine::Transform* optionalParent = nullptr) {
        engine::Transform* parent = parentFor(source.name(), optionalParent);
        prepare(count);
        for (int id = 0; id < count; ++id) adopt(id, engine::instantiate(source, parent));
    }
    /// Makes count inactive copies of a live template object.
    void Initialize(int count, const T& source, engine::Transform* optionalParent = nullptr) {
        engine::Transform* parent = parentFor(source.gameObject().name(), optionalParent);
        prepare(count);
        for (int id = 0; id < count; ++id) adopt(id, engine::instantiate(source.gameObject(), parent));
    }

    /// Activates and returns a free object, or nullptr when every object is in use.
    T* GetNew() {
        while (!m_FreeIdx.empty()) {
            int id = m_FreeIdx.back();
            m_FreeIdx.pop_back();
            free_[id] = false;
            if (T* item = instances[id].get()) {
                item->gameObject().setActive(true);
                return item;
            }
        }
        return nullptr;
    }

    /// Deactivates an object and makes it free again. Freeing an object that is already free (or
    /// not from this pool) does nothing, so one object is never handed to two users.
    void Free(T* item) {
        if (!item || item->pool != this || item->poolID < 0 || item->poolID >= static_cast<int>(instances.size()) ||
            free_[item->poolID])
            return;
        free_[item->poolID] = true;
        m_FreeIdx.push_back(item->poolID);
        item->gameObject().setActive(false);
    }

    int freeCount() const { return static_cast<int>(m_FreeIdx.size()); }

private:
    engine::Transform* parentFor(const std::string& templateName, engine::Transform* optionalParent) {
        return optionalParent ? optionalParent : &engine::createObject(templateName + "s")->transform();
    }
    void prepare(int count) {
        instances.assign(count, {});
        free_.assign(count, false);
        m_FreeIdx.clear();
        m_FreeIdx.reserve(count);
    }
    void adopt(int id, engine::GameObject* copy) {
        copy->setActive(false);
        T* item = copy->getComponent<T>();
        instances[id] = item;
        if (!item) return;
        item->poolID = id;
        item->pool = this;
        free_[id] = true;
        m_FreeIdx.push_back(id);
    }

    std::vector<int> m_FreeIdx;
    std::vector<bool> free_;
};

} // namespace game
