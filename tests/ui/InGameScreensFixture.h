/*
 * Builds the in-game panels on a bare engine and canvas, with no scene loaded, so a test can drive
 * one controller and check what it asks of the router. SetUp makes the engine, the canvas, the
 * container, the panels and then the router, and hands that one router to the controllers; the
 * accessors look those controllers up on the same container. Requests end up as names in the
 * router's list, in the order they came. Played and Game make the data a test feeds to the panels,
 * and Wait moves the engine on so that timed changes can run.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/InGamePanels.h"
#include "common/FreshInstall.h"
#include "flow/DataUtility.h"
#include "match/GameplayData.h"
#include "match/MatchData.h"
#include "platform/Engine.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiRect.h"
#include "ui/BonusGameStartController.h"
#include "ui/BonusRoundResultController.h"
#include "ui/HUDController.h"
#include "ui/IInGameRouter.h"
#include "ui/MatchResultController.h"
#include "ui/TournamentPanelController.h"
#include "ui/VersusController.h"

namespace Crashyard::Testing {

// Stands in for the in-game router and writes down what the screens ask of it.
class RecordingRouter : public UI::IInGameRouter {
public:
    // Compare the whole list to check both which requests came and their order. Nothing here
    // clears it between steps of a test.
    std::vector<std::string> calls;
    // Null until a result is handed over; a later hand-over replaces it. Sharing ownership keeps
    // the data readable after the caller has dropped its own pointer.
    std::shared_ptr<const MatchData> handedOver;

    void PauseMatch() override { calls.push_back("PauseMatch"); }
    void OfferDeclined() override { calls.push_back("OfferDeclined"); }
    void ClaimExtraCoin() override { calls.push_back("ClaimExtraCoin"); }
    void Rematch() override { calls.push_back("Rematch"); }
    void BonusGameContinueShowMainMenu() override {
        calls.push_back("BonusGameContinueShowMainMenu");
    }
    void LoadMatchResultPanel(const std::shared_ptr<const MatchData>& matchData) override {
        calls.push_back("LoadMatchResultPanel");
        handedOver = matchData;
    }
};

// The in-game container as the game lays it out, its controllers initialised against a
// recording router, with a player record of its own.
class InGameScreensFixture : public ::testing::Test {
protected:
    // The order matters: BuildInGamePanels needs the container, and the accessors dereference
    // controllers that exist only once the panels are built. The router has to be on the container
    // before the first Initialize takes it.
    void SetUp() override {
        engine = std::make_unique<Platform::Engine>();
        Platform::SceneObject& canvasObject = engine->CreateObject("Canvas");
        canvasObject.AddBehaviour<Platform::UiCanvas>();
        container = &engine->CreateObject("InGame", &canvasObject);
        container->AddBehaviour<Platform::UiRect>().Stretch();
        BuildInGamePanels(*container);
        router = &container->AddBehaviour<RecordingRouter>();
        Hud().Initialize(*router);
        Versus().Initialize(*router);
        Result().Initialize(*router);
        BonusResult().Initialize(*router);
        container->GetBehaviour<UI::BonusGameStartController>()->Initialize(*router);
        Ladder().Initilize(*router);
    }

    UI::HUDController& Hud() { return *container->GetBehaviour<UI::HUDController>(); }
    UI::VersusController& Versus() { return *container->GetBehaviour<UI::VersusController>(); }
    UI::MatchResultController& Result() {
        return *container->GetBehaviour<UI::MatchResultController>();
    }
    UI::BonusRoundResultController& BonusResult() {
        return *container->GetBehaviour<UI::BonusRoundResultController>();
    }
    TournamentPanelController& Ladder() {
        return *container->GetBehaviour<TournamentPanelController>();
    }

    // Counts 60 steps to the second and rounds to the nearest one, so 0.51 seconds (30.6 steps)
    // runs 31. A plain cast would drop a step whenever the product fell just short of a whole
    // number.
    void Wait(double seconds) {
        const int frames = static_cast<int>(std::lround(seconds * 60.0));
        for (int i = 0; i < frames; ++i) {
            engine->StepFixed();
        }
    }

    // A null widget counts as hidden, and so does one that is active itself but sits under an
    // inactive parent.
    static bool Shown(const Platform::Behaviour* widget) {
        return widget != nullptr && widget->Object().ActiveInHierarchy();
    }
    template <class Widget>
    static bool Shown(const Platform::Ref<Widget>& widget) {
        return Shown(widget.Get());
    }

    // Only the round and the scores vary; the outcome follows from comparing the two scores. The
    // result is not const, so a test can still change a field before handing it over.
    static std::shared_ptr<MatchData> Played(int round, int playerScore, int botScore) {
        auto data = std::make_shared<MatchData>();
        data->Round = round;
        data->PlayerName = "Ace";
        data->PlayerColor = {0.2f, 0.4f, 1.0f, 1.0f};
        data->PlayerScore = playerScore;
        data->BotName = "Rex";
        data->BotColor = {1.0f, 0.3f, 0.2f, 1.0f};
        data->BotScore = botScore;
        return data;
    }

    static std::shared_ptr<GameplayData> Game(int round, bool bonus = false) {
        auto game = std::make_shared<GameplayData>();
        game->Round = round;
        game->IsBonusGame = bonus;
        game->PlayerData = std::make_shared<CharacterData>();
        game->PlayerData->Name = "Ace";
        game->PlayerData->Type = Data::CharacterType::Ninja;
        game->PlayerData->WinCount = 4;
        game->PlayerData->LoseCount = 1;
        // A bonus game has no opponent, so BotData is not filled in for it.
        if (!bonus) {
            game->BotData = std::make_shared<CharacterData>();
            game->BotData->Name = "Rex";
            game->BotData->Type = Data::CharacterType::Red;
            game->BotData->WinCount = 12;
            game->BotData->DrawCount = 3;
            game->BotData->LoseCount = 7;
        }
        return game;
    }

    // Declared ahead of the engine so that it is destroyed after it, and ahead of the directory,
    // whose initialiser calls Path() on it.
    FreshInstall freshInstall;
    // Where the screens' saves and analytics go, for the tests to read back.
    const std::filesystem::path directory = freshInstall.Path();
    std::unique_ptr<Platform::Engine> engine;
    // This pointer and the router's are borrowed: both objects belong to the engine and go when it
    // goes.
    Platform::SceneObject* container = nullptr;
    RecordingRouter* router = nullptr;
};

}  // namespace Crashyard::Testing
