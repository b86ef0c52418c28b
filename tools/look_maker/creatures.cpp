#include "tools/look_maker/creatures.h"

#include "tools/look_maker/creature_rig.h"

#include <cmath>
#include <cstdio>
#include <functional>

namespace looks {
namespace {

const Rgb kWhite{0.97f, 0.97f, 0.95f}, kBlack{0.06f, 0.06f, 0.07f};

// Six legs, three a side, in the tripod gait insects use: front and back of one side step with
// the middle of the other.
void sixLegs(CreatureRig& r, float hipY, float z0, float spacing, float hipX, LegStyle style) {
    const float angles[3] = {50.0f, 0.0f, -45.0f};
    for (int i = 0; i < 3; ++i) {
        const float phase = i == 1 ? 0.5f : 0.0f;
        const glm::vec3 hip{hipX, hipY, z0 + spacing * i};
        r.leg("LegR" + std::to_string(i + 1), hip, angles[i], style, phase);
        r.leg("LegL" + std::to_string(i + 1), {-hipX, hipY, hip.z}, 180.0f - angles[i], style, 0.5f - phase);
    }
}

void eyes(CreatureRig& r, glm::vec3 at, float spread, float size, Rgb iris = kBlack) {
    for (int side : {-1, 1}) {
        const std::string s = side < 0 ? "Left" : "Right";
        const glm::vec3 e = at + glm::vec3(side * spread, 0, 0);
        r.part(shape(s + "Eye", "Sphere", kWhite, e, glm::vec3(size)));
        r.part(shape(s + "Pupil", "Sphere", iris, e + glm::vec3(side * 0.01f, 0.0f, -size * 0.38f), glm::vec3(size * 0.5f)));
    }
}

void antennae(CreatureRig& r, glm::vec3 base, float length, Rgb colour, float spread = 0.08f) {
    for (int side : {-1, 1})
        r.part(segment(side < 0 ? "LeftAntenna" : "RightAntenna", "Cylinder", colour, base + glm::vec3(side * spread, 0, 0),
                       base + glm::vec3(side * (spread + length * 0.45f), length * 0.7f, -length * 0.55f), 0.035f));
}

LegStyle legs(Rgb colour, float thigh, float reach, float drop, float thickness) {
    LegStyle s;
    s.thigh = thigh;
    s.rise = 35.0f;
    s.reach = reach;
    s.drop = drop;
    s.thickness = thickness;
    s.thighColour = s.shinColour = colour;
    return s;
}

struct Kind {
    Rgb main, second;
    float detail; // 0 plain .. 1 ornate, grows with the level
};

// An ant: head, thorax and a big gaster, elbowed antennae, mandibles.
void ant(CreatureRig& r, const Kind& k) {
    r.gait(0.35f, 24.0f, 14.0f);
    r.part(shape("Head", "Sphere", k.main, {0, 0.36f, -0.55f}, {0.34f, 0.3f, 0.34f}));
    r.part(shape("Thorax", "Sphere", k.main, {0, 0.32f, -0.18f}, {0.24f, 0.22f, 0.42f}));
    Json& body = r.body({0, 0.38f, 0.35f});
    add(body, shape("Gaster", "Sphere", k.main, {}, {0.46f, 0.4f, 0.62f}));
    if (k.detail > 0.3f) add(body, shape("Band", "Sphere", k.second, {0, 0, -0.05f}, {0.47f, 0.38f, 0.08f}));
    eyes(r, {0, 0.42f, -0.66f}, 0.09f, 0.1f);
    antennae(r, {0, 0.46f, -0.62f}, 0.32f, k.main);
    for (int side : {-1, 1})
        r.part(shape(side < 0 ? "LeftMandible" : "RightMandible", "Cone", k.second, {side * 0.06f, 0.27f, -0.74f},
                     {0.06f, 0.14f, 0.06f}, {-90.0f, 0, 0}));
    sixLegs(r, 0.3f, -0.26f, 0.1f, 0.1f, legs(k.main, 0.22f, 0.45f, 0.3f, 0.05f));
}

// A beetle: a domed shell split down the middle, a pronotum and a small head.
void beetle(CreatureRig& r, const Kind& k) {
    r.gait(0.45f, 20.0f, 12.0f);
    Json& body = r.body({0, 0.4f, 0.12f});
    add(body, shape("Shell", "Sphere", k.main, {}, {0.86f, 0.52f, 1.05f}));
    add(body, shape("Seam", "Box", shade(k.main, 0.55f), {0, 0.21f, 0.04f}, {0.03f, 0.12f, 0.9f}));
    const int spots = static_cast<int>(2 + k.detail * 4);
    for (int i = 0; i < spots; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        const float z = -0.25f + 0.22f * (i / 2);
        add(body, shape("Spot" + std::to_string(i + 1), "Sphere", k.second, {side * 0.2f, 0.2f, z}, {0.16f, 0.1f, 0.16f}));
    }
    r.part(shape("Pronotum", "Sphere", shade(k.main, 0.4f), {0, 0.36f, -0.42f}, {0.58f, 0.34f, 0.36f}));
    r.part(shape("Head", "Sphere", kBlack, {0, 0.3f, -0.6f}, {0.34f, 0.26f, 0.26f}));
    eyes(r, {0, 0.36f, -0.7f}, 0.1f, 0.09f);
    antennae(r, {0, 0.36f, -0.7f}, 0.22f, kBlack);
    sixLegs(r, 0.28f, -0.36f, 0.2f, 0.22f, legs(kBlack, 0.2f, 0.52f, 0.28f, 0.05f));
}

// A flying insect at rest: big compound eyes, a striped abdomen, two wings.
void flyer(CreatureRig& r, const Kind& k) {
    r.gait(0.3f, 18.0f, 12.0f);
    r.part(shape("Thorax", "Sphere", k.main, {0, 0.42f, -0.15f}, {0.42f, 0.4f, 0.45f}));
    r.part(shape("Head", "Sphere", k.main, {0, 0.44f, -0.48f}, {0.34f, 0.32f, 0.3f}));
    for (int side : {-1, 1})
        r.part(shape(side < 0 ? "LeftEye" : "RightEye", "Sphere", k.second, {side * 0.13f, 0.48f, -0.54f}, glm::vec3(0.2f)));
    Json& body = r.body({0, 0.4f, 0.3f});
    add(body, shape("Abdomen", "Sphere", k.main, {}, {0.42f, 0.38f, 0.6f}));
    for (int i = 0; i < static_cast<int>(1 + k.detail * 3); ++i)
        add(body, shape("Stripe" + std::to_string(i + 1), "Sphere", kBlack, {0, 0, -0.12f + 0.14f * i}, {0.43f, 0.38f, 0.07f}));
    for (int side : {-1, 1})
        r.part(shape(side < 0 ? "LeftWing" : "RightWing", "Sphere", {0.86f, 0.92f, 0.97f}, {side * 0.28f, 0.64f, 0.2f},
                     {0.36f, 0.04f, 0.7f}, {0, side * 18.0f, side * 12.0f}));
    sixLegs(r, 0.34f, -0.24f, 0.1f, 0.12f, legs(shade(k.main, 0.5f), 0.2f, 0.42f, 0.34f, 0.045f));
}

using Builder = std::function<void(CreatureRig&, const Kind&)>;

struct Entry {
    Builder build;
    Rgb main, second;
};

const Entry& entryOf(int n) {
    static const Entry table[] = {
        {ant, hsv(20, 0.5f, 0.25f), hsv(20, 0.6f, 0.4f)},      {beetle, hsv(2, 0.85f, 0.9f), kBlack},
        {flyer, hsv(210, 0.2f, 0.3f), hsv(0, 0.8f, 0.7f)},     {ant, hsv(8, 0.85f, 0.75f), hsv(30, 0.8f, 0.5f)},
        {flyer, hsv(48, 0.9f, 0.95f), kBlack},                 {beetle, hsv(140, 0.7f, 0.55f), hsv(100, 0.7f, 0.8f)},
    };
    return table[(n - 1) % (sizeof table / sizeof table[0])];
}

} // namespace

float creatureSize(int n) { return 0.6f + 1.1f * (n - 1) / 29.0f; }

Json creature(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "Creature%02d", n);
    CreatureRig r(name, creatureSize(n));
    const Entry& e = entryOf(n);
    e.build(r, {e.main, e.second, (n - 1) / 29.0f});
    return r.finish();
}

} // namespace looks
