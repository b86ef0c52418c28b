// Built as game code is built: a kind's private header is on no include path of the game's.
#include "platform/content/content_loader.h"
