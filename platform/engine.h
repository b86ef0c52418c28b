#pragma once
// The engine's public face: objects, components, scenes, content, events, routines, time,
// input, the random source, preferences and the log. Game code includes this and the other
// platform/*.h headers, never a third-party header of the engine's.
#include "platform/engine/asset.h"
#include "platform/engine/component.h"
#include "platform/engine/content_error.h"
#include "platform/engine/engine.h"
#include "platform/engine/event.h"
#include "platform/engine/fields.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/prefs.h"
#include "platform/engine/random_source.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene.h"
#include "platform/engine/system_info.h"
#include "platform/engine/template.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/engine/type_registry.h"
// Physics is part of the engine too; its header lists the colliders, bodies and queries.
#include "platform/physics.h"
