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
        Json b = node("Body", position);
        b["children"] = Json::array();
        add(rig_, std::move(b));
        hasBody_ = true;
    }
    for (Json& child : rig_["children"])
        if (child["name"] == "Body") return child;
    return rig_; // unreachable: the body was added above
}

void CreatureRig::leg(const std::string& name, glm::vec3 hip, float angle, const LegStyle& s, float phase) {
    // The hip pivot turns so its +X points along the leg; the gait swings it about Y.
    Json pivot = node(name, hip, {0, angle, 0});
    const float rise = glm::radians(s.rise);
    const glm::vec3 knee = s.thigh > 0 ? glm::vec3(s.thigh * std::cos(rise), s.thigh * std::sin(rise), 0) : glm::vec3(0);
    const glm::vec3 foot{s.reach, -s.drop, 0};
    if (s.thigh > 0) add(pivot, segment("Thigh", "Capsule", s.thighColour, {0, 0, 0}, knee, s.thickness));
    add(pivot, segment("Shin", "Capsule", s.shinColour, knee, foot, s.thickness * 0.85f));
    add(rig_, std::move(pivot));
    legs_.push_back(Json{{"leg", "Rig/" + name}, {"phase", phase}});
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
    root["children"] = Json::array({rig_});
    return root;
}

} // namespace looks
