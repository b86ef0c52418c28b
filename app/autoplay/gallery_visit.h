#pragma once
#include "platform/engine.h"

#include <functional>
#include <string>

/// The autoplay player's one look at the gallery: on the first home screen whose gallery has set
/// itself up, it opens the gallery from its home-panel control, looks for a moment, closes it
/// and prints `gallery: U of N cards unlocked`. Once per player.
class GalleryVisit {
public:
    using Tap = std::function<bool(const char* name)>;
    using Print = std::function<void(const std::string& line)>;

    /// Goes on with the visit at real time now; true while the visit holds the home screen.
    bool busy(engine::Engine& engine, double now, const Tap& tap, const Print& print);

private:
    enum class Step { Waiting, Open, Closing, Done };
    Step step_ = Step::Waiting;
    double until_ = 0.0;
};
