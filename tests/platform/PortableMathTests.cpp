/*
 * Compares the Platform maths functions with the standard library and with known constants. Each
 * sweep walks evenly through a range of arguments and measures the error as a distance in floats,
 * while the fixed cases compare bit patterns. The remaining tests cover arguments that must give
 * NaN, SinCos against Sin and Cos, and the double-precision logarithm.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/PortableMath.h"

namespace {

using Platform::Acos;
using Platform::Atan2;
using Platform::Cbrt;
using Platform::Cos;
using Platform::Exp2;
using Platform::Hypot;
using Platform::Sin;
using Platform::SinCos;

constexpr float Infinity = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// How many floats lie between a and b: 0 when equal, 1 for neighbours.
std::int64_t UnitsApart(float a, float b) {
    // Read as a signed integer, a float's bits rise with its value when positive but fall when
    // negative. Subtracting the negative patterns from INT32_MIN puts both signs on one rising
    // line: -0.0f has the bits INT32_MIN and lands on 0 beside +0.0f, and the negative float
    // nearest zero lands on -1.
    const auto ordered = [](float value) {
        const std::int32_t bits = std::bit_cast<std::int32_t>(value);
        return bits < 0 ? std::int64_t{INT32_MIN} - bits : std::int64_t{bits};
    };
    // The ordered values are 64 bits wide because two floats of opposite sign can lie further
    // apart than 32 signed bits can count.
    return std::llabs(ordered(a) - ordered(b));
}

// One function against the standard library's double version rounded to float, over evenly
// spaced arguments of the range the game gives it, with the bound it keeps.
struct Sweep {
    std::string name;
    // A std::function holds a plain function as well as a lambda that fixes the second argument,
    // which Atan2 and Hypot need.
    std::function<float(float)> portable;
    std::function<double(double)> reference;
    float from;
    float to;
    // With 1 the result may be the rounded reference or either of its neighbours.
    std::int64_t mostUnitsApart;
};

class PortableMathSweep : public ::testing::TestWithParam<Sweep> {};

TEST_P(PortableMathSweep, StaysWithinAUnitInTheLastPlaceOfTheStandardLibrary) {
    const Sweep& sweep = GetParam();
    constexpr int Samples = 20000;
    std::int64_t worst = 0;
    float worstAt = sweep.from;
    // The last step is included so that the far end is sampled too; from -1 to 1 the samples lie
    // 0.0001 apart.
    for (int i = 0; i <= Samples; ++i) {
        const float x = sweep.from + (sweep.to - sweep.from) * static_cast<float>(i) / Samples;
        const float expected = static_cast<float>(sweep.reference(x));
        const std::int64_t apart = UnitsApart(sweep.portable(x), expected);
        // Only the worst sample is kept, so a failing function gives one message with the argument
        // to look at instead of thousands.
        if (apart > worst) {
            worst = apart;
            worstAt = x;
        }
    }
    EXPECT_LE(worst, sweep.mostUnitsApart) << "worst at " << worstAt;
}

// Atan2 is swept with its second argument at 1 and at -1 to cover both half planes. The reference
// for Hypot works out its second argument in float, as the portable side does, so both get the
// same inputs. The last Exp2 sweep runs from the least float's exponent to just short of overflow
// at 128. The final lambda turns each name into a test name, so names must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Functions, PortableMathSweep,
    ::testing::Values(
        Sweep{"SinOfATurnEitherWay", Sin, [](double x) { return std::sin(x); }, -6.3f, 6.3f, 1},
        Sweep{"SinOfManyTurns", Sin, [](double x) { return std::sin(x); }, -2000, 2000, 1},
        Sweep{"CosOfATurnEitherWay", Cos, [](double x) { return std::cos(x); }, -6.3f, 6.3f, 1},
        Sweep{"CosOfManyTurns", Cos, [](double x) { return std::cos(x); }, -2000, 2000, 1},
        Sweep{"AcosOfEveryCosine", Acos, [](double x) { return std::acos(x); }, -1, 1, 1},
        Sweep{"AtanOfSlopes", [](float t) { return Atan2(t, 1.0f); },
              [](double t) { return std::atan(t); }, -50, 50, 1},
        Sweep{"AtanBehind", [](float t) { return Atan2(t, -1.0f); },
              [](double t) { return std::atan2(t, -1.0); }, -50, 50, 1},
        Sweep{"HypotOfScreenDistances", [](float x) { return Hypot(x, 0.75f * x + 3.0f); },
              [](double x) { return std::hypot(x, 0.75f * static_cast<float>(x) + 3.0f); }, -3000,
              3000, 1},
        Sweep{"CbrtSmall", Cbrt, [](double x) { return std::cbrt(x); }, -1, 1, 1},
        Sweep{"CbrtLarge", Cbrt, [](double x) { return std::cbrt(x); }, -1e6f, 1e6f, 1},
        Sweep{"Exp2OfEasings", Exp2, [](double x) { return std::exp2(x); }, -20, 20, 1},
        Sweep{"Exp2ToTheEdges", Exp2, [](double x) { return std::exp2(x); }, -149, 127.9f, 1}),
    [](const ::testing::TestParamInfo<Sweep>& info) { return info.param.name; });

TEST(PortableMath, GivesTheExactValuesWhereThereIsOne) {
    struct Case {
        const char* what;
        float value;
        float expected;
    };
    const Case cases[] = {
        {"sin 0", Sin(0.0f), 0.0f},
        {"sin -0 keeps its sign", Sin(-0.0f), -0.0f},
        {"cos 0", Cos(0.0f), 1.0f},
        {"acos 1", Acos(1.0f), 0.0f},
        {"acos -1", Acos(-1.0f), 3.14159265f},
        {"acos 0", Acos(0.0f), 1.57079633f},
        {"hypot 3 4", Hypot(3.0f, 4.0f), 5.0f},
        {"hypot -5 12", Hypot(-5.0f, 12.0f), 13.0f},
        {"hypot of an infinity and a NaN", Hypot(-Infinity, NaN), Infinity},
        {"cbrt 27", Cbrt(27.0f), 3.0f},
        {"cbrt -8", Cbrt(-8.0f), -2.0f},
        {"cbrt 1/8", Cbrt(0.125f), 0.5f},
        {"cbrt -0", Cbrt(-0.0f), -0.0f},
        {"cbrt -inf", Cbrt(-Infinity), -Infinity},
        {"2^0", Exp2(0.0f), 1.0f},
        {"2^10", Exp2(10.0f), 1024.0f},
        {"2^-10", Exp2(-10.0f), 1.0f / 1024.0f},
        {"2^-149, the least float", Exp2(-149.0f), std::numeric_limits<float>::denorm_min()},
        {"2^128 overflows", Exp2(128.0f), Infinity},
        {"2^-inf", Exp2(-Infinity), 0.0f},
        {"atan2 +0 +0", Atan2(0.0f, 0.0f), 0.0f},
        {"atan2 -0 +0", Atan2(-0.0f, 0.0f), -0.0f},
        {"atan2 +0 -0", Atan2(0.0f, -0.0f), 3.14159265f},
        {"atan2 -0 -0", Atan2(-0.0f, -0.0f), -3.14159265f},
        {"atan2 -0 -1", Atan2(-0.0f, -1.0f), -3.14159265f},
        {"atan2 1 0", Atan2(1.0f, 0.0f), 1.57079633f},
        {"atan2 -1 -0", Atan2(-1.0f, -0.0f), -1.57079633f},
        {"atan2 1 1", Atan2(1.0f, 1.0f), 0.785398163f},
        {"atan2 +inf +inf", Atan2(Infinity, Infinity), 0.785398163f},
        {"atan2 -inf -inf", Atan2(-Infinity, -Infinity), -2.35619449f},
        {"atan2 1 -inf", Atan2(1.0f, -Infinity), 3.14159265f},
        {"atan2 -1 +inf", Atan2(-1.0f, Infinity), -0.0f},
        {"atan2 -inf 5", Atan2(-Infinity, 5.0f), -1.57079633f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // As floats, -0.0f equals 0.0f, so only the bits can show that a zero came out with the
        // wrong sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(c.value), std::bit_cast<std::uint32_t>(c.expected))
            << c.value << " against " << c.expected;
    }
}

// NaN compares unequal even to itself, hence isnan. Hypot gets a finite partner here, because with
// an infinity it must give infinity, as the table above expects.
TEST(PortableMath, AnArgumentWithoutAnAnswerGivesNaN) {
    const float values[] = {
        Sin(Infinity), Cos(-Infinity), Sin(NaN),      Acos(1.5f),    Acos(NaN),
        Cbrt(NaN),     Exp2(NaN),      Atan2(NaN, 1), Atan2(1, NaN), Hypot(NaN, 2),
    };
    for (const float value : values) {
        EXPECT_TRUE(std::isnan(value));
    }
}

// A turn about an axis takes both from one reduction of its angle: they must be Sin's and Cos's
// own bits, or a spinning ball's rotation would change.
TEST(PortableMath, SinCosGivesTheBitsOfSinAndCos) {
    // After the special values come 40001 angles 0.00157 apart, reaching 31.4 radians, about five
    // turns, each way.
    std::vector<float> angles = {0.0f, -0.0f, Infinity, -Infinity, NaN, 1e-30f, -1e-30f, 1e30f};
    for (int i = -20000; i <= 20000; ++i) {
        angles.push_back(static_cast<float>(i) * 0.00157f);
    }
    for (const float angle : angles) {
        const auto [sine, cosine] = SinCos(angle);
        // Comparing bits also lets the NaN answers for infinite angles match, which a float
        // comparison would reject.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(sine), std::bit_cast<std::uint32_t>(Sin(angle)))
            << "sin of " << angle;
        EXPECT_EQ(std::bit_cast<std::uint32_t>(cosine), std::bit_cast<std::uint32_t>(Cos(angle)))
            << "cos of " << angle;
    }
}

TEST(PortableMath, NaturalLogIsWithinAFewUnitsOfTheStandardLibrary) {
    for (const double x : {1e-300, 1e-9, 0.001, 0.5, 0.70710678, 1.0, 1.0000001, 2.0, 10.0, 1e9}) {
        SCOPED_TRACE(x);
        const double expected = std::log(x);
        // The tolerance is absolute while the logarithm is below 1 in size, since near x = 1 it
        // shrinks towards 0, and relative above that: at 1e9 the logarithm is about 20.7, so about
        // 83 epsilons are allowed.
        EXPECT_NEAR(
            Platform::NaturalLog(x), expected,
            4.0 * std::numeric_limits<double>::epsilon() * std::max(1.0, std::fabs(expected)));
    }
    EXPECT_EQ(Platform::NaturalLog(1.0), 0.0);
}

}  // namespace
