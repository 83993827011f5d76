#pragma once

#include <string_view>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/Texture.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"

namespace Crashyard::UI {

// One switch: the button that flips it and the picture that shows it on or off.
struct SwitchButton {
    Platform::Ref<Platform::UiButton> Button;
    Platform::Ref<Platform::UiImage> Image;
    Platform::SpritePtr OnSprite;
    Platform::SpritePtr OffSprite;
};

// The player's sound, vibration and timing tick switches, which the settings and the pause popup
// both show. Both flip the one stored setting, so each opening shows what the other may have
// changed.
struct PlayerSwitches {
    SwitchButton Audio;
    SwitchButton Vibration;
    SwitchButton TimingTick;

    // Each tap flips its setting and is reported as made on `screenName`, for as long as `panel`
    // lives; a button the layout left out is skipped.
    void Wire(Platform::Behaviour& panel, std::string_view screenName);
    // Shows the stored settings.
    void Show() const;
};

}  // namespace Crashyard::UI
