#include "platform/ui/UiGraphic.h"

#include "platform/SceneObject.h"
#include "platform/ui/UiRect.h"

namespace Platform {

namespace {
std::uint64_t raycastTargetsMade = 0;
}  // namespace

void UiGraphic::SetRaycastTarget(bool target) {
    if (target && !raycastTarget_) {
        ++raycastTargetsMade;
    }
    raycastTarget_ = target;
}

std::uint64_t UiGraphic::RaycastTargetsMade() {
    return raycastTargetsMade;
}

UiRect* UiGraphic::Rect() const {
    return GetBehaviour<UiRect>();
}

}  // namespace Platform
