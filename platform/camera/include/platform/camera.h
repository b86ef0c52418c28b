#pragma once
// The camera the world is drawn from: field of view, clip planes, background colour, and the
// conversions between screen pixels and world rays and points; what the main camera can see.
#include "platform/camera/camera.h"
#include "platform/camera/camera_sight.h"
#include "platform/camera/sight_sleep.h"
