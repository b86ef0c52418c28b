#pragma once
#include "platform/engine.h"

namespace game {

/// The home panel's way back to the consent form.
class PrivacySettings : public engine::Component {
public:
    /// Forgets the consent choice and shows the form again; nothing without an ad manager.
    void ResetConsent();
};

} // namespace game
