#pragma once
// The engine's physics: rigid bodies, box/sphere/capsule colliders and triggers, collision
// layers, trigger and collision events, and ray casts. Game code reaches the world with
// engine::physics().
#include "platform/physics/bounds.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/collider_shape.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
