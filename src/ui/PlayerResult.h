#pragma once

#include <string>

#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace Crashyard::UI {

// One row of the result table: the contestant's avatar in their colour, name and score.
class PlayerResult : public Platform::Behaviour {
public:
    Platform::Ref<Platform::UiImage> playerAvatar;
    Platform::Ref<Platform::UiText> playerName;
    Platform::Ref<Platform::UiText> playerScore;

    void SetPlayerInfo(const std::string& name, Platform::ColorRgba playerColor, int score);
};

}  // namespace Crashyard::UI
