#pragma once
#include "game/core/singleton.h"

namespace game {

/// A singleton where the last created instance wins.
template <class T>
class SingletonInternal : public Singleton<T> {
public:
    static T* Instance() { return Singleton<T>::instance_.get(); }
    void onCreate() override { Singleton<T>::instance_ = static_cast<T*>(this); }
};

} // namespace game
