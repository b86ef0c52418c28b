#include "app/save_notice.h"

#include "platform/ui.h"

void SaveNotice::afterFrame(engine::Engine& engine) {
    const bool show = !engine.prefs().saving();
    if (show && !notice_) {
        engine::GameObject* root = engine.createObject("ProgressNotSaved");
        // Above every panel and overlay of the game.
        root->addComponent<engine::Canvas>()->setSortingOrder(1000);
        engine::GameObject* label = engine.createObject("Label", &root->transform());
        auto* rect = label->addComponent<engine::RectTransform>();
        // The top left corner (canvas y runs down), clear of the coin counter on the right.
        rect->setAnchorMin({0.0f, 0.0f});
        rect->setAnchorMax({0.6f, 0.0f});
        rect->setPivot({0.5f, 0.0f});
        rect->setSizeDelta({-48.0f, 56.0f});
        rect->setAnchoredPosition({0.0f, 16.0f});
        auto* text = label->addComponent<engine::Text>();
        text->text = "progress not saved";
        text->fontSize = 34.0f;
        text->alignment = engine::TextAlignment::MiddleLeft;
        text->color = engine::Color{1.0f, 0.85f, 0.3f, 1.0f};
        engine.dontDestroyOnLoad(root);
        notice_ = root;
    }
    if (engine::GameObject* notice = notice_.get(); notice && notice->activeSelf() != show) notice->setActive(show);
}
