#pragma once
// The engine's public face: objects, components, scenes, events, routines, time, input, the
// random source, preferences and the log. Content files (fields, templates, data assets) are
// platform/content.h; each other kind has its own platform/<kind>.h. Game code includes these,
// never a third-party header of the engine's.
#include "platform/engine/build_batch.h"
#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/event.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"
#include "platform/engine/id_pool.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/object_storage.h"
#include "platform/engine/prefs.h"
#include "platform/engine/random_source.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene.h"
#include "platform/engine/system_info.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
