/*
 * Checks the JSON helpers on text and values that a damaged or foreign file could hold. ParseJson
 * turns text into an optional document and refuses broken or too deeply nested input, the typed
 * readers then take one key from that document or give nothing, and DumpCompact writes a document
 * back as text. The cases lean on the edges: the nesting limit, the ends of the 32-bit range, and
 * bytes that are not UTF-8.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/HostileFiles.h"
#include "platform/Json.h"

namespace Platform {
namespace {

TEST(Json, ParseOfBrokenTextGivesNothingWithoutThrowing) {
    // The last two texts are built with a length so that the NUL stays in them. The object alone
    // is 12 characters, so 13 ends on the NUL and 20 takes in the NUL and the 7 letters behind it.
    // Built without a length, both would stop at the NUL and be valid JSON.
    const std::vector<std::string> broken = {
        "",
        "{",
        "{\"coins\":}",
        "[1, 2",
        "{\"coins\": 1} trailing",
        "nul",
        "\"\xff\"",
        "{'a': 1}",
        std::string("{\"coins\": 1}\0garbage", 20),
        std::string("{\"coins\": 1}\0", 13),
    };
    for (const std::string& text : broken) {
        EXPECT_NO_THROW(EXPECT_FALSE(ParseJson(text).has_value()) << text);
        EXPECT_NO_THROW(EXPECT_FALSE(ParseJson<nlohmann::ordered_json>(text).has_value()) << text);
    }
    const std::optional<nlohmann::json> parsed = ParseJson(R"({"coins": 5})");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ((*parsed)["coins"], 5);
}

TEST(Json, ADocumentNestedDeeperThanAnyFileOfTheGameIsRefusedBeforeItIsBuilt) {
    // Opens one object per level around a single number, so two levels give {"a":{"a":1}}.
    const auto objects = [](int levels) {
        std::string text;
        for (int level = 0; level < levels; ++level) {
            text += R"({"a":)";
        }
        text += "1";
        text.append(static_cast<std::size_t>(levels), '}');
        return text;
    };
    const std::string deepest = Crashyard::Testing::NestedArrays(MaxJsonNesting);
    EXPECT_TRUE(ParseJson(deepest).has_value());
    EXPECT_TRUE(ParseJson(objects(MaxJsonNesting)).has_value());
    // Brackets inside text, escaped quotes among them, are no nesting.
    const std::string deepestInAnObject = Crashyard::Testing::NestedArrays(MaxJsonNesting - 1);
    // The outer object uses up one level, so the list inside may have one less than the limit. A
    // scan that took the escaped quote for the end of the text would count the braces after it and
    // refuse the document.
    EXPECT_TRUE(
        ParseJson(R"({"name":"[[[\"{{{\\", "list":)" + deepestInAnObject + "}").has_value());

    // The third text puts arrays that already reach the limit inside an object, which makes one
    // level too many. Its name is a single backslash: a scan that took the closing quote as
    // escaped would lose track of where text ends and miss the brackets.
    const std::vector<std::string> tooDeep = {
        Crashyard::Testing::NestedArrays(MaxJsonNesting + 1),
        objects(MaxJsonNesting + 1),
        R"({"name":"\\", "list":)" + deepest + "}",  // the quote after the backslash ends it
        Crashyard::Testing::NestedArrays(100000),
    };
    for (const std::string& text : tooDeep) {
        SCOPED_TRACE(text.substr(0, 80));
        EXPECT_FALSE(ParseJson(text).has_value());
        EXPECT_FALSE(ParseJson<nlohmann::ordered_json>(text).has_value());
    }
}

TEST(Json, ReadInt32TakesOnlyIntegerNumbersInsideThe32BitRange) {
    const nlohmann::json object = nlohmann::json::parse(R"({
        "string": "5", "float": 1.5, "wholeFloat": 2.0, "bool": true, "null": null,
        "array": [1], "max": 2147483647, "min": -2147483648, "aboveMax": 2147483648,
        "belowMin": -2147483649, "unsignedHuge": 18446744073709551615, "zero": 0, "small": -7
    })");
    struct Case {
        const char* key;
        std::optional<std::int32_t> expected;
    };
    // The smallest value is written as a subtraction because 2147483648 does not fit an int, so
    // negating it would give a wider type.
    const std::vector<Case> cases = {
        {"missing", std::nullopt},
        {"string", std::nullopt},
        {"float", std::nullopt},
        {"wholeFloat", std::nullopt},
        {"bool", std::nullopt},
        {"null", std::nullopt},
        {"array", std::nullopt},
        {"max", 2147483647},
        {"min", -2147483647 - 1},
        {"aboveMax", std::nullopt},
        {"belowMin", std::nullopt},
        {"unsignedHuge", std::nullopt},
        {"zero", 0},
        {"small", -7},
    };
    // Makes sure the case tests what it should: the number is 2^64 - 1 and is stored unsigned.
    // Read as a signed 64-bit number it would turn into -1 and seem to be in range.
    ASSERT_TRUE(object["unsignedHuge"].is_number_unsigned());
    for (const Case& c : cases) {
        EXPECT_EQ(ReadInt32(object, c.key), c.expected) << c.key;
    }
    // A document that is not an object has no keys, and the reader answers with nothing instead of
    // throwing.
    EXPECT_EQ(ReadInt32(nlohmann::json::array({1}), "max"), std::nullopt);
    EXPECT_EQ(ReadInt32(nlohmann::json(3), "max"), std::nullopt);
}

TEST(Json, ReadBoolAndReadStringRefuseOtherTypes) {
    const nlohmann::json object = {{"flag", true}, {"name", "Ace"}, {"number", 1}};
    EXPECT_EQ(ReadBool(object, "flag"), true);
    EXPECT_EQ(ReadBool(object, "number"), std::nullopt);
    EXPECT_EQ(ReadBool(object, "name"), std::nullopt);
    EXPECT_EQ(ReadBool(object, "missing"), std::nullopt);
    EXPECT_EQ(ReadString(object, "name"), "Ace");
    EXPECT_EQ(ReadString(object, "flag"), std::nullopt);
    EXPECT_EQ(ReadString(object, "missing"), std::nullopt);
}

TEST(Json, ReadInt32ListNeedsEveryElementToBeAnInt32) {
    const nlohmann::json object = nlohmann::json::parse(R"({
        "good": [0, -3, 2147483647], "empty": [], "oneFloat": [1, 2.5], "oneTooBig": [1, 2147483648],
        "oneString": [1, "2"], "notArray": 4
    })");
    EXPECT_EQ(ReadInt32List(object, "good"), (std::vector<std::int32_t>{0, -3, 2147483647}));
    // An empty list is a valid value and differs from nothing, which stands for a missing or
    // unusable one.
    EXPECT_EQ(ReadInt32List(object, "empty"), std::vector<std::int32_t>{});
    // One bad element refuses the whole list; the good elements before it are not handed out.
    for (const char* key : {"oneFloat", "oneTooBig", "oneString", "notArray", "missing"}) {
        EXPECT_EQ(ReadInt32List(object, key), std::nullopt) << key;
    }
}

TEST(Json, OrderedDocumentsKeepTheirKeyOrderAndWorkWithTheReaders) {
    // The keys are out of alphabetical order on purpose: plain nlohmann::json sorts them and would
    // write alpha, mid, zeta.
    const std::optional<nlohmann::ordered_json> parsed =
        ParseJson<nlohmann::ordered_json>(R"({"zeta": 1, "alpha": [2, 3], "mid": "x"})");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(ReadInt32(*parsed, std::string("zeta")), 1);
    EXPECT_EQ(ReadInt32List(*parsed, "alpha"), (std::vector<std::int32_t>{2, 3}));
    EXPECT_EQ(ReadString(*parsed, "mid"), "x");
    EXPECT_EQ(DumpCompact(*parsed), R"({"zeta":1,"alpha":[2,3],"mid":"x"})");
}

TEST(Json, DumpCompactReplacesBrokenUtf8InsteadOfThrowing) {
    const nlohmann::json object = {{"name", "Ace\xff"}, {"scores", {1, 2}}};
    std::string dumped;
    EXPECT_NO_THROW(dumped = DumpCompact(object));
    // The byte 0xFF cannot occur in UTF-8, and the library's dump throws on it by default. Here it
    // comes out as U+FFFD, the three bytes EF BF BD.
    EXPECT_EQ(dumped, "{\"name\":\"Ace\xEF\xBF\xBD\",\"scores\":[1,2]}");
}

}  // namespace
}  // namespace Platform
