#pragma once
#include "platform/engine.h"

namespace game {

/// What an upgrade button drives: applies and saves one level of its upgrade.
class UpgradeProfile : public engine::Component {
public:
    virtual void UpgradeThisProfile(int) {}
};

} // namespace game
