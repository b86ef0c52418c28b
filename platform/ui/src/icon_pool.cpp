/*
 * Reuses instantiated objects, grouped by the template they came from. Spawning takes the idle
 * object returned last, or instantiates one, then places it and records it as live; despawning
 * finds that record, moves the object to its kind's idle list and deactivates it. Objects may be
 * destroyed elsewhere, so emptied references are swept or left out of the counts.
 */
#include "platform/ui/icon_pool.h"

#include "platform/content/instantiate.h"
#include "platform/content/template.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>

namespace engine {
namespace {
bool gone(const Ref<GameObject>& r) { return !r; }
} // namespace

IconPool& iconPool() { return current().service<IconPool>(); }

IconPool::Kind* IconPool::kindOf(const Template* source) {
    for (Kind& k : kinds_)
        if (k.source.get() == source) return &k;
    return nullptr;
}

const IconPool::Kind* IconPool::kindOf(const Template* source) const {
    for (const Kind& k : kinds_)
        if (k.source.get() == source) return &k;
    return nullptr;
}

GameObject* IconPool::spawn(const AssetRef<Template>& icon, glm::vec3 position, glm::quat rotation, Transform* parent) {
    if (!icon) {
        Log::error("icon pool: spawn of an empty template");
        return nullptr;
    }
    Kind* kind = kindOf(icon.get());
    if (!kind) kind = &kinds_.emplace_back(Kind{icon.shared(), glm::vec3(1.0f), {}, {}});
    // Swept before the emptiness test, so that the object taken from the back still exists.
    std::erase_if(kind->idle, gone);
    GameObject* object = nullptr;
    if (!kind->idle.empty()) {
        object = kind->idle.back().get();
        kind->idle.pop_back();
    } else {
        object = engine::instantiate(*icon);
        std::erase_if(kind->all, gone);
        // Read from a fresh instance before anything rescales it, so a reused icon can be given
        // its original scale again below.
        if (kind->all.empty()) kind->scale = object->transform().localScale();
        kind->all.push_back(object);
    }
    Transform& t = object->transform();
    t.setParent(parent, false);
    t.setPosition(position);
    t.setRotation(rotation);
    t.setLocalScale(kind->scale);
    // Makes the next layout derive the anchored position from the position just set, instead of
    // moving the rectangle back to its old one.
    if (RectTransform* rect = object->getComponent<RectTransform>()) rect->takePlacementFromTransform();
    object->setActive(true);
    std::erase_if(live_, [](const Live& l) { return !l.object; });
    // Stored as an index because adding a kind may move the others in memory, while their
    // positions in the list stay the same.
    live_.push_back({object, static_cast<std::size_t>(kind - kinds_.data())});
    return object;
}

void IconPool::despawn(GameObject* icon) {
    if (!icon) return;
    auto it = std::find_if(live_.begin(), live_.end(), [&](const Live& l) { return l.object.get() == icon; });
    if (it == live_.end()) {
        for (const Kind& k : kinds_)
            if (std::any_of(k.idle.begin(), k.idle.end(), [&](const Ref<GameObject>& r) { return r.get() == icon; })) {
                Log::warning(fmt::format("icon pool: \"{}\" is already despawned", icon->path()));
                return;
            }
        Log::warning(fmt::format("icon pool: \"{}\" was not spawned by the pool; destroyed instead", icon->path()));
        engine_.destroy(icon);
        return;
    }
    // The kind must be read before the last record overwrites this one. The order of live_ carries
    // no meaning, so nothing is shifted.
    kinds_[it->kind].idle.push_back(icon);
    *it = live_.back();
    live_.pop_back();
    // Comes after the bookkeeping, so a second despawn made by code that runs on disabling finds
    // the icon idle and just warns.
    icon->setActive(false);
}

int IconPool::available(const AssetRef<Template>& icon) const {
    const Kind* kind = kindOf(icon.get());
    return kind ? static_cast<int>(std::count_if(kind->idle.begin(), kind->idle.end(),
                                                 [](const Ref<GameObject>& r) { return static_cast<bool>(r); }))
                : 0;
}

int IconPool::alive(const AssetRef<Template>& icon) const {
    const Kind* kind = kindOf(icon.get());
    // Counts idle objects as well as those in use.
    return kind ? static_cast<int>(std::count_if(kind->all.begin(), kind->all.end(),
                                                 [](const Ref<GameObject>& r) { return static_cast<bool>(r); }))
                : 0;
}

} // namespace engine
