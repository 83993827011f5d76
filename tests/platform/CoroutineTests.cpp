/*
 * Runs coroutines on a headless engine and checks when a wait resumes and what ends a sequence
 * early. Host's Task methods append strings to its journal, the fixture steps whole frames, and
 * the tests compare the journal with the expected list. Frame numbers written into the strings
 * prove the moment of a resume, so an extra frame stepped before a start shifts the expected
 * texts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/HeadlessDriver.h"

using Platform::Engine;
using Platform::Task;

namespace {

struct Host : Platform::Behaviour {
    std::vector<std::string> journal;
    bool flag = false;

    Task WaitThenNote(double seconds) {
        journal.push_back("begin");
        co_await Platform::WaitForSeconds(seconds);
        journal.push_back("after " + std::to_string(GetEngine().GetTime().frameCount));
    }
    Task UnscaledWait(double seconds) {
        co_await Platform::WaitForSecondsUnscaled(seconds);
        journal.push_back("unscaled");
    }
    Task FrameByFrame() {
        for (int i = 0; i < 3; ++i) {
            journal.push_back("frame " + std::to_string(GetEngine().GetTime().frameCount));
            co_await Platform::NextFrame();
        }
    }
    Task UntilFlag() {
        // The condition reads the member through this on every check, so a test can change flag
        // between frames.
        co_await Platform::WaitUntil([this] { return flag; });
        journal.push_back("flag");
    }
    Task EndOfFrameNote() {
        co_await Platform::EndOfFrame();
        journal.push_back("end of frame " + std::to_string(GetEngine().GetTime().frameCount));
    }
    Task Child() {
        journal.push_back("child begin");
        co_await Platform::NextFrame();
        journal.push_back("child end");
    }
    Task Parent() {
        journal.push_back("parent begin");
        co_await Child();
        journal.push_back("parent end");
    }
    Task StopsItself() {
        journal.push_back("before");
        // The sequence is itself among those stopped while its body still runs. The body carries
        // on to the next co_await and is not resumed from there.
        StopAllCoroutines();
        co_await Platform::NextFrame();
        journal.push_back("never");
    }
    Task Throws() {
        co_await Platform::NextFrame();
        throw std::runtime_error("sequence broke");
    }
    // Leaves a mark in the journal whenever behaviours get their late update, against which the
    // end-of-frame resume can be ordered.
    void LateUpdate() override { journal.push_back("late"); }
};

struct CoroutineTest : ::testing::Test {
    // Must stay the first member: object and host are references into the engine, initialised in
    // declaration order.
    Engine engine;
    Platform::SceneObject& object = engine.CreateObject("Host");
    Host& host = object.AddBehaviour<Host>();

    void Frames(int count) { Platform::HeadlessDriver(engine).RunFrames(count); }
    // Drops the "late" marks, so that expected lists don't depend on how many frames ran.
    std::vector<std::string> Notes() {
        std::vector<std::string> notes;
        for (const auto& line : host.journal) {
            if (line != "late") {
                notes.push_back(line);
            }
        }
        return notes;
    }
};

}  // namespace

TEST_F(CoroutineTest, RunsAtOnceUpToItsFirstWaitAndResumesAfterGameSeconds) {
    host.StartCoroutine(host.WaitThenNote(1.0));
    EXPECT_EQ(Notes(), (std::vector<std::string>{"begin"}));
    // A frame advances game time by 1/60 s, so a wait of 1.0 s is still pending after 59 frames
    // and ends in the 60th.
    Frames(59);
    EXPECT_EQ(Notes().size(), 1u);
    Frames(1);
    EXPECT_EQ(Notes(), (std::vector<std::string>{"begin", "after 60"}));
}

TEST_F(CoroutineTest, TimeScaleZeroFreezesGameTimeWaitsButNotUnscaledOnes) {
    host.StartCoroutine(host.WaitThenNote(0.5));
    host.StartCoroutine(host.UnscaledWait(0.5));
    engine.SetTimeScale(0.0f);
    // 120 frames are two unscaled seconds, far past the 0.5 s wait, while game time stays at zero.
    Frames(120);
    EXPECT_EQ(Notes(), (std::vector<std::string>{"begin", "unscaled"}));
    EXPECT_DOUBLE_EQ(engine.GetTime().gameTime, 0.0);
    EXPECT_FLOAT_EQ(engine.GetTime().deltaTime, 0.0f);

    engine.SetTimeScale(1.0f);
    Frames(30);
    // Frozen frames still count: 120 of them plus the 30 that make up 0.5 s of game time give
    // frame 150.
    EXPECT_EQ(Notes(), (std::vector<std::string>{"begin", "unscaled", "after 150"}));
}

TEST_F(CoroutineTest, NextFrameResumesOncePerFrame) {
    host.StartCoroutine(host.FrameByFrame());
    Frames(3);
    // "frame 0" is written by the start itself, before any frame. Frames 1 and 2 write the rest,
    // and the third only lets the loop end.
    EXPECT_EQ(Notes(), (std::vector<std::string>{"frame 0", "frame 1", "frame 2"}));
}

TEST_F(CoroutineTest, WaitUntilTestsItsConditionOncePerFrame) {
    host.StartCoroutine(host.UntilFlag());
    Frames(5);
    EXPECT_TRUE(Notes().empty());
    host.flag = true;
    Frames(1);
    EXPECT_EQ(Notes(), (std::vector<std::string>{"flag"}));
}

TEST_F(CoroutineTest, EndOfFrameResumesAfterTheFramesBehavioursInTheSameFrame) {
    // Brings the frame count to 1, so the frame under test is number 2. The raw journal is
    // compared there because the place of "late" matters.
    Frames(1);
    host.journal.clear();
    host.StartCoroutine(host.EndOfFrameNote());
    Frames(1);
    EXPECT_EQ(host.journal, (std::vector<std::string>{"late", "end of frame 2"}));
}

TEST_F(CoroutineTest, AwaitingAnotherSequenceRunsItToItsEnd) {
    host.StartCoroutine(host.Parent());
    EXPECT_EQ(Notes(), (std::vector<std::string>{"parent begin", "child begin"}));
    // One frame is enough for both: the parent goes on in the frame in which its child ends.
    Frames(1);
    EXPECT_EQ(Notes(),
              (std::vector<std::string>{"parent begin", "child begin", "child end", "parent end"}));
}

TEST_F(CoroutineTest, EndsWithItsBehaviourAndWhenItsObjectIsHidden) {
    host.StartCoroutine(host.WaitThenNote(0.1));
    host.StartCoroutine(host.Parent());  // stopping the parent frees the awaited child too
    object.SetActive(false);
    // Showing the object again does not revive what hiding it ended; 30 frames would have been
    // plenty for the 0.1 s wait.
    object.SetActive(true);
    Frames(30);
    EXPECT_EQ(Notes(), (std::vector<std::string>{"begin", "parent begin", "child begin"}));
    EXPECT_EQ(engine.Coroutines().RunningCount(), 0u);

    host.StartCoroutine(host.WaitThenNote(0.1));
    // Destroys only the behaviour. From here on the test asks the engine and no longer touches
    // host.
    engine.Destroy(host);
    Frames(30);
    EXPECT_EQ(engine.Coroutines().RunningCount(), 0u);
}

TEST_F(CoroutineTest, StoppingOneLeavesTheOthers) {
    const Platform::Coroutine first = host.StartCoroutine(host.WaitThenNote(0.1));
    host.StartCoroutine(host.UnscaledWait(0.1));
    host.StopCoroutine(first);
    Frames(10);
    EXPECT_EQ(Notes(), (std::vector<std::string>{"begin", "unscaled"}));
}

TEST_F(CoroutineTest, ASequenceCanStopItselfAndAFailureIsLogged) {
    Platform::LogCapture log;
    host.StartCoroutine(host.StopsItself());
    // Throws in the first frame, inside Frames. The exception is turned into a log entry and does
    // not reach the test.
    host.StartCoroutine(host.Throws());
    Frames(3);
    EXPECT_EQ(Notes(), (std::vector<std::string>{"before"}));
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"A timed sequence failed: sequence broke"}));
}

TEST_F(CoroutineTest, CannotStartOnAHiddenObject) {
    Platform::LogCapture log;
    object.SetActive(false);
    // The call creates the Task, but its body has not begun: "begin" is missing from the journal
    // and the returned handle tests false.
    EXPECT_FALSE(host.StartCoroutine(host.WaitThenNote(1.0)));
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(Notes().empty());
}
