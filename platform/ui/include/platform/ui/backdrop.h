#pragma once
#include "platform/ui/image.h"

namespace engine {

/// A full-screen panel's backing: drawn as an Image (a dimmed or tinted world behind the panel),
/// and while one is drawn the renderer leaves out the world's labels and world-space canvases,
/// so creatures' badges never show through a panel's text.
class Backdrop : public Image {};

} // namespace engine
