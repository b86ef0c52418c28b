#pragma once
#include "platform/engine/handle.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

/// Names one handler of an Event so it can be removed again.
using Subscription = std::uint64_t;

/// A multicast callback. Handlers run in registration order. A handler registered with an owner
/// component is skipped and dropped once that component is destroyed. Handlers added or removed
/// while the event is being raised take effect from the next raise. An exception from a handler
/// stops the remaining handlers and reaches the raiser.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Subscription add(Handler handler) { return addEntry(std::move(handler), {}); }
    /// Adds a handler that lives only as long as owner.
    Subscription add(const Component* owner, Handler handler) {
        return addEntry(std::move(handler), Ref<Component>(owner).id());
    }
    void remove(Subscription id) {
        if (raising_ > 0) {
            pendingRemovals_.push_back(id);
            return;
        }
        for (auto& e : entries_)
            if (e->id == id) e->removed = true;
        tidy();
    }
    void clear() {
        if (raising_ > 0) {
            pendingClear_ = true;
            return;
        }
        for (auto& e : entries_) e->removed = true;
        tidy();
    }
    /// Number of handlers the next raise would run.
    int count() const {
        if (pendingClear_) return 0;
        int n = 0;
        for (auto& e : entries_)
            n += e->live() &&
                 std::find(pendingRemovals_.begin(), pendingRemovals_.end(), e->id) == pendingRemovals_.end();
        return n;
    }
    bool empty() const { return count() == 0; }

    /// Runs the handlers registered before this call.
    void raise(Args... args) {
        const std::size_t n = entries_.size();
        ++raising_;
        struct Done {
            Event& event;
            ~Done() {
                --event.raising_;
                event.tidy();
            }
        } done{*this};
        for (std::size_t i = 0; i < n; ++i) {
            Entry* e = entries_[i].get();
            if (e->live()) e->handler(args...);
        }
    }
    void operator()(Args... args) { raise(args...); }

private:
    struct Entry {
        Subscription id;
        Handler handler;
        HandleId owner;
        bool removed = false;
        bool live() const { return !removed && (owner.empty() || resolveComponent(owner) != nullptr); }
    };
    Subscription addEntry(Handler handler, HandleId owner) {
        entries_.push_back(std::make_unique<Entry>(Entry{nextId_, std::move(handler), owner}));
        return nextId_++;
    }
    void tidy() {
        if (raising_ > 0) return;
        if (pendingClear_) {
            pendingClear_ = false;
            pendingRemovals_.clear();
            entries_.clear();
        }
        for (Subscription id : pendingRemovals_)
            for (auto& e : entries_)
                if (e->id == id) e->removed = true;
        pendingRemovals_.clear();
        std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return !e->live(); });
    }
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<Subscription> pendingRemovals_;
    bool pendingClear_ = false;
    Subscription nextId_ = 1;
    int raising_ = 0;
};

} // namespace engine

namespace engine {

/// An event anyone may add handlers to and remove them from, but only Owner may raise or clear:
/// a class's static events (`static OwnedEvent<GameManagers> onHome;`).
template <class Owner, class... Args>
class OwnedEvent {
public:
    using Handler = typename Event<Args...>::Handler;
    Subscription add(Handler handler) { return event_.add(std::move(handler)); }
    /// Adds a handler that lives only as long as owner.
    Subscription add(const Component* owner, Handler handler) { return event_.add(owner, std::move(handler)); }
    void remove(Subscription id) { event_.remove(id); }
    int count() const { return event_.count(); }
    bool empty() const { return event_.empty(); }

private:
    friend Owner;
    void raise(Args... args) { event_.raise(args...); }
    void clear() { event_.clear(); }
    Event<Args...> event_;
};

} // namespace engine
