#pragma once
#include "platform/ads/ad_format.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// How the consent form is answered: shown to the player, or answered as a player would have.
enum class ConsentAnswer { Ask, Granted, Denied };

/// The simulator's switches, read from adsim.json in the data folder; every key is optional.
struct AdSimSettings {
    std::array<double, adFormatCount> fill{1.0, 1.0, 1.0, 1.0}; ///< chance a load fills, per format
    double latencySeconds = 0.5;                                ///< consent update, start-up, each load
    std::array<bool, adFormatCount> failLoad{};
    std::array<bool, adFormatCount> failShow{};
    std::array<bool, adFormatCount> closeEarly{}; ///< the close control shows at once
    ConsentAnswer consent = ConsentAnswer::Ask;
    bool adsAllowed = true;
    bool analytics = true;
    /// Not in the file: set by tests to make consent gathering or start-up fail with this text.
    std::optional<std::string> consentError;
    bool failInitialize = false;

    double fillOf(AdFormat f) const { return fill[static_cast<int>(f)]; }
    bool failsLoad(AdFormat f) const { return failLoad[static_cast<int>(f)]; }
    bool failsShow(AdFormat f) const { return failShow[static_cast<int>(f)]; }
    bool closesEarly(AdFormat f) const { return closeEarly[static_cast<int>(f)]; }

    /// Reads adsim.json text. A malformed file, an unknown key or a value of the wrong kind is one
    /// warning line naming the file; what could not be read keeps its default.
    static AdSimSettings parse(std::string_view text, const std::string& file);
    /// Reads the file at path; no file means the defaults, without a word.
    static AdSimSettings load(const std::string& path);
};

} // namespace engine
