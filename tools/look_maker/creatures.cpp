#include "tools/look_maker/creatures.h"

#include "tools/look_maker/creature_rig.h"

#include <cmath>
#include <cstdio>

namespace looks {
namespace {

/// What a creature of the table is: its colours, how ornate it is (0..1, rising with the level)
/// and a variant number each builder reads its own way.
struct Kind {
    Rgb main, second;
    float detail = 0;
    int variant = 0;
};

LegStyle legs(Rgb colour, float thigh, float reach, float drop, float thickness, float rise = 35.0f) {
    LegStyle s;
    s.thigh = thigh;
    s.rise = rise;
    s.reach = reach;
    s.drop = drop;
    s.thickness = thickness;
    s.thighColour = s.shinColour = colour;
    return s;
}

// Six legs, three a side, in the tripod gait insects use: front and back of one side step with
// the middle of the other.
void sixLegs(CreatureRig& r, float hipY, float z0, float spacing, float hipX, const LegStyle& style,
             const LegStyle* hind = nullptr) {
    const float angles[3] = {50.0f, 0.0f, -45.0f};
    for (int i = 0; i < 3; ++i) {
        const float phase = i == 1 ? 0.5f : 0.0f;
        const glm::vec3 hip{hipX, hipY, z0 + spacing * i};
        const LegStyle& s = i == 2 && hind ? *hind : style;
        r.leg("LegR" + std::to_string(i + 1), hip, angles[i], s, phase);
        r.leg("LegL" + std::to_string(i + 1), {-hipX, hipY, hip.z}, 180.0f - angles[i], s, 0.5f - phase);
    }
}

// Four legs in a trot: front right steps with back left.
void fourLegs(CreatureRig& r, float hipY, float frontZ, float backZ, float hipX, const LegStyle& front,
              const LegStyle& back) {
    r.leg("LegR1", {hipX, hipY, frontZ}, 40.0f, front, 0.0f);
    r.leg("LegL1", {-hipX, hipY, frontZ}, 140.0f, front, 0.5f);
    r.leg("LegR2", {hipX, hipY, backZ}, -40.0f, back, 0.5f);
    r.leg("LegL2", {-hipX, hipY, backZ}, 220.0f, back, 0.0f);
}

void eyes(CreatureRig& r, glm::vec3 at, float spread, float size, Rgb iris = kBlack) {
    for (int side : {-1, 1}) {
        const glm::vec3 e = at + glm::vec3(side * spread, 0, 0);
        r.part(shape(sideName(side, "Eye"), "Sphere", kWhite, e, glm::vec3(size)));
        r.part(shape(sideName(side, "Pupil"), "Sphere", iris, e + glm::vec3(side * 0.01f, 0.0f, -size * 0.38f),
                     glm::vec3(size * 0.5f)));
    }
}

void antennae(CreatureRig& r, glm::vec3 base, float length, Rgb colour, float spread = 0.08f) {
    for (int side : {-1, 1})
        r.part(segment(sideName(side, "Antenna"), "Cylinder", colour, base + glm::vec3(side * spread, 0, 0),
                       base + glm::vec3(side * (spread + length * 0.45f), length * 0.7f, -length * 0.55f), 0.035f));
}

// A tail, stalk or feeler on its own pivot, swung by the gait. It starts at the pivot and runs
// along direction (in the rig's axes) for length.
Json swinging(const std::string& name, glm::vec3 at, glm::vec3 direction, float length, float thickness, Rgb colour,
              const char* primitive = "Capsule") {
    // The pivot faces its +X along the ground part of the direction, so the gait's swing is sideways.
    const float yaw = glm::degrees(std::atan2(-direction.z, direction.x));
    Json pivot = node(name, at, {0, yaw, 0});
    const glm::vec3 d = glm::normalize(direction);
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    add(pivot, segment("Part", primitive, colour, {0, 0, 0}, glm::vec3(flat, d.y, 0) * length, thickness));
    return pivot;
}

// ---------------------------------------------------------------------------------------------
// Insects and other small creatures.

// An ant: head, thorax and a big gaster, elbowed antennae, mandibles.
void ant(CreatureRig& r, const Kind& k) {
    r.gait(0.35f, 24.0f, 14.0f);
    r.part(shape("Head", "Sphere", k.main, {0, 0.4f, -0.58f}, {0.38f, 0.34f, 0.36f}));
    r.part(shape("Thorax", "Sphere", k.main, {0, 0.34f, -0.18f}, {0.26f, 0.24f, 0.46f}));
    Json& body = r.body({0, 0.42f, 0.38f});
    add(body, shape("Gaster", "Sphere", k.main, {}, {0.52f, 0.46f, 0.7f}));
    add(body, shape("Band", "Sphere", k.second, {0, 0, -0.05f}, {0.53f, 0.44f, 0.1f}));
    eyes(r, {0, 0.48f, -0.68f}, 0.1f, 0.11f);
    antennae(r, {0, 0.52f, -0.64f}, 0.36f, k.main);
    for (int side : {-1, 1})
        r.part(shape(sideName(side, "Mandible"), "Cone", k.second, {side * 0.07f, 0.3f, -0.78f}, {0.07f, 0.16f, 0.07f},
                     {-90.0f, side * 20.0f, 0}));
    sixLegs(r, 0.32f, -0.28f, 0.11f, 0.1f, legs(k.main, 0.24f, 0.5f, 0.32f, 0.055f));
}

// A beetle: a domed shell split down the middle, a pronotum and a small head. Variant 0 has
// spots (ladybirds), 1 stag mandibles, 2 a rhino horn, 3 a jewel sheen stripe.
void beetle(CreatureRig& r, const Kind& k) {
    r.gait(0.45f, 20.0f, 12.0f);
    Json& body = r.body({0, 0.42f, 0.12f});
    add(body, shape("Shell", "Sphere", k.main, {}, {0.9f, 0.56f, 1.1f}));
    // The seam is a thin slice of a slightly bigger shell, so it follows the curve.
    add(body, shape("Seam", "Sphere", shade(k.main, 0.5f), {0, 0.01f, 0.01f}, {0.035f, 0.57f, 1.11f}));
    if (k.variant == 0) {
        const int spots = 4 + static_cast<int>(k.detail * 3) * 2;
        for (int i = 0; i < spots; ++i) {
            const float side = i % 2 ? 1.0f : -1.0f;
            const int row = i / 2;
            const float z = -0.3f + 0.6f * row / std::max(1, spots / 2 - 1);
            const float x = 0.2f + 0.06f * (row % 2);
            add(body, shape("Spot" + std::to_string(i + 1), "Sphere", k.second,
                            {side * x, 0.2f - 0.05f * std::fabs(z), z}, {0.17f, 0.12f, 0.17f}));
        }
    } else if (k.variant == 3) {
        for (int side : {-1, 1})
            add(body,
                shape(sideName(side, "Sheen"), "Sphere", k.second, {side * 0.2f, 0.19f, 0.0f}, {0.16f, 0.16f, 0.8f}));
    }
    const Rgb dark = shade(k.main, 0.35f);
    r.part(shape("Pronotum", "Sphere", k.variant == 0 ? kBlack : dark, {0, 0.38f, -0.44f}, {0.62f, 0.36f, 0.4f}));
    r.part(shape("Head", "Sphere", kBlack, {0, 0.32f, -0.64f}, {0.36f, 0.28f, 0.28f}));
    if (k.variant == 0) {
        for (int side : {-1, 1})
            r.part(
                shape(sideName(side, "Cheek"), "Sphere", kWhite, {side * 0.17f, 0.44f, -0.55f}, {0.12f, 0.1f, 0.12f}));
    }
    eyes(r, {0, 0.38f, -0.74f}, 0.11f, 0.1f);
    if (k.variant == 1) {
        for (int side : {-1, 1})
            r.part(segment(sideName(side, "Jaw"), "Capsule", shade(k.main, 0.6f), {side * 0.1f, 0.3f, -0.74f},
                           {side * 0.2f, 0.42f, -1.15f}, 0.09f));
    } else if (k.variant == 2) {
        r.part(shape("Horn", "Cone", shade(k.main, 0.6f), {0, 0.52f, -0.78f}, {0.14f, 0.5f, 0.14f}, {-50.0f, 0, 0}));
    } else {
        antennae(r, {0, 0.38f, -0.74f}, 0.24f, kBlack);
    }
    sixLegs(r, 0.3f, -0.38f, 0.22f, 0.24f, legs(kBlack, 0.22f, 0.56f, 0.3f, 0.055f));
}

// A caterpillar: a chain of round segments, alternating colours, true legs at the front and
// stubby prolegs along the back. Variant 1 has stripes and feelers (a monarch).
void caterpillar(CreatureRig& r, const Kind& k) {
    r.gait(0.5f, 14.0f, 18.0f);
    const int segments = 7;
    Json& body = r.body({0, 0.3f, 0.15f});
    for (int i = 1; i < segments; ++i) {
        const float z = -0.3f + 0.2f * i, size = 0.46f - 0.03f * std::fabs(i - 2.5f);
        add(body, shape("Segment" + std::to_string(i), "Sphere", i % 2 ? k.main : k.second,
                        {0, 0.05f * std::sin(i * 1.3f), z}, glm::vec3(size)));
    }
    r.part(
        shape("Head", "Sphere", k.variant == 1 ? kBlack : shade(k.main, 0.8f), {0, 0.42f, -0.36f}, glm::vec3(0.44f)));
    eyes(r, {0, 0.5f, -0.54f}, 0.1f, 0.13f);
    if (k.variant == 1) {
        for (int side : {-1, 1}) {
            r.part(swinging(sideName(side, "Feeler"), {side * 0.08f, 0.62f, -0.42f}, {side * 0.4f, 1.0f, -0.5f}, 0.3f,
                            0.04f, kBlack, "Cylinder"));
        }
    } else {
        antennae(r, {0, 0.6f, -0.45f}, 0.2f, shade(k.main, 0.5f));
    }
    const LegStyle stub = legs(shade(k.second, 0.7f), 0.0f, 0.22f, 0.14f, 0.08f);
    for (int i = 0; i < 3; ++i) {
        const float z = -0.1f + 0.4f * i;
        r.leg("LegR" + std::to_string(i + 1), {0.14f, 0.14f, z}, 0.0f, stub, i * 0.33f);
        r.leg("LegL" + std::to_string(i + 1), {-0.14f, 0.14f, z}, 180.0f, stub, i * 0.33f + 0.5f);
    }
}

// A flying insect at rest: big compound eyes, a striped abdomen, two wings. Variant 0 a fly,
// 1 a bee, 2 a wasp or hornet with a sting, 3 a moth with broad wings, 4 a dragonfly.
void flyer(CreatureRig& r, const Kind& k) {
    r.gait(0.3f, 18.0f, 12.0f);
    const bool dragonfly = k.variant == 4, moth = k.variant == 3;
    r.part(shape("Thorax", "Sphere", k.main, {0, 0.44f, -0.15f}, {0.44f, 0.42f, 0.48f}));
    r.part(shape("Head", "Sphere", k.main, {0, 0.46f, -0.5f}, {0.36f, 0.34f, 0.32f}));
    const float eye = dragonfly ? 0.26f : moth ? 0.16f : 0.22f;
    for (int side : {-1, 1})
        r.part(shape(sideName(side, "Eye"), "Sphere", k.second, {side * 0.14f, 0.52f, -0.56f}, glm::vec3(eye)));
    Json& body = r.body({0, 0.42f, dragonfly ? 0.3f : 0.32f});
    if (dragonfly) {
        add(body, shape("Abdomen", "Capsule", k.main, {0, 0, 0.55f}, {0.18f, 0.6f, 0.18f}, {90, 0, 0}));
        for (int i = 0; i < 4; ++i)
            add(body, shape("Ring" + std::to_string(i + 1), "Sphere", k.second, {0, 0, 0.2f + 0.25f * i},
                            {0.2f, 0.2f, 0.06f}));
    } else {
        add(body, shape("Abdomen", "Sphere", k.main, {}, {0.46f, 0.42f, moth ? 0.6f : 0.66f}));
        const int stripes = k.variant == 0 ? 1 : moth ? 2 : 3;
        for (int i = 0; i < stripes; ++i)
            add(body, shape("Stripe" + std::to_string(i + 1), "Sphere", k.variant == 0 ? shade(k.main, 0.6f) : kBlack,
                            {0, 0, -0.12f + 0.15f * i}, {0.47f, 0.42f, 0.08f}));
        if (k.variant == 2)
            add(body, shape("Sting", "Cone", kBlack, {0, -0.02f, 0.4f}, {0.08f, 0.2f, 0.08f}, {90, 0, 0}));
    }
    const Rgb wing = moth ? shade(k.main, 1.3f) : Rgb{0.86f, 0.93f, 0.98f};
    const glm::vec3 wingSize = moth        ? glm::vec3(0.8f, 0.04f, 0.7f)
                               : dragonfly ? glm::vec3(0.95f, 0.03f, 0.22f)
                                           : glm::vec3(0.38f, 0.04f, 0.72f);
    for (int side : {-1, 1}) {
        const float x = moth ? 0.42f : dragonfly ? 0.5f : 0.26f;
        r.part(shape(sideName(side, "Wing"), "Sphere", wing, {side * x, 0.66f, dragonfly ? -0.15f : 0.18f}, wingSize,
                     {0, dragonfly ? 0.0f : side * 18.0f, side * 10.0f}));
        if (dragonfly)
            r.part(shape(sideName(side, "HindWing"), "Sphere", wing, {side * 0.48f, 0.64f, 0.12f}, wingSize,
                         {0, side * -8.0f, side * 8.0f}));
        if (moth)
            r.part(shape(sideName(side, "WingSpot"), "Sphere", k.second, {side * 0.5f, 0.69f, 0.16f},
                         {0.22f, 0.02f, 0.22f}));
    }
    if (moth || k.variant == 1) antennae(r, {0, 0.6f, -0.56f}, 0.3f, shade(k.main, 0.5f));
    sixLegs(r, 0.36f, -0.26f, 0.11f, 0.13f, legs(shade(k.main, 0.5f), 0.22f, 0.45f, 0.36f, 0.045f));
}

// A grasshopper: long body, big folded hind legs, long feelers.
void grasshopper(CreatureRig& r, const Kind& k) {
    r.gait(0.4f, 16.0f, 14.0f);
    Json& body = r.body({0, 0.45f, 0.2f});
    add(body, shape("Abdomen", "Capsule", k.main, {0, 0, 0.2f}, {0.34f, 0.55f, 0.36f}, {95, 0, 0}));
    add(body, shape("Belly", "Capsule", k.second, {0, -0.07f, 0.2f}, {0.26f, 0.5f, 0.28f}, {95, 0, 0}));
    r.part(shape("Thorax", "Sphere", k.main, {0, 0.52f, -0.3f}, {0.42f, 0.44f, 0.5f}));
    r.part(shape("Head", "Sphere", k.main, {0, 0.6f, -0.62f}, {0.36f, 0.42f, 0.34f}, {20, 0, 0}));
    eyes(r, {0, 0.7f, -0.7f}, 0.15f, 0.14f);
    antennae(r, {0, 0.78f, -0.7f}, 0.7f, shade(k.main, 0.6f), 0.06f);
    const LegStyle front = legs(shade(k.main, 0.8f), 0.22f, 0.4f, 0.42f, 0.05f);
    const LegStyle hind = legs(k.second, 0.7f, 0.75f, 0.42f, 0.09f, 55.0f);
    sixLegs(r, 0.42f, -0.42f, 0.22f, 0.14f, front, &hind);
}

// A cockroach: a flat glossy oval, a shield over the head, very long feelers.
void cockroach(CreatureRig& r, const Kind& k) {
    r.gait(0.28f, 22.0f, 10.0f);
    Json& body = r.body({0, 0.3f, 0.12f});
    add(body, shape("Wings", "Sphere", k.main, {}, {0.8f, 0.3f, 1.25f}));
    add(body, shape("Seam", "Sphere", shade(k.main, 0.6f), {0, 0.005f, 0.01f}, {0.03f, 0.31f, 1.26f}));
    add(body, shape("Shine", "Sphere", shade(k.main, 1.4f), {0.16f, 0.12f, -0.1f}, {0.18f, 0.06f, 0.5f}));
    r.part(shape("Shield", "Sphere", k.second, {0, 0.32f, -0.52f}, {0.62f, 0.24f, 0.4f}));
    r.part(shape("Head", "Sphere", shade(k.main, 0.6f), {0, 0.26f, -0.7f}, {0.3f, 0.22f, 0.22f}));
    eyes(r, {0, 0.32f, -0.78f}, 0.1f, 0.09f);
    for (int side : {-1, 1})
        r.part(swinging(sideName(side, "Feeler"), {side * 0.06f, 0.32f, -0.8f}, {side * 0.5f, 0.5f, -1.0f}, 0.9f, 0.03f,
                        shade(k.main, 0.7f), "Cylinder"));
    sixLegs(r, 0.22f, -0.34f, 0.26f, 0.22f, legs(shade(k.main, 0.7f), 0.24f, 0.62f, 0.22f, 0.05f, 25.0f));
}

// A snail: a spiral shell on a soft foot, eye stalks that sway as it glides.
void snail(CreatureRig& r, const Kind& k) {
    r.gait(0.9f, 12.0f, 0.0f);
    r.part(shape("Foot", "Capsule", k.second, {0, 0.14f, -0.05f}, {0.42f, 0.7f, 0.28f}, {90, 0, 0}));
    r.part(shape("Neck", "Capsule", k.second, {0, 0.3f, -0.6f}, {0.3f, 0.22f, 0.3f}, {-20, 0, 0}));
    Json& body = r.body({0, 0.55f, 0.15f});
    add(body, shape("Shell", "Sphere", k.main, {}, {0.5f, 0.78f, 0.78f}));
    add(body, shape("Whorl", "Sphere", shade(k.main, 0.7f), {0, 0.05f, 0.05f}, {0.53f, 0.5f, 0.5f}));
    add(body, shape("Core", "Sphere", shade(k.main, 1.25f), {0, 0.08f, 0.08f}, {0.56f, 0.24f, 0.24f}));
    for (int side : {-1, 1}) {
        const glm::vec3 base{side * 0.08f, 0.42f, -0.7f}, direction{side * 0.25f, 1.0f, -0.2f};
        r.limb(swinging(sideName(side, "Stalk"), base, direction, 0.34f, 0.05f, k.second, "Cylinder"),
               side < 0 ? 0.0f : 0.5f);
        const glm::vec3 tip = base + glm::normalize(direction) * 0.36f;
        r.part(shape(sideName(side, "EyeBall"), "Sphere", kWhite, tip, glm::vec3(0.12f)));
        r.part(shape(sideName(side, "Pupil"), "Sphere", kBlack, tip + glm::vec3(0, 0, -0.05f), glm::vec3(0.06f)));
    }
}

// A centipede: a long row of flat segments with a pair of legs on each; the waves run back.
void centipede(CreatureRig& r, const Kind& k) {
    r.gait(0.35f, 18.0f, 16.0f);
    const int segments = 6;
    r.part(shape("Head", "Sphere", k.second, {0, 0.24f, -0.78f}, {0.32f, 0.2f, 0.3f}));
    for (int side : {-1, 1}) {
        r.part(shape(sideName(side, "Eye"), "Sphere", kBlack, {side * 0.1f, 0.3f, -0.86f}, glm::vec3(0.08f)));
        r.part(segment(sideName(side, "Fang"), "Cone", k.second, {side * 0.08f, 0.18f, -0.88f},
                       {side * 0.02f, 0.16f, -1.04f}, 0.06f));
        r.part(swinging(sideName(side, "Feeler"), {side * 0.06f, 0.3f, -0.86f}, {side * 0.6f, 0.35f, -1.0f}, 0.5f,
                        0.03f, k.second, "Cylinder"));
    }
    Json& body = r.body({0, 0.22f, 0.0f});
    const LegStyle leg = legs(k.second, 0.12f, 0.3f, 0.22f, 0.045f, 30.0f);
    for (int i = 0; i < segments; ++i) {
        const float z = -0.6f + 0.25f * i;
        add(body, shape("Segment" + std::to_string(i + 1), "Sphere", i % 2 ? k.main : shade(k.main, 0.8f), {0, 0, z},
                        {0.36f, 0.18f, 0.28f}));
        r.leg("LegR" + std::to_string(i + 1), {0.12f, 0.22f, z}, 10.0f, leg, i * 0.17f);
        r.leg("LegL" + std::to_string(i + 1), {-0.12f, 0.22f, z}, 170.0f, leg, i * 0.17f + 0.5f);
    }
}

// A praying mantis: an upright thorax, a triangular head, folded raptorial forelegs, wings over
// a long abdomen and four walking legs.
void mantis(CreatureRig& r, const Kind& k) {
    r.gait(0.5f, 14.0f, 12.0f);
    Json& body = r.body({0, 0.42f, 0.3f});
    add(body, shape("Abdomen", "Capsule", k.main, {0, 0, 0.1f}, {0.32f, 0.5f, 0.26f}, {95, 0, 0}));
    add(body, shape("Wings", "Sphere", k.second, {0, 0.1f, 0.05f}, {0.34f, 0.1f, 0.9f}));
    r.part(segment("Thorax", "Capsule", k.main, {0, 0.42f, -0.15f}, {0, 0.85f, -0.45f}, 0.16f));
    r.part(shape("Head", "Cone", k.main, {0, 0.98f, -0.5f}, {0.42f, 0.22f, 0.2f}, {180, 0, 0}));
    for (int side : {-1, 1})
        r.part(shape(sideName(side, "Eye"), "Sphere", k.second, {side * 0.18f, 1.04f, -0.52f}, glm::vec3(0.14f)));
    antennae(r, {0, 1.06f, -0.56f}, 0.4f, shade(k.main, 0.6f), 0.05f);
    for (int side : {-1, 1}) {
        r.part(segment(sideName(side, "Arm"), "Capsule", k.main, {side * 0.08f, 0.8f, -0.42f},
                       {side * 0.14f, 0.62f, -0.75f}, 0.09f));
        r.part(segment(sideName(side, "Claw"), "Capsule", shade(k.main, 1.2f), {side * 0.14f, 0.62f, -0.75f},
                       {side * 0.12f, 0.9f, -0.72f}, 0.07f));
    }
    const LegStyle walk = legs(shade(k.main, 0.8f), 0.3f, 0.6f, 0.42f, 0.045f, 45.0f);
    r.leg("LegR1", {0.06f, 0.42f, -0.05f}, 20.0f, walk, 0.0f);
    r.leg("LegL1", {-0.06f, 0.42f, -0.05f}, 160.0f, walk, 0.5f);
    r.leg("LegR2", {0.06f, 0.42f, 0.12f}, -40.0f, walk, 0.5f);
    r.leg("LegL2", {-0.06f, 0.42f, 0.12f}, 220.0f, walk, 0.0f);
}

// A scorpion: pincers held forward, eight legs, a segmented tail curled over the back with a sting.
void scorpion(CreatureRig& r, const Kind& k) {
    r.gait(0.4f, 16.0f, 12.0f);
    r.part(shape("Carapace", "Sphere", k.main, {0, 0.3f, -0.3f}, {0.62f, 0.3f, 0.62f}));
    Json& body = r.body({0, 0.3f, 0.18f});
    add(body, shape("Abdomen", "Sphere", k.main, {}, {0.56f, 0.28f, 0.6f}));
    add(body, shape("Plates", "Sphere", shade(k.main, 0.7f), {0, 0.04f, 0.0f}, {0.5f, 0.24f, 0.3f}));
    // The tail curls up and forward in five beads, then the sting points ahead.
    glm::vec3 at{0, 0.36f, 0.5f};
    for (int i = 0; i < 5; ++i) {
        const float a = glm::radians(20.0f + 34.0f * i);
        at += glm::vec3(0, 0.2f * std::sin(a), 0.2f * std::cos(a));
        r.part(shape("Tail" + std::to_string(i + 1), "Sphere", i % 2 ? k.main : shade(k.main, 0.8f), at,
                     glm::vec3(0.2f - 0.015f * i)));
    }
    r.part(shape("Sting", "Cone", k.second, at + glm::vec3(0, -0.02f, -0.14f), {0.12f, 0.26f, 0.12f}, {-110, 0, 0}));
    eyes(r, {0, 0.42f, -0.56f}, 0.08f, 0.1f);
    for (int side : {-1, 1}) {
        const glm::vec3 elbow{side * 0.42f, 0.34f, -0.7f};
        r.part(segment(sideName(side, "Arm"), "Capsule", k.main, {side * 0.2f, 0.3f, -0.5f}, elbow, 0.1f));
        r.part(shape(sideName(side, "Pincer"), "Sphere", k.second, elbow + glm::vec3(side * 0.02f, 0.02f, -0.2f),
                     {0.22f, 0.16f, 0.34f}));
        r.part(shape(sideName(side, "Finger"), "Cone", k.second, elbow + glm::vec3(-side * 0.04f, 0.02f, -0.44f),
                     {0.08f, 0.22f, 0.08f}, {-90, 0, 0}));
    }
    const float angles[4] = {40.0f, 10.0f, -20.0f, -50.0f};
    const LegStyle leg = legs(shade(k.main, 0.8f), 0.26f, 0.55f, 0.3f, 0.05f, 40.0f);
    for (int i = 0; i < 4; ++i) {
        const float phase = i % 2 ? 0.5f : 0.0f;
        r.leg("LegR" + std::to_string(i + 1), {0.2f, 0.3f, -0.35f + 0.14f * i}, angles[i], leg, phase);
        r.leg("LegL" + std::to_string(i + 1), {-0.2f, 0.3f, -0.35f + 0.14f * i}, 180.0f - angles[i], leg, 0.5f - phase);
    }
}

// ---------------------------------------------------------------------------------------------
// Bigger prey for the last forms.

// A frog: a squat body, eyes on top, a wide mouth line, folded back legs.
void frog(CreatureRig& r, const Kind& k) {
    r.gait(0.45f, 14.0f, 12.0f);
    Json& body = r.body({0, 0.42f, 0.1f});
    add(body, shape("Back", "Sphere", k.main, {}, {0.9f, 0.62f, 1.05f}));
    add(body, shape("Belly", "Sphere", k.second, {0, -0.1f, -0.08f}, {0.74f, 0.44f, 0.86f}));
    for (int i = 0; i < static_cast<int>(k.detail * 4); ++i)
        add(body, shape("Spot" + std::to_string(i + 1), "Sphere", shade(k.main, 0.45f),
                        {(i % 2 ? 0.2f : -0.22f), 0.27f, -0.05f + 0.18f * (i / 2)}, {0.16f, 0.08f, 0.16f}));
    r.part(shape("Head", "Sphere", k.main, {0, 0.56f, -0.42f}, {0.8f, 0.44f, 0.6f}));
    r.part(shape("Mouth", "Box", shade(k.main, 0.4f), {0, 0.48f, -0.72f}, {0.5f, 0.03f, 0.02f}));
    eyes(r, {0, 0.8f, -0.5f}, 0.22f, 0.24f);
    const LegStyle front = legs(k.main, 0.18f, 0.32f, 0.32f, 0.1f, -10.0f);
    const LegStyle back = legs(k.main, 0.42f, 0.4f, 0.3f, 0.16f, 30.0f);
    fourLegs(r, 0.32f, -0.3f, 0.35f, 0.32f, front, back);
}

// A lizard: a long low body, a head with eyes on the sides, sprawling legs and a swaying tail.
void lizard(CreatureRig& r, const Kind& k) {
    r.gait(0.35f, 22.0f, 14.0f);
    Json& body = r.body({0, 0.3f, 0.05f});
    add(body, shape("Trunk", "Capsule", k.main, {}, {0.42f, 0.5f, 0.34f}, {90, 0, 0}));
    for (int i = 0; i < 2 + static_cast<int>(k.detail * 3); ++i)
        add(body, shape("Spot" + std::to_string(i + 1), "Sphere", k.second,
                        {(i % 2 ? 0.1f : -0.1f), 0.15f, -0.3f + 0.16f * i}, {0.12f, 0.06f, 0.12f}));
    r.part(shape("Head", "Sphere", k.main, {0, 0.34f, -0.68f}, {0.4f, 0.26f, 0.5f}));
    r.part(shape("Snout", "Sphere", k.main, {0, 0.3f, -0.9f}, {0.26f, 0.16f, 0.26f}));
    eyes(r, {0, 0.42f, -0.74f}, 0.15f, 0.12f);
    r.limb(swinging("Tail", {0, 0.3f, 0.48f}, {0, -0.1f, 1.0f}, 0.9f, 0.18f, k.main), 0.25f);
    const LegStyle leg = legs(shade(k.main, 0.85f), 0.22f, 0.42f, 0.3f, 0.09f, 10.0f);
    fourLegs(r, 0.28f, -0.35f, 0.35f, 0.16f, leg, leg);
}

// A mouse: a round body, big round ears, a pink nose and a long tail.
void mouse(CreatureRig& r, const Kind& k) {
    r.gait(0.25f, 22.0f, 14.0f);
    Json& body = r.body({0, 0.45f, 0.15f});
    add(body, shape("Fur", "Sphere", k.main, {}, {0.8f, 0.74f, 1.15f}));
    add(body, shape("Belly", "Sphere", k.second, {0, -0.12f, -0.1f}, {0.6f, 0.5f, 0.8f}));
    r.part(shape("Head", "Sphere", k.main, {0, 0.58f, -0.52f}, {0.56f, 0.5f, 0.62f}));
    r.part(shape("Snout", "Cone", k.main, {0, 0.53f, -0.9f}, {0.36f, 0.3f, 0.32f}, {-90, 0, 0}));
    r.part(shape("Nose", "Sphere", hsv(345, 0.5f, 0.95f), {0, 0.53f, -1.06f}, glm::vec3(0.1f)));
    for (int side : {-1, 1}) {
        r.part(shape(sideName(side, "Ear"), "Sphere", k.main, {side * 0.24f, 0.9f, -0.42f}, {0.34f, 0.34f, 0.08f},
                     {0, side * 15.0f, 0}));
        r.part(shape(sideName(side, "InnerEar"), "Sphere", hsv(345, 0.4f, 0.95f), {side * 0.24f, 0.9f, -0.46f},
                     {0.24f, 0.24f, 0.04f}, {0, side * 15.0f, 0}));
        r.part(shape(sideName(side, "Whiskers"), "Box", shade(k.main, 0.6f), {side * 0.2f, 0.55f, -0.92f},
                     {0.34f, 0.015f, 0.015f}, {0, side * 15.0f, side * 8.0f}));
    }
    eyes(r, {0, 0.7f, -0.76f}, 0.14f, 0.12f);
    r.limb(swinging("Tail", {0, 0.35f, 0.7f}, {0, 0.25f, 1.0f}, 1.0f, 0.05f, hsv(345, 0.35f, 0.85f), "Cylinder"),
           0.25f);
    const LegStyle leg = legs(hsv(345, 0.35f, 0.85f), 0.14f, 0.16f, 0.3f, 0.09f, -40.0f);
    fourLegs(r, 0.3f, -0.22f, 0.45f, 0.24f, leg, leg);
}

using Builder = void (*)(CreatureRig&, const Kind&);

struct Entry {
    Builder build;
    Rgb main, second;
    int variant;
};

// Level by level: small bugs first, bigger and more striking prey as the spider grows.
const Entry kTable[30] = {
    {ant, hsv(15, 0.45f, 0.22f), hsv(15, 0.5f, 0.45f), 0},        // 01 black ant
    {beetle, hsv(2, 0.88f, 0.9f), kBlack, 0},                     // 02 ladybird
    {caterpillar, hsv(95, 0.7f, 0.75f), hsv(70, 0.65f, 0.9f), 0}, // 03 green caterpillar
    {flyer, hsv(215, 0.25f, 0.32f), hsv(2, 0.8f, 0.65f), 0},      // 04 house fly
    {ant, hsv(8, 0.85f, 0.72f), hsv(28, 0.85f, 0.5f), 0},         // 05 fire ant
    {flyer, hsv(45, 0.9f, 0.95f), kBlack, 1},                     // 06 honey bee
    {snail, hsv(32, 0.6f, 0.7f), hsv(40, 0.3f, 0.85f), 0},        // 07 garden snail
    {beetle, hsv(150, 0.75f, 0.5f), hsv(110, 0.7f, 0.85f), 3},    // 08 jewel beetle
    {grasshopper, hsv(90, 0.7f, 0.65f), hsv(65, 0.6f, 0.8f), 0},  // 09 grasshopper
    {cockroach, hsv(22, 0.75f, 0.4f), hsv(30, 0.6f, 0.6f), 0},    // 10 cockroach
    {flyer, hsv(52, 0.95f, 0.95f), hsv(20, 0.7f, 0.5f), 2},       // 11 wasp
    {caterpillar, hsv(50, 0.9f, 0.95f), kWhite, 1},               // 12 monarch caterpillar
    {flyer, hsv(30, 0.35f, 0.62f), hsv(280, 0.45f, 0.55f), 3},    // 13 moth
    {centipede, hsv(30, 0.7f, 0.45f), hsv(40, 0.8f, 0.8f), 0},    // 14 centipede
    {beetle, hsv(48, 0.9f, 0.95f), kBlack, 0},                    // 15 yellow ladybird
    {mantis, hsv(105, 0.7f, 0.65f), hsv(80, 0.5f, 0.85f), 0},     // 16 green mantis
    {scorpion, hsv(38, 0.6f, 0.75f), hsv(25, 0.75f, 0.5f), 0},    // 17 sand scorpion
    {beetle, hsv(18, 0.65f, 0.35f), hsv(18, 0.5f, 0.5f), 1},      // 18 stag beetle
    {flyer, hsv(190, 0.8f, 0.75f), hsv(170, 0.7f, 0.5f), 4},      // 19 dragonfly
    {flyer, hsv(28, 0.9f, 0.85f), hsv(0, 0.85f, 0.45f), 2},       // 20 hornet
    {frog, hsv(110, 0.75f, 0.7f), hsv(70, 0.4f, 0.95f), 0},       // 21 tree frog
    {beetle, hsv(280, 0.35f, 0.3f), hsv(280, 0.4f, 0.5f), 2},     // 22 rhino beetle
    {centipede, hsv(0, 0.85f, 0.6f), hsv(40, 0.9f, 0.95f), 0},    // 23 giant centipede
    {lizard, hsv(140, 0.6f, 0.55f), hsv(60, 0.8f, 0.9f), 0},      // 24 green lizard
    {mantis, hsv(320, 0.3f, 0.97f), hsv(300, 0.45f, 0.85f), 0},   // 25 orchid mantis
    {mouse, hsv(30, 0.25f, 0.6f), hsv(35, 0.15f, 0.92f), 0},      // 26 field mouse
    {scorpion, hsv(250, 0.3f, 0.16f), hsv(200, 0.6f, 0.55f), 0},  // 27 emperor scorpion
    {frog, hsv(215, 0.9f, 0.85f), kBlack, 0},                     // 28 poison frog
    {lizard, hsv(25, 0.85f, 0.9f), hsv(0, 0.0f, 0.15f), 0},       // 29 gecko
    {mouse, hsv(0, 0.0f, 0.5f), hsv(0, 0.0f, 0.75f), 0},          // 30 grey rat
};

} // namespace

float creatureSize(int n) { return 1.0f + 1.1f * (n - 1) / 29.0f; }

Json creature(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "Creature%02d", n);
    CreatureRig r(name, creatureSize(n));
    const Entry& e = kTable[n - 1];
    e.build(r, {e.main, e.second, (n - 1) / 29.0f, e.variant});
    return r.finish();
}

} // namespace looks
