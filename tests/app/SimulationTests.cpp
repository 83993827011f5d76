#include <gtest/gtest.h>

#include <cmath>

#include "app/SimulationBatter.h"
#include "platform/Random.h"

namespace Crashyard::Testing {
namespace {

// --- the batter's dice ---------------------------------------------------------------------

TEST(SimulationBatterTest, NormalDrawsHaveTheirMeanAndSpread) {
    Platform::Random random(11);
    constexpr int Draws = 40000;
    double sum = 0.0;
    double squares = 0.0;
    int beyondTwoSd = 0;
    for (int draw = 0; draw < Draws; ++draw) {
        const double value = NormalDraw(random, 30.0, 60.0);
        sum += value;
        squares += value * value;
        beyondTwoSd += std::fabs(value - 30.0) > 120.0 ? 1 : 0;
    }
    const double mean = sum / Draws;
    EXPECT_NEAR(mean, 30.0, 1.5);
    EXPECT_NEAR(std::sqrt(squares / Draws - mean * mean), 60.0, 1.5);
    // 4.55% of a normal distribution lies beyond two standard deviations.
    EXPECT_NEAR(static_cast<double>(beyondTwoSd) / Draws, 0.0455, 0.005);
}

}  // namespace
}  // namespace Crashyard::Testing
