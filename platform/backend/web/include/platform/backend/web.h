#pragma once
// The browser backend as the app sees it: the page's canvas with WebGL 2, Web Audio, vibration,
// saved progress in the browser's storage and the page's frame loop. No emscripten or GL type
// crosses this header.
#include "platform/backend/web/web_page.h"
