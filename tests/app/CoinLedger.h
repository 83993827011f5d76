#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "flow/ShopData.h"
#include "platform/Ref.h"

namespace Platform {
class Engine;
namespace Sdk {
class ServiceHost;
}
}  // namespace Platform

namespace Crashyard {

class DataUtility;
class GameController;
class GameplayData;
class MatchData;

namespace Testing {

// Follows the player's coins through a run of the real game and holds them to the game's rules:
// every change is a finished match's coins (once per match), 50 for a rewarded video (one ad at a
// time: never while another ad is on the screen), or a price paid for something it bought in the
// same step (an item unlocked, a challenge started). The balance is the sum of its changes, the
// file holds it, and a relaunch finds it as it was.
class CoinLedger {
public:
    static constexpr int VideoReward = 50;
    static constexpr int ChallengePrice = 50;

    // A launch of the game: the record it loaded must hold the coins the last launch ended with.
    std::string Launched(Platform::Engine& engine);
    void AdShown() { ++adsShown_; }
    // After each step: what it spent must have bought something in that step.
    std::string AfterStep();
    // Every so often: the balance against the record and the file.
    std::string Audit(const std::string& dataDirectory) const;

    int Balance() const { return balance_; }
    int VideosPaid() const { return videosPaid_; }
    int AdsShown() const { return adsShown_; }

private:
    void CoinChanged(int amount, int coin);

    Platform::Ref<DataUtility> data_;
    Platform::Ref<GameController> game_;
    Platform::Ref<Platform::Sdk::ServiceHost> services_;
    std::shared_ptr<const MatchData> lastPaidMatch_;
    std::shared_ptr<const GameplayData> lastGameplay_;
    ShopData catalogue_;
    bool launched_ = false;
    int balance_ = 0;
    int videosPaid_ = 0;
    int adsShown_ = 0;
    std::vector<int> spentThisStep_;
    std::vector<std::pair<ItemType, int>> unlockedThisStep_;
    std::string fault_;
};

}  // namespace Testing
}  // namespace Crashyard
