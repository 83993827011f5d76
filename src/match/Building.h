#pragma once

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Material.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Template.h"

namespace Crashyard {

class GameplayData;
class Window;

// The building whose windows the hit balls break: two columns of ten windows for each side in a
// match, four columns of ten for the player alone in a bonus game. It takes a new colour for
// every layout and hands out windows that are still whole.
class Building final : public Platform::Behaviour {
public:
    // Scene data.
    Platform::TemplatePtr windowTemplate;
    Platform::Ref<Platform::SceneObject> playerWindowStartPoint;
    Platform::Ref<Platform::SceneObject> botWindowStartPoint;
    std::vector<Platform::ColorRgba> colors;
    Platform::MaterialPtr buildingMaterial;

    static inline const int BaseColorProperty = Platform::Material::BaseColor;
    static constexpr float WindowWidth = 17.92f;
    static constexpr float WindowHeight = 7.093f;
    static constexpr int NormalMatchWindowRowCount = 10;
    static constexpr int NormalMatchWindowColumnCount = 2;
    static constexpr int BonusMatchWindowColumnCount = 4;

    void InitializeBuilding(const GameplayData& gameplayData);
    void ShowBuildingForMenu();
    // A random window of that side that is not broken yet. Should a side have none left, any of
    // its windows takes the hit again; null only when the side has no windows at all.
    Window* GetIntactWindowForPlayer() const;
    Window* GetIntactWindowForBot() const;

    const std::vector<Platform::Ref<Window>>& PlayerWindows() const { return playerWindows; }
    const std::vector<Platform::Ref<Window>>& BotWindows() const { return botWindows; }

private:
    void ClearBuilding();
    void SetRandomColor();
    void CreateWindowsForNormalMatch();
    void CreateWindowsForBonusGame();
    void CreateWindows(int columnCount, bool forBot);
    void AddWindow(Platform::SceneObject& startPoint, int row, int column,
                   std::vector<Platform::Ref<Window>>& windows);
    static Window* IntactWindowOf(const std::vector<Platform::Ref<Window>>& windows);
    static Platform::Vec3 FirstWindowCentre(const Platform::SceneObject& startPoint);

    std::vector<Platform::Ref<Window>> playerWindows;
    std::vector<Platform::Ref<Window>> botWindows;
};

}  // namespace Crashyard
