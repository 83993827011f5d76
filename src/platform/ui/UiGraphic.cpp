#include "platform/ui/UiGraphic.h"

#include "platform/SceneObject.h"
#include "platform/ui/UiRect.h"

namespace Platform {

UiRect* UiGraphic::Rect() const {
    return GetBehaviour<UiRect>();
}

}  // namespace Platform
