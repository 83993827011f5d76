#include "services/LeaderboardHelper.h"

#include "flow/DataUtility.h"
#include "platform/Log.h"
#include "platform/sdk/GameServicesPlatform.h"
#include "platform/sdk/ServiceHost.h"
#include "services/SDKManager.h"

namespace Crashyard {

namespace {

// The game services once they are signed in; null (and the error logged) before.
Platform::Sdk::GameServicesPlatform* SignedInGameServices() {
    Platform::Sdk::ServiceHost* host = Platform::Sdk::ServiceHost::Current();
    if (host == nullptr || !host->GameServices().IsInitialized()) {
        Platform::Log::Error(LeaderboardHelper::NotInitializedError);
        return nullptr;
    }
    return &host->GameServices();
}

}  // namespace

void LeaderboardHelper::OnSingletonAwake() {
    Platform::Sdk::ServiceHost* host = Platform::Sdk::ServiceHost::Current();
    if (host != nullptr && !host->GameServices().IsInitialized()) {
        host->GameServices().Initialize();
    }
}

void LeaderboardHelper::ReportNewWinCount(int winCount) {
    if (Platform::Sdk::GameServicesPlatform* gameServices = SignedInGameServices()) {
        gameServices->ReportScore(winCount, TotalWinsLeaderboard);
    }
}

void LeaderboardHelper::ShowLeaderboard() {
    Platform::Sdk::GameServicesPlatform* gameServices = SignedInGameServices();
    if (gameServices == nullptr) {
        return;
    }
    // The name as it stands now: the player may have changed it since the last look.
    if (const Platform::Ref<DataUtility> data = DataUtility::Instance()) {
        gameServices->SetPlayerName(data->PlayerData.Name);
    }
    gameServices->ShowLeaderboard(TotalWinsLeaderboard);
    if (Platform::Ref<SDKManager> sdk = SDKManager::Instance()) {
        sdk->SendScoreboardChecked();
    }
}

}  // namespace Crashyard
