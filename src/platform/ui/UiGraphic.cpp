#include "platform/ui/UiGraphic.h"

#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/ui/UiRect.h"

namespace Platform {

namespace {
std::uint64_t raycastTargetsMade = 0;
}  // namespace

void UiGraphic::SetRaycastTarget(bool target) {
    if (target == raycastTarget_) {
        return;
    }
    if (target) {
        ++raycastTargetsMade;
    }
    raycastTarget_ = target;
    // A target on an object no canvas watches yet changes where hits can be.
    GetEngine().LayoutChanged();
}

std::uint64_t UiGraphic::RaycastTargetsMade() {
    return raycastTargetsMade;
}

UiRect* UiGraphic::Rect() const {
    return GetBehaviour<UiRect>();
}

}  // namespace Platform
