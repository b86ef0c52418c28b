// Built as game code is built: the public faces are on its include path.
#include "platform/content.h"
#include "platform/physics.h"
