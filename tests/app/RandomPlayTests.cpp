#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "RandomPlay.h"
#include "app/ScratchDataDirectory.h"

namespace Crashyard::Testing {
namespace {

// How long the run is, and which: CRASHYARD_RANDOM_PLAY_STEPS and CRASHYARD_RANDOM_PLAY_SEED.
// The steps by default keep the run at about a minute under the sanitizers on two cores.
int FromEnvironment(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::atoi(value) : fallback;
}

TEST(RandomPlay, TheGameAlwaysComesBackToTheMenuAndItsCoinsFollowTheRules) {
    ScratchDataDirectory directory;
    ASSERT_FALSE(directory.Path().empty());
    RandomPlay::Options options;
    options.steps = FromEnvironment("CRASHYARD_RANDOM_PLAY_STEPS", 2400);
    options.seed = static_cast<std::uint64_t>(FromEnvironment("CRASHYARD_RANDOM_PLAY_SEED", 13));
    RandomPlay play(options, directory.Path());
    const std::string fault = play.Run();
    EXPECT_EQ(fault, "");
    std::printf("random play, seed %llu: %d steps, %d matches, %d ads shown, %d videos paid\n",
                static_cast<unsigned long long>(options.seed), options.steps,
                play.MatchesFinished(), play.Ledger().AdsShown(), play.Ledger().VideosPaid());
    // A run that never got anywhere would prove nothing.
    EXPECT_GT(play.MatchesFinished(), options.steps / 300);
    EXPECT_GT(play.Ledger().AdsShown(), 0);
}

}  // namespace
}  // namespace Crashyard::Testing
