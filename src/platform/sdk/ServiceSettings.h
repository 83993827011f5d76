#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Sdk {

// What an ad network does with the next load or show it is asked for.
enum class AdOutcome { Load, FailToLoad, FailToPlay, Skip, Finish };

std::string_view ToString(AdOutcome outcome);
std::optional<AdOutcome> ParseAdOutcome(std::string_view text);

// How one of the local ad networks behaves. Read at the moment of each action, so a test or a
// scenario can change it between two taps.
struct AdNetworkSettings {
    bool initializes = true;
    double initializeSeconds = 1.0;
    double loadSeconds = 1.0;
    double videoSeconds = 5.0;
    AdOutcome loads = AdOutcome::Load;    // Load or FailToLoad
    AdOutcome shows = AdOutcome::Finish;  // Finish, Skip or FailToPlay
    // Overrides `loads` for one ad unit or placement.
    std::map<std::string, AdOutcome, std::less<>> loadsByUnit;
    // One-off outcomes for the next loads and shows, taken before the standing ones above.
    std::deque<AdOutcome> nextLoads;
    std::deque<AdOutcome> nextShows;
    // A player who closes a finished ad by themself after this long; unset: wait for a press.
    std::optional<double> closeAfterSeconds;

    // What the load of `unit` that ends now does, and what the show that starts now does.
    AdOutcome TakeLoadOutcome(std::string_view unit);
    AdOutcome TakeShowOutcome();
};

// One option of the service stand-ins: `--name VALUE` on the command line, or the variable.
struct ServiceOption {
    std::string name;
    std::string environmentVariable;
    std::string valueName;
    std::string help;
};

// Settings of the local stand-ins for the mobile services: where the remote settings "server"
// is, the account identifiers, how the ad networks and the game services behave, and the clock
// of the run. Nothing of an account lives in the code; it all comes from here.
struct ServiceSettings {
    // Remote settings: a JSON object of key -> value; empty or missing means no server values.
    std::string remoteConfigPath;
    int cloudDependencyStatus = 0;  // 0: available
    double dependencyCheckSeconds = 0.5;
    double fetchSeconds = 1.0;

    std::string rewardedAdUnit;
    std::string fallbackGameId;
    AdNetworkSettings primaryAds;
    AdNetworkSettings fallbackAds;

    bool gameServicesSignIn = true;
    double gameServicesSignInSeconds = 0.5;
    double socialInitializeSeconds = 0.2;
    double pushTokenSeconds = 0.5;

    // The wall-clock time the run starts at, in Unix seconds; unset: the system clock. From
    // there the services' clock moves with the engine's unscaled time, so a headless run with
    // a start time gives the same due times and time stamps every time.
    std::optional<std::int64_t> startTime;

    // The settings the stand-ins read; the executable fills them before the first frame.
    static ServiceSettings& Current();

    // Sets one option by its name ("remote-config", ...). Returns an error text, empty on success.
    std::string Apply(std::string_view name, std::string_view value);
    // Every option whose environment variable is set; the command line should come after.
    std::string ApplyEnvironment();
    static const std::vector<ServiceOption>& Options();
};

}  // namespace Platform::Sdk
