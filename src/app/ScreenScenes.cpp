/*
 * Registers scenes that each show one in-game screen on its own, filled with made-up data. A
 * recipe builds the canvas and all in-game panels, connects their controllers to a router that
 * does nothing, and leaves the chosen show function with a ScreenOpener. When the opener starts,
 * that function fetches its controller from the container, shows the panel and hands it fixed
 * numbers. No match is played, so the contents depend on the values here and on the player's name
 * on file.
 */
#include "app/ScreenScenes.h"

#include <functional>
#include <memory>
#include <string>

#include "app/InGamePanels.h"
#include "app/art/ArtKit.h"
#include "flow/DataUtility.h"
#include "match/CharacterType.h"
#include "match/GameplayData.h"
#include "match/MatchData.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "ui/BonusGameStartController.h"
#include "ui/BonusRoundResultController.h"
#include "ui/HUDController.h"
#include "ui/IInGameRouter.h"
#include "ui/MatchResultController.h"
#include "ui/TournamentPanelController.h"
#include "ui/VersusController.h"

namespace Crashyard {

using namespace Platform;

namespace {

// A screen shown on its own has nobody to answer its buttons.
class SilentRouter final : public UI::IInGameRouter {
public:
    void PauseMatch() override {}
    void OfferDeclined() override {}
    void ClaimExtraCoin() override {}
    void Rematch() override {}
    void BonusGameContinueShowMainMenu() override {}
    void LoadMatchResultPanel(const std::shared_ptr<const MatchData>&) override {}
};

// Opens the screen before the scene's first frame, once its objects are shown, so the screen's
// timed sequences (count-ups, the ladder's hand-over) can start.
class ScreenOpener final : public Behaviour {
public:
    std::function<void()> open;
    void Start() override {
        // The function is assigned after AddBehaviour has returned, and calling an empty
        // std::function would throw.
        if (open) {
            open();
        }
    }
};

std::shared_ptr<CharacterData> Contestant(const std::string& name, Data::CharacterType type,
                                          int wins, int draws, int losses) {
    auto contestant = std::make_shared<CharacterData>();
    contestant->Name = name;
    contestant->Type = type;
    // The colour is derived from the type, so the two cannot disagree.
    contestant->PlayerColor = CharacterData::GetColorFromCharacterType(type);
    contestant->WinCount = wins;
    contestant->DrawCount = draws;
    contestant->LoseCount = losses;
    return contestant;
}

// The player on file plays the made-up match, so a picture can show a long name.
std::string PlayerName() {
    // Looked up when a screen opens, not when the scenes are registered. Without a DataUtility the
    // name falls back to "Player".
    const Ref<DataUtility> data = DataUtility::Instance();
    return data ? data->PlayerData.Name : "Player";
}

GameplayData MadeUpGame() {
    GameplayData game;
    game.Round = 6;
    game.PlayerData = Contestant(PlayerName(), Data::CharacterType::Ninja, 14, 2, 3);
    game.BotData = Contestant("Rusty", Data::CharacterType::Red, 21, 4, 9);
    return game;
}

MatchData MadeUpResult(bool won) {
    MatchData result;
    result.Round = 4;
    result.PlayerName = PlayerName();
    result.PlayerColor = CharacterData::GetColorFromCharacterType(Data::CharacterType::Ninja);
    // The scores alone decide the outcome: 425 to 300 is a win and 250 to 375 a loss. Each pair
    // must stay on its side when the numbers are changed.
    result.PlayerScore = won ? 425 : 250;
    result.BotName = "Rusty";
    result.BotColor = CharacterData::GetColorFromCharacterType(Data::CharacterType::Red);
    result.BotScore = won ? 300 : 375;
    return result;
}

// The canvas with the in-game container and every in-game panel, ready for `show` to open one.
void BuildScreenScene(Engine& engine, Scene& scene,
                      const std::function<void(SceneObject& container)>& show) {
    SceneObject& root = engine.CreateObjectInScene("Canvas", scene);
    root.AddBehaviour<UiCanvas>();
    root.AddBehaviour<UiEventSystem>();
    SceneObject& sky = engine.CreateObject("Sky", &root);
    sky.AddBehaviour<UiRect>().Stretch();
    sky.AddBehaviour<UiImage>().SetColor(Art::Rgb(120, 180, 235));
    SceneObject& container = engine.CreateObject("InGame", &root);
    container.AddBehaviour<UiRect>().Stretch();
    // Has to come before the Initialize calls, which fetch the controllers from the container and
    // dereference them without a check. A panel left out there must lose its line here too.
    BuildInGamePanels(container);
    // The router sits on the same object as the controllers that are given a reference to it, and
    // so shares the container's lifetime.
    auto& router = container.AddBehaviour<SilentRouter>();
    container.GetBehaviour<UI::VersusController>()->Initialize(router);
    container.GetBehaviour<UI::HUDController>()->Initialize(router);
    container.GetBehaviour<UI::MatchResultController>()->Initialize(router);
    container.GetBehaviour<UI::BonusRoundResultController>()->Initialize(router);
    container.GetBehaviour<UI::BonusGameStartController>()->Initialize(router);
    container.GetBehaviour<TournamentPanelController>()->Initilize(router);
    // The container may be held by reference because the opener belongs to it. The show function
    // is copied, as the parameter is just a reference to the recipe's own and the call comes after
    // this function has returned.
    container.AddBehaviour<ScreenOpener>().open = [&container, show] { show(container); };
}

void ShowVersus(SceneObject& container) {
    auto& versus = *container.GetBehaviour<UI::VersusController>();
    versus.LoadVersusPanelData(MadeUpGame());
    versus.ShowPanel();
}

// Sets the display to one moment in mid-match by calling the controller's handlers directly: 175
// to 150 with 17.3 seconds left. No match is there to send further changes, so these values stay.
void ShowHud(SceneObject& container) {
    auto& hud = *container.GetBehaviour<UI::HUDController>();
    hud.LoadHUDData(MadeUpGame());
    hud.ShowPanel();
    hud.PlayerScoreChanged(175);
    hud.BotScoreChanged(150);
    hud.RemainingTimeChanged(17.3f);
    hud.ShowHitTypeText(true, 3);
    // Both the screen and its hit indicator may be absent; the rest of the display is filled all
    // the same. The progress is set first, then the ball is put in the perfect area.
    if (UI::HUDScreen* screen = hud.View.Get(); screen && screen->playerHitIndicator) {
        screen->playerHitIndicator->BallProgressChanged(0.6f);
        screen->playerHitIndicator->BallEnteredPerfectArea();
    }
}

void ShowResult(SceneObject& container, bool won) {
    auto& result = *container.GetBehaviour<UI::MatchResultController>();
    result.ShowPanel();
    // The result goes straight to the view and not through the controller, so it is left out when
    // there is no view.
    if (result.View) {
        result.View->LoadResultPanel(MadeUpResult(won));
    }
}

void ShowBonusResult(SceneObject& container) {
    // A bonus round is described by broken windows, here 7 normal and 4 perfect, so the bot's
    // fields keep their defaults.
    MatchData bonus;
    bonus.Round = 3;
    bonus.IsBonusGame = true;
    bonus.PlayerName = PlayerName();
    bonus.NormalBrokenWindowCount = 7;
    bonus.PerfectBrokenWindowCount = 4;
    auto& result = *container.GetBehaviour<UI::BonusRoundResultController>();
    result.ShowPanel();
    if (result.View) {
        result.View->LoadResultPanel(bonus);
    }
}

void ShowLadder(SceneObject& container) {
    // Reuses the won result, 425 to 300, and changes only the round from 4 to 3. It is a shared
    // pointer because the ladder's controller is handed one, unlike the views above.
    auto won = std::make_shared<MatchData>(MadeUpResult(true));
    won->Round = 3;
    auto& ladder = *container.GetBehaviour<TournamentPanelController>();
    ladder.ShowPanel();
    ladder.LoadTournamentResult(won);
}

void Register(SceneManager& scenes, const std::string& name,
              std::function<void(SceneObject&)> show) {
    // The recipe owns the show function and passes it on by reference, so it can build the scene
    // again on a later load.
    scenes.Register(name, SceneRecipe{[show = std::move(show)](Engine& engine, Scene& scene) {
                        BuildScreenScene(engine, scene, show);
                    }});
}

}  // namespace

void RegisterScreenScenes(SceneManager& scenes) {
    Register(scenes, "versus", &ShowVersus);
    Register(scenes, "hud", &ShowHud);
    // The two result scenes share one function; the lambdas supply the outcome, since a recipe
    // passes on nothing but the container.
    Register(scenes, "result-win", [](SceneObject& container) { ShowResult(container, true); });
    Register(scenes, "result-lose", [](SceneObject& container) { ShowResult(container, false); });
    Register(scenes, "bonus-result", &ShowBonusResult);
    Register(scenes, "ladder", &ShowLadder);
}

}  // namespace Crashyard
