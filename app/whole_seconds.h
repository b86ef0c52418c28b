#pragma once

/// Counts whole seconds of game time, from 0, for lines printed once a second.
class WholeSeconds {
public:
    /// Calls f(second) for every whole second gameTime has reached since the last call.
    template <class F>
    void reach(double gameTime, F&& f) {
        while (gameTime + 1e-9 >= static_cast<double>(next_)) f(next_++);
    }

private:
    long next_ = 0;
};
