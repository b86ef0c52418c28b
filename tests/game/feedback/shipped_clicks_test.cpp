#include "game/feedback/sound_handler.h"
#include "platform/audio.h"
#include "platform/ui.h"
#include "tests/support/shipped_level.h"

#include <string>
#include <vector>

using namespace game;

namespace {

// The controls of the shipped scenes that a player meets first: the start-up scene's consent and
// ad controls, and every button of the level scene, templates included.
class ShippedClicksTest : public ShippedAssetsTest {
protected:
    std::vector<std::string> effectClips() const {
        std::vector<std::string> clips;
        for (const auto& r : engine::audio().recorder()->requestsFrom("Effects", engine::AudioRequestKind::OneShot))
            clips.emplace_back(r.clip);
        return clips;
    }
};

// Every button names a clip its scene's sound handler has (a typo would click silently), and a
// press plays it on the effect channel.
TEST_F(ShippedClicksTest, EveryButtonOfTheStartUpAndLevelScenesClicksWithAClipOfItsScene) {
    for (int scene : {0, 1}) {
        SCOPED_TRACE(scene);
        engine_->loadScene(scene);
        frames(1);
        SoundHandler* sound = SoundHandler::Instance();
        const std::vector<engine::Button*> buttons = engine_->findObjectsOfType<engine::Button>(true);
        ASSERT_GT(buttons.size(), 2u);
        for (engine::Button* button : buttons) {
            if (button->clickSound.empty()) continue;
            SCOPED_TRACE(button->gameObject().path());
            const SoundHandler::Clip* clip = sound->ClipNamed(button->clickSound);
            ASSERT_NE(clip, nullptr);
            EXPECT_TRUE(static_cast<bool>(*clip)) << "the scene's handler has no " << button->clickSound << " clip";
        }
    }
    engine_->loadScene(1);
    frames(1);
    engine_->find("Canvas/HomePanel/PlayButton")->getComponent<engine::Button>()->click();
    EXPECT_EQ(effectClips(), std::vector<std::string>{"sounds/ButtonClick"});
}

} // namespace
