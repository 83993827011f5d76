/*
 * Builds the characters, bats, ball and bomb in real engines and checks their rigs, colours, far
 * meshes and animations. Most tests make a Figure, which owns an engine with one character in it,
 * then set animator parameters and step that engine by hand. Palettes and mesh bounds stand in for
 * looks, so that skins can be told apart and close meshes compared with far ones. The last tests
 * cover the sharing of meshes between figures and the fallback for unknown ids.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/art/MatchArt.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/Template.h"

using namespace Platform;
using namespace Crashyard::Art;

namespace {

// Seconds counted for one fixed step, so 60 steps make a second in Run and in the tests that keep
// their own clock.
constexpr float Step = 1.0f / 60.0f;

// One character alone in its own engine. The engine is declared first and so destroyed last, after
// the rig that refers to objects living in it.
struct Figure {
    Engine engine;
    SceneObject* root = nullptr;
    CharacterRig rig;

    explicit Figure(int skinId) {
        // The builder writes the rig through this, so the rig is filled in by the time the
        // constructor ends, and the template must not be used once the Figure is gone.
        const TemplatePtr templ = MakeTemplate(
            "Figure", [this, skinId](SceneObject& built) { rig = BuildCharacter(built, skinId); });
        root = &engine.Instantiate(*templ);
    }

    void Run(float seconds) {
        // Rounds up to whole steps: 0.8 seconds take about 48 of them, and a time of zero or less
        // takes none.
        for (float t = 0; t < seconds; t += Step) {
            engine.StepFixed();
        }
    }
};

// The colours a figure is painted with: what tells one skin from another at a glance.
std::set<std::tuple<int, int, int>> Palette(const CharacterRig& rig) {
    std::set<std::tuple<int, int, int>> palette;
    for (const auto& part : rig.body->Parts()) {
        for (const ColorRgba& c : part.mesh->colors) {
            // Channels are cut down to whole numbers from 0 to 255, so 0.5 becomes 127 and
            // differences too small to see do not make two skins count as different.
            palette.insert({static_cast<int>(c.r * 255), static_cast<int>(c.g * 255),
                            static_cast<int>(c.b * 255)});
        }
    }
    return palette;
}

// Unlike Palette this keeps the exact floats, so a far mesh has to reuse the very colour values of
// its close mesh. How many vertices carry a colour makes no difference.
std::set<std::tuple<float, float, float>> Colours(const Mesh& mesh) {
    std::set<std::tuple<float, float, float>> colours;
    for (const ColorRgba& c : mesh.colors) {
        colours.insert({c.r, c.g, c.b});
    }
    return colours;
}

// What is drawn of a thing seen afar is the same thing in the same colours, reaching as far
// within `reach`: only its faces are fewer.
void ExpectTheSameLookAfar(const Mesh& close, const Mesh& far, float reach) {
    EXPECT_EQ(Colours(far), Colours(close));
    // The distance is between matching corners of the two bounding boxes, so a far mesh may
    // neither shrink nor grow by more than the reach.
    EXPECT_LT(Length(far.Bounds().min - close.Bounds().min), reach);
    EXPECT_LT(Length(far.Bounds().max - close.Bounds().max), reach);
}

}  // namespace

// Checks for each skin what a match relies on: the rig is complete, the bat hangs from the hand,
// the crown starts hidden, and the hit and end points lie on the right sides of the batter.
// Palettes are gathered on the way and compared once all skins are built.
TEST(ArtCharacters, EverySkinBuildsWithTheRigTheMatchNeeds) {
    std::vector<std::set<std::tuple<int, int, int>>> palettes;
    for (int skin = 1; skin <= SkinCount; ++skin) {
        SCOPED_TRACE(SkinName(skin));
        Figure figure(skin);
        const CharacterRig& rig = figure.rig;
        // An assertion, not an expectation, because the lines below dereference these members.
        ASSERT_TRUE(rig.hand && rig.batHitPoint && rig.ballEndPoint && rig.bat && rig.crown &&
                    rig.animator && rig.body);
        EXPECT_TRUE(rig.bat->IsChildOf(*rig.hand));
        EXPECT_EQ(rig.bat->LocalScale(), (Vec3{4, 4, 4}));
        EXPECT_FALSE(rig.crown->ActiveSelf());
        EXPECT_GE(rig.body->Parts().size(), 12u);
        EXPECT_EQ(rig.animator->CurrentStateName(), "Idle");

        // About ten units tall, standing on its origin.
        const float crownTop = rig.crown->Position().y;
        EXPECT_GT(crownTop, 9.5f);
        EXPECT_LT(crownTop, 15.0f);
        // The ball meets the bat in front of the batter and misses past it, behind.
        const Vec3 hit = figure.root->InverseTransformPoint(rig.batHitPoint->Position());
        const Vec3 end = figure.root->InverseTransformPoint(rig.ballEndPoint->Position());
        EXPECT_LT(hit.z, -1.0f);
        EXPECT_GT(hit.y, 3.0f);
        EXPECT_GT(end.z, 10.0f);
        palettes.push_back(Palette(rig));
    }
    // Compares each pair of skins once. Palettes are stored from index 0 while skins count from 1,
    // so indices 0 and 1 are skins 1 and 2, which is why the message adds one.
    for (std::size_t a = 0; a < palettes.size(); ++a) {
        for (std::size_t b = a + 1; b < palettes.size(); ++b) {
            EXPECT_NE(palettes[a], palettes[b])
                << SkinName(static_cast<int>(a + 1)) << " looks like "
                << SkinName(static_cast<int>(b + 1));
        }
    }
}

// The coarser parts of a figure seen from afar, its crown and its bat among them, are the same
// parts in the same colours and reach as far: only the faces are fewer.
TEST(ArtCharacters, AFigureSeenAfarKeepsItsPartsColoursAndOutlineWithFewerFaces) {
    for (int skin = 1; skin <= SkinCount; ++skin) {
        SCOPED_TRACE(SkinName(skin));
        Figure figure(skin);
        std::vector<std::pair<MeshPtr, MeshPtr>> closeAndFar;
        for (const auto& part : figure.rig.body->Parts()) {
            closeAndFar.emplace_back(part.mesh, part.farMesh);
        }
        // The bat is an object with a renderer of its own and not one of the body's parts, so it
        // is added to the list by hand.
        const auto* bat = figure.rig.bat->GetBehaviour<MeshRenderer>();
        ASSERT_NE(bat, nullptr);
        closeAndFar.emplace_back(bat->SharedMesh(), bat->FarMesh());
        std::size_t closeFaces = 0;
        std::size_t farFaces = 0;
        for (const auto& [close, far] : closeAndFar) {
            ASSERT_TRUE(far);
            ExpectTheSameLookAfar(*close, *far, 0.2f);
            closeFaces += close->indices.size() / 3;
            farFaces += far->indices.size() / 3;
        }
        // Faces are summed over the whole figure, so a small part may keep all of its faces as
        // long as the total falls by more than a fifth. With 1000 close faces the far ones must
        // number below 800.
        EXPECT_LT(farFaces, closeFaces * 4 / 5);
    }
}

// Every bat, the ball and the bomb have far meshes of their own, thrown and swung across the
// yard a dozen pixels across.
TEST(ArtCharacters, EveryBatTheBallAndTheBombSeenAfarLookTheSameWithFewerFaces) {
    Engine engine;
    std::vector<const MeshRenderer*> renderers;
    for (int bat = 1; bat <= BatCount; ++bat) {
        SceneObject& root = engine.CreateObject(BatName(bat));
        BuildBat(root, bat);
        renderers.push_back(root.GetBehaviour<MeshRenderer>());
    }
    BallRig ball;
    // The ball's rig comes out of the builder through the captured reference, so it can be read
    // only after the template has been instantiated.
    engine.Instantiate(
        *MakeTemplate("Ball", [&ball](SceneObject& root) { ball = BuildBall(root); }));
    renderers.push_back(ball.ballObject->GetBehaviour<MeshRenderer>());
    renderers.push_back(ball.bombObject->GetBehaviour<MeshRenderer>());
    for (const MeshRenderer* renderer : renderers) {
        ASSERT_NE(renderer, nullptr);
        SCOPED_TRACE(renderer->Object().Name());
        const MeshPtr& close = renderer->SharedMesh();
        const MeshPtr& far = renderer->FarMesh();
        ASSERT_TRUE(close && far);
        ExpectTheSameLookAfar(*close, *far, 0.05f);
        // Here each thing must save more than a fifth by itself. Counting indices instead of faces
        // gives the same ratio, as each triangle has three.
        EXPECT_LT(far->indices.size(), close->indices.size() * 4 / 5);
    }
}

// Listens for the animator's clip event over 120 steps, or two seconds, and notes the clock each
// time the ball is let go. A second release or a missing one fails the size check, which also
// guards the reads of the first entry.
TEST(ArtCharacters, PitchReleasesTheBallOnceMidThrowAndReturnsToIdle) {
    Figure figure(7);
    std::vector<float> released;
    float clock = 0.0f;
    figure.rig.animator->ClipEvent.Subscribe([&](const std::string& name) {
        if (name == "BallPitched") {
            released.push_back(clock);
        }
    });
    figure.rig.animator->SetTrigger("Pitch");
    for (int frame = 0; frame < 120; ++frame) {
        figure.engine.StepFixed();
        // The clock moves on after the step, so an event raised during the 31st step is noted at
        // 30 / 60, or 0.5 seconds.
        clock += Step;
    }
    ASSERT_EQ(released.size(), 1u);
    EXPECT_GE(released.front(), 0.4f);
    EXPECT_LE(released.front(), 0.6f);
    EXPECT_EQ(figure.rig.animator->CurrentStateName(), "Idle");
}

// Sets one parameter per case on a fresh figure, so nothing left set by one case reaches the next.
// The state must be entered within a single step. Two seconds later the triggered states have gone
// back to Idle, while those held by a bool still play.
TEST(ArtCharacters, EachParameterPlaysItsStateAndOneShotsComeBack) {
    struct Case {
        const char* parameter;
        bool trigger;
        const char* state;
        bool returnsToIdle;
    };
    for (const Case& c :
         {Case{"Swing", true, "Swing", true}, Case{"Fail", true, "Fail", true},
          Case{"Celebration", false, "Celebration", false}, Case{"Crying", false, "Crying", false},
          Case{"MenuIdle", false, "MenuIdle", false}}) {
        SCOPED_TRACE(c.parameter);
        Figure figure(3);
        if (c.trigger) {
            figure.rig.animator->SetTrigger(c.parameter);
        } else {
            figure.rig.animator->SetBool(c.parameter, true);
        }
        figure.engine.StepFixed();
        EXPECT_EQ(figure.rig.animator->CurrentStateName(), c.state);
        figure.Run(2.0f);
        EXPECT_EQ(figure.rig.animator->CurrentStateName(), c.returnsToIdle ? "Idle" : c.state);
    }
}

// Both triggers are set before the first step, so the animator has to choose. Swing must win and
// Fail must stay pending, since a dropped trigger would leave the figure in Idle after the swing.
TEST(ArtCharacters, AFlinchAfterABombWaitsForTheSwingToFinish) {
    Figure figure(1);
    figure.rig.animator->SetTrigger("Swing");
    figure.rig.animator->SetTrigger("Fail");
    figure.engine.StepFixed();
    EXPECT_EQ(figure.rig.animator->CurrentStateName(), "Swing");
    // About 48 more steps: long enough for the swing to end, short enough for the flinch to be
    // still playing.
    figure.Run(0.8f);
    EXPECT_EQ(figure.rig.animator->CurrentStateName(), "Fail");
}

// Follows a point on the bat for 30 steps, half a second, and keeps its smallest distance to the
// hit point. Only the nearest approach counts, not the moment at which it comes.
TEST(ArtCharacters, TheSwingBringsTheBatsSweetSpotThroughTheHitPoint) {
    Figure figure(5);
    figure.rig.animator->SetTrigger("Swing");
    float closest = 1e9f;
    for (int frame = 0; frame < 30; ++frame) {
        figure.engine.StepFixed();
        // The point is given in the bat's own space, so it moves with the hand. The bat's local
        // scale of 4 puts it 0.95 * 4 = 3.8 units from the handle, measured in the hand's space.
        const Vec3 sweetSpot = figure.rig.bat->TransformPoint({0, 0.95f, 0});
        closest = std::min(closest, Distance(sweetSpot, figure.rig.batHitPoint->Position()));
    }
    EXPECT_LT(closest, 1.0f);
}

// Two figures of one skin must point to the same meshes, and those meshes must be freed with the
// last figure. A figure built afterwards has to make them again with identical contents.
TEST(ArtCharacters, ASkinsMeshesAreSharedWhileItsFiguresLastAndMadeAgainAlike) {
    constexpr int Skin = 8;
    // Weak pointers watch the meshes without keeping them alive, while the second list holds full
    // copies to compare with once the originals are gone.
    std::vector<std::weak_ptr<const Mesh>> held;
    std::vector<Mesh> made;
    {
        const Figure one(Skin);
        const Figure two(Skin);
        ASSERT_EQ(one.rig.body->Parts().size(), two.rig.body->Parts().size());
        for (std::size_t i = 0; i < one.rig.body->Parts().size(); ++i) {
            // Compares pointers and not contents: the mesh has to be the same object in both
            // figures.
            EXPECT_EQ(one.rig.body->Parts()[i].mesh, two.rig.body->Parts()[i].mesh);
            held.emplace_back(one.rig.body->Parts()[i].mesh);
            held.emplace_back(one.rig.body->Parts()[i].farMesh);
            made.push_back(*one.rig.body->Parts()[i].mesh);
        }
    }
    for (const std::weak_ptr<const Mesh>& mesh : held) {
        EXPECT_TRUE(mesh.expired());
    }
    const Figure again(Skin);
    ASSERT_EQ(again.rig.body->Parts().size(), made.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
        const Mesh& mesh = *again.rig.body->Parts()[i].mesh;
        EXPECT_EQ(mesh.positions, made[i].positions);
        EXPECT_EQ(mesh.normals, made[i].normals);
        EXPECT_EQ(mesh.colors, made[i].colors);
        EXPECT_EQ(mesh.indices, made[i].indices);
    }
}

TEST(ArtCharacters, AnUnknownSkinOrBatLogsAndLooksLikeTheFirst) {
    LogCapture log;
    EXPECT_STREQ(SkinName(0), "Blue");
    EXPECT_STREQ(SkinName(19), "Blue");
    EXPECT_STREQ(BatName(13), "Brown");
    EXPECT_EQ(SkinColor(-4), SkinColor(1));
    // Counts the four calls with unknown ids above, one error each; the valid SkinColor(1) adds
    // none. The count is read before skin 42 is built, so that figure's own logging does not
    // matter here.
    EXPECT_EQ(log.Errors().size(), 4u);
    const auto first = Palette(Figure(1).rig);
    Figure figure(42);
    EXPECT_TRUE(figure.rig.body);
    EXPECT_EQ(Palette(figure.rig), first);
}

// Pins ids to exact colours and names, so reordering the skins or bats or retouching a listed
// colour shows up here.
TEST(ArtCharacters, SkinColoursAreTheGames) {
    EXPECT_EQ(SkinColor(3), (ColorRgba{1, 0.92156863f, 0.015686275f, 1}));
    EXPECT_EQ(SkinColor(12), (ColorRgba{0, 0.6705f, 0.9803f, 1}));
    EXPECT_EQ(SkinColor(18), (ColorRgba{0.9882f, 0.2666f, 0.7686f, 1}));
    EXPECT_STREQ(SkinName(8), "BasketballPlayer");
    EXPECT_STREQ(SkinName(18), "Mathilda");
    EXPECT_STREQ(BatName(11), "Usa");
}
