#pragma once
// Splines: the SplineComputer (a smooth curve through designer points, sampled by arc length)
// and the SplineFollower (moves its own object along a curve at a follow speed).
#include "platform/spline/spline_computer.h"
#include "platform/spline/spline_follower.h"
#include "platform/spline/spline_point.h"
#include "platform/spline/spline_sample.h"
