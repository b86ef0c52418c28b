/*
 * Builds the food and the track pieces as trees of coloured primitives. Each builder makes a root
 * node, adds shapes to it and returns it, and foods and places pair the results with the names
 * they are saved and shown under. Parts that lean or spin together sit under a pivot node, which
 * is filled first and then moved into the root, so nothing may be added to it afterwards.
 * Positions inside a pivot are relative to that pivot. Pieces with a front have it towards -Z.
 */
#include "tools/look_maker/props.h"

#include <cmath>

namespace looks {
namespace {

Json group(const std::string& name) {
    Json j = node(name);
    j["children"] = Json::array();
    return j;
}

// A pivot that turns steadily about axis, for things that should catch the eye.
Json spinning(const std::string& name, glm::vec3 position, glm::vec3 axis, float degreesPerSecond) {
    // The component sits on the pivot itself, so only the shapes added under it turn, while the
    // other children of the root stay still.
    Json j = node(name, position);
    j["components"] = Json::array({Json{
        {"type", "Spinner"}, {"axis", Json::array({axis.x, axis.y, axis.z})}, {"degreesPerSecond", degreesPerSecond}}});
    j["children"] = Json::array();
    return j;
}

// Shared by the grapes and the citrus fruits. The given point should be the top of the fruit: at
// size 1 the stem rises 0.14 from it, and the leaf sits 0.1 to the side and 0.12 up. tilt turns
// the leaf about Z in degrees.
void leaf(Json& parent, glm::vec3 at, float size, float tilt) {
    add(parent,
        segment("Stem", "Cylinder", hsv(30, 0.6f, 0.35f), at, at + glm::vec3(0, 0.14f * size, 0), 0.05f * size));
    add(parent, shape("Leaf", "Sphere", hsv(110, 0.75f, 0.6f), at + glm::vec3(0.1f * size, 0.12f * size, 0),
                      {0.26f * size, 0.05f * size, 0.13f * size}, {0, 0, tilt}));
}

// A bunch of grapes: rows of berries narrowing to the bottom under a stem.
Json grapes(const std::string& name, Rgb berry) {
    Json j = group(name);
    const int rows[] = {4, 3, 3, 2, 1};
    int k = 0;
    float y = 1.05f;
    for (int row = 0; row < 5; ++row, y -= 0.17f) {
        for (int i = 0; i < rows[row]; ++i) {
            // 6.283 is a full turn in radians, shared out evenly among the berries of the row. The
            // extra 0.7 a row twists each ring against the one above, so the berries don't stand
            // in columns.
            const float a = 6.283f * i / rows[row] + row * 0.7f;
            // Rings shrink with their berry count: 4 berries give 0.22, 3 give 0.185 and 2 give
            // 0.15. A single berry has to sit on the axis, or the tip of the bunch would hang to
            // one side.
            const float radius = rows[row] == 1 ? 0.0f : 0.08f + 0.035f * rows[row];
            // Light, plain and dark berries take turns. k runs on across the rows and is raised
            // only in the name below, so the first berry is light and is called Berry1.
            const Rgb c = (k % 3 == 0) ? shade(berry, 1.2f) : (k % 3 == 1) ? berry : shade(berry, 0.82f);
            add(j, shape("Berry" + std::to_string(++k), "Sphere", c, {radius * std::cos(a), y, radius * std::sin(a)},
                         glm::vec3(0.22f)));
        }
    }
    leaf(j, {0, 1.14f, 0}, 1.0f, 20.0f);
    return j;
}

// The fruit is lifted by half its height plus 0.02 to rest just above the ground. For the orange,
// 0.86 high, the centre is at 0.45 and the top at 0.88, so the dimple and stem placed at 0.86 are
// slightly sunk and leave no gap.
Json citrus(const std::string& name, Rgb skin, glm::vec3 size) {
    Json j = group(name);
    add(j, shape("Fruit", "Sphere", skin, {0, size.y * 0.5f + 0.02f, 0}, size));
    add(j, shape("Dimple", "Sphere", shade(skin, 0.8f), {0, size.y + 0.0f, 0}, {0.12f, 0.04f, 0.12f}));
    leaf(j, {0, size.y, 0}, 1.0f, 25.0f);
    return j;
}

Json orangeQuarter() {
    // A wedge cut from an orange, standing on its cut edge and leaning back a little: juicy
    // segments fanned out from the middle, a pale pith along the cut and the peel round the arc.
    Json j = group("Food_Orange_Quarter");
    // A node of its own lets the whole wedge lean by 20 degrees at once; the shapes below are laid
    // out upright, in the XY plane.
    Json wedge = node("Wedge", {0, 0.06f, 0}, {-20, 0, 0});
    wedge["children"] = Json::array();
    const Rgb peel = hsv(28, 0.9f, 0.97f), pith = hsv(45, 0.2f, 1.0f);
    const float radius = 0.55f;
    for (int i = 0; i < 5; ++i) {
        // Five segments of 36 degrees fill the half circle, centred at 18, 54, 90, 126 and 162
        // degrees. Here r is the same angle in radians, not a radius; the shape's own rotation
        // takes degrees.
        const float a = 18.0f + 36.0f * i, r = glm::radians(a);
        add(wedge,
            shape("Segment" + std::to_string(i + 1), "Sphere", i % 2 ? hsv(35, 0.8f, 1.0f) : hsv(32, 0.85f, 1.0f),
                  {0.5f * radius * std::cos(r), 0.5f * radius * std::sin(r), 0}, {radius * 1.05f, 0.34f, 0.2f},
                  {0, 0, a}));
    }
    // Six straight capsules follow the arc from 0 to 180 degrees. Each starts where the last one
    // ended, so the peel has no gaps.
    for (int i = 0; i < 6; ++i) {
        const float a0 = glm::radians(30.0f * i), a1 = glm::radians(30.0f * (i + 1));
        add(wedge,
            segment("Peel" + std::to_string(i + 1), "Capsule", peel, {radius * std::cos(a0), radius * std::sin(a0), 0},
                    {radius * std::cos(a1), radius * std::sin(a1), 0}, 0.14f));
    }
    add(wedge, shape("Pith", "Box", pith, {0, 0.02f, 0}, {2 * radius + 0.1f, 0.06f, 0.18f}));
    add(j, std::move(wedge));
    return j;
}

Json watermelon() {
    Json j = group("Food_WaterMelon");
    const glm::vec3 size{1.0f, 0.78f, 1.3f};
    add(j, shape("Rind", "Sphere", hsv(120, 0.7f, 0.55f), {0, size.y * 0.5f, 0}, size));
    // Each stripe is a thin ellipsoid around the rind's own centre, a little higher and longer
    // than the rind. The upright one is 0.796 high against 0.78, so it stands out by about 0.008
    // at the top. With equal sizes the two surfaces would coincide there and flicker.
    for (int i = 0; i < 5; ++i) {
        const float a = -70.0f + 35.0f * i;
        add(j, shape("Stripe" + std::to_string(i + 1), "Sphere", hsv(130, 0.8f, 0.3f), {0, size.y * 0.5f, 0},
                     {0.14f, size.y * 1.02f, size.z * 1.01f}, {0, 0, a}));
    }
    return j;
}

Json brain() {
    Json j = group("Food_Brain");
    const Rgb pink = hsv(345, 0.4f, 0.95f), fold = hsv(345, 0.5f, 0.75f);
    // side mirrors both the x offset and the tilt of the folds, so the halves match. The halves
    // are 0.46 wide with centres at 0.22, which makes them overlap by 0.02 in the middle; the
    // cleft then fills the valley between them.
    for (int side : {-1, 1}) {
        const std::string s = sideName(side, "");
        add(j, shape(s + "Half", "Sphere", pink, {side * 0.22f, 0.4f, 0}, {0.46f, 0.62f, 0.92f}));
        for (int i = 0; i < 3; ++i)
            add(j, shape(s + "Fold" + std::to_string(i + 1), "Capsule", fold,
                         {side * 0.33f, 0.44f + 0.08f * (i - 1), -0.25f + 0.25f * i}, {0.1f, 0.18f, 0.1f},
                         {0, 0, side * (40.0f + 25.0f * i)}));
    }
    add(j, shape("Cleft", "Box", hsv(345, 0.55f, 0.55f), {0, 0.62f, 0}, {0.04f, 0.14f, 0.85f}));
    add(j, shape("Stem", "Capsule", fold, {0, 0.16f, 0.22f}, {0.16f, 0.14f, 0.16f}, {30, 0, 0}));
    return j;
}

Json fish() {
    Json j = group("Food_Fish");
    const Rgb body = hsv(200, 0.45f, 0.85f), fin = hsv(25, 0.8f, 0.95f);
    add(j, shape("Body", "Sphere", body, {0, 0.4f, 0}, {0.42f, 0.55f, 1.2f}));
    add(j, shape("Belly", "Sphere", hsv(200, 0.1f, 0.98f), {0, 0.3f, -0.05f}, {0.36f, 0.35f, 0.95f}));
    add(j, shape("Tail", "Cone", fin, {0, 0.4f, 0.72f}, {0.12f, 0.4f, 0.55f}, {90, 0, 0}));
    add(j, shape("DorsalFin", "Cone", fin, {0, 0.7f, 0.05f}, {0.06f, 0.3f, 0.4f}));
    for (int side : {-1, 1}) {
        const std::string s = sideName(side, "");
        add(j, shape(s + "Eye", "Sphere", kWhite, {side * 0.17f, 0.48f, -0.38f}, glm::vec3(0.14f)));
        // The pupil lies further out than the white: it reaches x = 0.25 where the white ends at
        // 0.24, so it shows instead of being buried.
        add(j, shape(s + "Pupil", "Sphere", kBlack, {side * 0.21f, 0.48f, -0.4f}, glm::vec3(0.08f)));
    }
    return j;
}

Json pineapple() {
    Json j = group("Food_Pineapple");
    const Rgb skin = hsv(42, 0.85f, 0.85f), scale = hsv(30, 0.8f, 0.5f), crown = hsv(120, 0.75f, 0.5f);
    add(j, shape("Fruit", "Sphere", skin, {0, 0.5f, 0}, {0.62f, 0.95f, 0.62f}));
    // Rows of dark scales, each row turned half a step from the one below: the diamond pattern.
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 6; ++i) {
            const float a = glm::radians(60.0f * i + 30.0f * row), y = 0.28f + 0.22f * row;
            // Follows the rounded side of the fruit so that the scales sit on its skin: at y = 0.5
            // the radius is 0.31, at 0.28 and 0.72 about 0.28. y must stay between 0 and 1, or the
            // root is taken of a negative number; a fifth row would be at 1.16.
            const float r = 0.31f * std::sqrt(1.0f - std::pow((y - 0.5f) / 0.5f, 2.0f));
            add(j, shape("Scale" + std::to_string(row * 6 + i + 1), "Sphere", scale,
                         {r * std::cos(a), y, r * std::sin(a)}, {0.12f, 0.1f, 0.12f}));
        }
    // The two rotation terms lean each leaf outwards by about 20 degrees, whichever way it stands.
    // At 0 degrees the leaf is on the +X side and turns -20 about Z, which tips it to +X; at 90
    // degrees it would turn 20 about X, towards +Z.
    for (int i = 0; i < 5; ++i) {
        const float a = 72.0f * i;
        add(j, shape("Crown" + std::to_string(i + 1), "Cone", crown,
                     {0.08f * std::cos(glm::radians(a)), 1.12f, 0.08f * std::sin(glm::radians(a))},
                     {0.14f, 0.5f, 0.14f}, {std::sin(glm::radians(a)) * 20.0f, 0, -std::cos(glm::radians(a)) * 20.0f}));
    }
    return j;
}

Json diamond() {
    Json j = group("Food_Diamond");
    Json spin = spinning("Spin", {0, 0.62f, 0}, {0, 1, 0}, 90.0f);
    const Rgb ice = hsv(190, 0.55f, 1.0f);
    // Turned over so that the point is at the bottom. It reaches 0.5 below the pivot, which is at
    // 0.62, so the stone floats 0.12 above the ground as it spins.
    add(spin, shape("Pavilion", "Cone", hsv(192, 0.6f, 1.0f), {0, -0.18f, 0}, {0.8f, 0.64f, 0.8f}, {180, 0, 0}));
    add(spin, shape("Crown", "Cylinder", ice, {0, 0.2f, 0}, {0.8f, 0.06f, 0.8f}));
    add(spin, shape("Table", "Cylinder", hsv(190, 0.25f, 1.0f), {0, 0.28f, 0}, {0.5f, 0.03f, 0.5f}));
    add(j, std::move(spin));
    return j;
}

Json skull() {
    Json j = group("Food_Skull");
    const Rgb bone = hsv(45, 0.12f, 0.95f), dark = hsv(0, 0.0f, 0.12f);
    add(j, shape("Cranium", "Sphere", bone, {0, 0.6f, 0.05f}, {0.78f, 0.72f, 0.82f}));
    add(j, shape("Jaw", "Box", bone, {0, 0.22f, -0.18f}, {0.46f, 0.22f, 0.38f}));
    for (int side : {-1, 1})
        add(j, shape(sideName(side, "Socket"), "Sphere", dark, {side * 0.16f, 0.55f, -0.3f}, {0.22f, 0.22f, 0.16f}));
    add(j, shape("Nose", "Cone", dark, {0, 0.4f, -0.36f}, {0.1f, 0.12f, 0.06f}, {0, 0, 180}));
    // Four teeth centred on x = 0, from -0.12 to 0.12, with gaps of 0.02. Their fronts are at z =
    // -0.395, just ahead of the jaw's at -0.37, so they stay visible.
    for (int i = 0; i < 4; ++i)
        add(j, shape("Tooth" + std::to_string(i + 1), "Box", kWhite, {-0.12f + 0.08f * i, 0.3f, -0.38f},
                     {0.06f, 0.08f, 0.03f}));
    return j;
}

} // namespace

// The order of this list is the order of the food along its gallery row. Each name must equal the
// one its builder gives the root node.
std::vector<Prop> foods() {
    return {{"Food_Grapes", grapes("Food_Grapes", hsv(100, 0.55f, 0.75f))},
            {"Food_RedGrapes", grapes("Food_RedGrapes", hsv(330, 0.7f, 0.5f))},
            {"Food_Orange", citrus("Food_Orange", hsv(28, 0.9f, 0.97f), {0.9f, 0.86f, 0.9f})},
            {"Food_Lime", citrus("Food_Lime", hsv(85, 0.8f, 0.75f), {0.72f, 0.64f, 0.86f})},
            {"Food_Orange_Quarter", orangeQuarter()},
            {"Food_WaterMelon", watermelon()},
            {"Food_Brain", brain()},
            {"Food_Fish", fish()},
            {"Food_Pineapple", pineapple()},
            {"Food_Diamond", diamond()},
            {"Food_Skull", skull()}};
}

namespace {

Json hurdle() {
    // A striped barrier across a lane on two posts.
    Json j = group("Hurdle");
    const Rgb post = hsv(0, 0, 0.85f), red = hsv(355, 0.85f, 0.85f);
    for (int side : {-1, 1}) {
        add(j, shape(sideName(side, "Post"), "Cylinder", post, {side * 2.1f, 0.6f, 0}, {0.18f, 0.6f, 0.18f}));
        add(j, shape(sideName(side, "Foot"), "Box", hsv(0, 0, 0.3f), {side * 2.1f, 0.04f, 0}, {0.34f, 0.08f, 0.6f}));
    }
    // Eight stripes of 0.55 make a bar 4.4 long, from -2.2 to 2.2, which just covers the posts at
    // 2.1. A change to the count or width needs a new starting offset, -1.925, to keep the bar
    // centred.
    for (int i = 0; i < 8; ++i)
        add(j, shape("Stripe" + std::to_string(i + 1), "Box", i % 2 ? kWhite : red, {-1.925f + 0.55f * i, 1.0f, 0},
                     {0.55f, 0.36f, 0.14f}));
    // The lower bar swaps the two colours, so red stands under white.
    for (int i = 0; i < 8; ++i)
        add(j, shape("LowStripe" + std::to_string(i + 1), "Box", i % 2 ? red : kWhite, {-1.925f + 0.55f * i, 0.45f, 0},
                     {0.55f, 0.2f, 0.1f}));
    return j;
}

Json cutter() {
    // A saw blade standing up from a slot in the ground, facing the runner, spinning.
    Json j = group("Cutter");
    add(j, shape("Housing", "Box", hsv(45, 0.85f, 0.9f), {0, 0.1f, 0}, {2.0f, 0.2f, 0.5f}));
    add(j, shape("Slot", "Box", hsv(0, 0, 0.15f), {0, 0.2f, 0}, {1.7f, 0.02f, 0.16f}));
    for (int i = 0; i < 4; ++i)
        add(j, shape("Warning" + std::to_string(i + 1), "Box", kBlack, {-0.75f + 0.5f * i, 0.1f, -0.26f},
                     {0.22f, 0.2f, 0.02f}, {0, 0, 35}));
    // The pivot is the blade's centre. The disc has a radius of 0.65 and so dips to 0.1, below the
    // top of the housing at 0.2, which makes it seem to rise out of the slot. 540 degrees a second
    // is one and a half turns.
    Json blade = spinning("Blade", {0, 0.75f, 0}, {0, 0, 1}, 540.0f);
    const Rgb steel = hsv(210, 0.08f, 0.82f);
    add(blade, shape("Disc", "Cylinder", steel, {}, {1.3f, 0.03f, 1.3f}, {90, 0, 0}));
    add(blade, shape("Hub", "Cylinder", hsv(210, 0.1f, 0.45f), {}, {0.32f, 0.06f, 0.32f}, {90, 0, 0}));
    for (int i = 0; i < 12; ++i) {
        const float a = 30.0f * i;
        const float r = glm::radians(a);
        // A cone points along +Y, so a - 90 aims its tip straight out from the hub. The extra 25
        // degrees rakes all the teeth the same way round, like a saw's.
        add(blade, shape("Tooth" + std::to_string(i + 1), "Cone", hsv(210, 0.06f, 0.92f),
                         {0.7f * std::cos(r), 0.7f * std::sin(r), 0}, {0.16f, 0.2f, 0.05f}, {0, 0, a - 90.0f + 25.0f}));
    }
    add(j, std::move(blade));
    return j;
}

Json jumpPad() {
    // A round trampoline: dark frame, springy legs, a bright mat with an arrow.
    Json j = group("JumpPad");
    add(j, shape("Frame", "Cylinder", hsv(220, 0.3f, 0.25f), {0, 0.28f, 0}, {2.0f, 0.06f, 2.0f}));
    add(j, shape("Mat", "Cylinder", hsv(195, 0.9f, 0.95f), {0, 0.32f, 0}, {1.7f, 0.04f, 1.7f}));
    for (int i = 0; i < 4; ++i) {
        // Starting at 45 degrees puts the springs on the diagonals, at about 0.57 in x and z, well
        // inside the frame's radius of 1.
        const float a = glm::radians(45.0f + 90.0f * i);
        add(j, shape("Spring" + std::to_string(i + 1), "Cylinder", hsv(0, 0, 0.7f),
                     {0.8f * std::cos(a), 0.12f, 0.8f * std::sin(a)}, {0.12f, 0.12f, 0.12f}));
    }
    add(j, shape("ArrowShaft", "Box", kWhite, {0, 0.35f, 0.15f}, {0.2f, 0.02f, 0.6f}));
    add(j, shape("ArrowHead", "Cone", kWhite, {0, 0.35f, -0.3f}, {0.55f, 0.35f, 0.04f}, {-90, 0, 0}));
    return j;
}

Json gate() {
    // An arch the spider runs through: two pillars, a beam and a glowing panel above.
    Json j = group("Gate");
    const Rgb pillar = hsv(265, 0.55f, 0.7f), glow = hsv(170, 0.7f, 1.0f);
    for (int side : {-1, 1}) {
        const std::string s = sideName(side, "");
        // The inner faces of the pillars are at 2.6 - 0.225 = 2.375, which leaves an opening 4.75
        // wide. The beam's underside is at 2.52, so whatever passes through must stay below that.
        add(j, shape(s + "Pillar", "Box", pillar, {side * 2.6f, 1.4f, 0}, {0.45f, 2.8f, 0.45f}));
        add(j, shape(s + "Cap", "Sphere", glow, {side * 2.6f, 2.95f, 0}, glm::vec3(0.5f)));
    }
    add(j, shape("Beam", "Box", pillar, {0, 2.7f, 0}, {5.2f, 0.36f, 0.36f}));
    // Set slightly forward: its face is at z = -0.21 and the beam's at -0.18, so the glow is not
    // hidden inside the beam.
    add(j, shape("Panel", "Box", glow, {0, 2.7f, -0.19f}, {3.8f, 0.22f, 0.04f}));
    for (int side : {-1, 1})
        add(j, shape(sideName(side, "Base"), "Box", shade(pillar, 0.7f), {side * 2.6f, 0.1f, 0}, {0.7f, 0.2f, 0.7f}));
    return j;
}

Json endArea() {
    // The finish: a chequered strip across the track under a banner arch with flags.
    Json j = group("EndArea");
    // The sum of row and column decides the colour, so neighbours differ in both directions. The
    // tiles cover x from -4 to 4, between the poles at 4.2. The whole look has 33 shapes, close to
    // the limit of 40 that main checks, so there is little room for more tiles.
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 8; ++i)
            add(j, shape("Tile" + std::to_string(row * 8 + i + 1), "Box", (row + i) % 2 ? kBlack : kWhite,
                         {-3.5f + 1.0f * i, 0.02f, -0.5f + 1.0f * row}, {1.0f, 0.04f, 1.0f}));
    const Rgb pole = hsv(0, 0, 0.85f), banner = hsv(350, 0.8f, 0.9f);
    for (int side : {-1, 1}) {
        const std::string s = sideName(side, "");
        add(j, shape(s + "Pole", "Cylinder", pole, {side * 4.2f, 1.7f, 0}, {0.18f, 1.7f, 0.18f}));
        add(j, shape(s + "Flag", "Box", hsv(side < 0 ? 50 : 200, 0.9f, 0.95f), {side * 4.55f, 3.1f, 0},
                     {0.6f, 0.4f, 0.03f}));
    }
    // As long as the distance between the poles, 2 * 4.2 = 8.4. The small checks below sit on its
    // front face at z = -0.05.
    add(j, shape("Banner", "Box", banner, {0, 3.2f, 0}, {8.4f, 0.7f, 0.1f}));
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 6; ++i)
            add(j, shape("Check" + std::to_string(row * 6 + i + 1), "Box", (i + row) % 2 ? kBlack : kWhite,
                         {-1.25f + 0.5f * i, 3.325f - 0.25f * row, -0.06f}, {0.25f, 0.25f, 0.02f}));
    return j;
}

Json house() {
    // A small cottage: walls, a gabled roof, a door, windows and a chimney.
    Json j = group("House");
    const Rgb wall = hsv(35, 0.25f, 0.95f), roof = hsv(5, 0.7f, 0.7f), wood = hsv(25, 0.6f, 0.45f),
              glass = hsv(200, 0.4f, 0.95f);
    add(j, shape("Walls", "Box", wall, {0, 1.0f, 0}, {3.0f, 2.0f, 2.6f}));
    // The gable is a box turned on its edge; its lower half is inside the walls.
    add(j, shape("Gable", "Box", wall, {0, 2.0f, 0}, {2.12f, 2.12f, 2.5f}, {0, 0, 45}));
    // The gable's half diagonal is about 1.5, so its ridge is at 3.5 and its side corners meet the
    // wall tops at x = 1.5. Each slab follows one of its slopes, hence the opposite turns of 45
    // degrees. They cross slightly at the ridge and reach out to about x = 1.68 as eaves.
    for (int side : {-1, 1})
        add(j, shape(sideName(side, "Roof"), "Box", roof, {side * 0.8f, 2.85f, 0}, {2.5f, 0.18f, 2.9f},
                     {0, 0, -side * 45.0f}));
    // The front wall is at z = -1.3. Door and windows are centred at -1.31 and the window bars at
    // -1.33, each layer a little further out so that it covers the one behind.
    add(j, shape("Door", "Box", wood, {0, 0.6f, -1.31f}, {0.7f, 1.2f, 0.04f}));
    add(j, shape("Knob", "Sphere", hsv(45, 0.8f, 0.9f), {0.22f, 0.6f, -1.34f}, glm::vec3(0.08f)));
    for (int side : {-1, 1}) {
        const std::string s = sideName(side, "");
        add(j, shape(s + "Window", "Box", glass, {side * 0.95f, 1.2f, -1.31f}, {0.6f, 0.55f, 0.04f}));
        add(j, shape(s + "Frame", "Box", wood, {side * 0.95f, 1.2f, -1.33f}, {0.06f, 0.55f, 0.03f}));
    }
    add(j, shape("Chimney", "Box", hsv(10, 0.35f, 0.55f), {0.85f, 3.2f, 0.5f}, {0.35f, 0.9f, 0.35f}));
    add(j, shape("Step", "Box", hsv(0, 0, 0.6f), {0, 0.05f, -1.5f}, {1.0f, 0.1f, 0.4f}));
    return j;
}

Json coin() {
    Json j = group("Coin");
    Json spin = spinning("Spin", {0, 0.6f, 0}, {0, 1, 0}, 180.0f);
    const Rgb gold = hsv(45, 0.85f, 1.0f);
    add(spin, shape("Face", "Cylinder", gold, {}, {0.9f, 0.05f, 0.9f}, {90, 0, 0}));
    // Narrower than the face but thicker, so it shows as a raised disc on both sides. The mark is
    // thicker again and can be seen from either side as the coin turns.
    add(spin, shape("Rim", "Cylinder", hsv(40, 0.9f, 0.8f), {}, {0.72f, 0.06f, 0.72f}, {90, 0, 0}));
    add(spin, shape("Mark", "Box", hsv(48, 0.7f, 1.0f), {}, {0.14f, 0.42f, 0.14f}));
    add(j, std::move(spin));
    return j;
}

} // namespace

// As with foods, the list order is the order in the gallery row, and each name repeats the one set
// by the builder.
std::vector<Prop> places() {
    return {{"Hurdle", hurdle()},   {"Cutter", cutter()}, {"JumpPad", jumpPad()}, {"Gate", gate()},
            {"EndArea", endArea()}, {"House", house()},   {"Coin", coin()}};
}

} // namespace looks
