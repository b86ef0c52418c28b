#pragma once
// Animation: animators that run a state machine from data (parameters, states, transitions on
// triggers, bools, floats and ints) and animation curves usable as fields of any content.
#include "platform/animation/animation_curve.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
