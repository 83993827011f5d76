/*
 * Turns scenario text into runs of the game and checks both halves: what the parser accepts or
 * refuses, and what a run reports. Text goes through ParseScenario or LoadScenarioFile into a
 * Scenario, and RunIn plays that in a data directory of its own and copies out the verdict, the
 * failures and the trace. The scenario files in the source tree become one test each, while the
 * other tests write their steps inline. The command tests call RunScenario directly, because its
 * exit status and printed output are what they check.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/ScenarioFile.h"
#include "app/ScenarioRunner.h"
#include "common/HostileFiles.h"
#include "platform/Json.h"

namespace {

namespace fs = std::filesystem;

// Built from the path the compiler was given for this source, two levels up and then into
// scenarios, so the source tree must still be there when the tests run.
const fs::path ScenarioFolder = fs::path(__FILE__).parent_path().parent_path() / "scenarios";

// Runs while gtest registers the tests, before any test body. A new .scenario file in the folder
// becomes a test without a change here.
std::vector<std::string> ScenarioNames() {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(ScenarioFolder)) {
        if (entry.path().extension() == ".scenario") {
            // The stem is the test parameter: demo-buttons.scenario gives demo-buttons, and the
            // test adds the extension again to load it.
            names.push_back(entry.path().stem().string());
        }
    }
    // A directory is listed in no particular order, so sorting keeps the order of the tests the
    // same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

// A data directory of its own for every run, gone afterwards; of this process's own, so that two
// runs of the suite at once never share one.
struct FreshDataDirectory {
    // Keep the object alive for as long as anything uses the path, since its destructor deletes
    // the whole directory.
    explicit FreshDataDirectory(const std::string& name)
        : path(fs::temp_directory_path() /
               ("crashyard-scenario-test-" + std::to_string(::getpid()) + "-" + name)) {
        // A process id can come round again, so whatever an ended process left under the same name
        // is cleared first. Otherwise a run could start from an old player's files.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~FreshDataDirectory() { fs::remove_all(path); }
    fs::path path;
};

// Holds its own copies, so it can be read after the runner and its data directory are gone.
struct Outcome {
    bool passed = false;
    std::vector<std::string> failures;
    std::vector<std::string> trace;
};

// Every run gets the same settings but for the directory. The directory is declared before the
// runner, so it is destroyed after it and the files are still there for as long as the runner
// lives.
Outcome RunIn(const Crashyard::Scenario& scenario, const std::string& directoryName) {
    FreshDataDirectory directory(directoryName);
    Crashyard::ScenarioRunner runner({directory.path.string(), 1, {}});
    Outcome outcome;
    outcome.passed = runner.Run(scenario);
    // Failures and trace are filled by Run, so they are read after it.
    outcome.failures = runner.Failures();
    outcome.trace = runner.Trace().Lines();
    return outcome;
}

// Uses EXPECT because gtest's ASSERT macros cannot return from a function that yields a value.
// Text that does not parse marks the test as failed and gives back an empty scenario, so the
// caller still has something to run.
Crashyard::Scenario Parsed(const std::string& text) {
    Crashyard::ScenarioParseResult parsed = Crashyard::ParseScenario(text);
    EXPECT_TRUE(parsed.scenario) << parsed.error;
    return parsed.scenario.value_or(Crashyard::Scenario{});
}

// Ends every line with a newline, the last one too. An empty list gives an empty text.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

// The parameter is the name of a scenario file without its extension.
class ScenarioFiles : public ::testing::TestWithParam<std::string> {};

}  // namespace

// The parameter names both the file to load and the data directory, so no two scenarios use the
// same directory.
TEST_P(ScenarioFiles, HoldsEveryExpectation) {
    const Crashyard::ScenarioParseResult parsed =
        Crashyard::LoadScenarioFile((ScenarioFolder / (GetParam() + ".scenario")).string());
    // Must stop the test here, as the next line reads the optional's value.
    ASSERT_TRUE(parsed.scenario) << parsed.error;
    const Outcome outcome = RunIn(*parsed.scenario, GetParam());
    // The runner's failures and the whole trace go into the message, so a broken scenario can be
    // understood from the test output alone.
    EXPECT_TRUE(outcome.passed) << Joined(outcome.failures) << "\ntrace:\n"
                                << Joined(outcome.trace);
}

INSTANTIATE_TEST_SUITE_P(Scenario, ScenarioFiles, ::testing::ValuesIn(ScenarioNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // gtest allows only letters, digits and underscores in a test name,
                             // so demo-buttons is listed as demo_buttons; the parameter itself
                             // keeps its hyphen. Two files whose names differ only in that
                             // character would collide, and gtest refuses duplicate names.
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// The two runs use different directories, so the trace may not contain anything that depends on
// where the data is kept, nor on the clock or the process.
TEST(ScenarioRunner, SameScenarioAndSeedGiveTheSameTrace) {
    const Crashyard::Scenario scenario = Parsed(R"(
        legacy {"ints": {"20": 1}, "floats": {"Coins": 12.7}, "strings": {"username": "Ann"}}
        wait 3
        relaunch
        wait 2
    )");
    const Outcome first = RunIn(scenario, "same-a");
    const Outcome second = RunIn(scenario, "same-b");
    // Checked first, because two runs that broke off in the same way would also have equal traces.
    ASSERT_TRUE(first.passed) << Joined(first.failures);
    EXPECT_EQ(Joined(first.trace), Joined(second.trace));
}

TEST(ScenarioFile, RefusesALineItCannotRunAndSaysWhichLine) {
    // The error column holds only how the message begins. The case for "wait 1e300", for example,
    // stops before the part that repeats the value.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"wait 1\nfly away", "line 2: unknown step \"fly\""},
        {"wait soon", "line 1: wait expected seconds from 0 to 86400 (a day), not \"soon\""},
        // Numbers that become frames, seeds or pixels must fit them.
        {"wait 1e300", "line 1: wait expected seconds from 0 to 86400"},
        {"frames 1.5", "line 1: frames expected a whole number of frames"},
        {"frames 1e12", "line 1: frames expected a whole number of frames"},
        {"seed 1e30", "line 1: seed expected a whole number from 0 to 2^53"},
        {"tap 1e300 10", "line 1: tap expected pixels from 0 to 100000"},
        {"swipe 1 2 3 4 1e9", "line 1: swipe expected seconds from 0 to 86400"},
        {"tap 10", "line 1: tap expected 2 numbers"},
        {"swipe 1 2 3 4 5 6", "line 1: swipe expected 4 to 5 numbers"},
        {"# set-up\n\nads middle load", "line 3: ads needs primary or fallback first"},
        {"ad press", "line 1: ad needs close, skip or click"},
        {"ad close junk", "line 1: ad takes nothing after it"},
        {"expect", "line 1: expect needs what to look for"},
        {"expect 2 saved /CurrentCoin 5", "line 1: expect cannot count saved"},
        {"expect text Hud/Timer", "line 1: expect text needs a name and a value"},
        {"relaunch now", "line 1: relaunch takes nothing after it"},
        {"bat sometimes", "line 1: bat needs perfect, hit or off"},
        {"app away", "line 1: app needs background or foreground"},
        // A missing word is refused like a wrong one, and a word must match whole.
        {"ads", "line 1: ads needs primary or fallback first"},
        {"ad", "line 1: ad needs close, skip or click"},
        {"bat perfectly", "line 1: bat needs perfect, hit or off"},
        {"app", "line 1: app needs background or foreground"},
    };
    for (const auto& testCase : cases) {
        const Crashyard::ScenarioParseResult parsed = Crashyard::ParseScenario(testCase.text);
        EXPECT_FALSE(parsed.scenario) << testCase.text;
        EXPECT_TRUE(parsed.error.starts_with(testCase.error))
            << testCase.text << "\n  gave: " << parsed.error;
    }
}

TEST(ScenarioFile, OnlyARegularFileWithinItsLimitIsReadAndNothingWaitsOnOne) {
    // Two valid steps, which the followed link below is recognised by.
    const std::string good = "seed 3\nlaunch\n";
    const Crashyard::Testing::HostilePlanter planter;
    const FreshDataDirectory directory("hostile");
    const std::string path = (directory.path / "hostile.scenario").string();
    // Each entry is planted in turn at the same path, so the planter has to replace what the entry
    // before it left there.
    for (const auto& hostile : Crashyard::Testing::HostileFiles(
             good, Crashyard::MaxScenarioFileBytes, Crashyard::Testing::Content::Text)) {
        SCOPED_TRACE(hostile.name);
        planter.Plant(hostile, path);
        // Made after the planting and before the load, so that it covers the load. Had it needed
        // to unblock anything, the load would have been waiting on the file.
        const Crashyard::Testing::FifoWatchdog watchdog(path);
        const Crashyard::ScenarioParseResult parsed = Crashyard::LoadScenarioFile(path);
        EXPECT_FALSE(watchdog.Unblocked());
        // A scenario is a file someone names, so a link to one is followed.
        if (hostile.kind == Crashyard::Testing::HostileFile::Kind::LinkOut) {
            ASSERT_TRUE(parsed.scenario) << parsed.error;
            // The seed line and the launch line each count as a step.
            EXPECT_EQ(parsed.scenario->steps.size(), 2u);
        } else {
            EXPECT_FALSE(parsed.scenario);
            // The refusal has to come from reading the file, not from parsing its content, which
            // would give a message with a line number.
            EXPECT_NE(parsed.error.find("cannot read the scenario"), std::string::npos)
                << parsed.error;
        }
    }

    testing::internal::CaptureStderr();
    // Here the directory itself is passed as the scenario. The command answers with status 2 and
    // names the reason on stderr.
    EXPECT_EQ(Crashyard::RunScenario({}, directory.path.string()), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("not a regular file"), std::string::npos);
}

TEST(ScenarioRunner, ReportsEveryExpectationThatDoesNotHold) {
    const Crashyard::Scenario scenario = Parsed(R"(
        scene Demo
        press PlayButton
        expect text Taps Taps: 2
        expect screen Shop
        expect not log Player
        expect 0 error UI
        expect saved /CurrentCoin 1
        expect match result "win"
        expect hidden PlayButton
        expect text Taps Taps: 1
        expect hidden NoSuchButton
    )");
    const Outcome outcome = RunIn(scenario, "unmet");
    EXPECT_FALSE(outcome.passed);
    const std::vector<std::string> expected{
        "line 4: expect text Taps Taps: 2: it reads \"Taps: 1\"",
        "line 5: expect screen Shop: seen 0 times",
        "line 8: expect saved /CurrentCoin 1: there is no player file",
        "line 9: expect match result \"win\": no match has finished",
        "line 10: expect hidden PlayButton: it is shown",
        "line 12: expect hidden NoSuchButton: no widget at that path on a shown canvas",
    };
    EXPECT_EQ(outcome.failures, expected);
}

// Unlike an expectation that does not hold, a step that cannot be carried out stops everything
// after it, since later steps would act on a state the scenario never reached.
TEST(ScenarioRunner, AStepThatCannotBeDoneEndsTheRun) {
    const Crashyard::Scenario scenario = Parsed(R"(
        scene Demo
        press NoSuchButton
        press PlayButton
    )");
    const Outcome outcome = RunIn(scenario, "stuck");
    EXPECT_FALSE(outcome.passed);
    // Exactly one failure, and an ASSERT so that the element read next exists.
    ASSERT_EQ(outcome.failures.size(), 1u);
    EXPECT_EQ(outcome.failures[0], "line 3: press NoSuchButton: cannot press NoSuchButton");
    const std::string trace = Joined(outcome.trace);
    EXPECT_NE(trace.find("\"type\":\"step-failed\""), std::string::npos);
    // The second press is a valid step, so its absence from the trace shows that the run stopped
    // before it.
    EXPECT_EQ(trace.find("press PlayButton"), std::string::npos) << trace;
}

TEST(ScenarioCommand, PrintsOneJsonObjectPerLineAndTellsHowTheRunWent) {
    Crashyard::LaunchOptions options;
    testing::internal::CaptureStdout();
    const int passed =
        Crashyard::RunScenario(options, (ScenarioFolder / "demo-buttons.scenario").string());
    // Ends the capture before the checks, so that their own messages reach the real stdout.
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(passed, 0);
    std::istringstream lines(printed);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        EXPECT_TRUE(nlohmann::json::accept(line)) << line;
    }
    // The loop above would pass on empty output, so this makes sure there was something to check.
    EXPECT_GT(count, 5);
    EXPECT_NE(printed.find("\"type\":\"end\",\"ok\":true"), std::string::npos);

    testing::internal::CaptureStderr();
    // A file that cannot be loaded gives status 2, and the message must name the file that was
    // asked for.
    EXPECT_EQ(Crashyard::RunScenario(options, "no-such.scenario"), 2);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no-such.scenario"), std::string::npos);
}

// The bytes ff and fe occur nowhere in UTF-8, and c3 opens a two-byte character that 28, an
// opening bracket, cannot complete. Both kinds of damage are covered, one arriving through a file
// and one through typing.
TEST(ScenarioRunner, PlantsBytesThatAreNoUtf8AndStillTracesValidJson) {
    // A broken name in the player's file and typed into the name field: the game must cope,
    // and the trace must stay one JSON object per line.
    const Crashyard::Scenario scenario =
        Parsed(std::string("player-file {\"Name\":\"A\xff\xfe\"}\n") +
               "wait 3\n"
               "type Lobby/MainMenu/NameField B\xc3\x28\n"
               "wait 0.5\n");
    const Outcome outcome = RunIn(scenario, "not-utf8");
    EXPECT_TRUE(outcome.passed) << Joined(outcome.failures);
    // Without lines the loop below would check nothing.
    ASSERT_FALSE(outcome.trace.empty());
    for (const std::string& line : outcome.trace) {
        EXPECT_TRUE(nlohmann::json::accept(line)) << line;
    }
}

TEST(ScenarioCommand, MakesTheDataDirectoryItIsGivenPrivate) {
    const fs::path parent =
        fs::temp_directory_path() / ("crashyard-scenario-private-" + std::to_string(::getpid()));
    // The directory must not exist beforehand, because the test is about the permissions it is
    // created with. Its parent is missing too, so both levels have to be made.
    fs::remove_all(parent);
    const fs::path made = parent / "data";
    Crashyard::LaunchOptions options;
    options.dataDirectory = made.string();
    testing::internal::CaptureStdout();
    EXPECT_EQ(Crashyard::RunScenario(options, (ScenarioFolder / "demo-buttons.scenario").string()),
              0);
    // The text is not needed, but the capture has to be ended or it would swallow later output.
    testing::internal::GetCapturedStdout();
    // Only the bits of the group and of others are compared. What the owner may do is left open.
    const fs::perms others = fs::perms::group_all | fs::perms::others_all;
    EXPECT_EQ(fs::status(made).permissions() & others, fs::perms::none);
    fs::remove_all(parent);
}
