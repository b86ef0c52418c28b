#pragma once
// The camera the world is drawn from: field of view, clip planes, background colour, and the
// conversions between screen pixels and world rays and points.
#include "platform/camera/camera.h"
