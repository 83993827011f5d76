/*
 * Checks how a building lays out its windows, which window it offers for a hit and what a breaking
 * window shows. LayOut runs InitializeBuilding, which fills the two window lists and has to come
 * before any window is asked for. A test then gets a window from the building and breaks it with
 * CrashWindow; the asking alone does not use a window up. Windows, smoke and coins come from the
 * engine's pool, so a second layout must hand them out with no trace of the first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "MatchFixture.h"

namespace Crashyard::Testing {

namespace {

class Buildings : public MatchFixture {
protected:
    void LayOut(bool bonusGame) {
        GameplayData gameplay;
        gameplay.IsBonusGame = bonusGame;
        building->InitializeBuilding(gameplay);
    }

    // Positions are sums of floats, so they are compared to within a thousandth of a unit.
    static bool Near(Vec3 a, Vec3 b) { return Platform::Distance(a, b) < 1e-3f; }

    // The texture now on the glass, which tells a whole window from a normal or a perfect crack.
    Platform::TexturePtr Glass(const Window& window) {
        return window.glassRenderer->Material().GetTexture(Window::MainTex);
    }
};

}  // namespace

TEST_F(Buildings, AMatchHasTwoColumnsOfTenWindowsForEachSide) {
    LayOut(false);
    ASSERT_EQ(building->PlayerWindows().size(), 20u);
    ASSERT_EQ(building->BotWindows().size(), 20u);
    EXPECT_TRUE(building->Object().ActiveSelf());
    // Both sides go through the same checks; the address of the list tells which start point
    // belongs to it.
    for (const auto* side : {&building->PlayerWindows(), &building->BotWindows()}) {
        const bool player = side == &building->PlayerWindows();
        const SceneObject& start =
            player ? *building->playerWindowStartPoint : *building->botWindowStartPoint;
        // Columns are 17.92 apart and rows 7.093. The first window sits half of each, 8.96 and
        // 3.5465, in from the start point, so that point is the top left corner of the grid and
        // each window is centred in its cell. The last one, in column 1 and row 9, lies 26.88 to
        // the right and 67.3835 down.
        const Vec3 topLeft = start.Position() + Vec3{8.96f, -3.5465f, 0};
        const Vec3 bottomRight = start.Position() + Vec3{8.96f + 17.92f, -3.5465f - 9 * 7.093f, 0};
        EXPECT_TRUE(Near(side->front()->Object().Position(), topLeft));
        EXPECT_TRUE(Near(side->back()->Object().Position(), bottomRight));
        // Row by row from the top, left to right within a row.
        EXPECT_TRUE(Near((*side)[1]->Object().Position(), topLeft + Vec3{17.92f, 0, 0}));
        EXPECT_TRUE(Near((*side)[2]->Object().Position(), topLeft + Vec3{0, -7.093f, 0}));
        for (const auto& window : *side) {
            EXPECT_EQ(window->Object().Parent(), &start);
            EXPECT_FALSE(window->IsCrashed());
            EXPECT_EQ(window->Object().Name(), "Window");
        }
    }
    const Platform::ColorRgba colour = buildingMaterial->GetColor(Building::BaseColorProperty);
    // Any colour from the list will do, so the check is for membership.
    EXPECT_NE(std::find(building->colors.begin(), building->colors.end(), colour),
              building->colors.end());
}

TEST_F(Buildings, ABonusGameHasFourColumnsForThePlayerAlone) {
    LayOut(true);
    EXPECT_EQ(building->PlayerWindows().size(), 40u);
    EXPECT_TRUE(building->BotWindows().empty());
    // With no windows on the bot's side the answer is null, not a window of the player's. Only an
    // empty side gives null; a side that is all broken still gives a window.
    EXPECT_EQ(building->GetIntactWindowForBot(), nullptr);
    const Vec3 start = building->playerWindowStartPoint->Position();
    // Index 3 is the last of four columns in the top row, 8.96 + 53.76 = 62.72 to the right of the
    // start point.
    EXPECT_TRUE(Near(building->PlayerWindows()[3]->Object().Position(),
                     start + Vec3{8.96f + 3 * 17.92f, -3.5465f, 0}));
}

TEST_F(Buildings, EveryHitGetsAWholeWindowUntilNoneIsLeft) {
    LayOut(false);
    std::set<Window*> broken;
    // Stops one short of the side's 20 windows, so that a single whole one is left and the next
    // answer is known.
    for (int hit = 0; hit < 19; ++hit) {
        Window* window = building->GetIntactWindowForPlayer();
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->IsCrashed());
        window->CrashWindow(false, 25, false);
        broken.insert(window);
    }
    // A set drops duplicates, so a size of 19 means that no window was offered twice.
    EXPECT_EQ(broken.size(), 19u);
    Window* last = building->GetIntactWindowForPlayer();
    // Asked repeatedly, because one right answer could be luck while broken windows are still
    // around.
    for (int ask = 0; ask < 10; ++ask) {
        EXPECT_EQ(building->GetIntactWindowForPlayer(), last);
    }
    EXPECT_EQ(broken.count(last), 0u);
    last->CrashWindow(false, 25, false);

    // More hits than windows: the hit still lands, on a broken window of the same side.
    Window* again = building->GetIntactWindowForPlayer();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->IsCrashed());
    EXPECT_EQ(again->Object().Parent(), building->playerWindowStartPoint.Get());
    again->CrashWindow(true, 50, false);
    // The earlier crashes were all normal ones, which leave no smoke, so this smoke comes from the
    // second crash. A broken window still plays its effects.
    EXPECT_NE(again->SpawnedSmoke(), nullptr);
    EXPECT_FALSE(building->GetIntactWindowForBot()->IsCrashed());
}

TEST_F(Buildings, APerfectHitShowsItsPointsWithSmokeExplosionAndItsOwnCrack) {
    LayOut(false);
    Window& window = *building->GetIntactWindowForPlayer();
    window.CrashWindow(true, 150, false);
    EXPECT_TRUE(window.IsCrashed());
    EXPECT_EQ(window.Object().Name(), "BrokenWindow");
    const auto& perfect = effects.perfectCracks;
    EXPECT_NE(std::find(perfect.begin(), perfect.end(), Glass(window)), perfect.end());
    EXPECT_EQ(window.PointText->Text(), "+150");
    EXPECT_TRUE(window.PointText->Object().ActiveSelf());
    ASSERT_NE(window.SpawnedSmoke(), nullptr);
    EXPECT_EQ(window.SpawnedSmoke()->Parent(), &window.Object());
    EXPECT_EQ(engine.Pool().CreatedCount(*effects.explosion), 1u);
    ASSERT_NE(window.BrokenGlassObject(), nullptr);
    // The smoke hangs on the window, but the broken glass stands free with no parent. It does not
    // go away with the window, so a new layout has to destroy it separately.
    EXPECT_EQ(window.BrokenGlassObject()->Parent(), nullptr);
    EXPECT_NEAR(window.BrokenGlassObject()->EulerAngles().y, 90.0f, 1e-3f);
    const auto audio = Controllers::IngameAudioController::Instance();
    EXPECT_EQ(audio->MainSource()->Clip(), effects.glassSound);
    ASSERT_EQ(audio->FurtherSourceCount(), 1u);  // the explosion over the breaking glass
}

TEST_F(Buildings, ANormalHitShowsPlusTwentyFiveRisingAndGoneAfterASecond) {
    LayOut(false);
    Window& window = *building->GetIntactWindowForBot();
    // Taken before the crash, since the text starts to rise from here.
    const Vec3 textStart = window.PointText->Object().Position();
    window.CrashWindow(false, 25, false);
    const auto& cracks = effects.cracks;
    EXPECT_NE(std::find(cracks.begin(), cracks.end(), Glass(window)), cracks.end());
    EXPECT_EQ(window.SpawnedSmoke(), nullptr);
    EXPECT_EQ(window.PointText->Text(), "+25");
    // At 60 steps a second, 59 steps end just short of the second and two more go past it. The
    // text is then hidden but keeps its final place, 20 units up.
    Frames(59);
    EXPECT_TRUE(window.PointText->Object().ActiveSelf());
    Frames(2);
    EXPECT_FALSE(window.PointText->Object().ActiveSelf());
    EXPECT_TRUE(Near(window.PointText->Object().Position(), textStart + Vec3{0, 20, 0}));
}

TEST_F(Buildings, ABonusWindowSendsACoinOffInsteadOfPoints) {
    LayOut(true);
    Window& window = *building->GetIntactWindowForPlayer();
    window.CrashWindow(true, 50, true);
    EXPECT_FALSE(window.PointText->Object().ActiveSelf());
    ASSERT_EQ(engine.Pool().CreatedCount(*effects.coin), 1u);
    // After half a second the coin is still on its way, so none is idle; after 61 steps it is back
    // in the pool.
    Frames(30);
    EXPECT_EQ(engine.Pool().IdleCount(*effects.coin), 0u);
    Frames(31);
    EXPECT_EQ(engine.Pool().IdleCount(*effects.coin), 1u);
}

TEST_F(Buildings, ANewLayoutTakesBackEveryWindowAndHandsThemOutWhole) {
    LayOut(false);
    for (const auto& window : building->PlayerWindows()) {
        // Perfect crashes leave the most to clean up: crack texture, smoke, broken glass, name and
        // text.
        window->CrashWindow(true, 50, false);
    }
    // Taken before the new layout, after which the window no longer points to its broken glass.
    const Ref<SceneObject> splinters(building->PlayerWindows().front()->BrokenGlassObject());
    LayOut(false);
    engine.StepFixed();
    EXPECT_FALSE(splinters);
    // Two layouts of 40 windows with only 40 ever made: the second reused every window of the
    // first.
    EXPECT_EQ(engine.Pool().CreatedCount(*windowTemplate), 40u);
    for (const auto& window : building->PlayerWindows()) {
        EXPECT_FALSE(window->IsCrashed());
        EXPECT_EQ(window->SpawnedSmoke(), nullptr);
        EXPECT_EQ(window->BrokenGlassObject(), nullptr);
        EXPECT_EQ(Glass(*window), effects.wholeGlass);
        EXPECT_EQ(window->Object().Name(), "Window");
        EXPECT_FALSE(window->PointText->Object().ActiveSelf());
    }
}

TEST_F(Buildings, TheMenuBuildingShowsAMatchLayout) {
    building->ShowBuildingForMenu();
    EXPECT_EQ(building->PlayerWindows().size(), 20u);
    EXPECT_EQ(building->BotWindows().size(), 20u);
    // ActiveInHierarchy needs every parent to be active too, so this shows the building really
    // appears in the menu and is not merely switched on under a hidden parent.
    EXPECT_TRUE(building->Object().ActiveInHierarchy());
    EXPECT_TRUE(building->PlayerWindows().front()->Object().ActiveInHierarchy());
}

}  // namespace Crashyard::Testing
