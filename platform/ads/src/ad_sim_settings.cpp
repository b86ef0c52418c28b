/*
 * Turns JSON text into AdSimSettings, starting from the defaults and overwriting only values that
 * pass their check. parse() walks the top-level keys and passes most values to a Reader, which
 * either writes them into the settings or logs a warning. A bad entry does not stop the walk, so
 * the valid keys around it still count.
 */
#include "platform/ads/ad_sim_settings.h"

#include "platform/engine/log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace engine {

// The keys stand in the enumerator order of AdFormat, which also indexes the per-format settings
// arrays; a new format needs its key at the matching position.
const char* adFormatKey(AdFormat format) {
    static const char* keys[] = {"banner", "interstitial", "rewarded", "app_open"};
    return keys[static_cast<int>(format)];
}

namespace {

using Json = nlohmann::json;

class Reader {
public:
    explicit Reader(const std::string& file) : file_(file) {}

    void warn(const std::string& what) const { Log::warning(fmt::format("adsim: {}: {}", file_, what)); }

    // A value for every format at once, or an object of them by format key.
    template <class T, class Check>
    void perFormat(const Json& value, const char* key, std::array<T, adFormatCount>& out, Check valid,
                   const char* expected) const {
        // One valid value covers every format: a fill of 0.5 sets all four entries to 0.5.
        if (valid(value)) {
            out.fill(value.get<T>());
            return;
        }
        if (!value.is_object()) {
            warn(fmt::format("\"{}\" must be {} or an object of them by format; its default is kept", key, expected));
            return;
        }
        // An object changes just the formats it names: a fill of {"rewarded": 0} sets index 2 and
        // leaves the other three alone.
        for (const auto& [format, v] : value.items()) {
            const int index = formatIndex(format);
            if (index < 0) warn(fmt::format("\"{}\" has an unknown format \"{}\"; it is ignored", key, format));
            else if (!valid(v)) warn(fmt::format("\"{}.{}\" must be {}; its default is kept", key, format, expected));
            else out[static_cast<std::size_t>(index)] = v.template get<T>();
        }
    }

    void flag(const Json& value, const char* key, bool& out) const {
        if (value.is_boolean()) out = value.get<bool>();
        else warn(fmt::format("\"{}\" must be true or false; its default is kept", key));
    }

private:
    // Searches through adFormatKey() so that the format names are kept in one place; -1 means no
    // format has this key.
    static int formatIndex(const std::string& key) {
        for (int i = 0; i < adFormatCount; ++i)
            if (key == adFormatKey(static_cast<AdFormat>(i))) return i;
        return -1;
    }
    std::string file_;
};

// The type test comes first because get<double>() throws on a string; 0 and 1 themselves are
// accepted.
bool isChance(const Json& v) { return v.is_number() && v.get<double>() >= 0.0 && v.get<double>() <= 1.0; }
bool isFlag(const Json& v) { return v.is_boolean(); }

} // namespace

AdSimSettings AdSimSettings::parse(std::string_view text, const std::string& file) {
    AdSimSettings settings;
    const Reader reader(file);
    // The false argument turns exceptions off, so malformed text comes back as a discarded value
    // for the next test to catch.
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        reader.warn("not a JSON object; the ad simulator runs on its defaults");
        return settings;
    }
    for (const auto& [key, value] : json.items()) {
        if (key == "fill") {
            reader.perFormat(value, "fill", settings.fill, isChance, "a number from 0 to 1");
        } else if (key == "latency_ms") {
            // Milliseconds become seconds here: 250 is stored as 0.25.
            if (value.is_number() && value.get<double>() >= 0.0) settings.latencySeconds = value.get<double>() / 1000.0;
            else reader.warn("\"latency_ms\" must be a number of milliseconds, 0 or more; its default is kept");
        } else if (key == "fail_load") {
            reader.perFormat(value, "fail_load", settings.failLoad, isFlag, "true or false");
        } else if (key == "fail_show") {
            reader.perFormat(value, "fail_show", settings.failShow, isFlag, "true or false");
        } else if (key == "close_early") {
            reader.perFormat(value, "close_early", settings.closeEarly, isFlag, "true or false");
        } else if (key == "consent") {
            const std::string answer = value.is_string() ? value.get<std::string>() : "";
            if (answer == "ask") settings.consent = ConsentAnswer::Ask;
            else if (answer == "granted") settings.consent = ConsentAnswer::Granted;
            else if (answer == "denied") settings.consent = ConsentAnswer::Denied;
            else reader.warn("\"consent\" must be \"ask\", \"granted\" or \"denied\"; its default is kept");
        } else if (key == "ads_allowed") {
            reader.flag(value, "ads_allowed", settings.adsAllowed);
        } else if (key == "analytics") {
            reader.flag(value, "analytics", settings.analytics);
        } else {
            reader.warn(fmt::format("unknown key \"{}\" is ignored", key));
        }
    }
    return settings;
}

AdSimSettings AdSimSettings::load(const std::string& path) {
    std::ifstream in(path);
    // Any failure to open counts as no file, so a file that exists but cannot be opened is passed
    // over silently too.
    if (!in) return {};
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), path);
}

} // namespace engine
