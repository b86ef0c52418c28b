/*
 * Passes the component's shadowDistance to the shared render settings when it starts.
 */
#include "game/presentation/shadow_setting.h"

#include "platform/content.h"
#include "platform/render_settings.h"

namespace game {

SPIDER_COMPONENT(ShadowSetting);

void ShadowSetting::onStart() { engine::renderSettings().setShadowDistance(shadowDistance); }

} // namespace game
