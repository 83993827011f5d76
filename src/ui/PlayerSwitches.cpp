/*
 * Drives the three setting switches from one table, so wiring and drawing share the same loop.
 * Wire makes a tap report itself, flip the stored setting and redraw that switch; Show draws all
 * three from the record.
 */
#include "ui/PlayerSwitches.h"

#include <array>
#include <string>

#include "flow/DataUtility.h"
#include "ui/PanelButtons.h"

namespace Crashyard::UI {

namespace {

// What each switch flips: the stored setting, and the name its taps are reported under.
struct Setting {
    // Pointers to members let one table serve every PlayerSwitches object.
    SwitchButton PlayerSwitches::*switchButton;
    const char* buttonName;
    bool (DataUtility::*toggle)();
    // Must be the field that toggle flips, or Show would draw a different state than a tap does.
    bool PlayerData::*stored;
};

constexpr std::array<Setting, 3> Settings{{
    {&PlayerSwitches::Audio, "ChangeAudioStateButton", &DataUtility::ToggleAudio,
     &PlayerData::IsAudioOn},
    {&PlayerSwitches::Vibration, "ChangeVibrationStateButton", &DataUtility::ToggleVibration,
     &PlayerData::IsVibrationOn},
    {&PlayerSwitches::TimingTick, "ChangeTimingTickStateButton", &DataUtility::ToggleTimingTick,
     &PlayerData::IsTimingTickOn},
}};

void ShowState(const SwitchButton& button, bool isOn) {
    ShowSwitchState(button.Image, button.OnSprite, button.OffSprite, isOn);
}

}  // namespace

void PlayerSwitches::Wire(Platform::Behaviour& panel, std::string_view screenName) {
    for (const Setting& setting : Settings) {
        const SwitchButton& button = this->*setting.switchButton;
        WireButton(button.Button, panel,
                   [&button, setting, screen = std::string(screenName)](Platform::Behaviour&) {
                       ReportButtonClicked(screen, setting.buttonName);
                       if (const Platform::Ref<DataUtility> data = DataUtility::Instance()) {
                           // The toggle's return value is drawn directly, without reading the
                           // record again.
                           ShowState(button, (data.Get()->*setting.toggle)());
                       }
                   });
    }
}

void PlayerSwitches::Show() const {
    if (const Platform::Ref<DataUtility> data = DataUtility::Instance()) {
        for (const Setting& setting : Settings) {
            ShowState(this->*setting.switchButton, data->PlayerData.*setting.stored);
        }
    }
}

}  // namespace Crashyard::UI
