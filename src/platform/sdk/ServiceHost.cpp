/*
 * Creates the local services, owns them, and runs on the main thread the delayed work handed to
 * Post. Work posted from the main thread goes straight into a queue sorted by due time; work from
 * other threads waits in an inbox that the next pass empties into that queue. One lock guards both
 * containers and is released while a piece of work runs. Awake must have run before a service
 * accessor is used, because the accessors dereference pointers that it fills.
 */
#include "platform/sdk/ServiceHost.h"

#include <chrono>

#include "platform/DataDirectory.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/Storage.h"
#include "platform/sdk/LocalAttribution.h"
#include "platform/sdk/LocalCloudAnalytics.h"
#include "platform/sdk/LocalCloudPlatform.h"
#include "platform/sdk/LocalEventAnalytics.h"
#include "platform/sdk/LocalFallbackAdNetwork.h"
#include "platform/sdk/LocalGameServices.h"
#include "platform/sdk/LocalNotificationService.h"
#include "platform/sdk/LocalPrimaryAdNetwork.h"
#include "platform/sdk/LocalPushMessaging.h"
#include "platform/sdk/LocalRemoteSettings.h"
#include "platform/sdk/LocalSocialService.h"
#include "platform/sdk/LocalStoreReview.h"
#include "platform/sdk/ServiceOverlayView.h"

namespace Platform::Sdk {

namespace {

// Sums of fixed steps land a hair below the whole seconds they add up to.
constexpr double kTimeTolerance = 1e-9;

// Read once, in Awake. After that the wall clock moves with the engine's unscaled time, so a later
// change of the system clock does not reach the services.
double SystemClockNow() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(sinceEpoch).count();
}

}  // namespace

// Defined here because the header only forward-declares the local services, and their unique_ptr
// members need complete types to be destroyed.
ServiceHost::ServiceHost() = default;
ServiceHost::~ServiceHost() = default;

ServiceHost* ServiceHost::Current() {
    struct Cached {
        Platform::Ref<ServiceHost> host;
        std::uint64_t generation = 0;
    };
    static Cached cached;
    Engine* engine = Engine::Current();
    if (engine == nullptr || engine->IsShuttingDown()) {
        return nullptr;
    }
    // The static cache outlives an engine, so a host remembered from an earlier generation is
    // dropped before it can be used.
    if (cached.generation != Engine::Generation()) {
        cached = Cached{{}, Engine::Generation()};
    }
    if (!cached.host) {
        // A host that is already in the engine is adopted, which keeps a second queue and a second
        // set of services from being made.
        if (ServiceHost* existing = engine->FindObjectOfType<ServiceHost>()) {
            cached.host = existing;
        } else {
            SceneObject& object = engine->CreateObject("ServiceHost");
            cached.host = &object.AddBehaviour<ServiceHost>();
        }
    }
    return cached.host.Get();
}

void ServiceHost::Awake() {
    GetEngine().DontDestroyOnLoad(Object());
    Object().AddBehaviour<ServiceOverlayView>();
    // Both clock origins are set before the services are built, so a constructor that asks the
    // host for the time gets the right one. If the engine stands at 12.5 here, Now starts from 0.
    startUnscaled_ = GetEngine().GetTime().unscaledTime;
    const ServiceSettings& settings = Settings();
    startWallClock_ =
        settings.startTime ? static_cast<double>(*settings.startTime) : SystemClockNow();

    // While one service is being constructed, the pointers of those below it are still empty.
    cloudPlatform_ = std::make_unique<LocalCloudPlatform>(*this);
    remoteSettings_ = std::make_unique<LocalRemoteSettings>(*this);
    cloudAnalytics_ = std::make_unique<LocalCloudAnalytics>(*this);
    pushMessaging_ = std::make_unique<LocalPushMessaging>(*this);
    eventAnalytics_ = std::make_unique<LocalEventAnalytics>(*this);
    social_ = std::make_unique<LocalSocialService>(*this);
    attribution_ = std::make_unique<LocalAttribution>();
    primaryAds_ = std::make_unique<LocalPrimaryAdNetwork>(*this);
    fallbackAds_ = std::make_unique<LocalFallbackAdNetwork>(*this);
    notifications_ = std::make_unique<LocalNotificationService>(*this);
    gameServices_ = std::make_unique<LocalGameServices>(*this);
    storeReview_ = std::make_unique<LocalStoreReview>(*this);
    RemoveLeftoverTemporariesOfTheStandIns();
}

// A kill while a stand-in rewrote its file leaves the temporary behind; start-up clears them, as
// it does the player file's.
void ServiceHost::RemoveLeftoverTemporariesOfTheStandIns() {
    const std::string directory = DataDirectory::Path();
    for (const char* fileName : {LocalNotificationService::FileName, LocalGameServices::FileName,
                                 LocalStoreReview::FileName}) {
        RemoveLeftoverTemporaries(directory, fileName);
    }
}

std::uint64_t ServiceHost::Post(double delaySeconds, Work work) {
    const std::uint64_t id = ++nextId_;
    // Written so that NaN ends as 0 just like a negative delay; a NaN in the key would break the
    // ordering of the map.
    const double delay = delaySeconds > 0.0 ? delaySeconds : 0.0;
    const std::lock_guard<std::mutex> lock(queueLock_);
    if (std::this_thread::get_id() == mainThread_) {
        // The id breaks ties, so work due at the same moment runs in the order of its ids. At 10.0
        // a delay of 0.5 with id 7 gives the key (10.5, 7).
        queue_.emplace(std::pair{Now() + delay, id}, Queued{id, std::move(work)});
    } else {
        // The game's clock is the main thread's to read.
        inbox_.push_back({id, delay, std::move(work)});
    }
    return id;
}

// Searches by id in both containers, as the caller does not know the due time in the key. An id
// that has already run, or is running now, matches nothing.
void ServiceHost::Cancel(std::uint64_t id) {
    const std::lock_guard<std::mutex> lock(queueLock_);
    std::erase_if(queue_, [id](const auto& entry) { return entry.second.id == id; });
    std::erase_if(inbox_, [id](const Posted& posted) { return posted.id == id; });
}

void ServiceHost::TakeInbox() {
    for (Posted& posted : inbox_) {
        queue_.emplace(std::pair{Now() + posted.delaySeconds, posted.id},
                       Queued{posted.id, std::move(posted.work)});
    }
    inbox_.clear();
}

double ServiceHost::Now() const {
    return GetEngine().GetTime().unscaledTime - startUnscaled_;
}

double ServiceHost::WallClock() const {
    return startWallClock_ + Now();
}

void ServiceHost::Update() {
    RunDue();
    adOverlay_.Advance(GetEngine().GetTime().unscaledDeltaTime);
}

void ServiceHost::RunDue() {
    // Work posted while this pass runs waits for the next one, even with no delay; work
    // cancelled by earlier work of the pass does not run.
    std::unique_lock<std::mutex> lock(queueLock_);
    TakeInbox();
    // Ids only grow, so a queued id above this mark was posted after the pass began.
    const std::uint64_t lastQueued = nextId_;
    // The time is fixed for the whole pass. Ten steps of 0.1 add up to 0.9999999999999999, which
    // the tolerance lets count as 1.0.
    const double now = Now() + kTimeTolerance;
    for (;;) {
        // Each round starts again from the front, because the work just run may have changed the
        // map.
        auto it = queue_.begin();
        while (it != queue_.end() && it->first.first <= now && it->second.id > lastQueued) {
            ++it;
        }
        if (it == queue_.end() || it->first.first > now) {
            return;
        }
        // Taken out of the queue before it runs, so it cannot run twice.
        Work work = std::move(it->second.work);
        queue_.erase(it);
        // The work may post or cancel in its turn.
        lock.unlock();
        work();
        lock.lock();
    }
}

// The conversion to the interface type needs the complete local class, which is why these
// accessors are not inline in the header. The host keeps ownership of what they return.
CloudPlatformService& ServiceHost::CloudPlatform() {
    return *cloudPlatform_;
}
RemoteSettingsService& ServiceHost::RemoteSettings() {
    return *remoteSettings_;
}
CloudAnalyticsService& ServiceHost::CloudAnalytics() {
    return *cloudAnalytics_;
}
PushMessagingService& ServiceHost::PushMessaging() {
    return *pushMessaging_;
}
EventAnalyticsService& ServiceHost::EventAnalytics() {
    return *eventAnalytics_;
}
SocialService& ServiceHost::Social() {
    return *social_;
}
AttributionService& ServiceHost::Attribution() {
    return *attribution_;
}
PrimaryAdNetwork& ServiceHost::PrimaryAds() {
    return *primaryAds_;
}
FallbackAdNetwork& ServiceHost::FallbackAds() {
    return *fallbackAds_;
}
NotificationService& ServiceHost::Notifications() {
    return *notifications_;
}
GameServicesPlatform& ServiceHost::GameServices() {
    return *gameServices_;
}
StoreReviewService& ServiceHost::StoreReview() {
    return *storeReview_;
}

}  // namespace Platform::Sdk
