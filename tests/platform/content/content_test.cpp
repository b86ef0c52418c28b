#include "tests/support/engine_fixture.h"

#include "platform/content.h"

using namespace engine;

namespace content_test {

enum class Mood { Calm = 0, Angry = 3 };
inline const EnumInfo& enumInfo(Mood) {
    static const EnumInfo info{{{"Calm", 0}, {"Angry", 3}}};
    return info;
}

struct Range {
    float min = 0, max = 1;
    void visitFields(Fields& f) { f("min", min)("max", max); }
};

class Tuning : public DataAsset {
public:
    int speed = 2;
    void visitFields(Fields& f) override { f("speed", speed); }
};
SPIDER_DATA_ASSET(Tuning);

class Target : public Component {
public:
    int level = 0;
    void visitFields(Fields& f) override { f("level", level); }
};
SPIDER_COMPONENT(Target);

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
    void visitFields(Fields& f) override {
        f("flag", flag)("count", count)("speed", speed)("label", label)("offset", offset)("tint", tint)("mood", mood);
        f("range", range)("numbers", numbers)("ranges", ranges)("other", other)("target", target)("anchor", anchor);
        f("targets", targets)("tuning", tuning);
    }
    int createdWithTarget = -1;
    void onCreate() override { createdWithTarget = target ? target->level : -2; }
};
SPIDER_COMPONENT(Sample);

class ContentTest : public EngineTest {
protected:
    void scene(const std::string& json) {
        assets.write("build.json", R"({"scenes": [{"index": 0, "name": "Main", "file": "scenes/main"}]})");
        assets.write("scenes/main.json", json);
    }
    // Loads the scene and returns the error line, or "" when it loaded.
    std::string loadError() {
        try {
            loadSceneFile("scenes/main", "Main", 0);
        } catch (const ContentError& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(ContentTest, EveryFieldKindIsRead) {
    assets.write("data/fast.json", R"({"type": "Tuning", "speed": 9})");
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
    EXPECT_FLOAT_EQ(s->tint.a, 128 / 255.0f);
    EXPECT_EQ(s->mood, Mood::Angry);
    EXPECT_EQ(s->range.min, -2);
    EXPECT_EQ(s->numbers, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(s->ranges.size(), 2u);
    EXPECT_EQ(s->ranges[1].max, 9);
    EXPECT_EQ(s->ranges[1].min, 0) << "unset fields keep their defaults";
    EXPECT_EQ(s->other.get(), engine().find("Goal"));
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
    EXPECT_EQ(engine().find("A")->getComponent<Sample>()->tuning.get(),
              engine().find("B")->getComponent<Sample>()->tuning.get());
}

TEST_F(ContentTest, BadContentIsRefusedWithOneLineNamingThePlace) {
    struct Case {
        const char* what;
        std::string scene;
        std::string expected;
    };
    const std::string file = "scenes/main.json: ";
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
        {"missing asset", R"({"objects": [{"name": "A", "components": [{"type": "Sample", "tuning": "data/none"}]}]})",
         assets.str() + R"(/data/none.json: object "A" component "Sample" field "tuning": missing file)"},
        {"missing template", R"({"objects": [{"template": "templates/none", "name": "T"}]})",
         assets.str() + R"(/templates/none.json: object "T": missing file)"},
    };
    for (const Case& c : cases) {
        scene(c.scene);
        std::string error = loadError();
        EXPECT_NE(error.find(c.expected), std::string::npos)
            << c.what << "\n  got:  " << error << "\n  want: " << c.expected;
        EXPECT_EQ(engine().allObjects().size(), 0u) << c.what << ": nothing half-loaded is kept";
    }
}

TEST_F(ContentTest, ATemplateInstanceRemapsItsInnerReferences) {
    assets.write("templates/creature.json", R"({"name": "Creature", "components": [
        {"type": "Sample", "target": "Badge", "other": "."}],
        "children": [{"name": "Badge", "components": [{"type": "Target", "level": 2}]}]})");
    assets.write("build.json", R"({"scenes": []})");
    auto source = resources().load<Template>("templates/creature");
    GameObject* a = engine::instantiate(*source, glm::vec3(5, 0, 0), glm::quat(1, 0, 0, 0));
    GameObject* b = engine::instantiate(*source);
    auto* sa = a->getComponent<Sample>();
    auto* sb = b->getComponent<Sample>();
    EXPECT_EQ(sa->target.get(), a->transform().find("Badge")->gameObject().getComponent<Target>());
    EXPECT_EQ(sb->target.get(), b->transform().find("Badge")->gameObject().getComponent<Target>());
    EXPECT_EQ(sa->other.get(), a);
    EXPECT_EQ(a->transform().position(), glm::vec3(5, 0, 0));
    EXPECT_EQ(sa->createdWithTarget, 2);
}

TEST_F(ContentTest, ACopyOfALiveObjectPointsAtItsOwnParts) {
    GameObject* original = engine().createObject("Orig");
    GameObject* badge = engine().createObject("Badge", &original->transform());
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
    EXPECT_NE(cs->target.get(), t) << "inner references point into the copy";
    EXPECT_EQ(cs->other.get(), outside) << "outer references are kept";
}

TEST_F(ContentTest, TemplateInstancesInAScenePickUpOverrides) {
    assets.write("templates/creature.json", R"({"name": "Creature", "components": [{"type": "Target", "level": 1}]})");
    scene(R"({"objects": [{"template": "templates/creature", "name": "Big", "position": [0, 0, -5],
        "set": {"Target": {"level": 9}}}]})");
    ASSERT_EQ(loadError(), "");
    GameObject* big = engine().find("Big");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->getComponent<Target>()->level, 9);
    EXPECT_EQ(big->transform().position().z, -5);
}

} // namespace content_test
