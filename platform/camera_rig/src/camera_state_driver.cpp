/*
 * Turns the animator's current state into standby flags on the listed cameras, which the brain's
 * choice then respects. The chosen camera is remembered between frames, so an unlisted state or a
 * lost animator leaves the choice as it was. Disabling lifts standby from the listed cameras.
 */
#include "platform/camera_rig/camera_state_driver.h"

#include "platform/camera_rig/camera_rig.h"
#include "platform/content/type_registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace engine {

SPIDER_COMPONENT(CameraStateDriver);

void CameraStateDriver::drive() {
    Animator* a = animator.get();
    if (a && a->controller()) {
        if (a->controller() != checked_) checkRows(*a->controller());
        const std::string& state = a->currentStateName();
        // The first matching row whose camera still exists wins; a row with an empty camera is
        // passed over.
        for (const CameraStateEntry& row : states)
            if (row.state == state && row.camera) {
                live_ = row.camera;
                break;
            }
    } else if (!live_) {
        if (!warnedNoAnimator_) {
            Log::warning(fmt::format("CameraStateDriver on \"{}\": no animator with a controller; showing the "
                                     "first listed camera",
                                     name()));
            warnedNoAnimator_ = true;
        }
        for (const CameraStateEntry& row : states)
            if (row.camera) {
                live_ = row.camera;
                break;
            }
    }
    const VirtualCamera* live = live_.get();
    // Comparing with the live camera, not the row's state, gives a camera listed in several rows
    // one consistent answer. While nothing has been chosen, every listed camera goes on standby.
    for (const CameraStateEntry& row : states)
        if (VirtualCamera* camera = row.camera.get()) camera->setStandby(camera != live);
}

void CameraStateDriver::checkRows(const AnimatorController& controller) {
    // Remembering the controller limits the row warnings to once per controller, not once per
    // frame.
    checked_ = &controller;
    for (const CameraStateEntry& row : states)
        if (controller.findState(row.state) < 0)
            Log::warning(
                fmt::format("CameraStateDriver on \"{}\": the animator has no state \"{}\"", name(), row.state));
}

void CameraStateDriver::onEnable() { current().service<CameraRig>().add(this); }

void CameraStateDriver::onDisable() {
    if (CameraRig* rig = current().findService<CameraRig>()) rig->remove(this);
    // A driver that stops choosing leaves its cameras to priority alone.
    for (const CameraStateEntry& row : states)
        if (VirtualCamera* camera = row.camera.get()) camera->setStandby(false);
}

} // namespace engine
