#pragma once
#include "platform/engine.h"

namespace game {

/// Lowers texture resolution on phones with little memory, once, on its first frame.
class Optimization : public engine::Component {
public:
    void onStart() override;
};

} // namespace game
