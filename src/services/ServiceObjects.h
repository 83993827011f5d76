#pragma once

namespace Platform {
class Scene;
}

namespace Crashyard {

// Places the services of the main scene: each single-instance facade on an object named after
// it (they move on to the objects kept across scene loads) and the reminder component, which
// stays with the scene. The cloud start-up and the ad networks begin at once.
void PlaceServiceObjects(Platform::Scene& scene);

}  // namespace Crashyard
