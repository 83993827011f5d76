/*
 * Pins which texts ParseNumber accepts, for doubles and for whole numbers, through the optional it
 * returns. A text is read as a whole or refused with nullopt, so stray signs, spaces and trailing
 * characters give no partial value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/NumberText.h"

namespace {

using Platform::ParseNumber;

TEST(NumberText, ReadsTheGamesDecimalFormAndNothingElse) {
    struct Case {
        std::string_view text;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"0", 0.0},
        {"-2.5", -2.5},
        {"1e3", 1000.0},
        {"0.1", 0.1},
        {".5", 0.5},
        {"1.", 1.0},
        {"2.5E-3", 0.0025},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+1", std::nullopt},
        {"--1", std::nullopt},
        {"-+1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"1\n", std::nullopt},
        {"0x10", std::nullopt},
        {"1e", std::nullopt},
        {"1e999", std::nullopt},
        {"1.5x", std::nullopt},
        {"one", std::nullopt},
    };
    for (const Case& c : cases) {
        // Adds the text being read to any failure message, since all the cases share one line of
        // checks.
        SCOPED_TRACE(c.text);
        // Compares exactly, without a tolerance: \"0.1\" must give the same double as the literal
        // 0.1.
        EXPECT_EQ(ParseNumber<double>(c.text), c.expected);
    }
    EXPECT_TRUE(std::isinf(*ParseNumber<double>("-inf")));
    // A NaN is not equal to itself, so it cannot stand in the table above and needs isnan.
    EXPECT_TRUE(std::isnan(*ParseNumber<double>("nan")));
}

TEST(NumberText, ReadsWholeNumbersWithinTheirType) {
    EXPECT_EQ(ParseNumber<int>("-42"), -42);
    EXPECT_EQ(ParseNumber<std::uint64_t>("18446744073709551615"), UINT64_MAX);
    // One more than the largest 32-bit int, 2147483647: a value out of range is refused, not
    // wrapped or clamped.
    EXPECT_EQ(ParseNumber<int>("2147483648"), std::nullopt);
    EXPECT_EQ(ParseNumber<std::uint64_t>("-1"), std::nullopt);
    EXPECT_EQ(ParseNumber<int>("1.5"), std::nullopt);
    EXPECT_EQ(ParseNumber<int>("+1"), std::nullopt);
}

}  // namespace
