#pragma once
// The icon pool: interface icons spawned and despawned by template, reused once despawned.
#include "platform/ui/icon_pool.h"
