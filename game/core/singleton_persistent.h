#pragma once
#include "game/core/singleton_local.h"

namespace game {

/// A singleton that survives scene loads: a later duplicate destroys its whole object.
template <class T>
class SingletonPersistent : public SingletonLocal<T> {
public:
    void onCreate() override {
        if (Singleton<T>::instance_) {
            engine::destroy(&this->gameObject());
            return;
        }
        Singleton<T>::instance_ = static_cast<T*>(this);
        engine::current().dontDestroyOnLoad(&this->gameObject());
    }
};

} // namespace game
