// Writes every model of the game as a template of primitives, and a gallery scene showing them,
// into a resources folder: look_maker ASSETS_DIR. The output is deterministic and committed.
#include "tools/look_maker/card_pictures.h"
#include "tools/look_maker/creatures.h"
#include "tools/look_maker/people.h"
#include "tools/look_maker/props.h"
#include "tools/look_maker/spider_forms.h"
#include "tools/tool_options.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using looks::Json;

namespace {

constexpr int kMostShapes = 40; // a look drawn a thousand times must stay cheap

bool save(const fs::path& file, const Json& content) {
    fs::create_directories(file.parent_path());
    // Binary mode keeps each "\n" as one byte on Windows too, so the committed files come out the
    // same on every platform.
    std::ofstream out(file, std::ios::binary);
    out << looks::layout(content);
    // A failed open leaves the stream in a failed state, so this test also catches a file that
    // could not be opened.
    if (!out) {
        std::fprintf(stderr, "error: cannot write %s\n", file.string().c_str());
        return false;
    }
    return true;
}

// Builds a row's name from its level range: "SpiderForms", 1 and 10 give "SpiderForms01to10". Text
// beyond 47 characters would be cut off.
std::string fmt(const char* stem, int first, int last) {
    char text[48];
    std::snprintf(text, sizeof text, "%s%02dto%02d", stem, first, last);
    return text;
}

// Makes a scene object that points to a saved template instead of copying it. The path must match
// the folder and file name main uses, so look has to be the name of a saved look. A yaw of zero
// leaves the rotation out.
Json instance(const std::string& look, glm::vec3 position, float yaw = 0.0f) {
    Json j;
    j["template"] = "templates/looks/" + look;
    j["position"] = Json::array({position.x, position.y, position.z});
    if (yaw != 0.0f) j["rotation"] = Json::array({0, yaw, 0});
    return j;
}

// Rows from the front: the thirty spider forms, the thirty creatures, the food, the places, the
// free-play looks. Each row stands on a step so the one behind it shows over it; all face the camera.
Json gallery(const std::vector<looks::Prop>& foods, const std::vector<looks::Prop>& places,
             const std::vector<looks::Prop>& freePlay) {
    Json objects = Json::array();
    objects.push_back(
        Json{{"name", "Look"},
             {"components",
              Json::array({Json{{"type", "SceneRenderSettings"},
                                {"fog", false},
                                {"sky", Json{{"top", "#4a86d6"}, {"horizon", "#dde8f0"}, {"bottom", "#c5cdd4"}}},
                                {"ambientColor", "#7a7f8c"}}})}});
    objects.push_back(Json{
        {"name", "Camera"},
        {"tag", "MainCamera"},
        {"position", Json::array({0, 27, 33})},
        {"rotation", Json::array({-40, 0, 0})},
        {"components",
         Json::array({Json{{"type", "Camera"}, {"fieldOfView", 50}, {"nearClipPlane", 0.3}, {"farClipPlane", 300}}})}});
    objects.push_back(Json{
        {"name", "Ground"},
        {"position", Json::array({0, -0.01, -20})},
        {"scale", Json::array({200, 1, 200})},
        {"components", Json::array({Json{{"type", "MeshRenderer"}, {"primitive", "Plane"}, {"color", "#8c8676"}}})}});
    // Adds one group to objects with its looks side by side, centred on x = 0. A raised row also
    // gets a step: the box is 0.5 high and centred at -0.25, so its top lies exactly at the height
    // the looks stand on. A row at height 0 stands on the ground and needs none.
    auto row = [&](const std::string& name, float z, float y, const std::vector<std::string>& looks, float spacing) {
        Json group;
        group["name"] = name;
        group["position"] = Json::array({0, y, z});
        group["children"] = Json::array();
        if (y > 0)
            group["children"].push_back(
                Json{{"name", "Step"},
                     {"position", Json::array({0, -0.25, 0})},
                     {"scale", Json::array({spacing * looks.size() + 2, 0.5, 4.5})},
                     {"components",
                      Json::array({Json{{"type", "MeshRenderer"}, {"primitive", "Box"}, {"color", "#a39a86"}}})}});
        for (std::size_t i = 0; i < looks.size(); ++i) {
            // Ten looks at spacing 4.2 run from (0 - 4.5) * 4.2 = -18.9 to 18.9. For an empty list
            // the unsigned size() - 1 would wrap round, but the loop body is then never reached.
            const float x = (static_cast<float>(i) - (looks.size() - 1) * 0.5f) * spacing;
            // The camera stands on the +Z side at z = 33, and looks such as the pedestrians have
            // their faces towards -Z, so half a turn brings them round to it.
            Json one = instance(looks[i], {x, 0, 0}, 180.0f);
            one["name"] = looks[i];
            group["children"].push_back(std::move(one));
        }
        objects.push_back(std::move(group));
    };
    // Rebuilds the look names from stem and level, such as "SpiderForm07". They have to equal the
    // name fields that main saves the forms and creatures under, or the gallery would point to
    // templates that were not written.
    auto numbered = [](const char* stem, int first, int last) {
        std::vector<std::string> names;
        char name[32];
        for (int n = first; n <= last; ++n) {
            std::snprintf(name, sizeof name, "%s%02d", stem, n);
            names.push_back(name);
        }
        return names;
    };
    // Forms and creatures of the same level stand one behind the other, ten to a row.
    for (int block = 0; block < 3; ++block) {
        const int first = block * 10 + 1, last = block * 10 + 10;
        // Block 1 holds levels 11 to 20: its forms stand at z = 5 and height 1, its creatures at z
        // = 0.5 and height 1.5. Rows are thus 4.5 apart, the depth of a step, so the steps meet
        // without gaps.
        const float z = 14.0f - 9.0f * block, y = 1.0f * block;
        row(fmt("SpiderForms", first, last), z, y, numbered("SpiderForm", first, last), 4.2f);
        row(fmt("Creatures", first, last), z - 4.5f, y + 0.5f, numbered("Creature", first, last), 4.2f);
    }
    std::vector<std::string> food, place;
    for (const auto& p : foods) food.push_back(p.name);
    for (const auto& p : places) place.push_back(p.name);
    row("Food", -13.5f, 3.0f, food, 3.6f);
    row("Places", -21.0f, 3.6f, place, 7.0f);
    std::vector<std::string> roaming;
    for (const auto& p : freePlay) roaming.push_back(p.name);
    row("FreePlay", -28.5f, 6.0f, roaming, 6.0f);
    return Json{{"objects", objects}};
}

} // namespace

int main(int argc, char** argv) {
    constexpr const char* usage =
        "usage: look_maker ASSETS_DIR   write every look and the gallery scene into ASSETS_DIR\n"
        "  --help   this text\n";
    const tools::Arguments args = tools::parseArguments(argc, argv, {}, usage);
    // Exactly one folder is expected. Any other count prints the usage and returns 2, which keeps
    // a wrong call apart from the 1 returned for a failed run.
    if (args.plain.size() != 1) {
        std::fputs(usage, stderr);
        return 2;
    }
    const fs::path assets = args.plain.front();
    std::vector<looks::Prop> all;
    // The name is read from the look itself, so the file name and the name inside the template
    // cannot differ.
    for (int n = 1; n <= 30; ++n) all.push_back({looks::spiderForm(n)["name"], looks::spiderForm(n)});
    for (int n = 1; n <= 30; ++n) all.push_back({looks::creature(n)["name"], looks::creature(n)});
    // Foods, places and free-play looks are also kept as lists of their own, because gallery lays
    // each out as a separate row.
    const std::vector<looks::Prop> foods = looks::foods(), places = looks::places();
    all.insert(all.end(), foods.begin(), foods.end());
    all.insert(all.end(), places.begin(), places.end());
    const std::vector<looks::Prop> freePlay = looks::freePlayLooks();
    all.insert(all.end(), freePlay.begin(), freePlay.end());

    bool ok = true;
    for (const looks::Prop& p : all) {
        const int shapes = looks::shapeCount(p.look);
        // A look over the limit is reported and makes the run fail, but it is still saved below
        // and the loop goes on, so one run names every look that is too heavy.
        if (shapes > kMostShapes) {
            std::fprintf(stderr, "error: %s has %d shapes, more than %d\n", p.name.c_str(), shapes, kMostShapes);
            ok = false;
        }
        // save stands to the left of && so that it runs even after an earlier failure; swapped
        // round, the first error would stop all later files from being written.
        ok = save(assets / "templates" / "looks" / (p.name + ".json"), p.look) && ok;
    }
    ok = save(assets / "scenes" / "Gallery.json", gallery(foods, places, freePlay)) && ok;
    // The interface pictures: gallery cards and the skins of the skin progression.
    std::vector<Json> pictures;
    for (int n = 1; n <= 30; ++n) pictures.push_back(looks::spiderCardPicture(n));
    for (const char* gun : {"Pistol", "AKM", "M4"}) pictures.push_back(looks::gunCardPicture(gun));
    for (int k = 1; k <= looks::kSkinCount; ++k)
        for (bool silhouette : {false, true}) pictures.push_back(looks::skinPicture(k, silhouette));
    // Each picture needs a text "name", since that becomes its file name. The shape limit above is
    // not applied to pictures.
    for (const Json& p : pictures)
        ok = save(assets / "templates" / "pictures" / (p["name"].get<std::string>() + ".json"), p) && ok;
    std::printf("%zu looks written to %s, %zu pictures to %s\n", all.size(),
                (assets / "templates" / "looks").string().c_str(), pictures.size(),
                (assets / "templates" / "pictures").string().c_str());
    return ok ? 0 : 1;
}
