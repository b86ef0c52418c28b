/*
 * Builds the looks of the free-play area: pedestrians made by one parametric builder, and a flat
 * arrow. pedestrian fills a CreatureRig step by step, first legs, then body, head and gait, and
 * takes the finished JSON from it. freePlayLooks calls the builders and pairs each result with the
 * name it is saved under.
 */
#include "tools/look_maker/people.h"

#include "tools/look_maker/creature_rig.h"

namespace looks {
namespace {

// Filled by position in freePlayLooks, so the order of the fields matters: swapping two colours
// would still compile.
struct Outfit {
    Rgb shirt, trousers, skin, hair;
    float height;
};

// A little person: two striding legs, a body with arms, a round head with hair.
Json pedestrian(const std::string& name, const Outfit& o) {
    CreatureRig r(name, o.height);
    LegStyle leg;
    leg.thigh = 0.0f;
    leg.reach = 0.04f;
    leg.drop = 0.55f;
    leg.thickness = 0.16f;
    leg.thighColour = leg.shinColour = o.trousers;
    r.leg("LegR", {0.13f, 0.55f, 0}, 90.0f, leg, 0.0f);
    r.leg("LegL", {-0.13f, 0.55f, 0}, 90.0f, leg, 0.5f);
    // Torso and arms are added to the node the rig returns, so their positions are relative to it,
    // while head, hair and eyes go through r.part with heights of their own.
    Json& body = r.body({0, 0.55f, 0});
    add(body, shape("Torso", "Capsule", o.shirt, {0, 0.32f, 0}, {0.42f, 0.34f, 0.28f}));
    for (int side : {-1, 1})
        add(body, segment(sideName(side, "Arm"), "Capsule", o.shirt, {side * 0.26f, 0.55f, 0},
                          {side * 0.32f, 0.18f, -0.04f}, 0.11f));
    r.part(shape("Head", "Sphere", o.skin, {0, 1.33f, 0}, glm::vec3(0.34f)));
    r.part(shape("Hair", "Sphere", o.hair, {0, 1.42f, 0.03f}, {0.36f, 0.2f, 0.34f}));
    for (int side : {-1, 1})
        r.part(shape(sideName(side, "Eye"), "Sphere", kBlack, {side * 0.07f, 1.35f, -0.16f}, glm::vec3(0.05f)));
    r.gait(0.5f, 28.0f, 8.0f);
    return r.finish();
}

// A fat arrowhead on a short shaft, lying flat and pointing along -Z.
Json arrow() {
    Json j = node("Arrow");
    j["children"] = Json::array();
    const Rgb body = hsv(50, 0.9f, 1.0f), edge = hsv(30, 0.9f, 0.9f);
    add(j, shape("Shaft", "Box", body, {0, 0, 0.35f}, {0.35f, 0.12f, 0.9f}));
    // Turning by -90 about X swings the cone's tip from +Y to -Z. Its 0.7 height becomes length,
    // reaching from z = -0.8 to -0.1, where the shaft begins.
    add(j, shape("Head", "Cone", body, {0, 0, -0.45f}, {0.9f, 0.7f, 0.25f}, {-90, 0, 0}));
    add(j, shape("Rim", "Box", edge, {0, -0.07f, 0.35f}, {0.45f, 0.04f, 0.95f}));
    return j;
}

} // namespace

// Each name is given twice, for the Prop and for the node inside the look; keep the two equal.
std::vector<Prop> freePlayLooks() {
    return {{"Pedestrian01", pedestrian("Pedestrian01", {hsv(210, 0.7f, 0.85f), hsv(220, 0.5f, 0.3f),
                                                         hsv(28, 0.45f, 0.95f), hsv(25, 0.7f, 0.3f), 1.0f})},
            {"Pedestrian02", pedestrian("Pedestrian02", {hsv(350, 0.7f, 0.9f), hsv(40, 0.3f, 0.5f),
                                                         hsv(25, 0.55f, 0.7f), kBlack, 0.95f})},
            {"Pedestrian03", pedestrian("Pedestrian03", {hsv(120, 0.55f, 0.7f), hsv(0, 0.0f, 0.25f),
                                                         hsv(30, 0.35f, 1.0f), hsv(45, 0.8f, 0.9f), 1.08f})},
            {"Arrow", arrow()}};
}

} // namespace looks
