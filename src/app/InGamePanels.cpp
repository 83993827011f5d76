/*
 * Builds the panels shown around and during a match, as trees of objects under one container. A
 * screen's builder makes the view, stores references to the parts that change in the view's panel
 * behaviour, and then adds a controller to the container and gives it that panel. Because the
 * controller sits on the container, switching a view off does not switch off its controller. Parts
 * that depend on the course of the match start inactive or without a picture. BuildInGamePanels
 * runs the builders in a fixed order, after the portraits have been registered.
 */
#include "app/InGamePanels.h"

#include <array>
#include <string>

#include "app/ProgressLayout.h"
#include "app/UiLayout.h"
#include "app/art/ArtKit.h"
#include "app/art/MatchArt.h"
#include "app/art/ProgressPictures.h"
#include "app/art/ScreenPictures.h"
#include "platform/Engine.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiText.h"
#include "ui/BonusGameStartController.h"
#include "ui/BonusRoundResultController.h"
#include "ui/HUDController.h"
#include "ui/MatchResultController.h"
#include "ui/ProgressRewardController.h"
#include "ui/ProgressRewardPopupPanel.h"
#include "ui/TournamentPanelController.h"
#include "ui/VersusController.h"

namespace Crashyard {

using namespace Platform;
using namespace Layout;

namespace {

void BuildHud(SceneObject& container) {
    SceneObject& view = Screen(container, "HUD", {0, 0, 0, 0});
    auto& screen = view.AddBehaviour<UI::HUDScreen>();

    SceneObject& topBar = Node(view, "TopBar", Top, {0, 130}, {1080, 260});
    topBar.AddBehaviour<UiImage>().SetColor(Art::Rgb(16, 20, 40, 0.55f));
    SceneObject& playerHolder = Node(topBar, "PlayerNameHolder", Middle, {-330, -50}, {400, 80});
    // Names, scores, coins and records go through ShowsPlayerData in all of these panels, while
    // fixed captions and labels such as the round and the timer do not. A new label with a
    // player's figures should follow the same pattern.
    screen.playerName =
        ShowsPlayerData(Label(playerHolder, "PlayerName", "", 50, Middle, {0, 0}, {400, 80}));
    SceneObject& botHolder = Node(topBar, "BotNameHolder", Middle, {330, -50}, {400, 80});
    screen.botName =
        ShowsPlayerData(Label(botHolder, "BotName", "", 50, Middle, {0, 0}, {400, 80}));
    screen.playerScore = ShowsPlayerData(Label(topBar, "PlayerScore", "0", 90, Middle, {-330, 45},
                                               {400, 110}, Art::Rgb(120, 200, 255)));
    screen.botScore = ShowsPlayerData(
        Label(topBar, "BotScore", "0", 90, Middle, {330, 45}, {400, 110}, Art::Rgb(255, 140, 120)));
    screen.roundText = Label(topBar, "RoundText", "", 40, Middle, {0, -60}, {400, 70}, Yellow);
    screen.timerText = Label(topBar, "TimerText", "0:30", 84, Middle, {0, 30}, {300, 100});

    screen.swingWarningText = Label(view, "SwingWarningText", "TAP TO SWING!", 96, Middle,
                                    {0, -260}, {1000, 140}, Yellow);
    UiText& hitType = Label(view, "HitTypeText", "", 110, Middle, {0, -480}, {1000, 160});
    // Hidden until there is a hit to name; the panel's reference works on an inactive object as
    // well.
    hitType.Object().SetActive(false);
    screen.HitTypeText = hitType;

    screen.PauseMatchButton = Button(view, "PauseMatchButton", "II", Art::Rgb(16, 20, 40, 0.7f),
                                     TopLeft, {90, 340}, {120, 120}, 60);

    SceneObject& indicatorHolder = Node(view, "HitIndicator", Middle, {0, 300}, {320, 320});
    auto& indicator = indicatorHolder.AddBehaviour<UI::HitIndicator>();
    // The rings have a container of their own below the object with the HitIndicator. The
    // container can then be switched off while the behaviour that drives it stays active.
    SceneObject& rings = Node(indicatorHolder, "IndicatorContainer", Middle, {0, 0}, {320, 320});
    UiImage& outer =
        Picture(rings, "OuterIndicator", Art::ThinRingPicture(), Middle, {0, 0}, {320, 320}, White);
    // The scale comes on top of the 320 size: the outer ring starts at 512 across and the inner
    // one, at 0.5, at 160.
    outer.Object().SetLocalScale({1.6f, 1.6f, 1});
    UiImage& inner =
        Picture(rings, "InnerIndicator", Art::ThinRingPicture(), Middle, {0, 0}, {320, 320}, White);
    inner.Object().SetLocalScale({0.5f, 0.5f, 1});
    // The container goes in along with the two rings, so that the indicator can show and hide them
    // together.
    indicator.Bind(outer, inner, rings);
    // Thin while the ball comes, thick once it can be hit, a target in the perfect moment, and
    // broken, the inner one crossed out, once it is too late.
    indicator.closingRings = {Art::ThinRingPicture(), Art::ThinRingPicture()};
    indicator.inReachRings = {Art::ThickRingPicture(), Art::ThickRingPicture()};
    indicator.perfectRings = {Art::TargetRingPicture(), Art::ThickRingPicture()};
    indicator.missedRings = {Art::BrokenRingCrossPicture(), Art::BrokenRingPicture()};
    UiImage& bomb =
        Picture(rings, "BombIcon", Art::BombIconPicture(), Middle, {0, 0}, {170, 170}, White);
    // The bomb lies inside the container but has a switch of its own, so showing the rings does
    // not bring it up as well.
    bomb.Object().SetActive(false);
    indicator.bombIcon = bomb;
    indicator.PerfectTickSound = Art::TimingTickSound();
    // Switched off after its children have been made and bound, so the HUD starts without an
    // indicator.
    rings.SetActive(false);
    screen.playerHitIndicator = indicator;

    auto& controller = container.AddBehaviour<UI::HUDController>();
    controller.View = screen;
}

// Builds one side of the versus screen; called once for the player and once for the bot. `player`
// decides the side, the colours, the object names and which three fields of the panel are filled.
void BuildContestant(SceneObject& view, UI::VersusPanel& panel, bool player) {
    // The cards are 460 wide with their centres 520 apart, which leaves a gap of 60 between them.
    const float x = player ? -260.0f : 260.0f;
    // The start of the object names: the portrait becomes "playerImage" or "botImage".
    const std::string side = player ? "player" : "bot";
    SceneObject& card = Node(view, player ? "PlayerCard" : "BotCard", Middle, {x, -60}, {460, 760});
    card.AddBehaviour<UiImage>().SetColor(player ? Art::Rgb(40, 90, 170) : Art::Rgb(170, 50, 60));
    // There is no picture yet, as who is playing is not known while the panel is being built.
    UiImage& portrait = Picture(card, side + "Image", nullptr, Middle, {0, -120}, {400, 400});
    Label(card, side + "NameLabel", player ? "YOU" : "OPPONENT", 40, Middle, {0, -340}, {420, 60},
          Yellow);
    UiText& name = ShowsPlayerData(Label(card, side + "Name", "", 56, Middle, {0, 150}, {440, 80}));
    UiText& record = ShowsPlayerData(Label(card, side + "WinLoseText", "0-0-0", 48, Middle,
                                           {0, 250}, {440, 70}, Art::Rgb(220, 220, 230)));
    // The panel has separate fields for the two sides, so the same three parts are stored under
    // one set of names or the other.
    if (player) {
        panel.playerImage = portrait;
        panel.playerName = name;
        panel.playerWinLoseText = record;
    } else {
        panel.botImage = portrait;
        panel.botName = name;
        panel.botWinLoseText = record;
    }
}

void BuildVersus(SceneObject& container) {
    SceneObject& view = Screen(container, "Versus", Backdrop);
    auto& panel = view.AddBehaviour<UI::VersusPanel>();
    panel.roundText = Label(view, "RoundText", "", 110, Top, {0, 240}, {1000, 150}, Yellow);
    panel.playersRemainingText =
        Label(view, "PlayersRemainingText", "", 60, Top, {0, 360}, {1000, 90});
    BuildContestant(view, panel, true);
    BuildContestant(view, panel, false);
    // Wider than the gap between the cards, so it overlaps both. It is made after them to lie on
    // top.
    panel.VersusText = Label(view, "VersusText", "VS", 150, Middle, {0, -60}, {300, 200}, Yellow);
    UiImage& trophy =
        Picture(view, "FinalTrophyImage", Art::TrophyPicture(), Middle, {0, 520}, {340, 340});
    // Hidden at first, so that an ordinary round shows no trophy.
    trophy.Object().SetActive(false);
    panel.FinalTrophyImage = trophy;

    auto& controller = container.AddBehaviour<UI::VersusController>();
    controller.View = panel;
}

void BuildBonusGameStart(SceneObject& container) {
    SceneObject& view = Screen(container, "BonusGameStart", Backdrop);
    auto& panel = view.AddBehaviour<UI::BonusGameStartPanel>();
    // Rays, glow and title share one centre and are stacked in the order they are made: the
    // largest at the back and the title in front. Changing the order would cover the title.
    panel.RaysImage =
        Picture(view, "RaysImage", Art::RaysPicture(), Middle, {0, -100}, {1500, 1500});
    panel.GlowImage = Picture(view, "GlowImage", Art::GlowPicture(), Middle, {0, -100}, {900, 300});
    panel.BonusGameText =
        Picture(view, "BonusGameText", Art::BonusGameTitlePicture(), Middle, {0, -100}, {900, 280});

    auto& controller = container.AddBehaviour<UI::BonusGameStartController>();
    controller.View = panel;
}

// Makes one player's line of the result and returns the behaviour that holds its three parts. The
// behaviour belongs to the row object, so the returned reference is good for as long as the row
// exists.
UI::PlayerResult& BuildResultRow(SceneObject& parent, const std::string& name, float y) {
    SceneObject& row = Node(parent, name, Top, {0, y}, {920, 150});
    row.AddBehaviour<UiImage>().SetColor(CardColor);
    auto& result = row.AddBehaviour<UI::PlayerResult>();
    result.playerAvatar =
        Picture(row, "PlayerAvatar", Art::AvatarPicture(), Middle, {-370, 0}, {120, 120});
    result.playerName =
        ShowsPlayerData(Label(row, "PlayerName", "", 56, Middle, {-20, 0}, {520, 100}));
    result.playerScore =
        ShowsPlayerData(Label(row, "PlayerScore", "0", 72, Middle, {340, 0}, {220, 110}, Yellow));
    return result;
}

// The progress track lies between the balance and the offers, which sit low enough to leave
// its reward picture clear.
constexpr float ProgressBarY = 1405;
constexpr float OfferButtonY = -345;
constexpr float NoThanksButtonY = -195;

void BuildMatchResult(SceneObject& container) {
    SceneObject& view = Screen(container, "MatchResult", Backdrop);
    auto& panel = view.AddBehaviour<UI::MatchResultPanel>();
    // The panel keeps a picture for each outcome, so that the result can be shown by swapping the
    // sprite of one image.
    panel.EpicWinSprite = Art::EpicWinPicture();
    panel.WinSprite = Art::WinPicture();
    panel.TieSprite = Art::TiePicture();
    panel.LoseSprite = Art::LosePicture();
    // Reads WinSprite back from the panel, so the sprites have to be set before this. The win
    // picture is just what the image starts with.
    panel.MatchResultImage =
        Picture(view, "MatchResultImage", panel.WinSprite, Top, {0, 260}, {900, 420});
    UiImage& trophy = Picture(view, "TrophyImage", Art::TrophyPicture(), Top, {0, 600}, {260, 260});
    // The trophy and the champion text below it are hidden until they are called for; an ordinary
    // result leaves their space empty.
    trophy.Object().SetActive(false);
    panel.TrophyImage = trophy;
    UiText& champion =
        Label(view, "ChampionText", "CHAMPION!", 96, Top, {0, 780}, {1000, 130}, Yellow);
    champion.Object().SetActive(false);
    panel.ChampionText = champion;

    // The rows are 150 high and their positions 165 apart, so 15 remain between them. A higher row
    // would need both figures changed, and the lines below moved down.
    panel.firstPlayerResult = BuildResultRow(view, "FirstPlayerResult", 910);
    panel.secondPlayerResult = BuildResultRow(view, "SecondPlayerResult", 1075);

    Label(view, "HighScoreLabel", "HIGH SCORE", 44, Top, {-250, 1190}, {440, 60},
          Art::Rgb(200, 200, 215));
    panel.highScoreText =
        ShowsPlayerData(Label(view, "HighScoreText", "0", 64, Top, {-250, 1255}, {440, 80}));
    Picture(view, "CoinIcon", Art::DiscPicture(), Top, {150, 1220}, {80, 80}, Yellow);
    panel.CoinText = ShowsPlayerData(Label(view, "CoinText", "0", 64, Top, {300, 1220}, {220, 80}));
    panel.AnimatedCoinText = ShowsPlayerData(
        Label(view, "AnimatedCoinText", "+0", 56, Top, {300, 1285}, {220, 70}, Yellow));
    panel.ProgressBar = BuildProgressBar(view, Top, {0, ProgressBarY});

    // This button and the next two have the same place and size, so at most one of them should be
    // active at a time. NoThanksButton has a line of its own and can stand beside any of them.
    panel.ClaimExtraMoneyButton = Button(view, "ClaimExtraMoneyButton", "CLAIM +50", Green, Bottom,
                                         {0, OfferButtonY}, {700, 150});
    panel.RematchButton =
        Button(view, "RematchButton", "REMATCH", Orange, Bottom, {0, OfferButtonY}, {700, 150});
    panel.ContinueButton =
        Button(view, "ContinueButton", "CONTINUE", Blue, Bottom, {0, OfferButtonY}, {700, 150});
    panel.NoThanksButton = Button(view, "NoThanksButton", "No thanks", {0, 0, 0, 0}, Bottom,
                                  {0, NoThanksButtonY}, {500, 110}, 52);
    // All four start hidden, and the controller's side has to activate the ones that fit the
    // result. The list copies the Refs, not the buttons, so this acts on the very objects made
    // above.
    for (const Ref<UiButton>& button : {panel.ClaimExtraMoneyButton, panel.RematchButton,
                                        panel.ContinueButton, panel.NoThanksButton}) {
        button->Object().SetActive(false);
    }

    auto& controller = container.AddBehaviour<UI::MatchResultController>();
    controller.View = panel;
}

// Over the result panel, with the character a full step of the progress track has just paid.
void BuildProgressRewardPopup(SceneObject& container) {
    SceneObject& popup = Screen(container, "ProgressReward", PopupShade);
    auto& panel = popup.AddBehaviour<UI::ProgressRewardPopupPanel>();
    SceneObject& card = Node(popup, "Card", Middle, {0, 0}, {900, 1240});
    card.AddBehaviour<UiImage>().SetColor(CardColor);
    Label(card, "TitleText", "New character!", 96, Top, {0, 120}, {860, 130}, Yellow);
    // Same centre as the reward but 760 across against 460, and made before it, so the shine shows
    // as a rim around the character.
    panel.RadialShineImage =
        Picture(card, "RadialShineImage", Art::RadialShinePicture(), Middle, {0, -60}, {760, 760});
    // Left without a picture, because which character was won is known only when the popup is
    // shown.
    panel.RewardImage = Picture(card, "RewardImage", nullptr, Middle, {0, -60}, {460, 460});
    panel.UseButton = Button(card, "UseButton", "USE", Green, Bottom, {0, -260}, {640, 150});
    panel.BackButton = Button(card, "BackButton", "Back", Clear, Bottom, {0, -110}, {400, 110}, 52);

    auto& controller = container.AddBehaviour<UI::ProgressRewardController>();
    controller.View = panel;
}

void BuildBonusRoundResult(SceneObject& container) {
    SceneObject& view = Screen(container, "BonusRoundResult", Backdrop);
    auto& panel = view.AddBehaviour<UI::BonusRoundResultPanel>();
    // The title and the two coins do not change, so the panel keeps no reference to them; it holds
    // just the two amounts and the button.
    Picture(view, "TitleImage", Art::BonusGameTitlePicture(), Top, {0, 300}, {900, 280});
    Picture(view, "TopCoinIcon", Art::DiscPicture(), Top, {-120, 120}, {80, 80}, Yellow);
    panel.TopCoinText =
        ShowsPlayerData(Label(view, "TopCoinText", "0", 64, Top, {40, 120}, {300, 90}));
    Picture(view, "CoinIcon", Art::DiscPicture(), Middle, {0, -80}, {260, 260}, Yellow);
    panel.AnimatedCoinText = ShowsPlayerData(
        Label(view, "AnimatedCoinText", "+0", 140, Middle, {0, 160}, {800, 180}, Yellow));
    panel.ContinueButton =
        Button(view, "ContinueButton", "CONTINUE", Blue, Bottom, {0, -360}, {700, 150});

    auto& controller = container.AddBehaviour<UI::BonusRoundResultController>();
    controller.View = panel;
}

// Rounds 1 to 5 are numbered, and the last three have names. The cases assume a ladder of eight
// rounds, so they have to move if Rounds in BuildTournament changes.
std::string LadderRoundName(int round) {
    switch (round) {
        case 6:
            return "Quarter Final";
        case 7:
            return "Semi Final";
        case 8:
            return "Final";
        default:
            return "Round " + std::to_string(round);
    }
}

void BuildTournament(SceneObject& container) {
    constexpr int Rounds = 8;
    constexpr float FirstItemY = 380;
    constexpr float ItemSpacing = 170;
    SceneObject& view = Screen(container, "TournamentResult", Backdrop);
    auto& panel = view.AddBehaviour<TournamentResultPanel>();
    Label(view, "TitleText", "TOURNAMENT", 100, Top, {0, 200}, {1000, 140}, Yellow);
    // The final sits at the top of the ladder, round 1 at its foot.
    for (int round = 1; round <= Rounds; ++round) {
        // Round 8 lands at 380 and round 1 at 380 + 170 * 7 = 1570. The rows are 140 high, which
        // leaves 30 between them.
        const float y = FirstItemY + ItemSpacing * static_cast<float>(Rounds - round);
        SceneObject& item = Node(view, "Round" + std::to_string(round), Top, {0, y}, {820, 140});
        item.AddBehaviour<UiImage>().SetColor(CardColor);
        auto& itemView = item.AddBehaviour<TournamentItemView>();
        Label(item, "RoundText", LadderRoundName(round), 58, Middle, {-80, 0}, {560, 100});
        UiImage& frame =
            Picture(item, "SelectedFrame", Art::FramePicture(), Middle, {0, 0}, {860, 180}, Yellow);
        // The frame has to be stretched to 860 by 180, which is 40 more than the row each way.
        // Keeping the picture's own proportions would stop it from fitting around the row.
        frame.SetPreserveAspect(false);
        UiImage& check =
            Picture(item, "CheckMark", Art::CheckMarkPicture(), Middle, {320, 0}, {110, 110});
        UiImage& fail =
            Picture(item, "FailMark", Art::FailMarkPicture(), Middle, {320, 0}, {110, 110});
        // A row starts with no mark at all. The check and the cross share one place, so a row
        // should show at most one of them.
        frame.Object().SetActive(false);
        check.Object().SetActive(false);
        fail.Object().SetActive(false);
        // The view holds the objects rather than the images, since the marks are switched on and
        // off as a whole.
        itemView._selectedFrame = frame.Object();
        itemView._checkMark = check.Object();
        itemView._failMark = fail.Object();
        // Added in order of the rounds although the rows are laid out from the foot up, so round r
        // is found at index r - 1.
        panel.itemViews.emplace_back(itemView);
    }

    auto& controller = container.AddBehaviour<TournamentPanelController>();
    controller.View = panel;
}

}  // namespace

void BuildInGamePanels(SceneObject& inGameContainer) {
    // The portraits go into the engine's assets before the panels are built, so they are there
    // when a panel first asks for a face.
    Art::RegisterPortraitSprites(inGameContainer.GetEngine().Assets());
    BuildVersus(inGameContainer);
    BuildHud(inGameContainer);
    BuildBonusGameStart(inGameContainer);
    BuildMatchResult(inGameContainer);
    BuildBonusRoundResult(inGameContainer);
    BuildTournament(inGameContainer);
    // Built last, so that it lies over the match result and the other panels in the same
    // container.
    BuildProgressRewardPopup(inGameContainer);
}

}  // namespace Crashyard
