#pragma once
// What the renderer draws besides the interface: meshes of primitive shapes, particle systems
// simulated on the CPU and trails behind moving objects.
#include "platform/effects/mesh_renderer.h"
#include "platform/effects/particle_system.h"
#include "platform/effects/trail_renderer.h"
