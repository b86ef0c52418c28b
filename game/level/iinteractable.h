#pragma once
#include "game/player/spider_level.h"

namespace game {

/// Something the spider can act on when it reaches it: asked first whether the spider's level
/// allows it, then told to happen.
class IInteractable {
public:
    virtual ~IInteractable() = default;
    /// True when a spider of that level may interact (eat it, take it).
    virtual bool CanInteract(SpiderLevel level) = 0;
    /// The interaction itself.
    virtual void Interact() = 0;
};

} // namespace game
