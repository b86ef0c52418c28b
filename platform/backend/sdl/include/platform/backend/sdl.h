#pragma once
// The window backend as the app sees it: a game window with an OpenGL context, its sound output
// and rumble, the glyph baker of the browser build and the PNG writer. No SDL or GL type crosses
// this header.
#include "platform/backend/sdl/game_window.h"
#include "platform/backend/sdl/glyph_baking.h"
#include "platform/backend/sdl/png_file.h"
