/*
 * Brings up the cloud services in one chain: the awake step asks for a dependency check, and its
 * answer registers the defaults, starts the settings fetch, subscribes to push messages and last
 * announces success. Reading settings does not depend on that chain, because the getters share one
 * lookup that turns to the built-in table when the service has no value. Analytics calls do depend
 * on it: they pass through one gate that opens with the initialized flag. The service host is
 * looked up afresh at each use and never kept.
 */
#include "services/CloudServicesHelper.h"

#include "platform/Log.h"
#include "platform/sdk/CloudAnalyticsService.h"
#include "platform/sdk/ServiceHost.h"

namespace Crashyard {

using Platform::Sdk::ServiceHost;

void CloudServicesHelper::OnSingletonAwake() {
    CheckDependencies();
}

void CloudServicesHelper::CheckDependencies() {
    ServiceHost* host = ServiceHost::Current();
    if (host == nullptr) {
        return;
    }
    // The callback carries a Ref and tests it before use, so an answer that finds the helper gone
    // is dropped.
    host->CloudPlatform().CheckDependencies(
        [self = Platform::Ref<CloudServicesHelper>(this)](Platform::Sdk::DependencyStatus status) {
            if (self) {
                self->DependenciesChecked(status);
            }
        });
}

void CloudServicesHelper::DependenciesChecked(Platform::Sdk::DependencyStatus status) {
    // Any status but Available ends the start-up for the whole run, as the check is made only
    // once: CloudInitialized is never raised and analytics stay silent, while the getters go on
    // with built-in values.
    if (status != Platform::Sdk::DependencyStatus::Available) {
        Platform::Log::Error("Could not resolve all cloud dependencies: " +
                             Platform::Sdk::ToString(status));
        return;
    }
    ServiceHost* host = ServiceHost::Current();
    if (host == nullptr) {
        return;
    }
    app_ = host->CloudPlatform().DefaultInstance();
    // The order matters. Defaults are registered before the fetch, so they are in place however it
    // ends. The flag is set before the event is raised, so a listener that logs analytics from its
    // handler already gets through.
    SetDefaultRemoteConfigValues();
    FetchRemoteConfigDataAsync();
    SetupRemoteNotifications();
    isCloudInitialized_ = true;
    CloudInitialized.Raise();
}

// Built on the first call and shared by the registration and by the fallback in GetRemoteValue, so
// the two cannot disagree. A new setting needs a row here, or it has no built-in value to fall
// back on.
const Platform::Sdk::RemoteDefaults& CloudServicesHelper::BuiltInDefaults() {
    static const Platform::Sdk::RemoteDefaults defaults{
        {NormalGameTimeKey, NormalGameTime},
        {BonusGameTimeKey, BonusGameTime},
        {ChallengeModeGameTimeKey, ChallengeModeGameTime},
        {TournamentWaitTimeKey, TournamentWaitTime},
        {RandomSceneKey, UseRandomScene},
        {InterstitialPositionKey, InterstitialPosition},
        {NoThanksButtonDelayKey, NoThanksButtonDelay},
        {AdNetworkKey, std::string(AdNetwork)},
        {RoundTimeKey, RoundTime},
        {IsTournamentUIActiveKey, IsTournamentUIActive},
        {BotHitDataSetKey, BotHitDataSetType},
        {BallFlyTypeKey, BallFlyType},
    };
    return defaults;
}

// Uses the host without a null test: DependenciesChecked, the only caller, has just made one. The
// same holds for the fetch and the push set-up below.
void CloudServicesHelper::SetDefaultRemoteConfigValues() {
    ServiceHost::Current()->RemoteSettings().SetDefaults(BuiltInDefaults());
}

void CloudServicesHelper::FetchRemoteConfigDataAsync() {
    // No cache: every start of the app asks the server afresh.
    constexpr double kCacheExpirySeconds = 0.0;
    ServiceHost::Current()->RemoteSettings().FetchAsync(
        kCacheExpirySeconds,
        [self = Platform::Ref<CloudServicesHelper>(this)](Platform::Sdk::FetchStatus status) {
            if (self) {
                self->FetchComplete(status);
            }
        });
}

void CloudServicesHelper::FetchComplete(Platform::Sdk::FetchStatus /*status*/) {
    // A failed fetch activates nothing new, and the defaults stay in force.
    if (ServiceHost* host = ServiceHost::Current()) {
        host->RemoteSettings().ActivateFetched();
    }
    // Set whatever the status was, so true means that the fetch is over, not that the server sent
    // new values.
    isRemoteDataActive_ = true;
}

// Runs at most once, on the successful path of the start-up, so each handler is subscribed a
// single time and a push message is passed on once.
void CloudServicesHelper::SetupRemoteNotifications() {
    Platform::Sdk::PushMessagingService& push = ServiceHost::Current()->PushMessaging();
    push.TokenReceived.Subscribe(this, &CloudServicesHelper::TokenReceived);
    push.MessageReceived.Subscribe(this, &CloudServicesHelper::MessageReceived);
}

// The token is neither kept nor passed on.
void CloudServicesHelper::TokenReceived(const std::string& /*token*/) {}

void CloudServicesHelper::MessageReceived(const Platform::Sdk::PushMessage& message) {
    PushNotificationReceived.Raise(message);
}

// --- remote settings --------------------------------------------------------------------------

std::int32_t CloudServicesHelper::GetNormalGameDuration() const {
    return GetRemoteConfigIntValue(NormalGameTimeKey);
}

std::int32_t CloudServicesHelper::GetBonusGameDuration() const {
    return GetRemoteConfigIntValue(BonusGameTimeKey);
}

std::int32_t CloudServicesHelper::GetChallengeModeGameDuration() const {
    return GetRemoteConfigIntValue(ChallengeModeGameTimeKey);
}

std::int32_t CloudServicesHelper::GetTournamentWaitTime() const {
    return GetRemoteConfigIntValue(TournamentWaitTimeKey);
}

bool CloudServicesHelper::GetUseRandomScene() const {
    return GetRemoteConfigBoolValue(RandomSceneKey);
}

std::int32_t CloudServicesHelper::GetInterstitialPosition() const {
    return GetRemoteConfigIntValue(InterstitialPositionKey);
}

std::int32_t CloudServicesHelper::GetNoThanksButtonDelay() const {
    return GetRemoteConfigIntValue(NoThanksButtonDelayKey);
}

std::string CloudServicesHelper::GetAdNetwork() const {
    return GetRemoteConfigStringValue(AdNetworkKey);
}

bool CloudServicesHelper::GetIsTournamentUiActive() const {
    return GetRemoteConfigBoolValue(IsTournamentUIActiveKey);
}

std::int32_t CloudServicesHelper::GetHitDataSetType() const {
    return GetRemoteConfigIntValue(BotHitDataSetKey);
}

std::int32_t CloudServicesHelper::GetBallFlyType() const {
    return GetRemoteConfigIntValue(BallFlyTypeKey);
}

// The cast keeps the low 32 bits: a served 4294967341, which is 2^32 + 45, reads as 45.
std::int32_t CloudServicesHelper::GetRemoteConfigIntValue(const std::string& remoteKey) const {
    return static_cast<std::int32_t>(GetRemoteValue(remoteKey).LongValue());
}

bool CloudServicesHelper::GetRemoteConfigBoolValue(const std::string& remoteKey) const {
    return GetRemoteValue(remoteKey).BooleanValue();
}

std::string CloudServicesHelper::GetRemoteConfigStringValue(const std::string& remoteKey) const {
    return GetRemoteValue(remoteKey).StringValue();
}

// Takes the service's value unless its source is Static, and otherwise looks the id up in the
// built-in table. Before the start-up, for example, "tournament_wait_time" finds the row holding 4
// and comes back as that number's text, marked Default. With no host, a default-constructed value
// takes the place of the served one and goes through the same test.
Platform::Sdk::RemoteValue CloudServicesHelper::GetRemoteValue(const std::string& valueId) const {
    ServiceHost* host = ServiceHost::Current();
    Platform::Sdk::RemoteValue served =
        host != nullptr ? host->RemoteSettings().GetValue(valueId) : Platform::Sdk::RemoteValue();
    // Before the defaults are registered, and for the whole run after a failed start-up, the
    // service has no value at all; the game plays on its built-in ones (a Normal bot, not Easy).
    if (served.Source() != Platform::Sdk::RemoteValueSource::Static) {
        return served;
    }
    for (const auto& [key, value] : BuiltInDefaults()) {
        if (key == valueId) {
            return Platform::Sdk::RemoteValue(Platform::Sdk::RemoteDefaultText(value),
                                              Platform::Sdk::RemoteValueSource::Default);
        }
    }
    // An id without a row in the table gets the Static value back as it is, and nothing is logged,
    // so a misspelt key goes unnoticed.
    return served;
}

// --- cloud analytics --------------------------------------------------------------------------

Platform::Sdk::CloudAnalyticsService* CloudServicesHelper::CloudAnalytics() const {
    // The flag comes before the host, because a host can exist while the dependency check is still
    // pending or has failed.
    ServiceHost* host = isCloudInitialized_ ? ServiceHost::Current() : nullptr;
    return host != nullptr ? &host->CloudAnalytics() : nullptr;
}

// An event logged while the logger is null is dropped, not queued, so it is not sent once the
// start-up succeeds. The other log methods do the same.
void CloudServicesHelper::LogEvent(const std::string& eventId) {
    if (Platform::Sdk::CloudAnalyticsService* analytics = CloudAnalytics()) {
        analytics->LogEvent(eventId);
    }
}

void CloudServicesHelper::LogLevelStart(const std::string& levelId) {
    if (Platform::Sdk::CloudAnalyticsService* analytics = CloudAnalytics()) {
        analytics->LogLevelStart(levelId);
    }
}

// The outcome travels as the text "True" or "False", capital included; another spelling would
// reach the analytics as a different value.
void CloudServicesHelper::LogLevelCompleted(const std::string& levelId, bool completeStatus) {
    if (Platform::Sdk::CloudAnalyticsService* analytics = CloudAnalytics()) {
        analytics->LogLevelEnd(levelId, completeStatus ? "True" : "False");
    }
}

// Spending and earning differ only in the service call made. The amount goes on unchecked, so its
// sign is up to the caller.
void CloudServicesHelper::LogCurrencySpent(const std::string& currencyName, std::int64_t amount) {
    if (Platform::Sdk::CloudAnalyticsService* analytics = CloudAnalytics()) {
        analytics->LogSpendVirtualCurrency(currencyName, amount);
    }
}

void CloudServicesHelper::LogCurrencyEarned(const std::string& currencyName, std::int64_t amount) {
    if (Platform::Sdk::CloudAnalyticsService* analytics = CloudAnalytics()) {
        analytics->LogEarnVirtualCurrency(currencyName, amount);
    }
}

}  // namespace Crashyard
