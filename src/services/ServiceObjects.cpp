/*
 * Creates one scene object for each service, names it after the service's type and adds the
 * service to it as a behaviour. Nothing is placed when there is no current engine.
 */
#include "services/ServiceObjects.h"

#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/TypeName.h"
#include "services/AdvertisementHelper.h"
#include "services/AttributionHelper.h"
#include "services/CloudServicesHelper.h"
#include "services/EventAnalyticsHelper.h"
#include "services/LeaderboardHelper.h"
#include "services/LocalNotificationHelper.h"
#include "services/RatingRequestHelper.h"
#include "services/SDKManager.h"
#include "services/SocialAppHelper.h"

namespace Crashyard {

namespace {

// Service appears in no parameter, so it cannot be deduced and each call has to name it.
template <class Service>
void Place(Platform::Engine& engine, Platform::Scene& scene) {
    Platform::SceneObject& object =
        engine.CreateObjectInScene(Platform::TypeName<Service>(), scene);
    object.AddBehaviour<Service>();
}

}  // namespace

void PlaceServiceObjects(Platform::Scene& scene) {
    Platform::Engine* engine = Platform::Engine::Current();
    if (engine == nullptr) {
        return;
    }
    Place<CloudServicesHelper>(*engine, scene);
    Place<EventAnalyticsHelper>(*engine, scene);
    Place<AttributionHelper>(*engine, scene);
    Place<SocialAppHelper>(*engine, scene);
    Place<AdvertisementHelper>(*engine, scene);
    // Stays after the advertising helper: SDKManager looks that instance up once, in its Start, to
    // subscribe to the ad events.
    Place<SDKManager>(*engine, scene);
    Place<LeaderboardHelper>(*engine, scene);
    Place<RatingRequestHelper>(*engine, scene);
    Place<LocalNotificationHelper>(*engine, scene);
}

}  // namespace Crashyard
