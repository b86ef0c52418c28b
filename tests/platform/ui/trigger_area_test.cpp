#include "tests/platform/ui/ui_fixture.h"

using namespace engine;

namespace {

/// Writes "enter OTHER" / "exit OTHER" for every 2D trigger callback its object gets.
class TriggerLog : public Component {
public:
    std::vector<std::string>* lines = nullptr;
    void onTriggerEnter2D(TriggerArea& other) override { lines->push_back(name() + " enter " + other.name()); }
    void onTriggerExit2D(TriggerArea& other) override { lines->push_back(name() + " exit " + other.name()); }
};

class TriggerAreaTest : public UiTest {
protected:
    // A bar of three 100-unit zones side by side and a 10-unit needle left of them.
    void SetUp() override {
        UiTest::SetUp();
        GameObject* root = canvas();
        for (int i = 0; i < 3; ++i) zone(root, "Zone" + std::to_string(i), {100.0f + 100.0f * i, 500});
        needle = zone(root, "Needle", {40, 500}, {10, 10});
        frames(1);
    }
    RectTransform* zone(GameObject* parent, const std::string& name, glm::vec2 at, glm::vec2 size = {100, 50}) {
        RectTransform* r = rect(parent, name, {0, 0}, {0, 0}, {0, 0.5f}, size, at);
        r->gameObject().addComponent<TriggerArea>();
        r->gameObject().addComponent<TriggerLog>()->lines = &lines;
        return r;
    }
    // Moves the needle's transform as a tween would, then runs the frame.
    void needleTo(float x) {
        needle->transform().setLocalPosition({x, 500, 0});
        frames(1);
    }
    RectTransform* needle = nullptr;
    std::vector<std::string> lines;
};

TEST_F(TriggerAreaTest, EnterAndExitFollowANeedleSweptOverTheZones) {
    EXPECT_TRUE(lines.empty());
    needleTo(95); // [95, 105] touches Zone0 only
    EXPECT_EQ(lines, (std::vector<std::string>{"Zone0 enter Needle", "Needle enter Zone0"}));
    lines.clear();
    needleTo(150); // still inside Zone0: nothing new
    EXPECT_TRUE(lines.empty());
    needleTo(195); // across the border: in both zones
    EXPECT_EQ(lines, (std::vector<std::string>{"Zone1 enter Needle", "Needle enter Zone1"}));
    lines.clear();
    needleTo(250); // exits are sent before enters
    EXPECT_EQ(lines, (std::vector<std::string>{"Zone0 exit Needle", "Needle exit Zone0"}));
    lines.clear();
    needleTo(390); // jumped past Zone2's start into it, out of Zone1
    EXPECT_EQ(lines, (std::vector<std::string>{"Zone1 exit Needle", "Needle exit Zone1", "Zone2 enter Needle",
                                               "Needle enter Zone2"}));
}

TEST_F(TriggerAreaTest, NeighbouringZonesThatOnlyTouchDoNotOverlap) {
    frames(3);
    EXPECT_TRUE(lines.empty());
}

TEST_F(TriggerAreaTest, DisablingAnOverlappingAreaSendsExitAndEnablingSendsEnter) {
    needleTo(150);
    lines.clear();
    auto* area = needle->getComponent<TriggerArea>();
    area->setEnabled(false); // exits at once: the area's own object still hears of it
    EXPECT_EQ(lines, (std::vector<std::string>{"Zone0 exit Needle", "Needle exit Zone0"}));
    lines.clear();
    frames(2);
    EXPECT_TRUE(lines.empty());
    area->setEnabled(true);
    frames(1);
    EXPECT_EQ(lines, (std::vector<std::string>{"Zone0 enter Needle", "Needle enter Zone0"}));
}

TEST_F(TriggerAreaTest, DestroyingAnOverlappingAreaTellsThePartner) {
    needleTo(150);
    lines.clear();
    engine().destroy(&needle->gameObject());
    frames(1);
    EXPECT_EQ(lines, (std::vector<std::string>{"Zone0 exit Needle"}));
}

TEST_F(TriggerAreaTest, AnAreaDisabledByAnEnterCallbackGetsNoLaterEnters) {
    // The needle switches its own area off on its first enter (a claim), while it spans two zones.
    class Claim : public Component {
    public:
        void onTriggerEnter2D(TriggerArea&) override { getComponent<TriggerArea>()->setEnabled(false); }
    };
    needle->gameObject().addComponent<Claim>();
    needle->setSizeDelta({60, 10});
    needleTo(170); // [170, 230]: Zone0 and Zone1
    // Every enter heard is matched by an exit; Zone1 never hears of the needle at all.
    EXPECT_EQ(lines, (std::vector<std::string>{"Zone0 enter Needle", "Needle enter Zone0", "Zone0 exit Needle",
                                               "Needle exit Zone0"}));
    lines.clear();
    frames(2);
    EXPECT_TRUE(lines.empty());
}

TEST_F(TriggerAreaTest, ASizedBoxReplacesTheWidgetRect) {
    auto* area = needle->getComponent<TriggerArea>();
    area->size = {2, 2};
    area->offset = {-30, 0}; // centre 30 units left of the widget's
    needleTo(120);           // widget [120, 130] is in Zone0, the box [124 - 30 ...] at 94..96 is not
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(area->screenBox(), (Rect{{94, 499}, {96, 501}}));
    needleTo(140);
    EXPECT_EQ(lines, (std::vector<std::string>{"Zone0 enter Needle", "Needle enter Zone0"}));
}

} // namespace
