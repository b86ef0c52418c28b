/*
 * Registers the Backdrop component with the type registry.
 */
#include "platform/ui/backdrop.h"

#include "platform/content/type_registry.h"

namespace engine {

SPIDER_COMPONENT(Backdrop);

} // namespace engine
