#pragma once

#include <string>

#include "flow/Singleton.h"

namespace Crashyard {

// Every analytics event of the game goes through here and out to both back-ends: the event
// analytics back-end first, then the cloud analytics back-end (which drops what comes before
// the cloud start-up has succeeded). The rest of the game never talks to a back-end.
class SDKManager : public Singleton<SDKManager> {
public:
    static constexpr const char* RewardClickedKey = "RewardedVideoClicked";
    static constexpr const char* RewardVideoShownKey = "RewardVideoShown";
    static constexpr const char* InterstitialAdShownKey = "InterstitialAdShown";
    static constexpr const char* ChallengeModeKey = "ChallangeMode";
    static constexpr const char* ScoreboardCheckedKey = "Scoreboard";
    static constexpr const char* RematchClickedKey = "RematchClicked";
    static constexpr const char* ScreenVisitedKey = "ScreenVisit";
    static constexpr const char* ButtonClickKey = "UIClick";
    static constexpr const char* DefaultCurrencyName = "Money";

    void SendCurrencyEarned(int amount, const std::string& itemType, const std::string& itemId);
    // `amount` is the number of coins spent, not a negative change.
    void SendCurrencySpent(int amount, const std::string& itemType, const std::string& itemId);
    void SendChallengeModeStarted();
    void SendChallengeModeCompleted();
    void SendChallengeModeFailed();
    void SendRematchClicked();
    void SendScoreboardChecked();
    void SendRewardClicked();
    void SendRewardedVideoShownOnGameOver(const std::string& adSdk, const std::string& adPlacement);
    void SendInterstitialShown(const std::string& adSdk, const std::string& adPlacement);
    // screenName is the name of the panel or popup type that was asked for ("MainMenu").
    void SendScreenVisited(const std::string& screenName);
    void SendButtonClicked(const std::string& screenName, const std::string& buttonName);

    void Start() override;

private:
    // The advertising hooks: whatever the network reported, the events go out without it.
    void RewardedVideoShown(const std::string& adUnit, bool isFallback);
    void RewardedVideoClicked(const std::string& adUnit, bool isFallback);
    void InterstitialAdShown(const std::string& adUnit, bool isFallback);

    void SendDesignEvent(const std::string& eventName);
};

}  // namespace Crashyard
