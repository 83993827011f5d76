#pragma once

#include <cstdint>
#include <string>

#include "flow/Singleton.h"
#include "platform/Event.h"
#include "platform/sdk/CloudAnalyticsService.h"
#include "platform/sdk/CloudPlatformService.h"
#include "platform/sdk/PushMessagingService.h"
#include "platform/sdk/RemoteSettingsService.h"
#include "platform/sdk/RemoteValue.h"

namespace Crashyard {

// The game's one door to the cloud services platform: remote settings with their built-in
// defaults, the cloud analytics logger and push messages. The game never caches a setting:
// every reader asks the getter at the moment it needs the value, so a value from the server
// counts from the first read after it has been activated.
class CloudServicesHelper : public Singleton<CloudServicesHelper> {
public:
    static constexpr const char* NormalGameTimeKey = "normal_game_time";
    static constexpr const char* BonusGameTimeKey = "bonus_game_time";
    static constexpr const char* ChallengeModeGameTimeKey = "challenge_mode_game_time";
    static constexpr const char* TournamentWaitTimeKey = "tournament_wait_time";
    static constexpr const char* RandomSceneKey = "random_scene";
    static constexpr const char* InterstitialPositionKey = "interstitial_position";
    static constexpr const char* NoThanksButtonDelayKey = "nothanks_button_delay";
    static constexpr const char* AdNetworkKey = "ad_network";
    static constexpr const char* RoundTimeKey = "round_time";
    static constexpr const char* IsTournamentUIActiveKey = "is_tournament_ui_active";
    static constexpr const char* BotHitDataSetKey = "bot_hit_data";
    static constexpr const char* BallFlyTypeKey = "ball_fly_type";

    static constexpr std::int32_t NormalGameTime = 30;
    static constexpr std::int32_t BonusGameTime = 30;
    static constexpr std::int32_t ChallengeModeGameTime = 45;
    static constexpr std::int32_t TournamentWaitTime = 4;
    static constexpr bool UseRandomScene = false;
    static constexpr std::int32_t InterstitialPosition = 0;
    static constexpr std::int32_t NoThanksButtonDelay = 3;
    static constexpr const char* AdNetwork = "primary";
    static constexpr std::int32_t RoundTime = 30;
    static constexpr bool IsTournamentUIActive = false;
    static constexpr std::int32_t BotHitDataSetType = 1;
    static constexpr std::int32_t BallFlyType = 0;

    bool IsCloudInitialized() const { return isCloudInitialized_; }
    bool IsRemoteDataActive() const { return isRemoteDataActive_; }

    // Raised once, when the start-up succeeds: right after the fetch has been started, so a
    // setting read at that moment is still the default.
    Platform::Event<> CloudInitialized;
    Platform::Event<const Platform::Sdk::PushMessage&> PushNotificationReceived;

    std::int32_t GetNormalGameDuration() const;
    std::int32_t GetBonusGameDuration() const;
    std::int32_t GetChallengeModeGameDuration() const;
    std::int32_t GetTournamentWaitTime() const;
    bool GetUseRandomScene() const;
    std::int32_t GetInterstitialPosition() const;
    std::int32_t GetNoThanksButtonDelay() const;
    std::string GetAdNetwork() const;
    bool GetIsTournamentUiActive() const;
    std::int32_t GetHitDataSetType() const;
    std::int32_t GetBallFlyType() const;

    // A whole number is cut to its low 32 bits, as the settings are 32-bit on the game's side.
    std::int32_t GetRemoteConfigIntValue(const std::string& remoteKey) const;
    bool GetRemoteConfigBoolValue(const std::string& remoteKey) const;
    std::string GetRemoteConfigStringValue(const std::string& remoteKey) const;
    // The service's value; the built-in default when the service has none.
    Platform::Sdk::RemoteValue GetRemoteValue(const std::string& valueId) const;

    // Cloud analytics; each does nothing until the start-up has succeeded.
    void LogEvent(const std::string& eventId);
    void LogLevelStart(const std::string& levelId);
    void LogLevelCompleted(const std::string& levelId, bool completeStatus);
    void LogCurrencySpent(const std::string& currencyName, std::int64_t amount);
    void LogCurrencyEarned(const std::string& currencyName, std::int64_t amount);

protected:
    void OnSingletonAwake() override;

private:
    // The twelve settings' built-in values, in the order they are registered.
    static const Platform::Sdk::RemoteDefaults& BuiltInDefaults();
    void CheckDependencies();
    void DependenciesChecked(Platform::Sdk::DependencyStatus status);
    void SetDefaultRemoteConfigValues();
    void FetchRemoteConfigDataAsync();
    void FetchComplete(Platform::Sdk::FetchStatus status);
    void SetupRemoteNotifications();
    void TokenReceived(const std::string& token);
    void MessageReceived(const Platform::Sdk::PushMessage& message);
    // The logger while the start-up has succeeded; null before, or when it failed.
    Platform::Sdk::CloudAnalyticsService* CloudAnalytics() const;

    bool isCloudInitialized_ = false;
    bool isRemoteDataActive_ = false;
    Platform::Sdk::CloudApp app_;
};

}  // namespace Crashyard
