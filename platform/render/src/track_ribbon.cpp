/*
 * Registers the TrackRibbon component with the type registry.
 */
#include "platform/render/track_ribbon.h"

#include "platform/content/type_registry.h"

namespace engine {

SPIDER_COMPONENT(TrackRibbon);

} // namespace engine
