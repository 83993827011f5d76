/*
 * Lays out the building's windows as grids of pooled objects and picks the one a hit ball flies
 * to. Both public set-up calls first return the previous windows to the pool, then recolour the
 * building and fill the window lists again. The player's and the bot's windows are kept in
 * separate lists, and a pick reads only the list of its own side.
 */
#include "match/Building.h"

#include "match/GameplayData.h"
#include "match/Window.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace Crashyard {

void Building::InitializeBuilding(const GameplayData& gameplayData) {
    ClearBuilding();
    SetRandomColor();
    Object().SetActive(true);
    if (gameplayData.IsBonusGame) {
        CreateWindowsForBonusGame();
    } else {
        CreateWindowsForNormalMatch();
    }
}

void Building::ShowBuildingForMenu() {
    ClearBuilding();
    SetRandomColor();
    CreateWindowsForNormalMatch();
    Object().SetActive(true);
}

// The two lists are the building's only record of its windows, so each window goes back to the
// pool before its list is emptied. A reference whose window is already gone is skipped.
void Building::ClearBuilding() {
    Object().SetActive(false);
    Platform::ObjectPool& pool = GetEngine().Pool();
    for (auto* windows : {&playerWindows, &botWindows}) {
        for (const Platform::Ref<Window>& window : *windows) {
            if (window) {
                pool.Despawn(window->Object());
            }
        }
        windows->clear();
    }
}

void Building::SetRandomColor() {
    if (colors.empty() || !buildingMaterial) {
        return;
    }
    // The upper bound of Range is exclusive: with four colours the pick is 0 to 3. An empty list
    // has no valid index, hence the check above.
    const int pick = Platform::Random::Global().Range(0, static_cast<int>(colors.size()));
    buildingMaterial->SetColor(BaseColorProperty, colors[static_cast<std::size_t>(pick)]);
}

void Building::CreateWindowsForNormalMatch() {
    CreateWindows(NormalMatchWindowColumnCount, true);
}

void Building::CreateWindowsForBonusGame() {
    CreateWindows(BonusMatchWindowColumnCount, false);
}

void Building::CreateWindows(int columnCount, bool forBot) {
    Platform::SceneObject* playerStart = playerWindowStartPoint.Get();
    Platform::SceneObject* botStart = botWindowStartPoint.Get();
    // Everything is checked before the first window is spawned, so a bad scene gives no windows
    // rather than half a layout. The bot's start point is needed only when the bot gets windows.
    if (!windowTemplate || playerStart == nullptr || (forBot && botStart == nullptr)) {
        Platform::Log::Error("The building has no window template or start points");
        return;
    }
    for (int row = 0; row < NormalMatchWindowRowCount; ++row) {
        for (int column = 0; column < columnCount; ++column) {
            AddWindow(*playerStart, row, column, playerWindows);
            if (forBot) {
                AddWindow(*botStart, row, column, botWindows);
            }
        }
    }
}

// The start point marks the top left corner of the grid, so the first centre lies 8.96 to the
// right of it and 3.5465 below.
Platform::Vec3 Building::FirstWindowCentre(const Platform::SceneObject& startPoint) {
    return startPoint.Position() + Platform::Vec3{WindowWidth / 2.0f, -WindowHeight / 2.0f, 0};
}

void Building::AddWindow(Platform::SceneObject& startPoint, int row, int column,
                         std::vector<Platform::Ref<Window>>& windows) {
    // Columns run to the right and rows downwards. Row 2, column 1 is 17.92 right of the first
    // centre and 14.186 below it.
    const Platform::Vec3 position =
        FirstWindowCentre(startPoint) + Platform::Vec3{static_cast<float>(column) * WindowWidth,
                                                       -static_cast<float>(row) * WindowHeight, 0};
    Window* window = GetEngine().Pool().Spawn<Window>(windowTemplate, position,
                                                      Platform::Quat::Identity(), &startPoint);
    if (window == nullptr) {
        Platform::Log::Error("The window template has no window");
        return;
    }
    windows.emplace_back(window);
}

Window* Building::GetIntactWindowForPlayer() const {
    return IntactWindowOf(playerWindows);
}

// A bonus game creates no windows for the bot, so this gives null there.
Window* Building::GetIntactWindowForBot() const {
    return IntactWindowOf(botWindows);
}

Window* Building::IntactWindowOf(const std::vector<Platform::Ref<Window>>& windows) {
    std::vector<Window*> intact;
    std::vector<Window*> all;
    for (const Platform::Ref<Window>& window : windows) {
        if (Window* present = window.Get()) {
            all.push_back(present);
            if (!present->IsCrashed()) {
                intact.push_back(present);
            }
        }
    }
    // More pitches than windows on a side (scene values beyond the defaults): the hit still
    // counts, and lands on a broken window.
    const std::vector<Window*>& candidates = intact.empty() ? all : intact;
    if (candidates.empty()) {
        return nullptr;
    }
    const int pick = Platform::Random::Global().Range(0, static_cast<int>(candidates.size()));
    return candidates[static_cast<std::size_t>(pick)];
}

}  // namespace Crashyard
