#include "platform/ui.h"
#include "tests/support/shipped_level.h"

#include <string>
#include <vector>

namespace {

// The level scene's gameplay and end-of-run panels as the game ships them, laid out at the
// canvas's reference size: every widget on a panel, and the coin counter above them all, keeps to
// its own place.
class LevelPanelsTest : public ShippedLevelTest {
protected:
    struct Placed {
        std::string name;
        engine::Rect rect;
    };
    // The panel's own widgets and the coin counter, as the interface pass placed them.
    std::vector<Placed> shown(const std::string& panel) {
        engine::GameObject* root = engine_->findIncludingInactive(panel);
        if (!root) return {};
        root->setActive(true);
        frames(1);
        std::vector<Placed> out;
        for (engine::Transform* child : root->transform().children())
            if (child->gameObject().activeInHierarchy())
                out.push_back({child->gameObject().name(),
                               child->gameObject().getComponent<engine::RectTransform>()->screenRect()});
        out.push_back(
            {"CoinCounter", engine_->find("Canvas/CoinCounter")->getComponent<engine::RectTransform>()->screenRect()});
        return out;
    }
};

TEST_F(LevelPanelsTest, NoWidgetOfTheRunOrEndOfRunPanelsCoversAnotherOrLeavesTheScreen) {
    const engine::Rect screen{{0, 0}, {1080, 1920}};
    for (const char* panel : {"GameplayPanel", "CompletePanel", "FailPanel"}) {
        SCOPED_TRACE(panel);
        const std::vector<Placed> widgets = shown(panel);
        ASSERT_GT(widgets.size(), 3u);
        for (std::size_t i = 0; i < widgets.size(); ++i) {
            const engine::Rect& r = widgets[i].rect;
            EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max.x <= screen.max.x && r.max.y <= screen.max.y)
                << widgets[i].name << " leaves the screen";
            for (std::size_t j = i + 1; j < widgets.size(); ++j)
                EXPECT_FALSE(r.overlaps(widgets[j].rect)) << widgets[i].name << " covers " << widgets[j].name;
        }
    }
}

} // namespace
