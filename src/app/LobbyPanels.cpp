/*
 * Creates the widgets of the main menu and the popups from fixed positions and sizes. The menu and
 * each popup are built the same way: a root object gets a panel behaviour, the panel's fields are
 * pointed at the widgets, and a controller added to the lobby container gets the panel as its
 * View. Positions run from the anchor to the widget's centre, with x to the right and y downward,
 * so a widget anchored at the bottom needs a negative y. Later siblings are drawn over earlier
 * ones, which makes the order of the build calls the order of the layers.
 */
#include "app/LobbyPanels.h"

#include <string>

#include "app/MenuPictures.h"
#include "app/PopupLayout.h"
#include "app/ProgressLayout.h"
#include "app/ShopLayout.h"
#include "app/UiLayout.h"
#include "app/art/ShopPictures.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "platform/ui/UiTextInput.h"
#include "ui/CommonConstants.h"
#include "ui/EarnRewardController.h"
#include "ui/EarnRewardPopupPanel.h"
#include "ui/MainMenuController.h"
#include "ui/MainMenuPanel.h"
#include "ui/MessageBoxController.h"
#include "ui/MessageBoxPopupPanel.h"
#include "ui/SettingsController.h"
#include "ui/SettingsPopupPanel.h"
#include "ui/SlidingNotice.h"

namespace Crashyard {

using namespace Platform;
using namespace Layout;

namespace {

constexpr ColorRgba TopBarColor = Art::Rgb(24, 30, 58);
constexpr ColorRgba Cream{1.0f, 0.97f, 0.88f, 1};
constexpr ColorRgba Purple = Art::Rgb(150, 80, 210);
constexpr ColorRgba Grey = Art::Rgb(110, 116, 140);
// Also sets where the notice rests: centred at 85 and 110 high it covers 30 to 140, fully behind
// the bar's 0 to 170.
constexpr float TopBarHeight = 170;

// A plate with an icon over a short caption.
UiButton& IconButton(SceneObject& parent, const std::string& name, const std::string& caption,
                     SpritePtr icon, ColorRgba color, Vec2 anchor, Vec2 position) {
    // The icon covers -78 to 22 and the caption 15 to 85 from the centre, so both stay within the
    // plate's 90 either way.
    constexpr Vec2 Size{340, 180};
    UiButton& button = Button(parent, name, caption, color, anchor, position, Size, 42);
    // Moves the caption from the place Button gave it to the lower part of the plate. This relies
    // on Button naming its caption child "Label".
    if (auto* label = button.Object().Find("Label")->GetBehaviour<UiRect>()) {
        label->Place(Middle, Middle, {0, 50}, {Size.x - 20, 70});
    }
    Picture(button.Object(), "Icon", std::move(icon), Middle, {0, -28}, {100, 100});
    return button;
}

// The notice, the bar and the bar's widgets are all children of the panel, so the order here
// decides what covers what: the notice first, then the bar, then the button and the coins.
void BuildTopBar(SceneObject& panelObject, UI::MainMenuPanel& panel) {
    // Under the bar, so the notice slides out from behind it when the challenge is too dear.
    SceneObject& notice =
        Node(panelObject, "NotEnoughCoinNotice", Top, {0, TopBarHeight / 2}, {640, 110});
    auto& noticeImage = notice.AddBehaviour<UiImage>();
    noticeImage.SetSprite(Art::NoticePicture());
    // The notice is only for reading, so it must not catch touches meant for what lies beneath it.
    noticeImage.SetRaycastTarget(false);
    notice.AddBehaviour<UI::SlidingNotice>();
    Label(notice, "Text", "Not enough coins!", 54, Middle, {0, 0}, {600, 100});
    panel.ChallengeNotEnoughCoinImage = Ref<UiImage>(noticeImage);

    // Across the whole top, also on screens wider than the portrait reference.
    SceneObject& bar = Node(panelObject, "TopBar", Top, {0, TopBarHeight / 2},
                            {UiCanvas::ReferenceWidth, TopBarHeight});
    auto* barRect = bar.GetBehaviour<UiRect>();
    // With the anchors in both top corners the width is measured against the parent's, so a size
    // delta of 0 means exactly as wide as the screen, while the height stays 170.
    barRect->SetAnchors(TopLeft, TopRight);
    barRect->SetSizeDelta({0, TopBarHeight});
    bar.AddBehaviour<UiImage>().SetColor(TopBarColor);

    // A child of the panel rather than of the bar. Its y of 85 is half the bar's height written
    // out, so it has to change along with TopBarHeight.
    UiButton& settings =
        Button(panelObject, "SettingsButton", "", Grey, TopLeft, {100, 85}, {130, 130});
    Picture(settings.Object(), "Icon", Art::SettingsPicture(), Middle, {0, 0}, {100, 100});
    panel.SettingsButton = Ref<UiButton>(settings);

    // Anchored on the right, the box runs from 390 to 20 units off the screen's edge, whatever the
    // screen's width.
    SceneObject& coins = Node(panelObject, "Coins", TopRight, {-205, 85}, {370, 120});
    coins.AddBehaviour<UiImage>().SetColor({0, 0, 0, 0.35f});
    Picture(coins, "Coin", Art::CoinPicture(), {0, 0.5f}, {60, 0}, {90, 90});
    // Starting beside the coin.
    UiText& coinText =
        ShowsPlayerData(Label(coins, "CoinText", "0", 58, {0, 0.5f}, {225, 0}, {230, 110}, Yellow));
    // The coin ends at 105 and the text box starts at 110. Left alignment keeps the first digit
    // there, and longer amounts grow to the right.
    coinText.SetAlignment(UiHorizontalAlign::Left, UiVerticalAlign::Middle);
    panel.CoinText = Ref<UiText>(coinText);
}

// The text and the placeholder are ordinary labels sharing one box, so the hint stands where the
// typed name will appear. Both are created before the input is told about them.
void BuildNameField(SceneObject& panelObject, UI::MainMenuPanel& panel) {
    SceneObject& field = Node(panelObject, "NameField", Top, {0, 510}, {860, 110});
    field.AddBehaviour<UiImage>().SetColor({1, 1, 1, 0.92f});
    auto& input = field.AddBehaviour<UiTextInput>();
    input.SetCharacterLimit(16);
    UiText& nameText =
        ShowsPlayerData(Label(field, "Text", "", 52, Middle, {0, 0}, {820, 100}, Ink));
    UiText& placeholder = Label(field, "Placeholder", "Your name", 52, Middle, {0, 0}, {820, 100},
                                {0.5f, 0.5f, 0.55f, 1});
    input.SetTextComponent(&nameText);
    input.SetPlaceholder(&placeholder);
    panel.PlayerNameInputField = Ref<UiTextInput>(input);
}

// The plate is made before the round's text so that it lies behind it. It ends at 950 and the
// start button begins at 1005, which leaves 55 units for the button to grow upward.
void BuildRoundAndStart(SceneObject& panelObject, UI::MainMenuPanel& panel) {
    // A dark plate keeps the round readable over the windows of the building behind it.
    SceneObject& plate = Node(panelObject, "RoundPlate", Top, {0, 885}, {720, 130});
    plate.AddBehaviour<UiImage>().SetColor({0, 0, 0, 0.55f});
    panel.RoundNameText = Ref<UiText>(ShowsPlayerData(
        Label(panelObject, "RoundNameText", "Round 1", 88, Top, {0, 885}, {700, 120})));
    // Room for the pulse: at its largest the button still clears the round and the buttons below.
    panel.StartGameButton = Ref<UiButton>(Button(panelObject, "StartButton",
                                                 UI::MainMenuPanel::StartButtonFirstRoundText,
                                                 Orange, Top, {0, 1100}, {720, 190}, 80));
}

// Two columns at the sides of the building's foot, where the menu character stands between them.
void BuildSideButtons(SceneObject& panelObject, UI::MainMenuPanel& panel) {
    // The columns are centred 350 to either side and are 340 wide, so they cover 180 to 520 from
    // the middle and leave a gap of 360 between them. Rows at -500 and -290 with a height of 180
    // leave 30 between the buttons.
    UiButton& challenge = IconButton(panelObject, "ChallengeButton", "Challenge",
                                     Art::ChallengePicture(), Purple, Bottom, {-350, -500});
    // The icon makes room for the price beside it.
    challenge.Object().Find("Icon")->GetBehaviour<UiRect>()->SetAnchoredPosition({-70, -28});
    // The moved icon ends at -20 and this plate covers 5 to 155, still inside the button's half
    // width of 170.
    SceneObject& price = Node(challenge.Object(), "Price", Middle, {80, -28}, {150, 60});
    price.AddBehaviour<UiImage>().SetColor({0, 0, 0, 0.45f});
    Picture(price, "Coin", Art::CoinPicture(), {0, 0.5f}, {28, 0}, {44, 44});
    // Written once from the constant when the menu is built. The coin ends at 50 in the plate and
    // the text box covers 50 to 140.
    Label(price, "PriceText", std::to_string(Data::CommonConstants::CHALLENGE_COIN_COUNT), 40,
          Middle, {20, 0}, {90, 50}, Yellow);
    panel.OpenChallengeButton = Ref<UiButton>(challenge);
    panel.EarnCoinButton =
        Ref<UiButton>(IconButton(panelObject, "EarnCoinButton", "Free Coins", Art::VideoPicture(),
                                 Green, Bottom, {-350, -290}));
    panel.OpenShopButton = Ref<UiButton>(IconButton(
        panelObject, "ShopButton", "Shop", Art::ShopPicture(), Orange, Bottom, {350, -500}));
    panel.OpenLeaderboardButton =
        Ref<UiButton>(IconButton(panelObject, "LeaderboardButton", "Leaderboard",
                                 Art::LeaderboardPicture(), Blue, Bottom, {350, -290}));
}

void BuildMainMenu(SceneObject& lobby) {
    SceneObject& panelObject = Stretched(lobby, "MainMenu");
    auto& panel = panelObject.AddBehaviour<UI::MainMenuPanel>();
    BuildTopBar(panelObject, panel);
    // Below the notice's slide (a fourteenth of the screen), also on phones taller than 16:9.
    Label(panelObject, "Title", "CRASHYARD", 120, Top, {0, 385}, {1000, 130}, Yellow);
    // The column is packed tightly here: the title ends at 450, the name field covers 455 to 565,
    // and the round's plate starts at 820 below the progress bar.
    BuildNameField(panelObject, panel);
    panel.ProgressBar = Ref<UI::ProgressBar>(BuildProgressBar(panelObject, Top, {-20, 690}));
    BuildRoundAndStart(panelObject, panel);
    BuildSideButtons(panelObject, panel);

    auto& controller = lobby.AddBehaviour<UI::MainMenuController>();
    controller.View = Ref<UI::MainMenuPanel>(panel);
}

void BuildSettingsPopup(SceneObject& lobby) {
    SceneObject& popup = Popup(lobby, "Settings", "Settings", {820, 980});
    auto& panel = popup.AddBehaviour<UI::SettingsPopupPanel>();
    // SwitchRows fills the panel's own Switches, with the rows placed from -200, above the Back
    // button that starts at 230.
    SwitchRows(popup, panel.Switches, -200);
    panel.BackButton =
        Ref<UiButton>(Button(popup, "BackButton", "Back", Blue, Middle, {0, 300}, {520, 140}, 64));
    auto& controller = lobby.AddBehaviour<UI::SettingsController>();
    controller.View = Ref<UI::SettingsPopupPanel>(panel);
}

void BuildEarnRewardPopup(SceneObject& lobby) {
    SceneObject& popup = Popup(lobby, "EarnReward", "Free Coins", {820, 900});
    auto& panel = popup.AddBehaviour<UI::EarnRewardPopupPanel>();
    Picture(popup, "Coin", Art::CoinPicture(), Middle, {0, -190}, {150, 150});
    // Fixed text: the 50 is not read from a constant as the challenge price is.
    Label(popup, "Description", "Watch a video for 50 coins", 60, Middle, {0, -20}, {700, 160},
          Cream);
    UiButton& watch =
        Button(popup, "WatchAdButton", "Watch", Green, Middle, {0, 160}, {520, 150}, 68);
    // Shifted right by 45 and narrowed to 400, so the caption is centred in the space beside the
    // icon and ends at 245, inside the button's half width of 260.
    if (auto* label = watch.Object().Find("Label")->GetBehaviour<UiRect>()) {
        label->Place(Middle, Middle, {45, 0}, {400, 140});
    }
    Picture(watch.Object(), "Icon", Art::VideoPicture(), {0, 0.5f}, {95, 0}, {100, 100});
    panel.WatchAdButton = Ref<UiButton>(watch);
    panel.BackButton =
        Ref<UiButton>(Button(popup, "BackButton", "Back", Blue, Middle, {0, 330}, {520, 130}, 60));
    auto& controller = lobby.AddBehaviour<UI::EarnRewardController>();
    controller.View = Ref<UI::EarnRewardPopupPanel>(panel);
}

// One box serves different questions, so the description and both buttons are handed to the panel
// for filling in. The text covers -300 to 80 and the buttons 165 to 315, with 40 units between Yes
// and No.
void BuildMessageBox(SceneObject& lobby) {
    SceneObject& popup = Popup(lobby, "MessageBox", "", {860, 760});
    auto& panel = popup.AddBehaviour<UI::MessageBoxPopupPanel>();
    panel.DescriptionText =
        Ref<UiText>(Label(popup, "DescriptionText", "", 64, Middle, {0, -110}, {780, 380}, Cream));
    // The captions come with each box.
    panel.YesButton =
        Ref<UiButton>(Button(popup, "YesButton", "", Green, Middle, {-200, 240}, {360, 150}, 64));
    panel.NoButton =
        Ref<UiButton>(Button(popup, "NoButton", "", Grey, Middle, {200, 240}, {360, 150}, 64));
    auto& controller = lobby.AddBehaviour<UI::MessageBoxController>();
    controller.View = Ref<UI::MessageBoxPopupPanel>(panel);
}

}  // namespace

// Call it once for a container: nothing here checks for earlier panels, so a second call would add
// another set of screens and controllers.
void BuildLobbyPanels(SceneObject& lobbyContainer) {
    BuildMainMenu(lobbyContainer);
    BuildShopPanel(lobbyContainer);
    // The popups last, so they lie over both panels.
    BuildSettingsPopup(lobbyContainer);
    BuildEarnRewardPopup(lobbyContainer);
    // The last of the popups, so a message also lies over the settings or the free coins popup.
    BuildMessageBox(lobbyContainer);
}

}  // namespace Crashyard
