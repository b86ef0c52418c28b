/*
 * Turns argv into a CommandLine, or into a single line of text that says what is wrong. Each
 * option is checked for form and range as it is read, and the loop stops at the first bad one.
 * Rules that involve two options are checked after the loop, so the order in which options are
 * given does not matter to them. A repeated option overwrites its earlier value, except --pref and
 * --watch, which add to their lists.
 */
#include "app/command_line.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// Longest run the command line may ask for, in seconds of game time (about 116 days).
constexpr double kLongestRunSeconds = 1e7;
// Most autoplay runs one command may ask for.
constexpr long long kMostRuns = 1000000;

// True only when the whole text is one number that fits a long long: from_chars skips no leading
// space and takes no plus sign, and the check on ptr refuses leftovers such as the x in "12x".
bool parseLong(const std::string& text, long long& out) {
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end && !text.empty();
}

// A number of seconds: finite, from 0 to kLongestRunSeconds.
bool parseSeconds(const std::string& text, double& out) {
    // strtod stops at the first character it cannot use, so end must reach the end of the text. It
    // also reads "inf" and "nan", which is why the caller's range needs isfinite as well.
    // Exponents are fine: "1e3" is 1000 seconds.
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(out) && out >= 0 &&
           out <= kLongestRunSeconds;
}

} // namespace

// Kept by hand beside parse(): a new option has to be added in both places.
const char* CommandLine::usage() {
    return "usage: spider [--headless] [--scene INDEX|NAME] [--seconds S | --frames F] [--fps 60] [--seed N]\n"
           "              [--size WxH] [--assets DIR] [--data-dir DIR] [--pref KEY=VALUE]... [--input FILE]\n"
           "              [--watch NAME]... [--trace-hash] [--trace-saves] [--prefs] [--record FILE]\n"
           "              [--screenshot FILE.png --at SECONDS [--text-boxes FILE]]\n"
           "              [--autoplay [--runs N] [--skill S] [--freeplay]] [--memory MB]\n"
           "              [--describe-components] [--content-names] [--check-content] [--level-map N FILE.png]\n";
}

std::variant<CommandLine, std::string> CommandLine::parse(int argc, char** argv) {
    CommandLine cl;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument as it stands, even one that begins with dashes, and moves i past
        // it so the loop does not read it as an option. False only when argv has run out.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        double d = 0;
        if (arg == "--headless") cl.headless = true;
        else if (arg == "--describe-components") cl.describeComponents = true;
        else if (arg == "--content-names") cl.contentNames = true;
        else if (arg == "--check-content") cl.checkContent = true;
        else if (arg == "--prefs") cl.printPrefs = true;
        else if (arg == "--autoplay") cl.autoplay = true;
        else if (arg == "--freeplay") cl.freePlay = true;
        else if (arg == "--trace-hash") cl.traceHash = true;
        else if (arg == "--trace-saves") cl.traceSaves = true;
        else if (arg == "--help" || arg == "-h") cl.help = true;
        else if (arg == "--scene") {
            if (!value(cl.scene)) return "--scene needs a build index or name";
        } else if (arg == "--seconds") {
            if (!value(v) || !parseSeconds(v, d))
                return "--seconds needs a number of seconds from 0 to " + std::to_string(long(kLongestRunSeconds));
            cl.seconds = d;
        } else if (arg == "--frames") {
            // The cap is the longest run at the highest --fps: 10,000,000 seconds times 1000 is
            // 10,000,000,000 frames. That is beyond 32 bits, so the comparison is made in long
            // long.
            if (!value(v) || !parseLong(v, n) || n < 0 || n > static_cast<long long>(kLongestRunSeconds) * 1000)
                return "--frames needs a whole number from 0 to " +
                       std::to_string(static_cast<long long>(kLongestRunSeconds) * 1000);
            cl.frames = static_cast<long>(n);
        } else if (arg == "--fps") {
            if (!value(v) || !parseLong(v, n) || n < 1 || n > 1000) return "--fps needs a whole number from 1 to 1000";
            cl.fps = static_cast<int>(n);
        } else if (arg == "--seed") {
            // The range is checked on the wide n before the cast, so a number too large is refused
            // instead of wrapping round to another seed.
            if (!value(v) || !parseLong(v, n) || n < 0 || n > std::numeric_limits<std::uint32_t>::max())
                return "--seed needs a whole number from 0 to 4294967295";
            cl.seed = static_cast<std::uint32_t>(n);
        } else if (arg == "--memory") {
            if (!value(v) || !parseLong(v, n) || n < 1 || n > std::numeric_limits<std::int32_t>::max())
                return "--memory needs a whole number of megabytes, at least 1";
            cl.memoryMegabytes = static_cast<int>(n);
        } else if (arg == "--runs") {
            if (!value(v) || !parseLong(v, n) || n < 1 || n > kMostRuns)
                return "--runs needs a whole number from 1 to " + std::to_string(kMostRuns);
            cl.runs = static_cast<int>(n);
        } else if (arg == "--skill") {
            char* end = nullptr;
            // The comma expression runs strtod only once value() has filled v, then yields whether
            // text was left over. The range is written as a negated "inside" test because NaN
            // fails both comparisons and so is refused too.
            if (!value(v) || (d = std::strtod(v.c_str(), &end), end != v.c_str() + v.size()) || v.empty() ||
                !(d >= 0 && d <= 1))
                return "--skill needs a number from 0 to 1";
            cl.skill = static_cast<float>(d);
        } else if (arg == "--size") {
            long long w = 0, h = 0;
            auto x = std::string::npos;
            // Splits at the first x, and the || chain makes sure x is set before substr uses it.
            // "1080x1920" gives w 1080 and h 1920, while "10x20x30" fails because "20x30" is not a
            // whole number.
            if (!value(v) || (x = v.find('x')) == std::string::npos || !parseLong(v.substr(0, x), w) ||
                !parseLong(v.substr(x + 1), h) || w < 16 || h < 16 || w > 8192 || h > 8192)
                return "--size needs WIDTHxHEIGHT in pixels, e.g. 1080x1920";
            cl.width = static_cast<int>(w);
            cl.height = static_cast<int>(h);
            // Tells a size that was asked for from the defaults, which width and height alone
            // cannot do when someone asks for exactly 1080x1920.
            cl.sizeGiven = true;
        } else if (arg == "--assets") {
            if (!value(cl.assetsDir)) return "--assets needs a folder";
        } else if (arg == "--data-dir") {
            if (!value(cl.dataDir)) return "--data-dir needs a folder";
        } else if (arg == "--pref") {
            auto eq = std::string::npos;
            // The key ends at the first equals sign and may not be empty. The rest must be a
            // number, so "a=b=3" is refused for its value "b=3".
            if (!value(v) || (eq = v.find('=')) == std::string::npos || eq == 0) return "--pref needs KEY=VALUE";
            if (!parseLong(v.substr(eq + 1), n) || n < std::numeric_limits<std::int32_t>::min() ||
                n > std::numeric_limits<std::int32_t>::max())
                return "--pref " + v + ": the value must be a 32-bit whole number";
            // Repeated keys stay in the order given; savePrefs sets them in that order, so the
            // last one holds.
            cl.prefs.emplace_back(v.substr(0, eq), static_cast<std::int32_t>(n));
        } else if (arg == "--input") {
            if (!value(cl.inputFile)) return "--input needs a file";
        } else if (arg == "--record") {
            if (!value(cl.recordFile)) return "--record needs a file to write";
        } else if (arg == "--level-map") {
            // The one option that takes two arguments: the number is checked before value() is
            // called again for the file name, so a bad number is reported without reading further.
            if (!value(v) || !parseLong(v, n) || n < 0 || n > std::numeric_limits<std::int32_t>::max() ||
                !value(cl.levelMapFile))
                return "--level-map needs a level number from 0 and a PNG file name";
            cl.levelMap = static_cast<int>(n);
        } else if (arg == "--watch") {
            if (!value(v)) return "--watch needs an object name";
            cl.watches.push_back(v);
        } else if (arg == "--screenshot") {
            if (!value(cl.screenshot)) return "--screenshot needs a PNG file name";
        } else if (arg == "--text-boxes") {
            if (!value(cl.textBoxes)) return "--text-boxes needs a file name";
        } else if (arg == "--at") {
            if (!value(v) || !parseSeconds(v, d))
                return "--at needs a number of seconds from 0 to " + std::to_string(long(kLongestRunSeconds));
            cl.screenshotAt = d;
        } else {
            return "unknown argument " + arg;
        }
    }
    // From here on the options are checked against one another, which has to wait until all of
    // them are read.
    if (cl.seconds && cl.frames) return "give --seconds or --frames, not both";
    if (!cl.screenshot.empty() && !cl.screenshotAt) return "--screenshot needs --at SECONDS";
    if (cl.screenshotAt && cl.screenshot.empty()) return "--at needs --screenshot FILE.png";
    if (!cl.textBoxes.empty() && cl.screenshot.empty()) return "--text-boxes needs --screenshot FILE.png";
    if (cl.autoplay && !cl.inputFile.empty()) return "--autoplay and --input both drive the pointer: give one";
    if (cl.runs != 1 && !cl.autoplay) return "--runs needs --autoplay";
    if (cl.skill && !cl.autoplay) return "--skill needs --autoplay";
    if (!cl.recordFile.empty() && (cl.headless || cl.autoplay || !cl.screenshot.empty()))
        return "--record records a player in the window: give it without --headless, --autoplay and --screenshot";
    return cl;
}
