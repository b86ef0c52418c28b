#pragma once
#include "platform/content.h"
#include "platform/engine.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

/// One engine per test on a fresh resources folder, with the log captured and silenced.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setSink({});
        engine::Log::startCapture();
    }
    void TearDown() override {
        engine_.reset();
        engine::Log::stopCapture();
        engine::Log::setSink(&engine::Log::printToStdout);
    }
    /// Makes (or returns) the engine; files written to assets before this call are seen at start.
    engine::Engine& engine() {
        if (!engine_) {
            engine::EngineSettings s;
            s.assetsDir = assets.str();
            engine_ = std::make_unique<engine::Engine>(s);
        }
        return *engine_;
    }
    /// Builds a scene file of the test's resources folder now, making the engine first.
    void loadSceneFile(const std::string& path, const std::string& name, int buildIndex) {
        engine();
        engine::loadSceneFile(path, name, buildIndex);
    }
    /// The engine's resources folder, making the engine first.
    engine::Assets& resources() {
        engine();
        return engine::assets();
    }
    /// Loads a build list of one scene, "Level", holding these objects (the items of a JSON list).
    void loadObjects(const std::string& objects) {
        assets.write("build.json", R"({"scenes": [{"index": 0, "name": "Level", "file": "level"}]})");
        assets.write("level.json", R"({"objects": [)" + objects + "]}");
        engine().loadScene(0);
    }
    /// Runs frames of dt seconds.
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine().step(dt);
    }
    bool logged(engine::LogLevel level, const std::string& text) const { return engine::Log::contains(level, text); }

    TempDir assets;
    std::unique_ptr<engine::Engine> engine_;
};

/// Every captured error line, one a line: an empty text when there was none.
inline std::string capturedErrors() {
    std::string out;
    for (const engine::LogEntry& e : engine::Log::captured())
        if (e.level == engine::LogLevel::Error) out += e.text + "\n";
    return out;
}
