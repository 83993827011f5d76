/*
 * Plays one short headless session through SDKManager and checks what it leaves on disk. The test
 * launches the engine, places the service objects in the main scene, lets frames run, reports ten
 * events and ends the app. It then reads both event journals and the notification file back, so it
 * judges the written result and not the state in memory.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ServiceTestFixture.h"
#include "platform/Scene.h"
#include "services/CloudServicesHelper.h"
#include "services/SDKManager.h"
#include "services/ServiceObjects.h"

namespace Crashyard {
namespace {

class ServicesRun : public Testing::ServiceTest {};

// A short session as the game reports it: the menu, a challenge lost, coins earned and spent.
void PlayALittle(SDKManager& sdk) {
    sdk.SendScreenVisited("MainMenu");
    sdk.SendButtonClicked("MainMenu", "OpenChallengeButton");
    sdk.SendButtonClicked("MessageBox", "Yes");
    sdk.SendCurrencySpent(50, "", "");
    sdk.SendChallengeModeStarted();
    sdk.SendScreenVisited("HUD");
    sdk.SendChallengeModeFailed();
    sdk.SendScreenVisited("MatchResult");
    sdk.SendButtonClicked("MatchResult", "ContinueButton");
    sdk.SendCurrencyEarned(25, "earned", "earned");
}

TEST_F(ServicesRun, AShortHeadlessSessionLeavesWellFormedJournalsAndThreeReminders) {
    Platform::Engine& engine = Launch();
    PlaceServiceObjects(engine.Scenes().MainScene());
    RunFor(3.0);
    PlayALittle(*SDKManager::Instance());
    RunFor(3.0);
    // The files are read only once the engine is gone, so they hold what an exit leaves.
    engine_.reset();  // the app exits

    const std::set<std::string> kinds{"design", "progression", "resource",
                                      "ad",     "plain",       "predefined"};
    // Each journal with the parameter that carries a spend's coins.
    const std::vector<std::pair<std::string, std::string>> journals{
        {"analytics-events.jsonl", "amount"}, {"analytics-cloud.jsonl", "value"}};
    for (const auto& [journal, coins] : journals) {
        SCOPED_TRACE(journal);
        const std::vector<nlohmann::json> lines = ReadJsonLines(journal);
        // PlayALittle makes ten Send calls; a dropped, doubled or added line stops the test before
        // the fixed indexes below are used.
        ASSERT_EQ(lines.size(), 10u);
        for (const nlohmann::json& line : lines) {
            EXPECT_TRUE(line["time"].is_string());
            EXPECT_TRUE(kinds.contains(line["kind"].get<std::string>()));
            EXPECT_TRUE(line["name"].is_string());
            EXPECT_TRUE(line["parameters"].is_object());
        }
        EXPECT_EQ(lines[0]["name"], "ScreenVisit:MainMenu");
        EXPECT_EQ(lines[2]["name"], "UIClick:Yes:MessageBox");
        // The fourth call spends 50 coins; a missing key gives null, which fails the comparison
        // instead of throwing.
        EXPECT_EQ(lines[3]["parameters"].value(coins, nlohmann::json()), 50);
    }

    const nlohmann::json notifications =
        nlohmann::json::parse(std::ifstream(PathOf("notifications.json")), nullptr, false);
    // With exceptions off, a missing or broken file parses to a discarded value, which is no
    // object.
    ASSERT_TRUE(notifications.is_object());
    EXPECT_EQ(notifications["notifications"].size(), 3u);
}

}  // namespace
}  // namespace Crashyard
