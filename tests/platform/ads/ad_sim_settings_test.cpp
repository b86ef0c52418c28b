/*
 * Checks how the ad simulator's JSON switches become settings, and what happens to the ones it
 * cannot read. Each table case parses one text, tests the result with its own predicate and
 * compares the number of warnings. A value that cannot be used leaves its default and does not
 * stop the other keys from being read, while text that is not a JSON object changes nothing.
 */
#include "platform/ads.h"
#include "tests/support/engine_fixture.h"

#include <functional>

using engine::AdFormat;
using engine::AdSimSettings;

namespace {

class AdSimSettingsTest : public EngineTest {};

// Each file is read on its own; what it could not read keeps its default, one warning a problem.
TEST_F(AdSimSettingsTest, ReadsEveryKeyAndWarnsOncePerProblem) {
    struct Case {
        const char* json;
        int warnings;
        std::function<bool(const AdSimSettings&)> holds;
    };
    // Warnings count problems, not keys: an unknown format, a string for a number and a number for
    // a bool give 3 in one text. In the text that breaks off, the fill of 0 before the break is
    // not kept either.
    const Case cases[] = {
        {R"({})", 0,
         [](const AdSimSettings& s) {
             return s.fillOf(AdFormat::Rewarded) == 1.0 && s.latencySeconds == 0.5 &&
                    s.consent == engine::ConsentAnswer::Ask && s.adsAllowed && s.analytics;
         }},
        {R"({"fill": 0, "latency_ms": 20})", 0,
         [](const AdSimSettings& s) {
             // A bare number applies to the formats alike, and 20 ms becomes 0.02 s.
             return s.fillOf(AdFormat::Banner) == 0.0 && s.fillOf(AdFormat::AppOpen) == 0.0 && s.latencySeconds == 0.02;
         }},
        {R"({"fill": {"rewarded": 0.25}, "fail_load": {"banner": true}, "close_early": true})", 0,
         [](const AdSimSettings& s) {
             // An object changes just the formats it names, so interstitial stays at 1.0, while a
             // bare true reaches formats that were never named.
             return s.fillOf(AdFormat::Rewarded) == 0.25 && s.fillOf(AdFormat::Interstitial) == 1.0 &&
                    s.failsLoad(AdFormat::Banner) && !s.failsLoad(AdFormat::Rewarded) &&
                    s.closesEarly(AdFormat::AppOpen) && s.closesEarly(AdFormat::Rewarded);
         }},
        {R"({"consent": "denied", "ads_allowed": false, "analytics": false, "fail_show": {"app_open": true}})", 0,
         [](const AdSimSettings& s) {
             return s.consent == engine::ConsentAnswer::Denied && !s.adsAllowed && !s.analytics &&
                    s.failsShow(AdFormat::AppOpen) && !s.failsShow(AdFormat::Interstitial);
         }},
        {R"({"fill": 2, "latency_ms": -1})", 2,
         [](const AdSimSettings& s) { return s.fillOf(AdFormat::Banner) == 1.0 && s.latencySeconds == 0.5; }},
        {R"({"fill": {"video": 0, "banner": "no"}, "fail_load": {"rewarded": 1}})", 3,
         [](const AdSimSettings& s) { return s.fillOf(AdFormat::Banner) == 1.0 && !s.failsLoad(AdFormat::Rewarded); }},
        {R"({"colour": "red", "fill": 0})", 1,
         [](const AdSimSettings& s) { return s.fillOf(AdFormat::Banner) == 0.0; }},
        {R"({"consent": "maybe", "analytics": "yes"})", 2,
         [](const AdSimSettings& s) { return s.consent == engine::ConsentAnswer::Ask && s.analytics; }},
        {R"({"fill": 0,)", 1, [](const AdSimSettings& s) { return s.fillOf(AdFormat::Banner) == 1.0; }},
        {R"([1, 2])", 1, [](const AdSimSettings& s) { return s.fillOf(AdFormat::Banner) == 1.0; }},
    };
    for (const Case& c : cases) {
        // Capture starts anew for each case, so the count covers one parse alone.
        engine::Log::startCapture();
        const AdSimSettings s = AdSimSettings::parse(c.json, "data/adsim.json");
        EXPECT_TRUE(c.holds(s)) << c.json;
        EXPECT_EQ(engine::Log::count(engine::LogLevel::Warning), c.warnings) << c.json;
        // rfind with position 0 matches only at the start, so each captured line must open with
        // the name handed to parse.
        for (const engine::LogEntry& line : engine::Log::captured())
            EXPECT_EQ(line.text.rfind("adsim: data/adsim.json: ", 0), 0u) << line.text;
    }
}

TEST_F(AdSimSettingsTest, NoFileIsTheDefaultsWithoutAWord) {
    const AdSimSettings s = AdSimSettings::load(assets.str() + "/adsim.json");
    EXPECT_EQ(s.fillOf(AdFormat::Rewarded), 1.0);
    // Lines of every level count here: a missing file is a normal setup, not a problem to report.
    EXPECT_TRUE(engine::Log::captured().empty());
}

} // namespace
