#include "app/MainScene.h"

#include "app/CityScenes.h"
#include "app/MatchScene.h"
#include "app/UiTemplate.h"
#include "app/art/ShowcaseStand.h"
#include "flow/GameController.h"
#include "flow/MenuCharacter.h"
#include "flow/ShopCharacter.h"
#include "match/Match.h"
#include "platform/Engine.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "services/ServiceObjects.h"

namespace Crashyard {

namespace {

using Platform::Vec3;

// The menu character stands at the building's foot between the menu's two columns of buttons,
// nearer the camera than the batters and drawn larger, so it reads on a phone.
constexpr Vec3 MainMenuSpotPosition{0, 0, -60};
constexpr float MenuCharacterScale = 2.5f;
// The shop's stand floats in the upper middle of the screen, above the shop's grids. The camera
// looks up at it, so it leans towards the camera to show its top and the character upright.
constexpr Vec3 ShopSpotPosition{0, 39, -90};
constexpr float ShopStandScale = 1.8f;
constexpr float ShopStandLean = -30.0f;

// While the shop's stand is out the menu's character steps aside: its feet would show under the
// shop's grid, a second player beside the one on the stand.
class MenuCharacterStepsAside final : public Platform::Behaviour {
public:
    Platform::Ref<Platform::SceneObject> mainMenuSpot;
    Platform::Ref<Platform::SceneObject> shopSpot;

    void Update() override {
        Platform::SceneObject* menu = mainMenuSpot.Get();
        const Platform::SceneObject* shop = shopSpot.Get();
        if (menu != nullptr && shop != nullptr && menu->ActiveSelf() == shop->ActiveSelf()) {
            menu->SetActive(!shop->ActiveSelf());
        }
    }
};

MenuCharacter& PlaceMenuCharacter(Platform::Engine& engine, Platform::Scene& scene) {
    // Filled in while hidden, so its creation step finds its spot.
    Platform::SceneObject& object = engine.CreateObjectInScene("MenuCharacter", scene);
    object.SetActive(false);
    Platform::SceneObject& spot = engine.CreateObject("MainMenuSpot", &object);
    spot.SetPosition(MainMenuSpotPosition);
    spot.SetLocalScale({MenuCharacterScale, MenuCharacterScale, MenuCharacterScale});
    auto& menuCharacter = object.AddBehaviour<MenuCharacter>();
    menuCharacter.MainMenuSpot = Platform::Ref<Platform::SceneObject>(spot);
    object.SetActive(true);
    return menuCharacter;
}

ShopCharacter& PlaceShopCharacter(Platform::Engine& engine, Platform::Scene& scene) {
    Platform::SceneObject& object = engine.CreateObjectInScene("ShopCharacter", scene);
    Platform::SceneObject& stand = engine.CreateObject("ShopSpot", &object);
    stand.SetPosition(ShopSpotPosition);
    stand.SetLocalScale({ShopStandScale, ShopStandScale, ShopStandScale});
    stand.SetEulerAngles({ShopStandLean, 0, 0});
    Art::BuildShowcasePedestal(stand);
    Platform::SceneObject& turntable = engine.CreateObject("CharacterParent", &stand);
    turntable.SetLocalPosition({0, Art::StandHeight, 0});
    Art::BuildShowcaseTurntable(turntable);
    // Shown only while the shop is open.
    stand.SetActive(false);
    auto& shopCharacter = object.AddBehaviour<ShopCharacter>();
    shopCharacter.shopSpot = Platform::Ref<Platform::SceneObject>(stand);
    shopCharacter.characterParent = Platform::Ref<Platform::SceneObject>(turntable);
    return shopCharacter;
}

}  // namespace

GameController& BuildMainScene(Platform::Engine& engine, Platform::Scene& scene) {
    PlaceServiceObjects(scene);
    Match& match = BuildMatchScene(engine, scene);
    MenuCharacter& menuCharacter = PlaceMenuCharacter(engine, scene);
    ShopCharacter& shopCharacter = PlaceShopCharacter(engine, scene);
    auto& stepAside = menuCharacter.Object().AddBehaviour<MenuCharacterStepsAside>();
    stepAside.mainMenuSpot = menuCharacter.MainMenuSpot;
    stepAside.shopSpot = shopCharacter.shopSpot;

    // Filled in while hidden, so its creation step sees its scene data.
    Platform::SceneObject& object = engine.CreateObjectInScene("GameController", scene);
    object.SetActive(false);
    auto& gameController = object.AddBehaviour<GameController>();
    gameController.uiTemplate = MakeUiTemplate();
    gameController.match = Platform::Ref<Match>(match);
    gameController.mainMenuBuilding = match.building;
    gameController.MenuCharacter = Platform::Ref<MenuCharacter>(menuCharacter);
    gameController.ShopCharacter = Platform::Ref<ShopCharacter>(shopCharacter);
    gameController.citySceneNames = CitySceneNames();
    object.SetActive(true);
    return gameController;
}

void RegisterGameScenes(Platform::SceneManager& scenes, const char* name) {
    scenes.Register(name,
                    Platform::SceneRecipe{[](Platform::Engine& engine, Platform::Scene& scene) {
                        BuildMainScene(engine, scene);
                    }});
    RegisterCityScenes(scenes);
}

}  // namespace Crashyard
