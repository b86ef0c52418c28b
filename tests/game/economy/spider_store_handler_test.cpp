/*
 * Checks the card gallery in its two forms, spider forms and guns: which cards are unlocked, which
 * is selected, where the list scrolls and what a click reports. load() builds the scene with a
 * chosen number of cards and records, and initialise() lets the gallery's delayed set-up run;
 * until then the cards have not been unlocked. The spider store takes its count from the spider's
 * level, the gun store from the saved WeaponStoreCount. Reported gun changes collect in the static
 * picks list.
 */
#include "game/economy/picture.h"
#include "game/economy/spider_store_handler.h"
#include "platform/audio.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/synth_wav.h"

#include <fmt/format.h>

#include <string>
#include <vector>

using namespace game;

namespace {

// A gallery of cards under a scroll view, opened from a button, with a spider whose level says
// how many spider cards are unlocked. Records may be fewer than the cards.
class SpiderStoreTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        writeTestWav(assets, "sounds/ButtonClick", 0.05);
        picks.clear();
    }
    void load(bool spiderStore, int level, int cards, int records) {
        std::string cardObjects, cardRefs, recordList;
        for (int i = 0; i < cards; ++i) {
            const std::string path = fmt::format("Canvas/Store/Gallery/Window/Scroll/Content/Card{:02}", i);
            // A card starts with its button disabled and its marker hidden, so an enabled button
            // or a visible marker in a test is the gallery's doing. Cards are 200 high and placed
            // 220 apart, which is why the content is 220 x cards high.
            cardObjects += fmt::format(R"({}{{"name": "Card{:02}", "components": [{{"type": "RectTransform",
              "sizeDelta": [200, 200], "anchoredPosition": [0, {}]}}, {{"type": "Image"}},
              {{"type": "Button", "interactable": false}}, {{"type": "SpiderPanel", "spiderImage": "{}/Picture",
              "lockSprite": "{}/Lock", "selectedSpiderSprite": "{}/Marker", "selectedSpider": "{}"}}], "children": [
              {{"name": "Picture", "components": [{{"type": "RectTransform"}}, {{"type": "Image"}}]}},
              {{"name": "Lock", "components": [{{"type": "RectTransform"}}, {{"type": "Image", "raycastTarget": false}}]}},
              {{"name": "Marker", "active": false, "components": [{{"type": "RectTransform"}}]}}]}})",
                                       i ? "," : "", i, 100 + 220 * i, path, path, path, path);
            cardRefs += fmt::format(R"({}"{}")", i ? "," : "", path);
        }
        for (int i = 0; i < records; ++i) {
            assets.write(fmt::format("pictures/Card{}.json", i),
                         fmt::format(R"({{"name": "Card{}Look", "components": [{{"type": "RectTransform"}}]}})", i));
            recordList += fmt::format(R"({}{{"spiderSprite": "pictures/Card{}"}})", i ? "," : "", i);
        }
        // Only the given number of records goes in, so the data can run out before the cards do.
        assets.write("data/Cards.json", fmt::format(R"({{"type": "SpiderData", "spiderData": [{}]}})", recordList));
        loadObjects(fmt::format(R"(
          {{"name": "Refs", "components": [{{"type": "RefrenceManager", "spiderHandler": "Spider"}}]}},
          {{"name": "Spider", "components": [{{"type": "SpiderHandler", "currentLevelCount": {}}}]}},
          {{"name": "Sound", "components": [{{"type": "SoundHandler", "effectSource": "Sound/Effect",
            "buttonClickClip": "sounds/ButtonClick"}}],
           "children": [{{"name": "Effect", "components": [{{"type": "AudioSource", "playOnAwake": false}}]}}]}},
          {{"name": "Canvas", "components": [{{"type": "Canvas"}}], "children": [
            {{"name": "Open", "components": [{{"type": "RectTransform", "sizeDelta": [100, 100]}}, {{"type": "Image"}},
              {{"type": "Button"}}]}},
            {{"name": "Store", "components": [{{"type": "RectTransform"}}, {{"type": "SpiderStoreHandler",
              "isSpiderStore": {}, "spiderData": "data/Cards", "characterItems": [{}],
              "characterContent": "Canvas/Store/Gallery/Window/Scroll/Content",
              "scrollRect": "Canvas/Store/Gallery/Window/Scroll", "spiderGalaryButton": "Canvas/Open",
              "main_galary": "Canvas/Store/Gallery", "selectedCharacter": "Canvas/Store/Gallery/Window/Selected"}}],
             "children": [{{"name": "Gallery", "active": false, "components": [{{"type": "RectTransform"}}],
              "children": [{{"name": "Backdrop", "components": [{{"type": "RectTransform"}}]}},
               {{"name": "Window", "components": [{{"type": "RectTransform", "sizeDelta": [800, 1200]}},
                 {{"type": "TweenAnimation", "id": "out", "animationType": "UniformScale", "endValue": [1, 0, 0],
                   "duration": 0.2, "autoplay": false}},
                 {{"type": "TweenAnimation", "id": "in", "animationType": "UniformScale", "endValue": [0, 0, 0],
                   "duration": 0.2, "autoplay": false, "completionAction": "DeactivateObject"}}], "children": [
                 {{"name": "Selected", "active": false, "components": [{{"type": "RectTransform"}}, {{"type": "Image"}}]}},
                 {{"name": "Scroll", "components": [{{"type": "RectTransform", "sizeDelta": [800, 600]}},
                   {{"type": "Image"}}, {{"type": "ScrollRect"}}], "children": [
                   {{"name": "Content", "active": false, "components": [{{"type": "RectTransform",
                     "sizeDelta": [0, {}], "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1]}}],
                    "children": [{}]}}]}}]}}]}}]}}]}})",
                                level, spiderStore ? "true" : "false", cardRefs, 220 * cards, cardObjects));
        frames(1);
        store = engine().find("Canvas/Store")->getComponent<SpiderStoreHandler>();
        // The listener captures nothing, because picks is static; it therefore holds no pointer to
        // a fixture that might be gone when the event fires.
        auto record = [](int index) { picks.push_back(index); };
        SpiderStoreHandler::onGunChange.add(record);
    }
    void initialise() { frames(62); } // the set-up waits a second of real time
    SpiderPanel& card(int i) { return *store->characterItems[i]; }
    bool locked(int i) { return card(i).lockSprite->activeSelf(); }
    bool marked(int i) { return card(i).selectedSpiderSprite->activeSelf(); }
    float scrollAfterTween() {
        // A little over 2 s, so that the scroll movement has ended before its position is read.
        frames(130);
        return store->scrollRect->value();
    }
    std::string selectedPicture() {
        engine::GameObject* shown = ShownPicture(*store->selectedCharacter);
        return shown ? shown->name() : "";
    }

    SpiderStoreHandler* store = nullptr;
    static inline std::vector<int> picks;
};

} // namespace

TEST_F(SpiderStoreTest, TheSpiderLevelUnlocksItsCardsAndScrollsToThem) {
    struct Case {
        int level, unlocked;
        float atSetUp, whenOpened;
    };
    // A scroll value of 1 is the top of the list and 0 the bottom. Set-up scrolls to 1 - unlocked
    // / cards, opening to 1 - (unlocked - 1) / cards: level 4 of 10 cards gives 0.6 and then 0.7.
    // Level 15 exceeds the 10 cards and counts as 10, which gives 0.0 and 0.1.
    for (const Case& c : {Case{4, 4, 0.6f, 0.7f}, Case{15, 10, 0.0f, 0.1f}, Case{1, 1, 0.9f, 1.0f}}) {
        SCOPED_TRACE(c.level);
        engine_.reset();
        load(true, c.level, 10, 10);
        initialise();
        EXPECT_FLOAT_EQ(scrollAfterTween(), c.atSetUp);
        EXPECT_EQ(store->GetIndex(), c.unlocked);
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(card(i).LockSpider(), i < c.unlocked ? 1 : 0) << i;
            EXPECT_EQ(locked(i), i >= c.unlocked) << i;
            EXPECT_EQ(card(i).selectedSpider->interactable(), i < c.unlocked) << i;
            EXPECT_EQ(marked(i), i == c.unlocked - 1) << i;
            // Locked cards have their data as well, because there are as many records as cards;
            // unlocking is a separate matter.
            EXPECT_TRUE(card(i).IsDataSaved()) << i;
        }
        EXPECT_EQ(selectedPicture(), fmt::format("Card{}Look", c.unlocked - 1));
        EXPECT_EQ(engine().prefs().getInt("GameStart"), 1);
        engine().find("Canvas/Open")->getComponent<engine::Button>()->click();
        EXPECT_TRUE(logged(engine::LogLevel::Info, "SpiderStoreOpen"));
        EXPECT_TRUE(store->spiderPanel);
        EXPECT_TRUE(engine().find("Canvas/Store/Gallery")->activeSelf());
        EXPECT_FLOAT_EQ(scrollAfterTween(), c.whenOpened);
    }
}

TEST_F(SpiderStoreTest, APickedGunCardChangesTheGunAndBecomesTheSelection) {
    load(false, 1, 6, 6);
    // Writing this after load() is still in time, since the set-up waits its second first. A count
    // of 4 unlocks cards 0 to 3 and selects the last of them, card 3.
    engine().prefs().setInt("WeaponStoreCount", 4); // read when the gallery sets itself up
    initialise();
    engine().find("Canvas/Open")->getComponent<engine::Button>()->click();
    frames(15);
    EXPECT_EQ(store->currentGalaryItem.get(), &card(3));
    EXPECT_EQ(card(2).spiderId, 2) << "each card knows its place among its siblings";
    card(1).selectedSpider->click();
    // The listener was added before the set-up ran, so a single entry also shows that neither the
    // set-up nor opening the gallery reports a gun change.
    EXPECT_EQ(picks, std::vector<int>{1});
    EXPECT_TRUE(logged(engine::LogLevel::Info, "Click"));
    EXPECT_TRUE(store->ContainId(1));
    EXPECT_TRUE(marked(1));
    EXPECT_FALSE(marked(3));
    EXPECT_EQ(selectedPicture(), "Card1Look");
    card(1).selectedSpider->click(); // the selected card: only the press effect
    card(5).selectedSpider->click(); // locked: its button refuses
    EXPECT_EQ(picks, std::vector<int>{1});
}

TEST_F(SpiderStoreTest, MissingRecordsAreReportedAndNoCardPastThemIsTouched) {
    load(false, 1, 6, 4);
    // The count would unlock all 6 cards, but there are records for 4. Cards 4 and 5 are left
    // without data, and card 5 stays locked in spite of the count.
    engine().prefs().setInt("WeaponStoreCount", 6);
    initialise();
    EXPECT_TRUE(logged(engine::LogLevel::Error, "Tarvok Spider Not Complete Safe Wapsi "));
    EXPECT_FALSE(card(4).IsDataSaved());
    EXPECT_EQ(card(5).LockSpider(), 0);
}

TEST_F(SpiderStoreTest, NoGunsCountedYetSelectsTheFirstCard) {
    load(false, 1, 6, 6);
    initialise();
    EXPECT_EQ(store->GetIndex(), 0);
    EXPECT_EQ(store->currentGalaryItem.get(), &card(0));
    // With a count of 0 the list stays at the top, at 1, and the first card is selected; the index
    // must not become -1.
    EXPECT_FLOAT_EQ(scrollAfterTween(), 1.0f);
    // An id the store does not know is logged and leaves the gallery closed.
    store->ActiveSpiderPanel(2);
    EXPECT_TRUE(logged(engine::LogLevel::Info, "Wrong Spider Panel"));
    EXPECT_FALSE(store->spiderPanel);
}

TEST_F(SpiderStoreTest, TheWindowSlidesAwayWhenClosedAndComesBackWhenOpened) {
    load(true, 3, 6, 6);
    initialise();
    engine::GameObject& window = *engine().findIncludingInactive("Window");
    // The second round matters because closing shrinks the window to scale 0 and deactivates it.
    // Opening again has to activate it and bring the scale back to 1, or the gallery would open
    // once and then stay invisible.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        engine().find("Canvas/Open")->getComponent<engine::Button>()->click();
        // 20 frames are 0.33 s, enough for either 0.2 s animation to end and for the closing one
        // to deactivate the window.
        frames(20);
        EXPECT_TRUE(window.activeInHierarchy());
        EXPECT_FLOAT_EQ(window.transform().localScale().x, 1.0f);
        store->ToggleGallery();
        frames(20);
        EXPECT_FALSE(store->spiderPanel);
        EXPECT_TRUE(engine().findIncludingInactive("Gallery")->activeSelf()) << "the panel itself stays";
        EXPECT_FALSE(window.activeSelf()) << "its window is put away: nothing off screen to lay out";
    }
}
