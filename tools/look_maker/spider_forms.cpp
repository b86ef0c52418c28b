#include "tools/look_maker/spider_forms.h"

#include "tools/look_maker/creature_rig.h"

#include <cmath>
#include <cstdio>

namespace looks {
namespace {

struct Palette {
    Rgb body, legs, accent, eye;
};

// Young forms are pale and leafy, then warm, then deep purples and blues; the last five are
// near black with glowing markings.
Palette paletteOf(int n) {
    const float t = (n - 1) / 29.0f;
    const float hue = 95.0f - 270.0f * t;
    Palette p;
    if (n >= 26) {
        const float glow = 20.0f + 30.0f * (n - 26); // ember red through gold to acid green
        p.body = hsv(260.0f, 0.35f, 0.16f + 0.01f * (n - 26));
        p.accent = hsv(glow, 0.95f, 1.0f);
    } else {
        p.body = hsv(hue, 0.55f + 0.3f * t, 0.88f - 0.38f * t);
        p.accent = hsv(hue + 160.0f, 0.75f, 0.95f);
    }
    p.legs = shade(p.body, 0.72f);
    p.eye = {0.05f, 0.05f, 0.07f};
    return p;
}

// A flattened sphere hugging the abdomen (semi-axes a) where it crosses z = dz: a stripe band.
Json band(const std::string& name, Rgb colour, glm::vec3 a, float dz, float width) {
    const float k = std::sqrt(std::max(0.05f, 1.0f - (dz / a.z) * (dz / a.z)));
    return shape(name, "Sphere", colour, {0, 0, dz}, {2 * a.x * k * 1.05f, 2 * a.y * k * 1.05f, width});
}

} // namespace

float spiderFormSize(int n) { return 0.7f + 0.9f * (n - 1) / 29.0f; }

Json spiderForm(int n) {
    const float t = (n - 1) / 29.0f;
    const Palette p = paletteOf(n);
    char name[32];
    std::snprintf(name, sizeof name, "SpiderForm%02d", n);
    CreatureRig r(name, spiderFormSize(n));
    r.gait(0.5f, 20.0f, 16.0f);

    // Cephalothorax in front, abdomen behind it; the abdomen grows rounder and longer.
    const glm::vec3 thorax{0, 0.46f, -0.28f};
    r.part(shape("Thorax", "Sphere", p.body, thorax, {0.64f, 0.42f, 0.72f}));
    const glm::vec3 abdomen{0.5f + 0.12f * t, 0.42f + 0.06f * t, 0.58f + 0.14f * t}; // semi-axes
    Json& body = r.body({0, 0.6f + 0.05f * t, 0.5f + 0.1f * t});
    add(body, shape("Abdomen", "Sphere", p.body, {}, abdomen * 2.0f));

    const int stripes = n >= 18 ? 3 : n >= 13 ? 2 : n >= 8 ? 1 : 0;
    for (int i = 0; i < stripes; ++i)
        add(body, band("Stripe" + std::to_string(i + 1), p.accent, abdomen, -0.2f * abdomen.z + 0.38f * abdomen.z * i,
                       0.16f));
    const int spikes = n >= 21 ? 6 : n >= 16 ? 4 : n >= 11 ? 2 : 0;
    for (int i = 0; i < spikes; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        const float z = (-0.35f + 0.3f * (i / 2)) * abdomen.z;
        const float length = 0.22f + 0.16f * t;
        const glm::vec3 base{side * 0.3f * abdomen.x, abdomen.y * 0.85f, z};
        Json spike = shape("Spike" + std::to_string(i + 1), "Cone", p.accent,
                           base + glm::vec3(side * 0.05f, length * 0.4f, 0.05f), {0.14f, length, 0.14f},
                           {-15.0f, 0, -side * 25.0f});
        add(body, std::move(spike));
    }

    // Eyes: two big cartoon eyes with pupils, then smaller dark ones as the spider matures.
    const float eye = 0.15f + 0.1f * t;
    for (int side : {-1, 1}) {
        const std::string s = sideName(side, "");
        const glm::vec3 at{side * 0.14f, 0.64f + 0.02f * t, -0.58f};
        r.part(shape(s + "Eye", "Sphere", {0.97f, 0.97f, 0.95f}, at, glm::vec3(eye)));
        r.part(shape(s + "Pupil", "Sphere", p.eye, at + glm::vec3(side * 0.01f, 0.01f, -eye * 0.38f),
                     glm::vec3(eye * 0.5f)));
    }
    const int smallEyes = n >= 14 ? 4 : n >= 6 ? 2 : 0;
    for (int i = 0; i < smallEyes; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        const int row = i / 2;
        const glm::vec3 at{side * (0.26f + 0.04f * row), 0.7f - 0.1f * row, -0.48f + 0.06f * row};
        r.part(shape("SmallEye" + std::to_string(i + 1), "Sphere", n >= 26 ? p.accent : p.eye, at,
                     glm::vec3(0.07f + 0.03f * t)));
    }

    // Fangs from form 4, pedipalps from form 10.
    if (n >= 4) {
        const float length = 0.16f + 0.18f * t;
        const Rgb fang = n >= 20 ? p.accent : Rgb{0.95f, 0.92f, 0.82f};
        for (int side : {-1, 1})
            r.part(shape(sideName(side, "Fang"), "Cone", fang, {side * 0.09f, 0.34f - length * 0.3f, -0.62f},
                         {0.08f + 0.03f * t, length, 0.08f + 0.03f * t}, {180.0f, 0, side * 12.0f}));
    }
    if (n >= 10)
        for (int side : {-1, 1})
            r.part(segment(sideName(side, "Palp"), "Capsule", p.legs, {side * 0.18f, 0.42f, -0.55f},
                           {side * 0.26f, 0.12f, -0.82f}, 0.07f));

    // Eight legs, four a side, in two alternating sets: L1 R2 L3 R4 step together.
    LegStyle style;
    style.thigh = 0.5f + 0.08f * t;
    style.rise = 42.0f;
    style.reach = 0.95f + 0.15f * t;
    style.drop = thorax.y;
    style.thickness = 0.085f + 0.04f * t;
    style.thighColour = p.legs;
    style.shinColour = n >= 26 ? p.accent : n >= 18 ? shade(p.body, 1.1f) : p.legs;
    const float angles[4] = {55.0f, 22.0f, -10.0f, -42.0f};
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 hip{0.22f, thorax.y, thorax.z - 0.18f + 0.13f * i};
        const float phase = i % 2 ? 0.5f : 0.0f;
        r.leg("LegR" + std::to_string(i + 1), hip, angles[i], style, 0.5f - phase);
        r.leg("LegL" + std::to_string(i + 1), {-hip.x, hip.y, hip.z}, 180.0f - angles[i], style, phase);
    }
    return r.finish();
}

} // namespace looks
