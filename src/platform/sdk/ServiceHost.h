#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/sdk/AdOverlay.h"
#include "platform/sdk/LeaderboardOverlay.h"
#include "platform/sdk/RatingPromptOverlay.h"
#include "platform/sdk/ServiceSettings.h"

namespace Platform::Sdk {

class AttributionService;
class CloudAnalyticsService;
class CloudPlatformService;
class EventAnalyticsService;
class FallbackAdNetwork;
class GameServicesPlatform;
class NotificationService;
class PrimaryAdNetwork;
class PushMessagingService;
class RemoteSettingsService;
class SocialService;
class StoreReviewService;

class LocalAttribution;
class LocalCloudAnalytics;
class LocalCloudPlatform;
class LocalEventAnalytics;
class LocalFallbackAdNetwork;
class LocalGameServices;
class LocalNotificationService;
class LocalPrimaryAdNetwork;
class LocalPushMessaging;
class LocalRemoteSettings;
class LocalSocialService;
class LocalStoreReview;

// The mobile services of one run of the game, here their local stand-ins, and the main-thread
// queue they deliver their answers through. It lives on its own object that survives scene
// loads and is made the first time anyone asks for it; it goes with the engine.
//
// Answers are never given inside the call that asked: Post queues work for a later frame (at
// the earliest the next pass of the queue) on unscaled time, so a paused game still hears from
// its services, and the full-screen overlays count down. Post and Cancel may be called from any
// thread, as a real service's SDK calls back from its own: the work always runs on the main
// thread, and work posted from elsewhere counts its delay from the next pass of the queue.
class ServiceHost final : public Platform::Behaviour {
public:
    ServiceHost();
    ~ServiceHost() override;

    // The host of the running engine, made on first use; null without an engine or at exit.
    static ServiceHost* Current();

    using Work = std::function<void()>;
    std::uint64_t Post(double delaySeconds, Work work);
    void Cancel(std::uint64_t id);

    // Unscaled seconds since the host was made, and the wall clock in Unix seconds.
    double Now() const;
    double WallClock() const;
    const ServiceSettings& Settings() const { return ServiceSettings::Current(); }

    CloudPlatformService& CloudPlatform();
    RemoteSettingsService& RemoteSettings();
    CloudAnalyticsService& CloudAnalytics();
    PushMessagingService& PushMessaging();
    EventAnalyticsService& EventAnalytics();
    SocialService& Social();
    AttributionService& Attribution();
    PrimaryAdNetwork& PrimaryAds();
    FallbackAdNetwork& FallbackAds();
    NotificationService& Notifications();
    GameServicesPlatform& GameServices();
    StoreReviewService& StoreReview();

    // The stand-ins themselves, for tests and the scenario trace.
    LocalCloudPlatform& LocalCloud() { return *cloudPlatform_; }
    LocalRemoteSettings& LocalRemote() { return *remoteSettings_; }
    LocalCloudAnalytics& LocalCloudEvents() { return *cloudAnalytics_; }
    LocalPushMessaging& LocalPush() { return *pushMessaging_; }
    LocalEventAnalytics& LocalEvents() { return *eventAnalytics_; }
    LocalSocialService& LocalSocial() { return *social_; }
    LocalAttribution& LocalInstalls() { return *attribution_; }
    LocalPrimaryAdNetwork& LocalPrimaryAds() { return *primaryAds_; }
    LocalFallbackAdNetwork& LocalFallbackAds() { return *fallbackAds_; }
    LocalNotificationService& LocalNotifications() { return *notifications_; }
    LocalGameServices& LocalGames() { return *gameServices_; }
    LocalStoreReview& LocalStore() { return *storeReview_; }

    // What the services show over the game.
    AdOverlay& Ads() { return adOverlay_; }
    LeaderboardOverlay& Leaderboard() { return leaderboardOverlay_; }
    RatingPromptOverlay& RatingPrompt() { return ratingPrompt_; }

    void Awake() override;
    void Update() override;
    // Before the game's own behaviours, like answers posted to the main thread between frames.
    int UpdateOrder() const override { return -1000; }

private:
    void RemoveLeftoverTemporariesOfTheStandIns();
    void RunDue();
    // Moves what other threads posted into the queue; the lock is held.
    void TakeInbox();

    struct Queued {
        std::uint64_t id;
        Work work;
    };
    struct Posted {
        std::uint64_t id;
        double delaySeconds;
        Work work;
    };
    std::mutex queueLock_;
    std::map<std::pair<double, std::uint64_t>, Queued> queue_;  // by due time, then order
    std::vector<Posted> inbox_;                                 // from other threads
    std::atomic<std::uint64_t> nextId_ = 0;
    std::thread::id mainThread_ = std::this_thread::get_id();
    double startUnscaled_ = 0.0;
    double startWallClock_ = 0.0;

    AdOverlay adOverlay_;
    LeaderboardOverlay leaderboardOverlay_;
    RatingPromptOverlay ratingPrompt_;

    std::unique_ptr<LocalCloudPlatform> cloudPlatform_;
    std::unique_ptr<LocalRemoteSettings> remoteSettings_;
    std::unique_ptr<LocalCloudAnalytics> cloudAnalytics_;
    std::unique_ptr<LocalPushMessaging> pushMessaging_;
    std::unique_ptr<LocalEventAnalytics> eventAnalytics_;
    std::unique_ptr<LocalSocialService> social_;
    std::unique_ptr<LocalAttribution> attribution_;
    std::unique_ptr<LocalPrimaryAdNetwork> primaryAds_;
    std::unique_ptr<LocalFallbackAdNetwork> fallbackAds_;
    std::unique_ptr<LocalNotificationService> notifications_;
    std::unique_ptr<LocalGameServices> gameServices_;
    std::unique_ptr<LocalStoreReview> storeReview_;
};

}  // namespace Platform::Sdk
