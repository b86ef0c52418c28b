/*
 * Turns level plans and fixed tables into JSON files under the folder root_. Shared pieces such as
 * creatures, food, hazards, guns and race sheets become templates and data sheets, which level
 * files refer to by path or by level name. levelJson builds the tree common to all levels, and the
 * writers of the single level types add to it or trim it before passing it to writeLevelFile. That
 * step may keep a file already on disk and note the reason in kept_; looks are written only if
 * absent, and other shared files are overwritten on each run. Names and paths must agree between
 * these functions, as nothing here checks them.
 */
#include "tools/level_generator/content_writer.h"
#include "tools/level_generator/overwrite_guard.h"

#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace levelgen {

using json = nlohmann::ordered_json;

namespace {

// Pads to two digits: 3 gives 03 and 30 stays 30. Creature and form templates are referred to by
// this spelling, so a reference written by hand, such as Creature12, has to follow it.
std::string two(int n) { return fmt::format("{:02}", n); }
// Takes a level counted from zero and names it counted from one, without padding: 0 is
// SpiderLevel1 and 29 is SpiderLevel30. The Creatures sheet and the spawn entries in levelJson
// both use it, which keeps their keys equal.
std::string levelName(int level) { return "SpiderLevel" + std::to_string(level + 1); }
// Coordinates to the hundredth, written as the short decimals they are (not as float noise).
double hundredths(float x) { return std::round(static_cast<double>(x) * 100.0) / 100.0; }
json vec(glm::vec3 v) { return json::array({hundredths(v.x), hundredths(v.y), hundredths(v.z)}); }

json placed(const std::string& name, const Placement& at) {
    // A placement carries only a yaw, so the other two angles are written as 0. Callers add keys
    // such as template or tag afterwards, and ordered_json keeps those behind these three in the
    // file.
    return {{"name", name}, {"position", vec(at.position)}, {"rotation", json::array({0, hundredths(at.yaw), 0})}};
}

// An instance of templates/<folder>/<kind>, named after its kind and number.
json instance(const std::string& folder, const char* kind, int index, const Placement& at) {
    // The kind serves as both object name and template file name, so it must be spelled exactly
    // like the template. Two digits are a minimum: index 100 simply gives a longer name.
    json object = placed(fmt::format("{}{:02}", kind, index), at);
    object["template"] = "templates/" + folder + "/" + kind;
    return object;
}

// The enemy groups a thrown power aims at: every creature row that fills all three lanes (a wall
// the spider cannot pass by) gets a marker tagged "EnemyBase" at its middle, a little above the track.
json enemyBases(const LevelPlan& plan) {
    json markers = json::array();
    for (glm::vec3 middle : plan.fullRows) {
        // The marker's number is the count of markers so far, read before this one is added, so
        // names start at EnemyBase00. A plan with no full rows still gets an EnemyBases object,
        // with an empty list.
        json marker = placed(fmt::format("EnemyBase{:02}", markers.size()), {middle + glm::vec3(0, 0.5f, 0), 0});
        marker["tag"] = "EnemyBase";
        markers.push_back(marker);
    }
    return {{"name", "EnemyBases"}, {"children", markers}};
}

// Objects and lists one entry a line, the rest compact: a level file stays diffable and readable.
std::string layout(const json& j, int indent = 0) {
    // indent is the depth of the line this value starts on. Entries of a list are laid out two
    // deeper, and its closing bracket returns to this depth.
    const std::string pad(static_cast<std::size_t>(indent), ' ');
    // empty() has to be tested before front(), which is not allowed on an empty array. The first
    // entry alone decides whether this counts as a list of objects; a list of numbers stays on one
    // line however long it is.
    if (j.is_array() && !j.empty() && j.front().is_object() && j.dump().size() > 100) {
        std::string out = "[\n";
        for (std::size_t i = 0; i < j.size(); ++i)
            out += pad + "  " + layout(j[i], indent + 2) + (i + 1 < j.size() ? ",\n" : "\n");
        return out + pad + "]";
    }
    if (j.is_object() && j.dump().size() > 100) {
        std::string out = "{";
        bool first = true;
        for (auto it = j.begin(); it != j.end(); ++it) {
            // A member whose compact form exceeds 100 characters starts a line of its own, and a
            // shorter one follows on the current line. A level's name therefore stands right after
            // the opening brace, with the long components and children below it. The separator
            // before a big member has no blank, so no line ends in a space.
            const bool big = (it->is_array() || it->is_object()) && it->dump().size() > 100;
            out += (first ? ""
                    : big ? ","
                          : ", ") +
                   std::string(big ? "\n" + pad + "  " : "") + json(it.key()).dump() + ": " + layout(*it, indent + 2);
            first = false;
        }
        return out + "}";
    }
    return j.dump();
}

// Picked by level number modulo 4, so levels 4 and 8 share the first colour. Bonus tracks replace
// it with their own.
const char* const kTrackColors[4] = {"#5a4a78", "#4a5f78", "#6b4f5a", "#4f6b5a"};
// One colour for five levels in a row, picked by level / 5: levels 0 to 4 take the first and 25 to
// 29 the last, which uses up the table exactly. More than 30 levels would need more colours.
const char* const kCreatureColors[6] = {"#7cb342", "#fdd835", "#fb8c00", "#e53935", "#8e24aa", "#3949ab"};

// The dark ring round every world text, so it reads on any sky or track.
const char* const kTextOutline = "#1c1622";

// One text of a world badge, placed in the badge's rectangle.
json badgeText(const char* name, const json& at, const json& size, const std::string& text, double fontSize) {
    return {{"name", name},
            {"components",
             json::array({{{"type", "RectTransform"}, {"anchoredPosition", at}, {"sizeDelta", size}},
                          {{"type", "Text"}, {"text", text}, {"fontSize", fontSize}, {"outline", kTextOutline}}})}};
}

// The creatures' level badge, narrow enough that a row of three stands apart at any distance:
// the caption and the eat/avoid mark over the number, on a dark plate so every text reads on any
// sky. Drawn at its world size until it would be taller than a twentieth of the screen, so a
// creature passing the camera keeps a badge the size of the nearest rows'.
json levelBadge() {
    // Anchors at opposite corners with a zero sizeDelta make the plate fill the badge's rectangle,
    // so it follows when the badge is resized.
    const json plate = {
        {"name", "Plate"},
        {"components",
         json::array({{{"type", "RectTransform"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}},
                      {{"type", "Image"}, {"color", {0.11, 0.086, 0.133, 0.9}}}})}};
    // The handler's entries Number, Caption and Cue are the names of the child objects below, so
    // renaming one means changing both. The badge is 1.5 wide, against lanes 2.5 apart. Within its
    // half width of 0.75, Caption spans -0.68 to 0.02 and Cue 0.17 to 0.67, so the two stand side
    // by side without touching.
    return {{"name", "LevelBadge"},
            {"components", json::array({{{"type", "WorldLabel"}, {"maxScreenHeight", 0.05}},
                                        {{"type", "RectTransform"}, {"sizeDelta", {1.5, 1.35}}},
                                        {{"type", "HealthUIHandler"},
                                         {"_container", "."},
                                         {"levelTextCount", "Number"},
                                         {"levelText", "Caption"},
                                         {"cueMark", "Cue"},
                                         {"eatMark", "\u2713"},
                                         {"avoidMark", "\u2717"}}})},
            {"children", json::array({plate, badgeText("Caption", {-0.33, -0.4}, {0.7, 0.45}, "LVL", 0.32),
                                      badgeText("Cue", {0.42, -0.4}, {0.5, 0.5}, "", 0.45),
                                      badgeText("Number", {0.0, 0.27}, {1.2, 0.75}, "01", 0.62)})}};
}

} // namespace

// path is relative to root_ and comes without its extension, with forward slashes as in the
// references inside the JSON. Missing folders are created, and a file already there is replaced.
void ContentWriter::write(const std::string& path, const std::string& text) const {
    const std::filesystem::path file = std::filesystem::path(root_) / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file);
    out << text << "\n";
    // A stream that failed to open ignores the text and stays failed, so this one test covers
    // opening as well as writing. The exception ends the run part way, with the files written
    // earlier left in place.
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

// Replaces the file without asking. Callers that must spare an existing file, writeLookIfMissing
// and writeLevelFile, check before they get here.
void ContentWriter::writeJson(const std::string& path, const json& j) const { write(path, layout(j)); }

// A look already on disk stays, whatever it holds. Changing a colour or scale in the calls below
// therefore has no effect on a folder that already has that look, until its file is removed.
void ContentWriter::writeLookIfMissing(const std::string& name, const json& renderer) const {
    if (std::filesystem::exists(std::filesystem::path(root_) / ("templates/looks/" + name + ".json"))) return;
    writeJson("templates/looks/" + name, {{"name", name}, {"components", json::array({renderer})}});
}

void ContentWriter::writeShared() const {
    // The badge is its own container (hidden whole on death).
    writeJson("templates/creatures/LevelBadge", levelBadge());

    json creatures = json::array();
    for (int level = 0; level < 30; ++level) {
        const std::string name = "Creature" + two(level + 1);
        // Grows from 0.8 for the first creature to 2.25 for the thirtieth. The badge height
        // follows it, from 2.2 to 3.65, so the badge stays above the larger bodies.
        const float size = 0.8f + 0.05f * static_cast<float>(level);
        writeLookIfMissing(name, {{"type", "MeshRenderer"},
                                  {"primitive", "Sphere"},
                                  {"color", kCreatureColors[level / 5]},
                                  {"scale", {size, size * 0.7f, size * 1.2f}}});
        // The template is rewritten each run and only points to the look, so a replaced look
        // survives. The trigger sphere has the same radius for all creatures, although their looks
        // grow.
        writeJson("templates/creatures/" + name,
                  {{"name", name},
                   {"components",
                    json::array(
                        {{{"type", "SpiderEnemy"}, {"_level", levelName(level)}},
                         {{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 0.9}, {"center", {0, 0.6, 0}}}})},
                   {"children", json::array({{{"template", "templates/looks/" + name}, {"name", "Visual"}},
                                             {{"template", "templates/creatures/LevelBadge"},
                                              {"name", "Badge"},
                                              {"position", {0, 1.4 + size, 0}}}})}});
        // Pairs each level name with its template. Level files name only the level and point to
        // this sheet as their dataHolder, so a template can change without touching them.
        creatures.push_back({{"insect", "templates/creatures/" + name}, {"level", levelName(level)}});
    }
    writeJson("data/level/Creatures", {{"type", "InsectDataSheet"}, {"spiderDataSheets", creatures}});

    json food = json::array();
    // The count must match the entries of kFoodKinds and kFoodCash, which are both indexed by
    // kind. Level files refer to food by its kFoodKinds name, and the sheet written after the loop
    // ties that name to a template.
    for (int kind = 0; kind < 11; ++kind) {
        const std::string name = std::string("Food_") + kFoodKinds[kind];
        writeLookIfMissing(name, {{"type", "MeshRenderer"},
                                  {"primitive", kind == 9 ? "Cone" : "Sphere"},
                                  {"color", kind == 9 ? "#4dd0e1" : "#ffb74d"},
                                  {"scale", {0.5, 0.5, 0.5}}});
        writeJson("templates/food/" + name,
                  {{"name", name},
                   {"components",
                    json::array(
                        {{{"type", "Food"}, {"cashAmount", kFoodCash[kind]}},
                         {{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 0.7}, {"center", {0, 0.5, 0}}}})},
                   {"children", json::array({{{"template", "templates/looks/" + name}, {"name", "Visual"}}})}});
        food.push_back({{"collectablePrefeb", "templates/food/" + name}, {"collectableType", kFoodKinds[kind]}});
    }
    writeJson("data/level/Food", {{"type", "CollectableDataSheet"}, {"collectAbleDatas", food}});

    writeLookIfMissing(
        "Hurdle", {{"type", "MeshRenderer"}, {"primitive", "Box"}, {"color", "#6d4c41"}, {"scale", {4.5, 1.2, 0.6}}});
    writeLookIfMissing(
        "Cutter",
        {{"type", "MeshRenderer"}, {"primitive", "Cylinder"}, {"color", "#b0bec5"}, {"scale", {2.0, 0.1, 2.0}}});
    writeLookIfMissing(
        "JumpPad",
        {{"type", "MeshRenderer"}, {"primitive", "Cylinder"}, {"color", "#26a69a"}, {"scale", {2.2, 0.3, 2.2}}});
    // The trigger box has the size of the default look, 4.5 by 1.2 by 0.6, raised by half its
    // height so that it stands on the track. A look of another size does not change what counts as
    // a hit.
    writeJson(
        "templates/hazards/Hurdle",
        {{"name", "Hurdle"},
         {"components",
          json::array(
              {{{"type", "SpiderHurdle"}},
               {{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {4.5, 1.2, 0.6}}, {"center", {0, 0.6, 0}}}})},
         {"children", json::array({{{"template", "templates/looks/Hurdle"}, {"name", "Visual"}}})}});
    // The trigger is 0.4 deep while the default disc measures 2.0 across, so only a strip through
    // its middle counts as a hit.
    writeJson(
        "templates/hazards/Cutter",
        {{"name", "Cutter"},
         {"components",
          json::array(
              {{{"type", "CuttFail"}},
               {{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {2.0, 1.2, 0.4}}, {"center", {0, 0.6, 0}}}})},
         {"children", json::array({{{"template", "templates/looks/Cutter"}, {"name", "Visual"}}})}});
    // The tween scales the Bounce object, which holds only the look; the trigger on the root and
    // the Target beside it keep their size and place. Two Yoyo loops squash the pad and bring it
    // back. Target lies 13 units ahead, and entryGateOf counts on that distance when it keeps the
    // landing spot free, so change both together.
    writeJson(
        "templates/hazards/JumpPad",
        {{"name", "JumpPad"},
         {"components",
          json::array(
              {{{"type", "Jump"},
                {"jumpTarget", "Target"},
                {"jumpHight", 3.0},
                {"jumpSpeed", 1.0},
                {"trempolineAnimation", "Bounce"}},
               {{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {2.2, 1.0, 2.2}}, {"center", {0, 0.5, 0}}}})},
         {"children",
          json::array({{{"name", "Bounce"},
                        {"components", json::array({{{"type", "TweenAnimation"},
                                                     {"animationType", "Scale"},
                                                     {"endValue", {1.2, 0.5, 1.2}},
                                                     {"duration", 0.12},
                                                     {"loops", 2},
                                                     {"loopType", "Yoyo"},
                                                     {"autoplay", false}}})},
                        {"children", json::array({{{"template", "templates/looks/JumpPad"}, {"name", "Visual"}}})}},
                       {{"name", "Target"}, {"position", {0, 0.6, -13}}}})}});
}

// Runner, bonus and shooting levels all go through here, so the check for files to keep applies to
// them alike. Shared templates and sheets bypass it.
void ContentWriter::writeLevelFile(const std::string& path, const json& level) const {
    // An empty reason means the file may be written. With overwriteEdits_ set, the file on disk is
    // not examined at all. The path built here has to be the one write() builds, or the check
    // would look at another file.
    if (std::string reason = overwriteEdits_ ? "" : reasonToKeep(std::filesystem::path(root_) / (path + ".json"));
        !reason.empty()) {
        // Keeping a file is not an error: the path and reason are recorded and the run goes on
        // with the next level.
        kept_.emplace_back(path + ".json", std::move(reason));
        return;
    }
    writeJson(path, withGeneratedMark(level));
}

void ContentWriter::writeLevel(const LevelPlan& plan, const std::string& prefix) const {
    json level = levelJson(plan, prefix);
    // Only runner levels can lead to a bonus track. The gate is added before the file is written,
    // so a level file that is kept does not gain one either.
    if (prefix == "Level") addEntryGate(level, plan);
    writeLevelFile("levels/" + prefix + std::to_string(plan.number), level);
}

// Builds the tree without writing it. The plan's endPoint must be at least 1, and that point must
// differ from the one before it, since the direction between the two is normalized.
json ContentWriter::levelJson(const LevelPlan& plan, const std::string& prefix) const {
    json points = json::array(), ribbonPoints = json::array();
    for (glm::vec3 p : plan.points) points.push_back({{"position", vec(p)}});
    // The drawn band stops a unit short of the end marker: from there on the end area's own floor
    // lies on the track, and two surfaces at one height would flicker through each other.
    for (std::size_t i = 0; i < plan.endPoint; ++i) ribbonPoints.push_back(points[i]);
    const glm::vec3 end = plan.points[plan.endPoint];
    // Moves the end back by one unit along the last stretch: from (0, 0, -240) to (0, 0, -280) the
    // band ends at (0, 0, -279). Points after endPoint stay in the Track spline but get no band.
    ribbonPoints.push_back({{"position", vec(end - glm::normalize(end - plan.points[plan.endPoint - 1]))}});
    json spawnPoints = json::array(), spiderData = json::array(), collectable = json::array(), hazards = json::array();
    int index = 0;
    for (const CreatureSpot& c : plan.creatures) {
        // Creatures and food share the SpawnPoints object, so the letters C and F keep their names
        // apart while both count from zero. The spawnPos path must repeat that name, as it is the
        // only link between an entry and its place.
        const std::string name = fmt::format("C{:03}", index++);
        spawnPoints.push_back(placed(name, c.at));
        spiderData.push_back({{"levelType", levelName(c.level)}, {"spawnPos", "SpawnPoints/" + name}});
    }
    index = 0;
    for (const FoodSpot& f : plan.food) {
        const std::string name = fmt::format("F{:03}", index++);
        spawnPoints.push_back(placed(name, f.at));
        collectable.push_back({{"collectableType", kFoodKinds[f.kind]}, {"spawnPos", "SpawnPoints/" + name}});
    }
    index = 0;
    for (const HazardSpot& h : plan.hazards) {
        static const char* const names[3] = {"Hurdle", "Cutter", "JumpPad"};
        // The enum value picks the name, so the table must keep the order of HazardKind. The index
        // runs across all kinds: a hurdle, a cutter and another hurdle become Hurdle00, Cutter01
        // and Hurdle02. Pickups below work the same way with PickupKind's order.
        hazards.push_back(instance("hazards", names[static_cast<int>(h.kind)], index++, h.at));
    }
    json pickups = json::array();
    index = 0;
    for (const PickupSpot& p : plan.pickups) {
        static const char* const names[3] = {"SpeedPad", "ShieldPickup", "Magnet"};
        pickups.push_back(instance("boosters", names[static_cast<int>(p.kind)], index++, p.at));
    }
    const std::string name = prefix + std::to_string(plan.number);
    // The order of children is relied on elsewhere: writeBonusTrack reaches the ribbon through the
    // first child and removes the last one, the EndMarker. New children belong before the
    // EndMarker, or that method must change too. Spawned starts empty, as the container named by
    // the placer's spiderContainer.
    json level = {
        {"name", name},
        {"components", json::array({{{"type", "LevelObjectsPlacer"},
                                     {"dataHolder", "data/level/Creatures"},
                                     {"fruitDataHolder", "data/level/Food"},
                                     {"spiderContainer", "Spawned"},
                                     {"spiderData", spiderData},
                                     {"collectable", collectable},
                                     {"endPointLocation", "EndMarker"}}})},
        {"children",
         json::array({{{"name", "Track"},
                       {"components", json::array({{{"type", "SplineComputer"}, {"points", points}}})},
                       {"children", json::array({{{"name", "Ribbon"},
                                                  {"components",
                                                   json::array({{{"type", "SplineComputer"}, {"points", ribbonPoints}},
                                                                {{"type", "TrackRibbon"},
                                                                 {"width", 8.5},
                                                                 {"thickness", 0.4},
                                                                 {"color", kTrackColors[plan.number % 4]},
                                                                 {"spacing", 0.5}}})}}})}},
                      {{"name", "SpawnPoints"}, {"children", spawnPoints}},
                      {{"name", "Spawned"}},
                      {{"name", "Hazards"}, {"children", hazards}},
                      {{"name", "Pickups"}, {"children", pickups}},
                      // The end area of the finish line goes here: the scene's end point moves to this marker.
                      placed("EndMarker", plan.endMarker)})}};
    if (prefix == "Level") level["children"].push_back(enemyBases(plan)); // only runner scenes hold powers
    return level;
}

namespace {

json mesh(const char* primitive, const char* color, glm::vec3 scale) {
    return {{"type", "MeshRenderer"}, {"primitive", primitive}, {"color", color}, {"scale", vec(scale)}};
}

json meshObject(const std::string& name, const json& renderer, glm::vec3 at = glm::vec3(0.0f)) {
    // The list is spelled out with json::array because a single value in bare braces may be taken
    // as that value itself, not as a list of one.
    return {{"name", name}, {"position", vec(at)}, {"components", json::array({renderer})}};
}

// A world-space badge like the creatures' level badge: caption and a number that shows health.
// at: the badge's path from its template's root.
json healthBadge(const char* caption, float height, const std::string& at) {
    // The handler's paths start at the template's root, not at the badge, hence the prefix: a
    // target passes Badge, while the boss passes Boss/Badge, which makes its number
    // Boss/Badge/Number. A wrong prefix would name an object that is not there.
    return {{"name", "Badge"},
            {"position", {0, height, 0}},
            {"components", json::array({{{"type", "Canvas"}, {"renderMode", "WorldSpace"}},
                                        {{"type", "RectTransform"}, {"sizeDelta", {2.0, 1.0}}},
                                        {{"type", "HealthUIHandler"},
                                         {"_container", at},
                                         {"levelTextCount", at + "/Number"},
                                         {"levelText", at + "/Caption"}},
                                        {{"type", "NameLookAt"}}})},
            {"children", json::array({badgeText("Caption", {-0.55, 0}, {0.9, 0.6}, caption, 0.35),
                                      badgeText("Number", {0.4, 0}, {1.0, 0.8}, "00", 0.6)})}};
}

// A shooting target on the target layer (bullets meet only that layer).
json target(const char* name, bool human, const json& look) {
    // The 30 is only the template's default health, as writeShootingLevel sets a value for each
    // target it places. The healthUiHandler entry must match the name healthBadge gives its
    // object.
    json ai = {{"type", "AI"},     {"Health", 30},       {"duration", 0.12},
               {"popvalue", 0.25}, {"visual", "Visual"}, {"aiHealthSystem", {{"healthUiHandler", "Badge"}}}};
    if (human) ai["isHuman"] = true;
    return {
        {"name", name},
        {"layer", 9},
        {"components",
         json::array({ai, {{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 1.1}, {"center", {0, 1, 0}}}})},
        {"children", json::array({{{"name", "Visual"}, {"children", json::array({look})}},
                                  healthBadge(human ? "HUMAN" : "HP", 3.0f, "Badge")})}};
}

// One row feeds two files: type, megSize, fireRate and damage go to the gun's data sheet, color
// and length to its template. name is the file name of both.
struct GunLook {
    const char* name;
    const char* type;
    const char* color;
    // Length of the barrel in units; the fire point is derived from it.
    float length;
    int megSize;
    float fireRate;
    int damage;
};
const GunLook kGuns[3] = {{"Pistol", "Pistol", "#455a64", 0.6f, 8, 0.3f, 10},
                          {"AKM", "AKM", "#6d4c41", 1.0f, 12, 0.2f, 12},
                          {"M4", "M4", "#263238", 1.2f, 16, 0.15f, 15}};

} // namespace

// Refers to the looks Creature12 and Creature30, which writeShared provides, so a complete folder
// needs both methods to have run. Inside the Fight template, paths such as Boss/HitPoint start at
// the Fight object, so moving or renaming a child means updating them.
void ContentWriter::writeVariantShared() const {
    writeJson("templates/shooting/Bullet",
              {{"name", "Bullet"},
               {"layer", 8},
               {"components", json::array({{{"type", "Bullet"}, {"speed", 2500}, {"lifeTime", 2}, {"visual", "."}},
                                           mesh("Sphere", "#ffee58", {0.25f, 0.25f, 0.6f}),
                                           {{"type", "Rigidbody"}, {"useGravity", false}},
                                           {{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 0.3}}})}});
    // Unlike the bullet, the stone has a solid collider, and being kinematic it is not moved by
    // gravity or forces while that setting holds.
    writeJson("templates/shooting/Stone",
              {{"name", "Stone"},
               {"components", json::array({mesh("Sphere", "#8d6e63", {0.7f, 0.7f, 0.7f}),
                                           {{"type", "Rigidbody"}, {"isKinematic", true}},
                                           {{"type", "SphereCollider"}, {"radius", 0.4}}})}});
    writeJson("templates/shooting/Target",
              target("Target", false, {{"template", "templates/looks/Creature12"}, {"name", "Look"}}));
    // The figure is built from primitives inside the template instead of a look file, so each run
    // writes it anew and changes made to it by hand are lost.
    writeJson(
        "templates/shooting/Human",
        target("Human", true,
               {{"name", "Look"},
                {"children",
                 json::array({meshObject("Body", mesh("Capsule", "#42a5f5", {0.8f, 1.6f, 0.8f}), {0, 0.9f, 0}),
                              meshObject("Head", mesh("Sphere", "#ffcc80", {0.6f, 0.6f, 0.6f}), {0, 2.0f, 0})})}}));
    // The fight: the area stops the spider 14 units before the boss, whose volume the stones reach.
    writeJson(
        "templates/shooting/Fight",
        {{"name", "Fight"},
         {"children",
          json::array(
              {{{"name", "Area"},
                {"components",
                 json::array(
                     {{{"type", "FightArea"},
                       {"particalprefeb", "templates/shooting/Stone"},
                       {"hitPoint", "Boss/HitPoint"},
                       {"tap", "Boss/Tap"}},
                      {{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {12, 4, 1}}, {"center", {0, 1, 0}}}})},
                {"children", json::array({meshObject("Line", mesh("Box", "#ff7043", {9.0f, 0.05f, 0.4f}))})}},
               {{"name", "Boss"},
                {"position", {0, 0, -14}},
                {"rotation", {0, 180, 0}},
                {"components",
                 json::array(
                     {{{"type", "FightAi"},
                       {"Health", 100},
                       {"duration", 0.15},
                       {"popvalue", 0.2},
                       {"visual", "Boss/Visual"},
                       {"animator", "Boss/Visual/Look"},
                       {"aiHealthSystem", {{"healthUiHandler", "Boss/Badge"}}}},
                      {{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 2.5}, {"center", {0, 2, 0}}}})},
                {"children",
                 json::array(
                     {{{"name", "Visual"},
                       {"scale", 2.6},
                       {"children", json::array({{{"template", "templates/looks/Creature30"}, {"name", "Look"}}})}},
                      {{"name", "HitPoint"}, {"position", {0, 2, 0}}},
                      healthBadge("BOSS", 6.5f, "Boss/Badge"),
                      {{"name", "Tap"},
                       {"active", false},
                       {"position", {0, 8.5, 0}},
                       {"components", json::array({{{"type", "Canvas"}, {"renderMode", "WorldSpace"}},
                                                   {{"type", "RectTransform"}, {"sizeDelta", {4.0, 1.2}}},
                                                   {{"type", "NameLookAt"}}})},
                       {"children", json::array({{{"name", "Label"},
                                                  {"components",
                                                   json::array({{{"type", "RectTransform"}, {"sizeDelta", {4.0, 1.2}}},
                                                                {{"type", "Text"},
                                                                 {"text", "TAP TO THROW"},
                                                                 {"fontSize", 0.7},
                                                                 {"color", "#ffeb3b"},
                                                                 {"outline", kTextOutline}}})}}})}}})}}})}});
    for (const GunLook& gun : kGuns) {
        writeJson("data/weapons/" + std::string(gun.name),
                  {{"type", "WeaponData"},
                   {"guntype", gun.type},
                   {"bullet", "templates/shooting/Bullet"},
                   {"dataSheet", {{"megSize", gun.megSize}, {"fireRate", gun.fireRate}, {"damage", gun.damage}}}});
        // The barrel's centre lies half its length ahead, so it starts at the gun's origin and
        // ends at -length. FirePoint sits 0.1 beyond: for the pistol, 0.6 long, the centre is at
        // -0.3 and the fire point at -0.7. Bullets thus start clear of the barrel.
        writeJson("templates/guns/" + std::string(gun.name),
                  {{"name", gun.name},
                   {"components", json::array({{{"type", "Gun"}, {"firePoint", "FirePoint"}}})},
                   {"children",
                    json::array({meshObject("Barrel", mesh("Box", gun.color, {0.18f, 0.2f, gun.length}),
                                            {0, 0, -gun.length / 2}),
                                 meshObject("Grip", mesh("Box", gun.color, {0.14f, 0.35f, 0.18f}), {0, -0.2f, -0.1f}),
                                 {{"name", "FirePoint"}, {"position", {0, 0, -gun.length - 0.1f}}}})}});
    }
    // Six races of three opponents each: forms further up the ladder and a little faster race by race.
    static const char* const names[6] = {"Nibbles", "Webster", "Scuttle", "Tangle", "Dash", "Fang"};
    for (int race = 0; race < 6; ++race) {
        json racers = json::array();
        for (int slot = 0; slot < 3; ++slot) {
            // Race 0 gets forms 2, 5 and 8, and race 5 gets 22, 25 and 28. The cap of 30 is not
            // reached with these counts, but it holds the form number down if races or slots are
            // added.
            const int form = std::min(2 + race * 4 + slot * 3, 30);
            // Speeds run from 12.5, 13.25 and 14 in race 0 to 15, 15.75 and 16.5 in race 5. The
            // names shift by one each race and wrap round, so race 5 has Fang, Nibbles and
            // Webster; three slots out of six names cannot repeat one within a race.
            racers.push_back({{"RacerSpider", "templates/forms/SpiderForm" + two(form)},
                              {"Speed", 12.5 + 0.5 * race + 0.75 * slot},
                              {"AiName", names[(race + slot) % 6]}});
        }
        writeJson("data/race/Race" + std::to_string(race),
                  {{"type", "RaceAiSpiderDataSheet"}, {"racerSpdierDatas", racers}});
    }
}

// The Shooting prefix keeps levelJson from adding enemy bases, and no entry gate is added here.
// Targets and the fight come after the EndMarker.
void ContentWriter::writeShootingLevel(const ShootingPlan& plan) const {
    json level = levelJson(plan.track, "Shooting");
    json targets = json::array();
    int index = 0;
    for (const TargetSpot& t : plan.targets) {
        json object = placed(fmt::format("Target{:02}", index++), t.at);
        object["template"] = t.human ? "templates/shooting/Human" : "templates/shooting/Target";
        // Overrides one field of the template's AI component for this target only; the rest still
        // comes from the template.
        object["set"] = {{"AI", {{"Health", t.health}}}};
        targets.push_back(object);
    }
    level["children"].push_back({{"name", "Targets"}, {"children", targets}});
    // Only the fight's own place is set. The boss follows from the template, 14 units further on
    // in the direction the placement faces, so the plan must leave that room.
    json fight = placed("Fight", plan.fight);
    fight["template"] = "templates/shooting/Fight";
    level["children"].push_back(fight);
    writeLevelFile("levels/Shooting" + std::to_string(plan.track.number), level);
}

} // namespace levelgen
