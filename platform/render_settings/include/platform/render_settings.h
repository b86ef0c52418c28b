#pragma once
// What the renderer reads besides the scene: fog, the sky gradient, ambient light, texture detail
// and shadow reach, set by game code or by a scene's SceneRenderSettings component.
#include "platform/render_settings/render_settings.h"
#include "platform/render_settings/scene_render_settings.h"
#include "platform/render_settings/sky_material.h"
