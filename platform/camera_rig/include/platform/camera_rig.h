#pragma once
// The camera rig: virtual cameras with follow and look-at targets, chosen by priority or by a
// camera-state animator, a Perlin-noise shake, and the brain that moves the real camera to the
// active one with eased blends.
#include "platform/camera_rig/camera_brain.h"
#include "platform/camera_rig/camera_noise.h"
#include "platform/camera_rig/camera_pose.h"
#include "platform/camera_rig/camera_rig.h"
#include "platform/camera_rig/camera_state_driver.h"
#include "platform/camera_rig/noise_profile.h"
#include "platform/camera_rig/perlin_noise.h"
#include "platform/camera_rig/virtual_camera.h"
