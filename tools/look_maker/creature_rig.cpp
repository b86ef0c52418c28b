/*
 * Assembles a creature as a JSON tree. Parts and limbs go under the Rig node, and each limb is
 * also listed with its phase for the CreatureGait component. finish joins these with the body,
 * which is held apart until then.
 */
#include "tools/look_maker/creature_rig.h"

#include <cmath>

namespace looks {

CreatureRig::CreatureRig(std::string name, float size) : name_(std::move(name)) {
    rig_ = node("Rig", {}, {}, glm::vec3(size));
    rig_["children"] = Json::array();
}

Json& CreatureRig::part(Json child) { return add(rig_, std::move(child)); }

Json& CreatureRig::body(glm::vec3 position) {
    if (!hasBody_) {
        body_ = node("Body", position);
        body_["children"] = Json::array();
        hasBody_ = true;
    }
    return body_;
}

void CreatureRig::leg(const std::string& name, glm::vec3 hip, float angle, const LegStyle& s, float phase) {
    // The hip pivot turns so its +X points along the leg; the gait swings it about Y.
    Json pivot = node(name, hip, {0, angle, 0});
    const float rise = glm::radians(s.rise);
    // Knee and foot are in the hip pivot's frame. A thigh of 0.5 at 40 degrees puts the knee near
    // (0.38, 0.32, 0); with no thigh the knee falls on the hip and the shin starts there.
    const glm::vec3 knee =
        s.thigh > 0 ? glm::vec3(s.thigh * std::cos(rise), s.thigh * std::sin(rise), 0) : glm::vec3(0);
    const glm::vec3 foot{s.reach, -s.drop, 0};
    if (s.thigh > 0) add(pivot, segment("Thigh", "Capsule", s.thighColour, {0, 0, 0}, knee, s.thickness));
    add(pivot, segment("Shin", "Capsule", s.shinColour, knee, foot, s.thickness * 0.85f));
    limb(std::move(pivot), phase);
}

void CreatureRig::limb(Json pivot, float phase) {
    // The path must be read before pivot is moved away below. Limbs are found by name, so each
    // needs its own.
    legs_.push_back(Json{{"leg", "Rig/" + pivot["name"].get<std::string>()}, {"phase", phase}});
    add(rig_, std::move(pivot));
}

void CreatureRig::gait(float strideSeconds, float swingDegrees, float liftDegrees) {
    stride_ = strideSeconds;
    swing_ = swingDegrees;
    lift_ = liftDegrees;
}

Json CreatureRig::finish() const {
    Json root;
    root["name"] = name_;
    Json gait{{"type", "CreatureGait"}, {"animator", "."}};
    if (hasBody_) gait["body"] = "Rig/Body";
    gait["rig"] = "Rig";
    gait["legs"] = legs_;
    gait["strideSeconds"] = stride_;
    gait["swingDegrees"] = swing_;
    gait["liftDegrees"] = lift_;
    root["components"] = Json::array({Json{{"type", "Animator"}, {"controller", "data/looks/CreatureMotion"}}, gait});
    // Works on a copy, so the builder is left unchanged and the body is not inserted twice if
    // finish is called again.
    Json rig = rig_;
    if (hasBody_) rig["children"].insert(rig["children"].begin(), body_);
    root["children"] = Json::array({rig});
    return root;
}

} // namespace looks
