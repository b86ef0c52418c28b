#pragma once
#include "platform/engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

/// An engine on the game's own resources folder, as the game ships it. The log is captured for
/// the test's lifetime.
class ShippedAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setSink({});
        engine::Log::startCapture();
        engine_ = std::make_unique<engine::Engine>(shippedSettings());
    }
    /// The game's own resources folder, with its saved progress in memory.
    static engine::EngineSettings shippedSettings() {
        engine::EngineSettings s;
        s.assetsDir = std::string(SPIDER_SOURCE_DIR) + "/assets";
        return s;
    }
    void TearDown() override {
        engine_.reset();
        engine::Log::stopCapture();
        engine::Log::setSink(&engine::Log::printToStdout);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine_->step(1.0f / 60);
    }
    std::unique_ptr<engine::Engine> engine_;
};

/// The level scene (build index 1) as the game ships it, after its first frame.
class ShippedLevelTest : public ShippedAssetsTest {
protected:
    void SetUp() override {
        ShippedAssetsTest::SetUp();
        engine_->loadScene(1);
        frames(1);
    }
};
