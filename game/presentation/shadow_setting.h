#pragma once
#include "platform/content.h"
#include "platform/engine.h"

namespace game {

/// Sets the shadow distance of the scene's rendering, once, on its first frame.
class ShadowSetting : public engine::Component {
public:
    float shadowDistance = 50.0f;
    void visitFields(engine::Fields& f) override { f("shadownDistance", shadowDistance); }
    void onStart() override;
};

} // namespace game
