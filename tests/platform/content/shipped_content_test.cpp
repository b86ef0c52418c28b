/*
 * Checks JSON content against the types, fields and click actions registered in the program, first
 * on the real assets folder and then on small folders that each hold one planted mistake. Both
 * tests go through auditResources, which starts an engine on the folder and runs an audit that
 * walks the files, tells their kinds apart and descends from objects to components and click
 * bindings. Errors gather their location on the way back, field first and file last, and end up as
 * sorted lines. The engine has to exist before the audit runs, because data assets load through
 * it.
 */
#include "platform/content.h"
#include "platform/content/json_fields.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Reads every JSON file of a resources folder against the type registry without building
// anything: component and data-asset types, the field keys given for each component (template
// "set" overrides too) and each button's click bindings. Fields are read by the loader's own
// reader, so a key or value the game would refuse at load is a problem here, even in a file no
// scene loads. Asset fields load their assets, so an engine on the folder must exist.
class ContentAudit {
public:
    explicit ContentAudit(fs::path root) : root_(std::move(root)) {}

    /// One line per problem, sorted.
    std::vector<std::string> run() {
        // An audit object serves for one run: problems_ is not cleared here, so a second call
        // would list each problem again.
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root_))
            if (entry.is_regular_file() && entry.path().extension() == ".json") checkFile(entry.path());
        // Directory iteration has no specified order, so sorting is what makes the result
        // repeatable.
        std::sort(problems_.begin(), problems_.end());
        return problems_;
    }

private:
    // The kind of a file is decided by its top-level keys, and the order of the tests matters:
    // "scenes" is skipped, "objects" means a scene, "type" a data asset, and whatever remains is
    // taken as a template, which is itself one object.
    void checkFile(const fs::path& path) {
        // Set before any check, since problem() stamps this name on each error. The generic form
        // keeps forward slashes on every platform, so the messages read the same everywhere.
        file_ = fs::relative(path, root_).generic_string();
        json file;
        try {
            file = json::parse(std::ifstream(path));
        } catch (const json::exception& e) {
            // Unparsable text counts as one problem and ends this file only; the audit goes on
            // with the next.
            return problem(engine::ContentError(e.what()));
        }
        if (file.contains("scenes")) return; // the build list
        if (file.contains("objects")) {
            for (const json& object : file["objects"]) checkObject(object, "");
        } else if (file.contains("type")) {
            try {
                // Loading stops at the first error thrown, so a data file gives at most one line.
                engine::assets().loadInlineData(file, file_);
            } catch (const engine::ContentError& e) {
                problem(e);
            }
        } else {
            checkObject(file, "");
        }
    }

    void checkObject(const json& object, const std::string& parentPath) {
        // An instance without its own name is reported under its template, so {"template":
        // "templates/base"} appears as object "templates/base". "Object" is the last resort.
        const std::string name = object.value("name", object.value("template", std::string("Object")));
        // Names are joined from the root down: child "B" of "A" is reported as "A/B".
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        if (object.contains("template") && object.contains("set")) checkOverrides(object, path);
        // "type" and "enabled" belong to the component entry and are not fields of the type, so
        // the reader is told to pass over them instead of reporting them as unknown.
        for (const json& component : object.value("components", json::array()))
            checkComponent(component.value("type", ""), component, {"type", "enabled"}, path);
        for (const json& child : object.value("children", json::array())) checkObject(child, path);
    }

    // An override names a component of the template and gives fields of that component's type.
    void checkOverrides(const json& instance, const std::string& path) {
        std::set<std::string> templateTypes;
        // Template names are relative to the root and carry no extension: "templates/base" is read
        // from templates/base.json. If that file does not exist, the set stays empty and each
        // override is reported as lacking in the template.
        const fs::path source = root_ / (instance["template"].get<std::string>() + ".json");
        if (fs::exists(source))
            for (const json& c : json::parse(std::ifstream(source)).value("components", json::array()))
                templateTypes.insert(c.value("type", ""));
        for (const auto& [type, fields] : instance["set"].items()) {
            // The check does not stop here: the fields are still read against the named type, so
            // an override that is wrong in both ways gives two lines.
            if (!templateTypes.count(type))
                problem(engine::ContentError("\"set\" names component \"" + type + "\", which the template lacks")
                            .atObject(path));
            // Nothing is exempt from the field check here, because the type is the key inside
            // "set" and not an entry among the fields.
            checkComponent(type, fields, {}, path);
        }
    }

    // Lets a fresh component of the type describe its fields to the reader, which tries each
    // against the JSON; finish() then closes the reading, so that leftover keys come out as
    // errors. The first error ends the field check, so one component gives at most one line for
    // its fields.
    void checkComponent(const std::string& type, const json& fields, std::set<std::string> ignored,
                        const std::string& path) {
        const engine::TypeInfo* info = engine::TypeRegistry::instance().find(type);
        // Components and data assets share one registry, so a name that is found may still be a
        // data asset, which cannot stand in a component list. Returning here also keeps a null
        // info from being used below.
        if (!info || info->isAsset)
            return problem(engine::ContentError("unknown component type \"" + type + "\"").atObject(path));
        std::vector<engine::RefFixup> references; // paths are not followed here
        engine::JsonFieldReader reader(fields, std::move(ignored), &references);
        try {
            engine::Fields f(reader);
            info->createComponent()->visitFields(f);
            reader.finish();
        } catch (engine::ContentError& e) {
            // The reader knows only the field, so component and object are added here and the file
            // in problem().
            problem(e.inComponent(type).atObject(path));
        }
        // Reached after a field error too, so a button with a bad key still has its bindings
        // checked.
        if (type == "Button") checkClickBindings(fields, path);
    }

    void checkClickBindings(const json& button, const std::string& path) {
        const json bindings = button.value("clickBindings", json::array());
        for (std::size_t i = 0; i < bindings.size(); ++i) {
            const std::string component = bindings[i].value("component", ""), action = bindings[i].value("action", "");
            // The action is looked up together with its component type, so a real action under the
            // wrong component is a problem as well. The index goes into the message: a slip in the
            // second binding is reported at "clickBindings[1]".
            if (!engine::ClickActions::exists(component, action))
                problem(engine::ContentError("no click action \"" + action + "\" of \"" + component + "\"")
                            .atField("clickBindings[" + std::to_string(i) + "]")
                            .inComponent("Button")
                            .atObject(path));
        }
    }

    void problem(engine::ContentError e) { problems_.push_back(e.inFile(file_).what()); }

    fs::path root_;
    // Path of the file now being checked, relative to root_.
    std::string file_;
    std::vector<std::string> problems_;
};

std::vector<std::string> auditResources(const fs::path& root) {
    engine::EngineSettings settings;
    settings.assetsDir = root.string();
    // Lives until the audit has returned its lines, and reads assets from the same folder the
    // audit walks.
    engine::Engine engine(settings);
    return ContentAudit(root).run();
}

// Joined into one string so that comparing with "" prints every problem found when the test fails.
std::string lines(const std::vector<std::string>& all) {
    std::string out;
    for (const std::string& line : all) out += line + "\n";
    return out;
}

class ShippedContentTest : public ::testing::Test {
protected:
    // The log sink and capture are global, so TearDown has to undo both for the tests that follow.
    void SetUp() override {
        engine::Log::setSink({});
        engine::Log::startCapture();
    }
    void TearDown() override {
        engine::Log::stopCapture();
        engine::Log::setSink(&engine::Log::printToStdout);
    }
};

TEST_F(ShippedContentTest, EveryTypeFieldAndClickBindingOfTheResourcesIsRegistered) {
    const fs::path root = fs::path(SPIDER_SOURCE_DIR) / "assets";
    std::size_t files = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
        files += entry.path().extension() == ".json";
    // An audit of an empty folder finds no problems and would pass, so the number of files is
    // checked first.
    ASSERT_GT(files, 100u) << "the resources folder was not found at " << root;
    EXPECT_EQ(lines(auditResources(root)), "");
}

// Each kind of slip a designer can make, alone in an otherwise good folder, is the one line found.
TEST_F(ShippedContentTest, ATypoInATypeAKeyOrABindingIsFoundAndNamed) {
    // The file is relative to the temporary folder, and the expected line is given without its
    // newline.
    struct Case {
        const char* file;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"scenes/a.json", R"({"objects": [{"name": "A", "components": [{"type": "RefrenceManagr"}]}]})",
         R"(scenes/a.json: object "A": unknown component type "RefrenceManagr")"},
        {"scenes/a.json", R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [
           {"type": "CameraSateController", "myNoiseProfil": null}]}]}]})",
         R"(scenes/a.json: object "A/B" component "CameraSateController" field "myNoiseProfil": unknown field)"},
        {"data/a.json", R"({"type": "SpeedDataShet", "speedSheet": [1]})",
         R"(data/a.json: unknown data asset type "SpeedDataShet")"},
        {"data/a.json", R"({"type": "SPiderCanvusData", "canvasPositions": []})",
         R"(data/a.json: component "SPiderCanvusData" field "canvasPositions": unknown field)"},
        {"templates/t.json", R"({"name": "T", "components": [{"type": "MoveSpeedUpgrade",
           "moveSpeedSheet": {"type": "SpeedDataShet"}}]})",
         R"(templates/t.json: object "T" component "MoveSpeedUpgrade" field "moveSpeedSheet": unknown data asset type "SpeedDataShet")"},
        {"scenes/a.json", R"({"objects": [{"template": "templates/base", "set": {"Food": {"cashAmout": 3}}}]})",
         R"(scenes/a.json: object "templates/base" component "Food" field "cashAmout": unknown field)"},
        {"scenes/a.json", R"({"objects": [{"name": "I", "template": "templates/base", "set": {"Jump": {}}}]})",
         R"(scenes/a.json: object "I": "set" names component "Jump", which the template lacks)"},
        {"scenes/a.json", R"({"objects": [{"name": "P", "components": [{"type": "Button", "clickBindings": [
           {"target": "P", "component": "BonusChoser", "action": "StopAnimation"},
           {"target": "P", "component": "BonusChoser", "action": "StopAnimaton"}]}]}]})",
         R"(scenes/a.json: object "P" component "Button" field "clickBindings[1]": no click action "StopAnimaton" of "BonusChoser")"},
        {"templates/u.json",
         R"({"name": "U", "template": "templates/base", "set": {"Button": {"clickBindings": [
           {"target": ".", "component": "BonusChooser", "action": "ClaimBonus"}]}}})",
         R"(templates/u.json: object "U" component "Button" field "clickBindings[0]": no click action "ClaimBonus" of "BonusChooser")"},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so that no earlier mistake adds a line.
        TempDir folder;
        // The good template that the override cases build on: it has Food and Button to override,
        // and lacks Jump.
        folder.write("templates/base.json",
                     R"({"name": "Base", "components": [{"type": "Food", "cashAmount": 2},
          {"type": "RectTransform"}, {"type": "Button"}]})");
        folder.write(c.file, c.text);
        // Comparing the whole output also proves that the template and the correct parts of the
        // case raise nothing.
        EXPECT_EQ(lines(auditResources(folder.path())), std::string(c.expected) + "\n") << c.text;
    }
}

} // namespace
