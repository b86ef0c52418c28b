/*
 * Loads scenes, templates and data assets from JSON written by each case, then checks the objects
 * that come out or the exact error line. The component types here register themselves and list
 * their fields through visitFields, the one route by which values are read, copied and written
 * back. ContentTest keeps a case short: scene() writes the files and loadError() loads them, in
 * that order. Later cases instantiate templates directly, and PlannedInstanceTest compares the
 * first instance of a template, read from its JSON, with later ones that follow a recorded plan.
 * Both ways must give the same objects, order and errors.
 */
#include "tests/support/engine_fixture.h"

#include "platform/content.h"

#include <fmt/format.h>

using namespace engine;

namespace content_test {

// The values have a gap on purpose: Angry is second in the list but has the value 3, so a reader
// that stored the position in the list instead of the value would be caught.
enum class Mood { Calm = 0, Angry = 3 };
// The argument serves to pick the overload for the enum type; its value is not used. The table is
// static because a reference to it is returned. Its order is also the order in which an error
// lists the allowed names.
inline const EnumInfo& enumInfo(Mood) {
    static const EnumInfo info{{{"Calm", 0}, {"Angry", 3}}};
    return info;
}

// A plain struct used as a field and as a list element. Its own visitFields is what lets an error
// name a nested place such as ranges[1].min.
struct Range {
    float min = 0, max = 1;
    // Calling f returns something that can be called again, so fields are chained. The string is
    // the key in the JSON and need not match the member's name.
    void visitFields(Fields& f) { f("min", min)("max", max); }
};

class Tuning : public DataAsset {
public:
    int speed = 2;
    void visitFields(Fields& f) override { f("speed", speed); }
};
// Registers the type under its name, so that "type": "Tuning" in a file can find it.
SPIDER_DATA_ASSET(Tuning);

class Target : public Component {
public:
    int level = 0;
    void visitFields(Fields& f) override { f("level", level); }
};
SPIDER_COMPONENT(Target);

// Has a field of each kind the reader supports, with defaults that differ from the values in the
// cases, so a field that was skipped shows up.
class Sample : public Component {
public:
    bool flag = false;
    int count = 1;
    float speed = 2.5f;
    std::string label = "x";
    glm::vec3 offset{0};
    Color tint;
    Mood mood = Mood::Calm;
    Range range;
    std::vector<int> numbers;
    std::vector<Range> ranges;
    Ref<GameObject> other;
    Ref<Target> target;
    Ref<Transform> anchor;
    std::vector<Ref<Target>> targets;
    AssetRef<Tuning> tuning;
    int pool = 5;
    glm::vec3 reach{1};
    void visitFields(Fields& f) override {
        f("flag", flag)("count", count)("speed", speed)("label", label)("offset", offset)("tint", tint)("mood", mood);
        f("range", range)("numbers", numbers)("ranges", ranges)("other", other)("target", target)("anchor", anchor);
        // Limits replace the general number limit for a field. For a vector they hold for each of
        // its numbers, as the refused "reach" of [1, 11, 1] shows.
        f("targets", targets)("tuning", tuning)("pool", pool, Limits{0, 100})("reach", reach, Limits{0, 10});
    }
    // Left out of visitFields, so content cannot set it and a copy does not carry it over. It is
    // -1 until onCreate has run, -2 when onCreate found no target, and otherwise the level of the
    // target at that moment.
    int createdWithTarget = -1;
    void onCreate() override { createdWithTarget = target ? target->level : -2; }
};
SPIDER_COMPONENT(Sample);

class ContentTest : public EngineTest {
protected:
    void scene(const std::string& json) {
        // Writes the files without loading anything. The build list must name the scene, and
        // calling this again replaces the text of the same scene file, which the loops below
        // depend on.
        assets.write("build.json", R"({"scenes": [{"index": 0, "name": "Main", "file": "scenes/main"}]})");
        assets.write("scenes/main.json", json);
    }
    // Loads the scene and returns the error line, or "" when it loaded.
    std::string loadError() {
        try {
            // Turns just ContentError into text. Any other exception leaves the function and fails
            // the test, so a crash in the reader cannot pass as a refusal.
            loadSceneFile("scenes/main", "Main", 0);
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(ContentTest, EveryFieldKindIsRead) {
    assets.write("data/fast.json", R"({"type": "Tuning", "speed": 9})");
    // The paths in references start at a root object, as in "Goal/Pin". Goal and Pin carry
    // different levels, so a reference that resolved to the wrong one of the two would be noticed.
    scene(R"({"objects": [
      {"name": "Goal", "components": [{"type": "Target", "level": 4}],
       "children": [{"name": "Pin", "components": [{"type": "Target", "level": 5}]}]},
      {"name": "S", "position": [1, 2, 3], "tag": "Player", "components": [{"type": "Sample",
        "flag": true, "count": -4, "speed": 1, "label": "hi", "offset": [1, 2, 3], "tint": "#ff000080",
        "mood": "Angry", "range": {"min": -2, "max": 3}, "numbers": [1, 2, 3],
        "ranges": [{"min": 1}, {"max": 9}], "other": "Goal", "target": "Goal/Pin", "anchor": "Goal",
        "targets": ["Goal", "Goal/Pin"], "tuning": "data/fast"}]}
    ]})");
    ASSERT_EQ(loadError(), "");
    auto* s = engine().find("S")->getComponent<Sample>();
    EXPECT_TRUE(s->flag);
    EXPECT_EQ(s->count, -4);
    EXPECT_EQ(s->label, "hi");
    EXPECT_EQ(s->offset, glm::vec3(1, 2, 3));
    // The last pair of hex digits is the alpha: 80 is 128 of 255.
    EXPECT_FLOAT_EQ(s->tint.a, 128 / 255.0f);
    EXPECT_EQ(s->mood, Mood::Angry);
    EXPECT_EQ(s->range.min, -2);
    EXPECT_EQ(s->numbers, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(s->ranges.size(), 2u);
    EXPECT_EQ(s->ranges[1].max, 9);
    EXPECT_EQ(s->ranges[1].min, 0) << "unset fields keep their defaults";
    EXPECT_EQ(s->other.get(), engine().find("Goal"));
    // A component reference is written as the path of its object, and the field's type selects the
    // component there. "Goal/Pin" gives Pin's Target, with level 5 rather than Goal's 4.
    EXPECT_EQ(s->target->level, 5);
    EXPECT_EQ(s->anchor.get(), &engine().find("Goal")->transform());
    ASSERT_EQ(s->targets.size(), 2u);
    EXPECT_EQ(s->targets[0]->level, 4);
    EXPECT_EQ(s->tuning->speed, 9);
    EXPECT_EQ(s->createdWithTarget, 5) << "references are resolved before onCreate";
    EXPECT_EQ(engine().find("S")->transform().position(), glm::vec3(1, 2, 3));
}

TEST_F(ContentTest, ADataAssetIsLoadedOnceAndShared) {
    assets.write("data/fast.json", R"({"type": "Tuning", "speed": 9})");
    scene(R"({"objects": [
      {"name": "A", "components": [{"type": "Sample", "tuning": "data/fast"}]},
      {"name": "B", "components": [{"type": "Sample", "tuning": "data/fast"}]}]})");
    ASSERT_EQ(loadError(), "");
    // Compares addresses and not values: two loads of the same file would have equal speeds but
    // would be two assets.
    EXPECT_EQ(engine().find("A")->getComponent<Sample>()->tuning.get(),
              engine().find("B")->getComponent<Sample>()->tuning.get());
}

TEST_F(ContentTest, BadContentIsRefusedWithOneLineNamingThePlace) {
    // The scene is the complete file text, and expected is a part that the error must contain.
    struct Case {
        const char* what;
        std::string scene;
        std::string expected;
    };
    // The real message has the asset directory in front of this. The comparison searches for a
    // substring, so that directory need not be repeated in each case.
    const std::string file = "scenes/main.json: ";
    // The cases go from the syntax of the file through its components and fields to the keys of
    // the object itself. Nested places are spelled as paths, "A/B" for objects and "ranges[1].min"
    // for fields. Some texts use the raw string delimiter x because they contain a parenthesis
    // followed by a quote, which would end an ordinary raw string.
    const std::vector<Case> cases = {
        {"broken JSON", R"({"objects": [)", file + "broken JSON"},
        {"unknown component", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         file + R"(object "A": unknown component type "Nope")"},
        {"unknown field", R"({"objects": [{"name": "A", "components": [{"type": "Sample", "sped": 1}]}]})",
         file + R"(object "A" component "Sample" field "sped": unknown field)"},
        {"wrong type",
         R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Sample", "count": "two"}]}]}]})",
         file + R"(object "A/B" component "Sample" field "count": expected a whole number, found "two")"},
        {"nested field",
         R"({"objects": [{"name": "A", "components": [{"type": "Sample", "ranges": [{}, {"min": true}]}]}]})",
         file + R"(object "A" component "Sample" field "ranges[1].min": expected a number, found true)"},
        {"bad enum", R"({"objects": [{"name": "A", "components": [{"type": "Sample", "mood": "Sad"}]}]})",
         file + R"(object "A" component "Sample" field "mood": expected one of Calm, Angry, found "Sad")"},
        {"dangling reference", R"({"objects": [{"name": "A", "components": [{"type": "Sample", "other": "Ghost"}]}]})",
         file + R"(object "A" component "Sample" field "other": no object at "Ghost")"},
        {"wrong component", R"({"objects": [{"name": "A", "components": [{"type": "Sample", "target": "A"}]}]})",
         file +
             R"(object "A" component "Sample" field "target": the object at "A" has no component of the field's type)"},
        // A missing file is the mistake of the file that names it.
        {"missing asset", R"({"objects": [{"name": "A", "components": [{"type": "Sample", "tuning": "data/none"}]}]})",
         file + R"(object "A" component "Sample" field "tuning": no asset "data/none" ()" + assets.str() +
             "/data/none.json does not exist)"},
        {"missing template", R"({"objects": [{"template": "templates/none", "name": "T"}]})",
         file + R"(object "T" field "template": no asset "templates/none" ()" + assets.str() +
             "/templates/none.json does not exist)"},
        {"empty template path", R"({"objects": [{"template": ""}]})",
         file + R"x(object "(a root object)" field "template": must name a template's resources path, found "")x"},
        {"number too large for JSON", R"({"objects": [{"name": "A", "position": [1e999, 0, 0]}]})",
         file + "broken JSON: number overflow"},
        {"name not a string", R"({"objects": [{"name": 1e308}]})",
         file + R"x(object "(a root object)" field "name": must be a string, found 1e+308)x"},
        {"children not a list", R"({"objects": [{"name": "A", "children": 3}]})",
         file + R"(object "A" field "children": must be a list, found 3)"},
        {"layer past the masks", R"({"objects": [{"name": "A", "layer": 4000000000}]})",
         file + R"(object "A" field "layer": must be a whole number from 0 to 31, found 4000000000)"},
        {"active not a flag", R"({"objects": [{"name": "A", "active": 1}]})",
         file + R"(object "A" field "active": must be true or false, found 1)"},
        // What was built before the mistake is discarded, an instance's own children with it.
        {"after an instance with children",
         R"({"objects": [{"template": "templates/plain", "name": "P", "children": [{"name": "Extra"}]},
                         {"name": "A", "components": [{"type": "Nope"}]}]})",
         file + R"(object "A": unknown component type "Nope")"},
    };
    // Needed by the last case: its first object must build without trouble, so that the mistake is
    // met when there is already an instance to discard.
    assets.write("templates/plain.json", R"({"name": "Plain"})");
    for (const Case& c : cases) {
        scene(c.scene);
        std::string error = loadError();
        EXPECT_NE(error.find(c.expected), std::string::npos)
            << c.what << "\n  got:  " << error << "\n  want: " << c.expected;
        // Checked after every case, as many of them fail once objects have been made. The same
        // engine runs through the whole list, so leftovers of one case would also spoil the next.
        EXPECT_EQ(engine().allObjects().size(), 0u) << c.what << ": nothing half-loaded is kept";
    }
}

// Every number is finite and within its field's limits, or ±kContentNumberLimit where it declares none.
TEST_F(ContentTest, NumbersOutsideTheirLimitsAreRefused) {
    struct Case {
        std::string object;
        std::string expected; ///< "" when it loads
    };
    // An opening fragment: it leaves the component and the list open, and each case that uses it
    // closes them with "}]" after its own field.
    const std::string sample = R"("components": [{"type": "Sample", )";
    // The values sit at the edges. 1e36 still fits a float but is refused, while 1e39 would become
    // infinite. 18446744073709551615 would turn into -1 if cut to 32 bits, and -2147483649 is one
    // below the smallest value. Limits include their ends: 100 and ±1000000 load, 101 does not.
    const std::vector<Case> cases = {
        {R"("position": [1e36, 0, 0])",
         R"(object "A" field "position": numbers must lie within ±1000000, found 1e+36)"},
        {R"("position": [-1000000, 0, 1000000])", ""},
        {R"("scale": 2e6)", R"(object "A" field "scale": numbers must lie within ±1000000, found 2000000.0)"},
        {sample + R"("speed": 1e39}])", R"(field "speed": numbers must lie within ±1000000, found 1e+39)"},
        {sample + R"("offset": [0, -5e7, 0]}])", R"(field "offset": numbers must lie within ±1000000)"},
        {sample + R"("tint": [1, 1, 1e9, 1]}])", R"(field "tint": numbers must lie within ±1000000)"},
        {sample + R"("ranges": [{"max": 1e30}]}])", R"(field "ranges[0].max": numbers must lie within ±1000000)"},
        {sample + R"("count": 18446744073709551615}])", R"(field "count": expected a 32-bit whole number)"},
        {sample + R"("count": -2147483649}])", R"(field "count": expected a 32-bit whole number)"},
        {sample + R"("pool": 101}])", R"(component "Sample" field "pool": must be 0 to 100, found 101)"},
        {sample + R"("pool": -1}])", R"(field "pool": must be 0 to 100, found -1)"},
        {sample + R"("pool": 100}])", ""},
        {sample + R"("reach": [1, 11, 1]}])", R"(field "reach": must be 0 to 10, found 11)"},
    };
    for (const Case& c : cases) {
        // Closes the object, the list and the file around the fragment, so a case gives just the
        // keys that follow the name.
        scene(R"({"objects": [{"name": "A", )" + c.object + "}]}");
        const std::string error = loadError();
        if (c.expected.empty()) EXPECT_EQ(error, "") << c.object;
        else
            EXPECT_NE(error.find(c.expected), std::string::npos)
                << c.object << "\n  got:  " << error << "\n  want: " << c.expected;
    }
}

// Deep nesting and templates that contain themselves end at a set limit with one line, not a
// stack overflow.
TEST_F(ContentTest, NestingAndTemplateCyclesAreRefused) {
    const std::string file = "scenes/main.json: ";
    // 100000 levels against a limit of 64: enough that a reader recursing once per level without a
    // limit would be likely to run out of stack.
    const std::string deep = std::string(100000, '[') + "0" + std::string(100000, ']');
    scene(R"({"objects": [{"name": "A", "components": [{"type": "Sample", "numbers": )" + deep + "}]}]}");
    EXPECT_NE(loadError().find(file + "lists and objects nest more than 64 deep"), std::string::npos);

    assets.write("templates/self.json", R"({"name": "Self", "children": [{"template": "templates/self"}]})");
    // Ping and pong contain each other, so neither names itself directly. A check that looked just
    // at the direct parent would miss this; the whole chain of templates being opened has to be
    // compared.
    assets.write("templates/ping.json", R"({"name": "Ping", "children": [{"template": "templates/pong"}]})");
    assets.write("templates/pong.json", R"({"name": "Pong", "children": [{"template": "templates/ping"}]})");
    scene(R"({"objects": [{"template": "templates/self", "name": "S"}]})");
    EXPECT_NE(loadError().find(R"(field "template": template "templates/self" contains an instance of itself)"),
              std::string::npos);
    scene(R"({"objects": [{"template": "templates/ping", "name": "P"}]})");
    EXPECT_NE(loadError().find(R"(template "templates/ping" contains an instance of itself)"), std::string::npos);
    // A cycle is found after some of the chain has been opened, so this also proves that the parts
    // already made are gone.
    EXPECT_EQ(engine().allObjects().size(), 0u);

    // Valid JSON of the wrong shape. The line names the template's file together with the object
    // and field that asked for it.
    assets.write("templates/array.json", "[1, 2]");
    scene(R"({"objects": [{"template": "templates/array", "name": "T"}]})");
    EXPECT_NE(loadError().find(R"(/templates/array.json: object "T" field "template": a template is one object)"),
              std::string::npos);
}

// The error names the file where the bad value is written: a template's own mistakes its file,
// an instance's override the level with the template it overrides.
TEST_F(ContentTest, ErrorsNameTheFileThatHoldsTheBadValue) {
    const std::string templateFile = assets.str() + "/templates/creature.json";
    assets.write("templates/creature.json", R"({"name": "Creature", "components": [{"type": "Target", "level": 1}]})");
    // The bad value stands in the scene, although the field belongs to a component that the
    // template declares. The message therefore names the scene first and the overridden template
    // in brackets.
    scene(R"({"objects": [{"template": "templates/creature", "name": "Big", "set": {"Target": {"level": "high"}}}]})");
    EXPECT_EQ(loadError(),
              assets.str() + "/scenes/main.json (overriding " + templateFile +
                  R"(): object "Big" component "Target" field "level": expected a whole number, found "high")");
    // The same rule for one of the instance's own keys, outside "set". The number is finite, but
    // beyond the limit of 1000000.
    scene(R"({"objects": [{"template": "templates/creature", "name": "Far", "position": [0, 1e30, 0]}]})");
    EXPECT_NE(loadError().find("/scenes/main.json (overriding " + templateFile + R"(): object "Far" field "position")"),
              std::string::npos);

    // Here the value is wrong in the template itself, so the line gives the template's file and
    // its root name "Bad". The scene's name "B" must not appear.
    assets.write("templates/bad.json", R"({"name": "Bad", "components": [{"type": "Target", "level": 1.5}]})");
    scene(R"({"objects": [{"template": "templates/bad", "name": "B", "position": [1, 2, 3]}]})");
    EXPECT_EQ(loadError(), assets.str() + R"(/templates/bad.json: object "Bad" component "Target" field "level": )"
                                          "expected a whole number, found 1.5")
        << "checked as the template loads, before any instance";
}

// A template named by a field is built (asleep) when it loads, so its mistakes surface with the
// scene that names it rather than when it is first instantiated mid-run.
TEST_F(ContentTest, ATemplateIsCheckedWhenItLoads) {
    assets.write("templates/late.json", R"({"name": "Late", "children": [{"name": "Body",
        "components": [{"type": "Target", "level": "five"}]}]})");
    try {
        resources().load<Template>("templates/late");
        // Reached when nothing was thrown. Without it the case would pass if the check were
        // dropped, because the comparison stands in the catch block.
        ADD_FAILURE() << "a template with a wrong type loads";
    } catch (const ContentError& e) {
        EXPECT_EQ(std::string(e.what()), assets.str() +
                                             R"(/templates/late.json: object "Late/Body" component "Target" )"
                                             R"(field "level": expected a whole number, found "five")");
    }
    EXPECT_EQ(engine().allObjects().size(), 0u) << "the check leaves nothing behind";

    // The counterpart that must load. "." refers to the object that holds the component, so the
    // trial build has to resolve references too, and must log no error while being taken down.
    assets.write("templates/fine.json", R"({"name": "Fine", "components": [{"type": "Sample", "other": "."}]})");
    auto fine = resources().load<Template>("templates/fine");
    EXPECT_EQ(engine().allObjects().size(), 0u);
    EXPECT_EQ(Log::count(LogLevel::Error), 0);
}

TEST_F(ContentTest, ATemplateInstanceRemapsItsInnerReferences) {
    assets.write("templates/creature.json", R"({"name": "Creature", "components": [
        {"type": "Sample", "target": "Badge", "other": "."}],
        "children": [{"name": "Badge", "components": [{"type": "Target", "level": 2}]}]})");
    // An empty build list is enough, as the case instantiates the template itself and loads no
    // scene.
    assets.write("build.json", R"({"scenes": []})");
    auto source = resources().load<Template>("templates/creature");
    GameObject* a = engine::instantiate(*source, glm::vec3(5, 0, 0), glm::quat(1, 0, 0, 0));
    // A second instance of the same source, to show that its references lead to its own Badge and
    // not to that of the first.
    GameObject* b = engine::instantiate(*source);
    auto* sa = a->getComponent<Sample>();
    auto* sb = b->getComponent<Sample>();
    EXPECT_EQ(sa->target.get(), a->transform().find("Badge")->gameObject().getComponent<Target>());
    EXPECT_EQ(sb->target.get(), b->transform().find("Badge")->gameObject().getComponent<Target>());
    EXPECT_EQ(sa->other.get(), a);
    EXPECT_EQ(a->transform().position(), glm::vec3(5, 0, 0));
    // Badge has level 2, so the target was already set when onCreate ran on the root, although
    // Badge is a child of it.
    EXPECT_EQ(sa->createdWithTarget, 2);
}

TEST_F(ContentTest, ACopyOfALiveObjectPointsAtItsOwnParts) {
    GameObject* original = engine().createObject("Orig");
    GameObject* badge = engine().createObject("Badge", &original->transform());
    // Set up in code and not from a file: the copy has to work from the live values, such as the
    // level of 7, rather than from any JSON.
    auto* t = badge->addComponent<Target>();
    t->level = 7;
    auto* s = original->addComponent<Sample>();
    s->target = t;
    GameObject* outside = engine().createObject("Outside");
    s->other = outside;
    s->numbers = {4, 5};
    GameObject* copy = engine::instantiate(*original);
    auto* cs = copy->getComponent<Sample>();
    EXPECT_NE(cs, s);
    EXPECT_EQ(cs->numbers, (std::vector<int>{4, 5}));
    EXPECT_EQ(cs->target->level, 7);
    // The target lies below the copied object and has a counterpart in the copy. Outside does not,
    // so the same pointer is kept for it.
    EXPECT_NE(cs->target.get(), t) << "inner references point into the copy";
    EXPECT_EQ(cs->other.get(), outside) << "outer references are kept";
}

TEST_F(ContentTest, TemplateInstancesInAScenePickUpOverrides) {
    assets.write("templates/creature.json", R"({"name": "Creature", "components": [{"type": "Target", "level": 1}]})");
    // "set" addresses a component by its type name and changes the fields it lists. Name and
    // position are keys of the instance and stand beside it.
    scene(R"({"objects": [{"template": "templates/creature", "name": "Big", "position": [0, 0, -5],
        "set": {"Target": {"level": 9}}}]})");
    ASSERT_EQ(loadError(), "");
    GameObject* big = engine().find("Big");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->getComponent<Target>()->level, 9);
    EXPECT_EQ(big->transform().position().z, -5);
}

// Instances read their template's lists in place: an override changes its own instance only, the
// template's children come along, and a template whose root is itself an instance keeps both
// templates' parts and overrides.
TEST_F(ContentTest, InstancesShareTheirTemplateWithoutChangingIt) {
    assets.write("templates/creature.json", R"({"name": "Creature", "components": [{"type": "Target", "level": 1}],
        "children": [{"name": "Leg", "components": [{"type": "Target", "level": 4}]}]})");
    // The root of this template is itself an instance. It overrides the level and adds a child, so
    // an instance of boss must show the creature's Leg as well as its own Crown.
    assets.write("templates/boss.json", R"({"template": "templates/creature", "name": "Boss",
        "set": {"Target": {"level": 7}}, "children": [{"name": "Crown"}]})");
    // The third object gives no name and so takes "Boss" from its template. The fourth adds Cape,
    // which must join the template's children and not replace them.
    scene(R"({"objects": [
        {"template": "templates/creature", "name": "Big", "set": {"Target": {"level": 9}}},
        {"template": "templates/creature", "name": "Plain", "position": [1, 2, 3]},
        {"template": "templates/boss"},
        {"template": "templates/boss", "name": "Boss2", "children": [{"name": "Cape"}]}]})");
    ASSERT_EQ(loadError(), "");
    struct Expected {
        const char* name;
        int level;
        bool crowned;
    };
    for (const Expected& e : {Expected{"Big", 9, false}, Expected{"Plain", 1, false}, Expected{"Boss", 7, true},
                              Expected{"Boss2", 7, true}}) {
        SCOPED_TRACE(e.name);
        GameObject* object = engine().find(e.name);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->getComponent<Target>()->level, e.level);
        Transform* leg = object->transform().find("Leg");
        ASSERT_NE(leg, nullptr);
        // The override in "set" applies to the root's Target. Leg has a Target as well, and it
        // must stay at 4 in all four instances.
        EXPECT_EQ(leg->gameObject().getComponent<Target>()->level, 4);
        EXPECT_EQ(object->transform().find("Crown") != nullptr, e.crowned);
    }
    EXPECT_EQ(engine().find("Plain")->transform().position(), glm::vec3(1, 2, 3));
    EXPECT_NE(engine().find("Boss2")->transform().find("Cape"), nullptr);
    // Loads the template again and looks at its JSON: the level of 9 given to Big must not have
    // been written into the shared source.
    EXPECT_EQ(resources().load<Template>("templates/creature")->json()["components"][0]["level"], 1);
}

// References into a parent with many children find them by name as a walk of the list would:
// the first child of a name wins, and a name none has is refused.
TEST_F(ContentTest, ReferencesIntoACrowdedParentFindTheFirstChildOfTheName) {
    std::string points;
    // Names repeat after 30 and levels do not, so the level tells which child was found: P7 is
    // there with levels 7 and 37, and the first one has to win.
    for (int i = 0; i < 40; ++i) // P0 to P9 are there twice
        points += fmt::format(R"({}{{"name": "P{}", "components": [{{"type": "Target", "level": {}}}]}})",
                              i ? ", " : "", i % 30, i);
    const auto level = [&](const std::string& users) {
        // Wraps the crowd and the given objects into a scene. It captures points by reference, so
        // the text has to be complete before the first call.
        return R"({"objects": [{"name": "Points", "children": [)" + points + "]}, " + users + "]}";
    };
    // P7 and P3 exist twice and P29 once, being the last name before the repetition. P30 below is
    // the first name that does not exist.
    const std::pair<const char*, int> cases[] = {{"P7", 7}, {"P29", 29}, {"P3", 3}};
    std::string users;
    for (const auto& [name, expected] : cases)
        users += fmt::format(R"({}{{"name": "User{}", "components": [{{"type": "Sample", "target": "Points/{}"}}]}})",
                             users.empty() ? "" : ", ", name, name);
    scene(level(users));
    ASSERT_EQ(loadError(), "");
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(engine().find(std::string("User") + name)->getComponent<Sample>()->target->level, expected) << name;
    scene(level(R"({"name": "Lost", "components": [{"type": "Sample", "target": "Points/P30"}]})"));
    EXPECT_NE(loadError().find(R"(field "target": no object at "Points/P30")"), std::string::npos);
}

// A scene loaded again is parsed again only when its text changed: a change of the same length
// made at once is seen, and a broken one is refused without spoiling the next good one.
TEST_F(ContentTest, ASceneFileIsReadAgainWhenItsTextChanges) {
    // The second text equals the first, and the third differs from it at the same length, so
    // neither size nor a coarse file time would reveal the change. The fourth lacks its closing
    // brackets.
    const char* texts[] = {R"({"objects": [{"name": "A1"}]})", R"({"objects": [{"name": "A1"}]})",
                           R"({"objects": [{"name": "B2"}]})", R"({"objects": [{"name": "B2"})",
                           R"({"objects": [{"name": "C3"}]})"};
    // The object expected after each load, in the order of texts; nullptr marks the one that must
    // be refused.
    const char* found[] = {"A1", "A1", "B2", nullptr, "C3"};
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        scene(texts[i]);
        const std::string error = loadError();
        if (!found[i]) {
            EXPECT_NE(error.find("broken JSON"), std::string::npos) << error;
            // Nothing is looked up after a refusal. The next turn then proves that the broken text
            // did not stay behind as the parsed version.
            continue;
        }
        EXPECT_EQ(error, "") << i;
        EXPECT_NE(engine().find(found[i]), nullptr) << i;
    }
}

// An instance as content sees it: each object's keys and placement, each component's type,
// enabled flag and fields, references as the paths of what they point at.
nlohmann::json described(GameObject& object) {
    // Uses local values, so a description does not depend on where the parent stands. Two
    // instances under different parents can be compared as long as their reference paths are
    // adjusted.
    const Transform& t = object.transform();
    const glm::vec3 p = t.localPosition(), scale = t.localScale();
    const glm::quat r = t.localRotation();
    nlohmann::json out{{"name", object.name()},
                       {"tag", object.tag()},
                       {"layer", object.layer()},
                       {"active", object.activeSelf()},
                       {"placement", {p.x, p.y, p.z, r.w, r.x, r.y, r.z, scale.x, scale.y, scale.z}}};
    for (auto& c : object.components()) {
        nlohmann::json fields;
        JsonFieldWriter writer(fields);
        Fields f(writer);
        c->visitFields(f);
        const Component& component = *c;
        // The text of typeid depends on the compiler, which is fine since it is compared within
        // one run. The brackets keep these two keys apart from the names of a component's fields.
        fields["(type)"] = typeid(component).name();
        fields["(enabled)"] = c->enabled();
        out["components"].push_back(fields);
    }
    // Goes down through the children in their order, so a difference in the order of siblings
    // counts as a difference too.
    for (Transform* child : t.children()) out["children"].push_back(described(child->gameObject()));
    return out;
}

std::string replacedAll(std::string text, const std::string& from, const std::string& to) {
    // Continues behind the inserted text, so a replacement that contains the search text is not
    // replaced again. The search text must not be empty, as an empty one matches everywhere and
    // the loop would not end.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The names of the objects below root in the order they were made.
std::vector<std::string> madeInOrder(Engine& engine, GameObject& root) {
    // Filters the engine's complete list and keeps its order, unlike a walk of the children, which
    // would give the order of the hierarchy.
    std::vector<std::string> names;
    for (GameObject* o : engine.allObjects())
        if (o->transform().isChildOf(&root.transform())) names.push_back(o->name());
    return names;
}

class PlannedInstanceTest : public ContentTest {
protected:
    void SetUp() override {
        // The base fixture has to be set up first, since the lines after it write through the
        // assets it provides.
        ContentTest::SetUp();
        assets.write("data/fast.json", R"({"type": "Tuning", "speed": 9})");
        // The leg sets its tag, layer, placement and scale, so a key that is lost or taken over
        // from another instance becomes visible.
        assets.write("templates/leg.json", R"({"name": "Leg", "tag": "Limb", "layer": 3, "position": [1, 0, 0],
            "rotation": [0, 90, 0], "scale": 0.5, "components": [{"type": "Target", "level": 1}],
            "children": [{"name": "Tip", "components": [{"type": "Target", "level": 2}]}]})");
        // Puts what a plan has to reproduce into one template: references down, to itself and in
        // lists, a shared asset, a disabled component, an inactive object, nested instances with
        // "set" and with their own keys, and a child added to an instance.
        assets.write("templates/creature.json", R"({"name": "Creature", "components": [
            {"type": "Sample", "flag": true, "mood": "Angry", "ranges": [{"min": 1}], "numbers": [3, 4],
             "label": "a label longer than a short string holds", "target": "Legs/Left/Tip",
             "targets": ["Legs/Left", "Legs/Right/Tip"], "other": ".", "anchor": "Legs", "tuning": "data/fast"},
            {"type": "Target", "enabled": false, "level": 7}],
            "children": [{"name": "Legs", "children": [
              {"template": "templates/leg", "name": "Left", "set": {"Target": {"level": 5}}},
              {"template": "templates/leg", "name": "Right", "position": [-1, 0, 0], "active": false,
               "children": [{"name": "Spur", "components": [{"type": "Target", "level": 6}]}]}]}]})");
        assets.write("build.json", R"({"scenes": []})");
    }
};

// The first instance is read from the files; the next ones follow what it was built of.
TEST_F(PlannedInstanceTest, FurtherInstancesAreMadeAsTheFirstInTheSameOrder) {
    auto source = resources().load<Template>("templates/creature");
    // Separate parents, because all three instances are called Creature. Their paths differ in the
    // first part alone, which can then be exchanged before comparing.
    GameObject* first = engine().createObject("First");
    GameObject* second = engine().createObject("Second");
    GameObject* third = engine().createObject("Third");
    GameObject* a = engine::instantiate(*source, &first->transform());
    GameObject* b = engine::instantiate(*source, &second->transform());
    // Takes the variant with a pose. Its placement differs from the others, so it is checked by
    // its references and position and not by its description.
    GameObject* c = engine::instantiate(*source, glm::vec3(0, 0, 4), glm::quat(1, 0, 0, 0), &third->transform());
    const std::string firstSeen = described(*a).dump();
    // Makes sure that references are written as full paths. Otherwise the replacement below would
    // have nothing to change, and a reference from one instance into another might go unnoticed.
    ASSERT_NE(firstSeen.find("First/Creature/Legs/Left/Tip"), std::string::npos) << firstSeen;
    EXPECT_EQ(replacedAll(firstSeen, "First/", "Second/"), described(*b).dump());
    EXPECT_EQ(madeInOrder(engine(), *a), madeInOrder(engine(), *b));
    for (GameObject* instance : {a, b, c}) {
        auto* sample = instance->getComponent<Sample>();
        EXPECT_TRUE(sample->target->transform().isChildOf(&instance->transform())) << "inner references stay inside";
        EXPECT_EQ(sample->other.get(), instance);
        // The target is Legs/Left/Tip with level 2. The override to 5 concerns Left itself and
        // must not reach Tip.
        EXPECT_EQ(sample->createdWithTarget, 2) << "references are resolved before onCreate";
    }
    EXPECT_EQ(c->transform().position(), glm::vec3(0, 0, 4));
    EXPECT_EQ(Log::count(LogLevel::Error), 0);
}

TEST_F(PlannedInstanceTest, EachInstanceReadsItsOwnDataAssetGivenInPlace) {
    // The asset is written out where a path would otherwise stand. It has no path to share it by,
    // so each instance gets one of its own, whereas "data/fast" gives the same asset to all who
    // name it.
    assets.write("templates/tuned.json",
                 R"({"name": "Tuned", "components": [{"type": "Sample", "tuning": {"type": "Tuning", "speed": 4}}]})");
    auto source = resources().load<Template>("templates/tuned");
    auto* a = engine::instantiate(*source)->getComponent<Sample>();
    auto* b = engine::instantiate(*source)->getComponent<Sample>();
    ASSERT_TRUE(a->tuning && b->tuning);
    EXPECT_EQ(b->tuning->speed, 4);
    // The first instance is read from the file and the second follows the plan, so this would fail
    // if the plan handed on the asset that the first one had made.
    EXPECT_NE(a->tuning.get(), b->tuning.get()) << "one instance's changes to its asset are its own";
}

// A scene's first instance of a template writes the plan that its next loads follow; either way
// the instance's own keys change only its root, and a wrong one is named as before.
TEST_F(PlannedInstanceTest, ASceneInstanceOfAPlannedTemplateKeepsItsOwnKeysAndErrors) {
    // Two instances of one template in one file: the first with its own keys and an extra child,
    // the second with none. What the first sets must not show in the second.
    const std::string good = R"({"objects": [{"name": "Pen", "children": [{"template": "templates/leg",
        "name": "Front", "tag": "Fore", "layer": 4, "position": [0, 0, 5], "active": false,
        "children": [{"name": "Extra", "components": [{"type": "Target", "level": 8}]}]},
        {"template": "templates/leg"}]}]})";
    // One wrong value for each kind of key that an instance may give for its root. Both ways of
    // building have to refuse them with the same line.
    const char* badKeys[] = {R"("position": "up")", R"("layer": 40)",  R"("name": 3)",
                             R"("active": 1)",      R"("tag": false)", R"("children": {})"};
    auto badScene = [](const char* key) {
        // Doubled braces are literal ones for fmt. The single pair takes the key.
        return fmt::format(R"({{"objects": [{{"name": "Pen", "children": [{{"template": "templates/leg", {}}}]}}]}})",
                           key);
    };
    auto loaded = [&] {
        scene(good);
        EXPECT_EQ(loadError(), "");
        // Describes everything under Pen as text, so one comparison covers both instances with
        // their components, placement and children.
        return described(*engine().find("Pen")).dump();
    };
    auto errors = [&](bool planless) {
        std::vector<std::string> lines;
        for (const char* key : badKeys) {
            // Clearing before each key, and not once before the loop, keeps every one of these
            // loads from meeting a plan that an earlier one left behind.
            if (planless) resources().clear(); // the templates are read again, without a plan
            scene(badScene(key));
            lines.push_back(loadError());
        }
        return lines;
    };
    const std::vector<std::string> unplannedErrors = errors(true);
    // Starts the good scene from an empty cache as well, so that within this load the first leg is
    // read and the second can follow it.
    resources().clear();
    const std::string unplanned = loaded();
    // The second instance followed the plan the first wrote: the template's own keys, not the first's.
    const GameObject* plain = engine().find("Pen/Leg");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->tag(), "Limb");
    EXPECT_EQ(plain->layer(), 3);
    EXPECT_EQ(plain->transform().localPosition(), glm::vec3(1, 0, 0));
    EXPECT_EQ(plain->transform().localScale(), glm::vec3(0.5f));
    EXPECT_NE(plain->transform().find("Tip"), nullptr);
    // The same scene with the plan already there: now the leg with its own keys follows it too,
    // and the result must be identical.
    EXPECT_EQ(loaded(), unplanned);
    // An instance made from code, outside any scene, uses the same template in between. It must
    // not alter what the scene builds next.
    engine::instantiate(*resources().load<Template>("templates/leg"));
    EXPECT_EQ(loaded(), unplanned);
    // Now without clearing, so the wrong keys are met while a plan exists. The lines must match in
    // text and in order.
    EXPECT_EQ(errors(false), unplannedErrors);
    // Guards the comparison above: two lists of empty lines would be equal too, although nothing
    // had been refused.
    for (const std::string& line : unplannedErrors) EXPECT_NE(line, "");
}

} // namespace content_test
