/*
 * Feeds a table of byte strings to ReplaceInvalid and compares each result with the expected
 * bytes. The result then goes through a strict JSON writer and once more through ReplaceInvalid,
 * so a row is checked for exact output, validity and stability.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Utf8.h"

namespace Crashyard {
namespace {

constexpr const char* R = "\xEF\xBF\xBD";  // U+FFFD

TEST(Utf8, IllFormedSequencesAreReplacedOncePerMaximalPartAndValidTextIsKept) {
    struct Case {
        const char* what;
        std::string in;
        std::string out;
    };
    // The bytes E2 82 begin a real character and are replaced together, while C0 can begin none,
    // so C0 AF costs two replacements. Literals are split after FF and 98 because a hex escape
    // would otherwise take in the following letter.
    const std::vector<Case> cases = {
        {"empty", "", ""},
        {"ASCII with a NUL", std::string("a\0b", 3), std::string("a\0b", 3)},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8F\x8F",
         "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8F\x8F"},
        {"the highest code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        {"a stray byte",
         "a\xFF"
         "b",
         std::string("a") + R + "b"},
        {"a lone continuation", "\x80", R},
        {"cut off at the end", "ok\xE2\x82", std::string("ok") + R},
        {"cut off before ASCII",
         "\xF0\x9F\x98"
         "A",
         std::string(R) + "A"},
        {"an overlong two-byte form", "\xC0\xAF", std::string(R) + R},
        {"an overlong three-byte form", "\xE0\x80\xAF", std::string(R) + R + R},
        {"a surrogate", "\xED\xA0\x80", std::string(R) + R + R},
        {"past the highest code point", "\xF4\x90\x80\x80", std::string(R) + R + R + R},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string repaired = Platform::Utf8::ReplaceInvalid(c.in);
        EXPECT_EQ(repaired, c.out);
        EXPECT_NO_THROW(nlohmann::json(repaired).dump());  // strict UTF-8 accepts it
        // U+FFFD is itself valid, so a second pass has nothing left to replace.
        EXPECT_EQ(Platform::Utf8::ReplaceInvalid(repaired), repaired);
    }
}

}  // namespace
}  // namespace Crashyard
