/*
 * Keeps its own account of the player's coins beside the running game and reports any change it
 * cannot explain. Launched hooks it to the game's objects, the coin and unlock events then feed
 * it, AfterStep settles what was spent during a step, and Audit compares the total with the record
 * and the saved file. Each of these three returns an empty string when all is well.
 */
#include "CoinLedger.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "flow/DataUtility.h"
#include "flow/GameController.h"
#include "match/GameplayData.h"
#include "match/MatchData.h"
#include "platform/Engine.h"
#include "platform/Json.h"
#include "platform/sdk/ServiceHost.h"

namespace Crashyard::Testing {

std::string CoinLedger::Launched(Platform::Engine& engine) {
    data_ = Platform::Ref<DataUtility>(engine.FindObjectOfType<DataUtility>());
    game_ = Platform::Ref<GameController>(engine.FindObjectOfType<GameController>());
    services_ = Platform::Ref<Platform::Sdk::ServiceHost>(
        engine.FindObjectOfType<Platform::Sdk::ServiceHost>());
    if (!data_ || !game_) {
        return "the game launched without its player record or its game controller";
    }
    std::string fault;
    const int loaded = data_->PlayerData.CurrentCoin;
    // Only a relaunch can be checked, since the first launch has no earlier balance and takes what
    // it finds.
    if (launched_ && loaded != balance_) {
        fault = "a relaunch found " + std::to_string(loaded) + " coins where the game left " +
                std::to_string(balance_);
    }
    if (!launched_) {
        catalogue_.CreateArrays();
    }
    launched_ = true;
    balance_ = loaded;
    // The match and gameplay already present count as seen, so neither can explain a later payment
    // or charge.
    lastPaidMatch_ = game_->LatestMatchData();
    lastGameplay_ = game_->CurrentGameplayData();
    // The handlers capture this, so the ledger must outlive the events that it subscribes to.
    data_->CurrentCoinChanged.Subscribe(
        [this](int amount, int coin) { CoinChanged(amount, coin); });
    data_->NewSkinUnlocked.Subscribe(
        [this](int id) { unlockedThisStep_.emplace_back(ItemType::Skin, id); });
    data_->NewBatUnlocked.Subscribe(
        [this](int id) { unlockedThisStep_.emplace_back(ItemType::Bat, id); });
    return fault;
}

void CoinLedger::CoinChanged(int amount, int coin) {
    balance_ += amount;
    if (coin != balance_) {
        fault_ = "the balance reads " + std::to_string(coin) + " after changes that add up to " +
                 std::to_string(balance_);
        // Takes over the game's figure so that one mismatch is reported once. From 100, a change
        // of 50 that reads 140 is a fault against 150, and counting goes on from 140.
        balance_ = coin;
        return;
    }
    const std::shared_ptr<const MatchData> match = game_ ? game_->LatestMatchData() : nullptr;
    if (match && match != lastPaidMatch_ && amount == match->GainedCoin()) {
        // Remembering the match lets it explain only one payment.
        lastPaidMatch_ = match;
    } else if (amount == VideoReward) {
        ++videosPaid_;
        // Every network pays once its own ad is off the screen, or as it asks for an ad that is
        // not yet on it: a video paid with an ad up was asked for while another one played.
        if (services_ && services_->Ads().Visible()) {
            fault_ = "a video paid while another ad was on the screen";
        }
    } else if (amount < 0) {
        spentThisStep_.push_back(-amount);
    } else if (amount != 0) {
        fault_ = "coins from nowhere: " + std::to_string(amount);
    }
}

std::string CoinLedger::AfterStep() {
    std::string fault = std::exchange(fault_, {});
    const std::shared_ptr<const GameplayData> gameplay =
        game_ ? game_->CurrentGameplayData() : nullptr;
    bool challengeStarted = gameplay && gameplay != lastGameplay_ && gameplay->IsChallengeGame();
    lastGameplay_ = gameplay;
    // Spending is matched at the end of the step, so it does not matter whether the charge or the
    // unlock came first. Each unlock, and a newly started challenge, accounts for one charge only.
    for (const int spent : spentThisStep_) {
        const auto bought =
            std::find_if(unlockedThisStep_.begin(), unlockedThisStep_.end(), [&](const auto& item) {
                return catalogue_.GetItemPriceWithId(item.first, item.second) == spent;
            });
        if (bought != unlockedThisStep_.end()) {
            unlockedThisStep_.erase(bought);
        } else if (spent == ChallengePrice && challengeStarted) {
            challengeStarted = false;
        } else if (fault.empty()) {
            fault = std::to_string(spent) + " coins were taken for nothing";
        }
    }
    spentThisStep_.clear();
    unlockedThisStep_.clear();
    return fault;
}

std::string CoinLedger::Audit(const std::string& dataDirectory) const {
    if (data_ && data_->PlayerData.CurrentCoin != balance_) {
        return "the record holds " + std::to_string(data_->PlayerData.CurrentCoin) +
               " coins after changes that add up to " + std::to_string(balance_);
    }
    std::ifstream file(std::filesystem::path(dataDirectory) / DataUtility::PlayerDataFileName);
    // With exceptions off, a missing or broken file gives a discarded value. A record without the
    // coin entry reads as -1.
    const nlohmann::json saved = nlohmann::json::parse(file, nullptr, false);
    if (saved.is_discarded() || saved.value("CurrentCoin", -1) != balance_) {
        return "the player's file does not hold the " + std::to_string(balance_) +
               " coins of the game";
    }
    return {};
}

}  // namespace Crashyard::Testing
