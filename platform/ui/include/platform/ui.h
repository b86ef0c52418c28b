#pragma once
// The interface: canvases scaled from a reference resolution, rectangles anchored in their parents,
// text, images with a fill, buttons, a vertical scroll view, canvas groups, pointer handlers for
// panels and 2D trigger areas. Laid out and hit-tested the same way headless and in a window;
// y points down everywhere, as on the screen (see RectTransform). The renderer reads
// UiSystem::drawList(), RectTransform::screenRect(), Graphic::displayColor(), Image's fill,
// Text's text and Canvas::sortingOrder, and changes none of them.
#include "platform/ui/backdrop.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/click_actions.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/joystick.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/trigger_area.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_tweens.h"
#include "platform/ui/widget_tap.h"
#include "platform/ui/world_label.h"
