#pragma once
#include "game/core/singleton.h"

namespace game {

/// A scene-local singleton: the first T created in a scene is the instance; a duplicate keeps
/// running but is never returned. A destroyed instance reads as empty, so the next scene's T is
/// found afresh.
template <class T>
class SingletonLocal : public Singleton<T> {
public:
    /// The scene's T: the stored one, else an active one found in the loaded scenes, else a new
    /// object named after T carrying a new T. Never empty.
    static T* Instance() {
        if (T* live = Singleton<T>::instance_.get()) return live;
        if (T* found = engine::findObjectOfType<T>()) {
            Singleton<T>::instance_ = found;
            return found;
        }
        T* made = engine::createObject(Singleton<T>::typeNameOfT())->template addComponent<T>();
        Singleton<T>::instance_ = made;
        return made;
    }

    /// Subclasses with their own creation step call this first.
    void onCreate() override {
        if (!Singleton<T>::instance_) Singleton<T>::instance_ = static_cast<T*>(this);
    }
};

} // namespace game
