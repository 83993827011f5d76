/*
 * Turns option names and text values into the typed settings that the local services read.
 * ApplyEnvironment walks the option table and passes each variable that is set to Apply, which
 * picks the field by name and answers with an error text, empty on success. Ad network values are
 * split into words that set one standing outcome for loads and one for shows; the Take methods
 * consult the queued one-off outcomes before these. A new option needs both a row in the table and
 * a branch in Apply.
 */
#include "platform/sdk/ServiceSettings.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/NumberText.h"

namespace Platform::Sdk {

namespace {

// Read in both directions, by ToString and by ParseAdOutcome. A new outcome needs a row here and a
// larger array size, or it prints as "unknown" and cannot be parsed.
constexpr std::array<std::pair<AdOutcome, std::string_view>, 5> kOutcomeNames{{
    {AdOutcome::Load, "load"},
    {AdOutcome::FailToLoad, "fail-to-load"},
    {AdOutcome::FailToPlay, "fail-to-play"},
    {AdOutcome::Skip, "skip"},
    {AdOutcome::Finish, "finish"},
}};

// Matches exactly, so "On" is not accepted. The empty result lets the caller tell a bad word from
// a plain "off".
std::optional<bool> ParseSwitch(std::string_view text) {
    if (text == "on" || text == "true" || text == "1") {
        return true;
    }
    if (text == "off" || text == "false" || text == "0") {
        return false;
    }
    return std::nullopt;
}

// "off", or a comma-separated list of outcomes: "fail-to-load", "load,skip".
std::string ApplyAdBehaviour(AdNetworkSettings& network, std::string_view value) {
    // Counts only as the whole value; inside a list "off" is an unknown outcome. The outcomes set
    // earlier are kept.
    if (value == "off") {
        network.initializes = false;
        return {};
    }
    // Any other value switches the network back on, even an empty one, which then leaves the
    // outcomes alone.
    network.initializes = true;
    // For "load,skip" the first round sets loads and leaves "skip", the second sets shows and
    // leaves nothing. A trailing comma is accepted, but an empty word before a comma is an error.
    while (!value.empty()) {
        const std::size_t comma = value.find(',');
        const std::string_view word = value.substr(0, comma);
        const std::optional<AdOutcome> outcome = ParseAdOutcome(word);
        // The words before the bad one have already taken effect at this point.
        if (!outcome) {
            return "unknown ad outcome \"" + std::string(word) +
                   "\" (use off, load, fail-to-load, fail-to-play, skip, finish)";
        }
        // Load outcomes and show outcomes go to separate fields, so their order in the list does
        // not matter; of two for the same field, the later one wins.
        if (*outcome == AdOutcome::Load || *outcome == AdOutcome::FailToLoad) {
            network.loads = *outcome;
        } else {
            network.shows = *outcome;
        }
        value = comma == std::string_view::npos ? std::string_view() : value.substr(comma + 1);
    }
    return {};
}

std::string ApplySeconds(std::optional<double>& target, std::string_view value) {
    const std::optional<double> seconds = ParseNumber<double>(value);
    // Infinity and NaN are refused as well as negative numbers, while 0 is allowed. The target
    // changes only after the check has passed.
    if (!seconds || !std::isfinite(*seconds) || *seconds < 0.0) {
        return "expected a number of seconds, not \"" + std::string(value) + "\"";
    }
    target = *seconds;
    return {};
}

}  // namespace

std::string_view ToString(AdOutcome outcome) {
    for (const auto& [value, name] : kOutcomeNames) {
        if (value == outcome) {
            return name;
        }
    }
    return "unknown";
}

std::optional<AdOutcome> ParseAdOutcome(std::string_view text) {
    for (const auto& [value, name] : kOutcomeNames) {
        if (name == text) {
            return value;
        }
    }
    return std::nullopt;
}

AdOutcome AdNetworkSettings::TakeLoadOutcome(std::string_view unit) {
    // A queued outcome is used up by whichever unit loads next. With FailToLoad queued and Load
    // standing, the first load fails and the following one succeeds.
    if (!nextLoads.empty()) {
        const AdOutcome next = nextLoads.front();
        nextLoads.pop_front();
        return next;
    }
    // The map's transparent comparison finds the unit from a string_view without building a
    // string. A unit with no entry gets the network's standing outcome.
    const auto found = loadsByUnit.find(unit);
    return found != loadsByUnit.end() ? found->second : loads;
}

// Follows the same order as the loads but has no step for single units: first the queue, one entry
// per call, then the standing outcome.
AdOutcome AdNetworkSettings::TakeShowOutcome() {
    if (!nextShows.empty()) {
        const AdOutcome next = nextShows.front();
        nextShows.pop_front();
        return next;
    }
    return shows;
}

// One object for the whole process, built on the first call. Callers get a reference, so a change
// made through it is seen by the next reader.
ServiceSettings& ServiceSettings::Current() {
    static ServiceSettings settings;
    return settings;
}

// The order of the rows is the order in which ApplyEnvironment applies them, and each name must
// match a branch in Apply.
const std::vector<ServiceOption>& ServiceSettings::Options() {
    static const std::vector<ServiceOption> options{
        {"remote-config", "CRASHYARD_REMOTE_CONFIG", "FILE",
         "the remote settings server: a JSON object of key -> value"},
        {"cloud-status", "CRASHYARD_CLOUD_STATUS", "N",
         "how the cloud dependency check ends (0 available, 1-7 unavailable)"},
        {"ad-unit", "CRASHYARD_AD_UNIT", "ID", "the primary ad network's rewarded ad unit"},
        {"fallback-game-id", "CRASHYARD_FALLBACK_GAME_ID", "ID",
         "the fallback ad network's game identifier"},
        {"primary-ads", "CRASHYARD_PRIMARY_ADS", "WHAT",
         "what the primary ad network does: off, or load|fail-to-load and "
         "finish|skip|fail-to-play, comma-separated"},
        {"fallback-ads", "CRASHYARD_FALLBACK_ADS", "WHAT", "the same for the fallback network"},
        {"ads-close-after", "CRASHYARD_ADS_CLOSE_AFTER", "SECONDS",
         "close a finished ad by itself after this long instead of waiting for a press"},
        {"game-services", "CRASHYARD_GAME_SERVICES", "on|off",
         "whether the game services sign-in succeeds"},
        {"start-time", "CRASHYARD_START_TIME", "UNIX_SECONDS",
         "the wall-clock time the run starts at, for reproducible runs"},
    };
    return options;
}

// A number, switch or time that fails its check leaves the setting at its former value.
std::string ServiceSettings::Apply(std::string_view name, std::string_view value) {
    if (name == "remote-config") {
        remoteConfigPath = std::string(value);
    } else if (name == "cloud-status") {
        const std::optional<int> status = ParseNumber<int>(value);
        if (!status) {
            return "expected a whole number, not \"" + std::string(value) + "\"";
        }
        cloudDependencyStatus = *status;
    } else if (name == "ad-unit") {
        rewardedAdUnit = std::string(value);
    } else if (name == "fallback-game-id") {
        fallbackGameId = std::string(value);
    } else if (name == "primary-ads") {
        return ApplyAdBehaviour(primaryAds, value);
    } else if (name == "fallback-ads") {
        return ApplyAdBehaviour(fallbackAds, value);
    } else if (name == "ads-close-after") {
        // One option serves both ad networks: the text is parsed once for the primary one and the
        // result is copied to the fallback.
        std::string error = ApplySeconds(primaryAds.closeAfterSeconds, value);
        fallbackAds.closeAfterSeconds = primaryAds.closeAfterSeconds;
        return error;
    } else if (name == "game-services") {
        const std::optional<bool> on = ParseSwitch(value);
        if (!on) {
            return "expected on or off, not \"" + std::string(value) + "\"";
        }
        gameServicesSignIn = *on;
    } else if (name == "start-time") {
        const std::optional<std::int64_t> seconds = ParseNumber<std::int64_t>(value);
        // Time stamps are written as dates: from 1970 to the end of the year 9999.
        constexpr std::int64_t LatestStartTime = 253402300799;
        // The empty case is tested first, because the comparisons after it read the parsed number.
        if (!seconds || *seconds < 0 || *seconds > LatestStartTime) {
            return "expected Unix seconds from 0 to 253402300799, not \"" + std::string(value) +
                   "\"";
        }
        startTime = *seconds;
    } else {
        return "unknown service option \"" + std::string(name) + "\"";
    }
    return {};
}

std::string ServiceSettings::ApplyEnvironment() {
    for (const ServiceOption& option : Options()) {
        const char* value = std::getenv(option.environmentVariable.c_str());
        // Only an unset variable is skipped. One that is set to empty text is still applied, so it
        // can clear a path or an identifier.
        if (value == nullptr) {
            continue;
        }
        if (std::string error = Apply(option.name, value); !error.empty()) {
            // Stops at the first bad value and puts the variable's name in front, so the message
            // tells which one to correct. The options applied before it stay in force.
            return option.environmentVariable + ": " + error;
        }
    }
    return {};
}

}  // namespace Platform::Sdk
