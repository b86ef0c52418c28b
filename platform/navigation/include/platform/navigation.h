#pragma once
// The engine's navigation: a mesh built from walkable surfaces minus obstacles, agents that walk
// it toward destinations, and queries (nearest point, random reachable point, path corners).
// Game code reaches the service with engine::navigation().
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_box.h"
#include "platform/navigation/nav_mesh_build_settings.h"
#include "platform/navigation/nav_mesh_obstacle.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/navigation/nav_path_status.h"
#include "platform/navigation/navigation.h"
