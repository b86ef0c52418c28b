/*
 * Draws spiders and guns as JSON interface objects. Each public function starts an empty picture
 * and appends coloured pieces to it. Growth forms and skins both fill a SpiderLook and share
 * drawSpider, while guns are fixed sets of boxes chosen by name. Pieces are appended back to
 * front, so a shape that covers another has to come after it.
 */
#include "tools/look_maker/card_pictures.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace looks {
namespace {

// A picture is a tree of interface rectangles and discs laid out in fractions of its own
// rectangle (x right, y down), so it scales with the card or panel that shows it.
struct Area {
    float x0, y0, x1, y1;
};

// Anchors on the area's corners with a zero sizeDelta make the size come wholly from the parent,
// with no fixed pixels.
Json stretched(Area a) {
    return Json{{"type", "RectTransform"},
                {"anchorMin", Json::array({a.x0, a.y0})},
                {"anchorMax", Json::array({a.x1, a.y1})},
                {"sizeDelta", Json::array({0, 0})}};
}

Json piece(const std::string& name, Rgb colour, Area a, bool disc = false) {
    Json image{{"type", "Image"}, {"color", hex(colour)}, {"raycastTarget", false}};
    if (disc) image["sprite"] = "Circle";
    return Json{{"name", name}, {"components", Json::array({stretched(a), std::move(image)})}};
}

Json picture(const std::string& name) {
    return Json{{"name", name}, {"components", Json::array({stretched({0, 0, 1, 1})})}, {"children", Json::array()}};
}

Area around(float cx, float cy, float rx, float ry) { return {cx - rx, cy - ry, cx + rx, cy + ry}; }

// Filled by formLook or skinPicture and read by drawSpider. Skins leave size at its default, so
// they are drawn full size.
struct SpiderLook {
    Rgb body, legs, accent;
    float size = 1.0f; // 0.75 for the smallest form, 1 for the largest
    int stripes = 0, spikes = 0;
    bool markings = false;
    bool eyes = true;
};

// Top view: thorax in front (up), abdomen behind, four bent legs a side.
void drawSpider(Json& out, const SpiderLook& s) {
    // Scales about the centre of the picture, so a smaller spider stays centred and keeps its
    // proportions: at size 0.75 an edge at 0.3 moves to 0.35.
    auto scaled = [&](Area a) {
        auto f = [&](float v) { return 0.5f + (v - 0.5f) * s.size; };
        return Area{f(a.x0), f(a.y0), f(a.x1), f(a.y1)};
    };
    auto put = [&](const std::string& name, Rgb colour, Area a, bool disc = false) {
        add(out, piece(name, colour, scaled(a), disc));
    };
    const float leg = 0.028f;
    for (int side : {-1, 1})
        for (int i = 0; i < 4; ++i) {
            const float y = 0.26f + 0.06f * i;
            // The two middle pairs reach further out: their knees lie 0.34 from the centre line,
            // the outer pairs' 0.3.
            const float reach = 0.3f + (i == 1 || i == 2 ? 0.04f : 0.0f);
            const float knee = 0.5f + side * reach;
            // Inner leg ends stop 0.08 from the centre line, where the thorax, or the abdomen for
            // the last pair, is drawn over them later.
            const float inner = 0.5f + side * 0.08f;
            const std::string n = sideName(side, "Leg" + std::to_string(i + 1));
            // On the left side the knee has the smaller x, so min and max keep x0 below x1 for
            // both sides.
            put(n + "Upper", s.legs, {std::min(inner, knee), y - leg / 2, std::max(inner, knee), y + leg / 2});
            // The front pair reaches forward, the back pair backward, the middle ones down and out.
            const float down = i < 2 ? -(0.16f - 0.05f * i) : 0.12f + 0.05f * (i - 2);
            // A negative down runs up the picture. The first leg has y 0.26 and down -0.16, so its
            // lower part spans 0.10 to 0.26 before the half thickness is added.
            const float top = std::min(y, y + down), bottom = std::max(y, y + down);
            put(n + "Lower", s.legs, {knee - leg / 2, top - leg / 2, knee + leg / 2, bottom + leg / 2});
        }
    const float ax = 0.2f, ay = 0.22f;
    put("Abdomen", s.body, around(0.5f, 0.62f, ax, ay), true);
    for (int i = 0; i < s.stripes; ++i)
        put("Stripe" + std::to_string(i + 1), s.accent, around(0.5f, 0.56f + 0.09f * i, ax * 0.8f, 0.022f), true);
    // Spikes alternate left and right, two to a row: the sixth (i = 5) sits on the right in the
    // third row, at y 0.74.
    for (int i = 0; i < s.spikes; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        put("Spike" + std::to_string(i + 1), s.accent,
            around(0.5f + side * ax * 0.72f, 0.54f + 0.1f * (i / 2), 0.03f, 0.03f), true);
    }
    if (s.markings) put("Marking", s.accent, around(0.5f, 0.7f, 0.07f, 0.08f), true);
    put("Thorax", s.body, around(0.5f, 0.32f, 0.12f, 0.11f), true);
    // Eyes use fixed white and black rather than the look's colours, so a silhouette has to leave
    // them out.
    if (!s.eyes) return;
    for (int side : {-1, 1}) {
        put(sideName(side, "Eye"), kWhite, around(0.5f + side * 0.05f, 0.27f, 0.04f, 0.04f), true);
        put(sideName(side, "Pupil"), kBlack, around(0.5f + side * 0.05f, 0.265f, 0.02f, 0.02f), true);
    }
}

// The same colour rules as the 3D forms: pale and leafy, warm, then deep, the last five near
// black with glowing markings.
SpiderLook formLook(int n) {
    const float t = (n - 1) / 29.0f;
    // Falls from 95 at form 1 and is negative from form 12 on (about -7 there). It goes to hsv
    // unwrapped.
    const float hue = 95.0f - 270.0f * t;
    SpiderLook s;
    // Here only the body's brightness changes, from 0.16 to 0.20, while the accent hue steps by 30
    // from 20 to 140.
    if (n >= 26) {
        s.body = hsv(260.0f, 0.35f, 0.16f + 0.01f * (n - 26));
        s.accent = hsv(20.0f + 30.0f * (n - 26), 0.95f, 1.0f);
        s.markings = true;
    } else {
        s.body = hsv(hue, 0.55f + 0.3f * t, 0.88f - 0.38f * t);
        s.accent = hsv(hue + 160.0f, 0.75f, 0.95f);
    }
    s.legs = shade(s.body, 0.72f);
    s.size = 0.75f + 0.25f * t;
    // Thresholds are tested from the highest down, so the first match wins: form 16 gets two
    // stripes and four spikes.
    s.stripes = n >= 18 ? 3 : n >= 13 ? 2 : n >= 8 ? 1 : 0;
    s.spikes = n >= 21 ? 6 : n >= 16 ? 4 : n >= 11 ? 2 : 0;
    return s;
}

// Pads the number to two digits, as in "Skin04Shade". snprintf cuts a longer name to fit the
// buffer.
std::string numbered(const char* stem, int n, const char* tail = "") {
    char name[48];
    std::snprintf(name, sizeof name, "%s%02d%s", stem, n, tail);
    return name;
}

} // namespace

Json spiderCardPicture(int n) {
    Json out = picture(numbered("SpiderCard", n));
    drawSpider(out, formLook(n));
    return out;
}

// Each skin a bold pattern of its own: hue round the wheel, stripes and spikes added as skins go on.
Json skinPicture(int k, bool silhouette) {
    SpiderLook s;
    const float hue = 350.0f + 55.0f * (k - 1);
    s.body = hsv(hue, 0.8f, 0.85f);
    s.legs = shade(s.body, 0.65f);
    s.accent = hsv(hue + 180.0f, 0.6f, 1.0f);
    // Stripes cycle while spikes grow in pairs through integer division: skin 3 has three stripes
    // and two spikes, skin 4 no stripes, four spikes and the marking.
    s.stripes = k % 4;
    s.spikes = 2 * (k / 2);
    s.markings = k >= 4;
    // Runs after the pattern is chosen, so stripes and spikes keep their places and only the
    // colours change.
    if (silhouette) {
        const Rgb dark{0.16f, 0.17f, 0.2f};
        s.body = s.legs = s.accent = dark;
        s.eyes = false;
    }
    Json out = picture(numbered("Skin", k, silhouette ? "Shade" : ""));
    drawSpider(out, s);
    return out;
}

Json gunCardPicture(const std::string& gun) {
    Json out = picture(gun + "Card");
    const Rgb steel{0.2f, 0.21f, 0.24f}, dark{0.1f, 0.1f, 0.12f}, wood{0.55f, 0.32f, 0.16f}, shine{0.5f, 0.52f, 0.56f};
    auto put = [&](const std::string& name, Rgb colour, Area a) { add(out, piece(name, colour, a)); };
    if (gun == "Pistol") {
        put("Slide", steel, {0.22f, 0.34f, 0.8f, 0.46f});
        put("SlideShine", shine, {0.24f, 0.355f, 0.78f, 0.375f});
        put("Frame", dark, {0.24f, 0.46f, 0.74f, 0.52f});
        put("Grip", dark, {0.26f, 0.5f, 0.42f, 0.8f});
        put("TriggerGuard", dark, {0.42f, 0.52f, 0.56f, 0.62f});
        // The hole is a light rectangle painted over the guard, not a real gap, so it must follow
        // TriggerGuard.
        put("GuardHole", {0.85f, 0.85f, 0.85f}, {0.45f, 0.52f, 0.53f, 0.59f});
        put("Sight", dark, {0.74f, 0.3f, 0.77f, 0.34f});
    } else if (gun == "AKM") {
        put("Stock", wood, {0.03f, 0.42f, 0.26f, 0.56f});
        put("Receiver", steel, {0.26f, 0.38f, 0.62f, 0.52f});
        put("Handguard", wood, {0.62f, 0.4f, 0.8f, 0.5f});
        put("Barrel", dark, {0.8f, 0.42f, 0.97f, 0.46f});
        put("GasTube", steel, {0.62f, 0.36f, 0.86f, 0.4f});
        put("FrontSight", dark, {0.9f, 0.34f, 0.92f, 0.42f});
        put("Grip", wood, {0.33f, 0.52f, 0.4f, 0.7f});
        // Pieces cannot be tilted, so two overlapping boxes, the lower one shifted by 0.04,
        // suggest the curved magazine.
        put("MagazineTop", dark, {0.46f, 0.52f, 0.56f, 0.64f});
        put("MagazineBottom", dark, {0.5f, 0.62f, 0.6f, 0.76f});
    } else if (gun == "M4") {
        put("Stock", dark, {0.03f, 0.42f, 0.22f, 0.54f});
        put("Buffer", steel, {0.18f, 0.44f, 0.28f, 0.5f});
        put("Receiver", dark, {0.28f, 0.38f, 0.6f, 0.52f});
        put("CarryHandle", dark, {0.34f, 0.31f, 0.52f, 0.35f});
        put("Handguard", steel, {0.6f, 0.39f, 0.82f, 0.5f});
        put("Barrel", dark, {0.82f, 0.43f, 0.97f, 0.46f});
        put("FrontSight", dark, {0.78f, 0.31f, 0.8f, 0.39f});
        put("Grip", dark, {0.34f, 0.52f, 0.41f, 0.7f});
        put("Magazine", steel, {0.46f, 0.52f, 0.55f, 0.74f});
    } else {
        // Names must match exactly. An unknown gun throws instead of yielding an empty card.
        throw std::invalid_argument("no picture for gun " + gun);
    }
    return out;
}

} // namespace looks
