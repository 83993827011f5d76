#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/MatchContent.h"
#include "app/ShopLayout.h"
#include "common/FreshInstall.h"
#include "flow/DataUtility.h"
#include "flow/ShopCharacter.h"
#include "platform/Engine.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiRect.h"
#include "ui/ItemView.h"
#include "ui/LobbyController.h"
#include "ui/ScrollViewController.h"
#include "ui/ShopController.h"
#include "ui/ShopPanel.h"

namespace Crashyard::Testing {

// The shop as the lobby lays it out, on a canvas of the window's size, with a showcase stand, the
// match's character templates and a player record of its own. The lobby router is there for the
// shop to go back to but is not set up, so leaving the shop only reaches it.
class ShopFixture : public ::testing::Test {
protected:
    static constexpr int ScreenWidth = 540;
    static constexpr int ScreenHeight = 960;

    void SetUp() override {
        engine = std::make_unique<Platform::Engine>();
        RegisterMatchContent(engine->Assets());

        Platform::SceneObject& canvasObject = engine->CreateObject("Canvas");
        canvas = &canvasObject.AddBehaviour<Platform::UiCanvas>();
        canvas->SetScreenSize(ScreenWidth, ScreenHeight);
        events = &engine->CreateObject("EventSystem").AddBehaviour<Platform::UiEventSystem>();
        lobby = &engine->CreateObject("Lobby", &canvasObject);
        lobby->AddBehaviour<Platform::UiRect>().Stretch();
        router = &lobby->AddBehaviour<UI::LobbyController>();
        BuildShopPanel(*lobby);

        Platform::SceneObject& showcase = engine->CreateObject("ShopCharacter");
        Platform::SceneObject& spot = engine->CreateObject("ShopSpot", &showcase);
        Platform::SceneObject& turntable = engine->CreateObject("CharacterParent", &spot);
        spot.SetActive(false);
        stand = &showcase.AddBehaviour<::ShopCharacter>();
        stand->shopSpot = Platform::Ref<Platform::SceneObject>(spot);
        stand->characterParent = Platform::Ref<Platform::SceneObject>(turntable);
    }

    // The record as the player left it, then the shop set up once as at start-up.
    void Start(int coins, std::vector<int> skins = {1}, int selectedSkin = 1,
               std::vector<int> bats = {1}, int selectedBat = 1) {
        PlayerData& record = Data().PlayerData;
        record.CurrentCoin = coins;
        record.UnlockedSkins = std::move(skins);
        record.SelectedSkin = selectedSkin;
        record.UnlockedBats = std::move(bats);
        record.SelectedBat = selectedBat;
        Data().SavePlayerData();
        Controller().Initialize(*router, Platform::Ref<::ShopCharacter>(stand));
    }

    void Open() {
        Controller().ShowPanel();
        Frames(3);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine->StepFixed();
        }
    }

    bool Tap(const std::string& path) {
        const bool tapped = events->TapWidget("Lobby/Shop/" + path);
        Frames(1);
        return tapped;
    }

    DataUtility& Data() { return *DataUtility::Instance(); }
    UI::ShopController& Controller() { return *lobby->GetBehaviour<UI::ShopController>(); }
    UI::ShopPanel& Panel() { return *Controller().View; }
    Platform::SceneObject& Widget(const std::string& path) {
        Platform::SceneObject* found = lobby->Find("Shop/" + path);
        if (found == nullptr) {
            ADD_FAILURE() << "no widget Shop/" << path;
            return *lobby;
        }
        return *found;
    }
    bool Shown(const std::string& path) { return Widget(path).ActiveInHierarchy(); }
    UI::ScrollViewController& Grid(const std::string& name) {
        return *Widget(name).GetBehaviour<UI::ScrollViewController>();
    }
    // An item by its grid and id, wherever its page is.
    UI::ItemView* Item(const std::string& grid, int id) {
        for (UI::ItemView* view :
             Widget(grid).GetBehavioursInChildren<UI::ItemView>(/*includeHidden=*/true)) {
            if (view->Id == id) {
                return view;
            }
        }
        return nullptr;
    }
    bool Locked(const std::string& grid, int id) {
        UI::ItemView* view = Item(grid, id);
        return view != nullptr && view->DisableImage->Object().ActiveSelf();
    }
    bool Outlined(const std::string& grid, int id) {
        UI::ItemView* view = Item(grid, id);
        return view != nullptr &&
               view->OutlineImage->Color().r == UI::ItemView::SelectedOutlineColor.r &&
               view->OutlineImage->Color().a == 1.0f && view->OutlineImage->Color().b == 0.0f;
    }
    std::string CoinText() { return Panel().CoinText->Text(); }
    // The template names of what stands on the showcase: the character and the bat in its hand.
    std::string ShownSkin() {
        Platform::SceneObject* shown = stand->ShopCharacterObject.Get();
        return shown != nullptr && shown->PoolTemplate() != nullptr ? shown->PoolTemplate()->name
                                                                    : "";
    }
    std::string Analytics() {
        std::ifstream file(std::filesystem::path(directory) / "analytics-events.jsonl");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    FreshInstall freshInstall;
    // Where the shop's saves and analytics go, for the tests to read back.
    const std::string directory = freshInstall.Path();
    std::unique_ptr<Platform::Engine> engine;
    Platform::UiCanvas* canvas = nullptr;
    Platform::UiEventSystem* events = nullptr;
    Platform::SceneObject* lobby = nullptr;
    UI::LobbyController* router = nullptr;
    ::ShopCharacter* stand = nullptr;
};

}  // namespace Crashyard::Testing
