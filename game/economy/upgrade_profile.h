#pragma once
#include "platform/engine.h"

#include <limits>

namespace game {

/// What an upgrade button drives: applies and saves one level of its upgrade.
class UpgradeProfile : public engine::Component {
public:
    virtual void UpgradeThisProfile(int) {}
    /// The highest level the upgrade goes to; most have none.
    virtual int LastLevel() const { return std::numeric_limits<int>::max(); }
};

} // namespace game
