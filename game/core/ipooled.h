#pragma once

namespace game {

template <class T>
class ObjectPooler;

/// The contract of a pooled component: which pool it belongs to and its id there.
template <class T>
class IPooled {
public:
    virtual ~IPooled() = default;
    int poolID = -1;
    ObjectPooler<T>* pool = nullptr;
};

} // namespace game
