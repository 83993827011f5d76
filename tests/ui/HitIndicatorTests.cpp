#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>

#include "app/InGamePanels.h"
#include "flow/DataUtility.h"
#include "match/IngameAudioController.h"
#include "match/MatchFixture.h"
#include "platform/SoundSource.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "ui/HUDController.h"
#include "ui/HitIndicator.h"
#include "ui/InGameScreensFixture.h"

namespace Crashyard::Testing {
namespace {

using RingState = UI::HitIndicator::RingState;
constexpr std::size_t StateCount = 5;

// Hands the match's balls to the HUD as the game lays it out, as the game's UI controller does,
// and tells the world's recording UI all the same.
struct HudBridge : Platform::Behaviour, IMatchUi {
    UI::HUDController* hud = nullptr;
    RecordingUi* recording = nullptr;
    void InitializeMatchUi(Match& match) override { recording->InitializeMatchUi(match); }
    void InitializePlayerHitIndicator(Ball& playerBall) override {
        hud->InitializePlayerHitIndicator(playerBall);
        recording->InitializePlayerHitIndicator(playerBall);
    }
    void ShowPlayerHitSuccesfullUI(bool isPerfect, int perfectCount) override {
        recording->ShowPlayerHitSuccesfullUI(isPerfect, perfectCount);
    }
    void ShowPlayerMissedSwingUI(MissedSwing missedSwing) override {
        recording->ShowPlayerMissedSwingUI(missedSwing);
    }
};

// Counts the starts of one sound on the game's sound player, looked at after every frame.
class SoundsHeard {
public:
    explicit SoundsHeard(Platform::AudioClipPtr clip) : clip_(std::move(clip)) {}

    void Listen() {
        const auto audio = Controllers::IngameAudioController::Instance();
        for (const Platform::SoundSource* source :
             audio->Object().GetBehavioursInChildren<Platform::SoundSource>(true)) {
            std::uint64_t& known = playCounts_[source];
            if (source->PlayCount() != known && source->Clip() == clip_) {
                ++heard_;
            }
            known = source->PlayCount();
        }
    }
    int Count() const { return heard_; }

private:
    Platform::AudioClipPtr clip_;
    std::map<const Platform::SoundSource*, std::uint64_t> playCounts_;
    int heard_ = 0;
};

// What the rings show: both pictures, both colours and whether the bomb is in the middle.
struct Look {
    const Platform::Sprite* inner = nullptr;
    const Platform::Sprite* outer = nullptr;
    Platform::ColorRgba innerColor{};
    Platform::ColorRgba outerColor{};
    bool bombShown = false;

    bool operator==(const Look&) const = default;
};

bool Same(Platform::ColorRgba a, Platform::ColorRgba b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

constexpr Platform::ColorRgba White{1, 1, 1, 1};
constexpr Platform::ColorRgba Green{0, 1, 0, 1};
constexpr Platform::ColorRgba Red{1, 0, 0, 1};

// A match of the fixture's world with the HUD the game lays out over it, the rings following
// every ball pitched to the player.
class RingsInAMatch : public ::testing::Test {
protected:
    RingsInAMatch() {
        Platform::Engine& engine = world.engine;
        SceneObject& canvas = engine.CreateObject("Canvas");
        canvas.AddBehaviour<Platform::UiCanvas>();
        SceneObject& container = engine.CreateObject("InGame", &canvas);
        container.AddBehaviour<Platform::UiRect>().Stretch();
        BuildInGamePanels(container);
        hud = container.GetBehaviour<UI::HUDController>();
        hud->Initialize(container.AddBehaviour<RecordingRouter>());
        hud->ShowPanel();
        auto& bridge = engine.CreateObject("Bridge").AddBehaviour<HudBridge>();
        bridge.hud = hud;
        bridge.recording = world.ui;
        world.match->Initialize(nullptr, &bridge);
    }

    UI::HitIndicator& Rings() { return *hud->View->playerHitIndicator; }

    Look Shown() {
        UI::HitIndicator& rings = Rings();
        return {rings.innerIndicator->Sprite().get(), rings.outerIndicator->Sprite().get(),
                rings.innerIndicator->Color(), rings.outerIndicator->Color(),
                rings.bombIcon->Object().ActiveSelf()};
    }

    // Lets balls go by until one pitched to the player is (or is not) a trick ball, and calls
    // `look` at many moments of its flight a frame can be shown at, as finely as a fast screen
    // shows them.
    template <class Visit>
    void WatchBall(bool trick, Visit&& look) {
        world.ServeRemoteSettings(R"({"normal_game_time": 100000})");
        world.match->ballSpawnInterval = 0.0f;
        world.StartMatch(MatchWorld::MatchAgainst(MatchWorld::Bot(0, 0, 0)));
        ASSERT_TRUE(world.RunUntil(
            [&] {
                const Ball* ball = world.match->PitchedPlayerBall();
                return ball != nullptr && ball->IsFlyingToBatter() && ball->IsTrickBall() == trick;
            },
            200000));
        // Balls come back from the pool: the next pitch tells the end of this one's flight.
        const int pitch = world.match->BallCount();
        Platform::Engine& engine = world.engine;
        constexpr int SamplesPerStep = 8;
        for (int frame = 0; frame < 2000 && world.match->BallCount() == pitch; ++frame) {
            for (int sample = 0; sample < SamplesPerStep; ++sample) {
                engine.SetPresentationTime(engine.GetTime().unscaledTime +
                                           engine.FixedStep() * sample / SamplesPerStep);
                look();
            }
            engine.StepFixed();
        }
    }

    MatchWorld world;
    UI::HUDController* hud = nullptr;
};

struct BallCase {
    const char* name;
    bool trick;
};

void PrintTo(const BallCase& ball, std::ostream* out) {
    *out << ball.name;
}

class RingLooks : public RingsInAMatch, public ::testing::WithParamInterface<BallCase> {};

TEST_P(RingLooks, EachMomentHasItsOwnShapeAndABombHasItsOwnColourAndIcon) {
    const bool trick = GetParam().trick;
    std::array<std::optional<Look>, StateCount> lookOf;
    bool bombSeen = false;
    WatchBall(trick, [&] {
        UI::HitIndicator& rings = Rings();
        const RingState state = rings.State();
        const Look look = Shown();
        EXPECT_EQ(look.bombShown, rings.ShowsBomb());
        if (state == RingState::Hidden) {
            return;
        }
        if (rings.ShowsBomb()) {
            bombSeen = true;
            // The bomb's own colour, none of the timing's.
            EXPECT_TRUE(Same(look.innerColor, rings.bombColor));
            EXPECT_TRUE(Same(look.outerColor, rings.bombColor));
            for (const Platform::ColorRgba timing : {White, Green, Red}) {
                EXPECT_FALSE(Same(rings.bombColor, timing));
            }
        } else {
            EXPECT_TRUE(Same(look.outerColor, White));
            const Platform::ColorRgba inner = state == RingState::Perfect  ? Green
                                              : state == RingState::Missed ? Red
                                                                           : White;
            EXPECT_TRUE(Same(look.innerColor, inner)) << static_cast<int>(state);
        }
        // The shape is the state's alone: the same at every moment of it, bomb or not.
        std::optional<Look>& seen = lookOf[static_cast<std::size_t>(state)];
        if (!seen) {
            seen = look;
        }
        EXPECT_EQ(look.inner, seen->inner) << static_cast<int>(state);
        EXPECT_EQ(look.outer, seen->outer) << static_cast<int>(state);
    });
    EXPECT_EQ(bombSeen, trick);

    std::set<std::pair<const Platform::Sprite*, const Platform::Sprite*>> shapes;
    for (const RingState state :
         {RingState::Closing, RingState::InReach, RingState::Perfect, RingState::Missed}) {
        const std::optional<Look>& look = lookOf[static_cast<std::size_t>(state)];
        ASSERT_TRUE(look) << "never seen: " << static_cast<int>(state);
        ASSERT_NE(look->inner, nullptr);
        ASSERT_NE(look->outer, nullptr);
        shapes.emplace(look->inner, look->outer);
    }
    EXPECT_EQ(shapes.size(), 4u) << "two states differ only by colour";
}

INSTANTIATE_TEST_SUITE_P(Balls, RingLooks,
                         ::testing::Values(BallCase{"Ball", false}, BallCase{"Bomb", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TickCase {
    const char* name;
    bool tickOn;
    bool soundOn;
};

void PrintTo(const TickCase& tick, std::ostream* out) {
    *out << tick.name;
}

class PerfectTick : public RingsInAMatch, public ::testing::WithParamInterface<TickCase> {};

TEST_P(PerfectTick, TicksOnceABallAtItsPerfectMomentOnlyWithTheTickAndTheSoundOn) {
    PlayerData& record = DataUtility::Instance()->PlayerData;
    record.IsTimingTickOn = GetParam().tickOn;
    record.IsAudioOn = GetParam().soundOn;
    SoundsHeard ticks(Rings().PerfectTickSound);
    ASSERT_NE(Rings().PerfectTickSound, nullptr);

    // In turn: a ball let go by, one hit well before its perfect moment, one hit perfectly.
    const MatchWorld::TapPlan plan = [](int index, const Ball& ball) {
        static constexpr float Taps[] = {-1.0f, 0.8f, 0.97f};
        return ball.IsTrickBall() ? -1.0f : Taps[index % 3];
    };
    bool finished = false;
    world.match->MatchFinished.Subscribe(
        [&finished](const std::shared_ptr<const MatchData>&) { finished = true; });
    world.StartMatch(MatchWorld::MatchAgainst(MatchWorld::Bot(0, 0, 0)));
    for (int frame = 0; frame < 20000 && !finished; ++frame) {
        world.PlayFrame(plan);
        ticks.Listen();
    }
    ASSERT_TRUE(finished);

    // Every ball that reached its perfect moment, bombs aside.
    int perfectMoments = 0;
    const std::vector<bool>& tricks = world.ui->playerBallWasTrick;
    for (std::size_t index = 0; index < tricks.size(); ++index) {
        perfectMoments += !tricks[index] && index % 3 != 1 ? 1 : 0;
    }
    ASSERT_GE(perfectMoments, 3);
    EXPECT_EQ(ticks.Count(), GetParam().tickOn && GetParam().soundOn ? perfectMoments : 0);
}

INSTANTIATE_TEST_SUITE_P(Switches, PerfectTick,
                         ::testing::Values(TickCase{"TickAndSoundOn", true, true},
                                           TickCase{"TickOff", false, true},
                                           TickCase{"SoundOff", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Crashyard::Testing
