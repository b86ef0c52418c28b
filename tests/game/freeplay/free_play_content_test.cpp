/*
 * Loads scenes that each hold one wrongly set up free-play object and checks that the engine
 * refuses them with the expected words. A row's refusal can arrive in two ways: as an error line
 * in the log, with exit code 2, or as a thrown ContentError. Both paths fill the same string, so
 * the checks at the end do not depend on which one was taken.
 */
#include "tests/support/engine_fixture.h"

namespace {

class FreePlayContentTest : public EngineTest {};

// Designer errors of the free-play area refuse the scene with one line naming the file, the
// object, the component and the field.
TEST_F(FreePlayContentTest, NoHitsToBeatAndNoSpawnPointAreRefusedAtLoad) {
    struct Case {
        const char* what;
        const char* objects;
        const char* expected;
    };
    const Case cases[] = {
        {"no hits to beat the spider",
         R"({"name": "Health", "components": [{"type": "FreePlayHealthSystem", "TotaiHitRequired": 0}]})",
         "field \"TotaiHitRequired\": must be above 0, found 0"},
        {"no spawn point", R"({"name": "Switch", "components": [{"type": "PlayerShifting"}]})",
         "field \"PlayerSpwanPosition\": no spawn point is set"},
        {"pedestrian spawn points without a template",
         R"({"name": "Crowd", "components": [{"type": "PedestrainManager", "pedestrainsPoint": ["Crowd"]}]})",
         "field \"pedestrain\": spawn points need at least one pedestrian template"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts the row on a fresh engine and log, since the exit code and the error count below
        // must come from this row.
        engine_.reset();
        engine::Log::startCapture();
        std::string refusal;
        try {
            loadObjects(c.objects);
            frames(1);
            for (const auto& line : engine::Log::captured())
                if (line.level == engine::LogLevel::Error) refusal += line.text;
            EXPECT_EQ(engine().exitCode(), 2);
            EXPECT_EQ(engine::Log::count(engine::LogLevel::Error), 1);
        } catch (const engine::ContentError& e) {
            refusal = e.what();
        }
        EXPECT_NE(refusal.find(c.expected), std::string::npos) << refusal;
        EXPECT_NE(refusal.find("level.json"), std::string::npos) << refusal;
    }
}

} // namespace
