/*
 * Chooses a texture mipmap limit from the system memory size when the component starts.
 */
#include "game/presentation/optimization.h"

#include "platform/content.h"
#include "platform/render_settings.h"

namespace game {

SPIDER_COMPONENT(Optimization);

// Between 2000 and 8000 MB the project's own setting stays.
void Optimization::onStart() {
    const int memory = engine::SystemInfo::systemMemorySize();
    engine::RenderSettings& settings = engine::renderSettings();
    if (memory > 8000) settings.setTextureMipmapLimit(0);
    if (memory < 2000) settings.setTextureMipmapLimit(3);
    // Must come after the 2000 test: 1200 MB passes both, so 4 replaces 3.
    if (memory < 1500) settings.setTextureMipmapLimit(4);
}

} // namespace game
