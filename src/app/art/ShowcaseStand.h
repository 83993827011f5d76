#pragma once

// The shop's stand, made by code: a pedestal with a gold rim, and on it the turntable the
// showcase character stands on, painted in sectors so its slow turn reads at a glance.

#include "platform/SceneObject.h"

namespace Crashyard::Art {

// The pedestal's top, where the turntable sits, in the stand's own units.
inline constexpr float StandHeight = 1.6f;

void BuildShowcasePedestal(Platform::SceneObject& stand);
void BuildShowcaseTurntable(Platform::SceneObject& turntable);

}  // namespace Crashyard::Art
