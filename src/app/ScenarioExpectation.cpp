/*
 * Turns the words after "expect" into a ScenarioExpectation, without touching the game. An
 * optional "not" or number comes first, then a kind from the table, and the kind's flags decide
 * how the remaining words are split and whether a count is allowed. A failed parse returns nothing
 * and leaves a reason in the error text.
 */
#include "app/ScenarioExpectation.h"

#include <charconv>

#include "app/ScenarioWords.h"

namespace Crashyard {

namespace {

using Kind = ScenarioExpectation::Kind;

struct KindName {
    std::string_view word;
    Kind kind;
    bool countable;  // looks at the trace, so "not" and counts apply
    bool hasValue;   // a subject, then a value
};

constexpr KindName kKinds[] = {
    {"event", Kind::Event, true, false},    {"cloud", Kind::Cloud, true, false},
    {"screen", Kind::Screen, true, false},  {"log", Kind::Log, true, false},
    {"error", Kind::Error, true, false},    {"save", Kind::Save, true, false},
    {"match", Kind::Match, true, true},     {"saved", Kind::Saved, false, true},
    {"text", Kind::Text, false, true},      {"shown", Kind::Shown, false, false},
    {"hidden", Kind::Hidden, false, false}, {"overlay", Kind::Overlay, true, false},
};

}  // namespace

std::optional<ScenarioExpectation> ScenarioExpectation::Parse(std::string_view words,
                                                              std::string& error) {
    ScenarioExpectation expectation;
    std::string_view rest = words;
    std::string_view word = TakeWord(rest);
    if (word == "not") {
        expectation.count = 0;
        // The word just read was the count, so the kind is the next one. "2 save" gives count 2
        // and kind save. A word like "2x" is not used up to its end by from_chars, so it is looked
        // up as a kind and refused.
        word = TakeWord(rest);
    } else if (int count = 0; !word.empty() &&
                              std::from_chars(word.data(), word.data() + word.size(), count).ptr ==
                                  word.data() + word.size()) {
        expectation.count = count;
        word = TakeWord(rest);
    }
    const KindName* kind = nullptr;
    for (const KindName& entry : kKinds) {
        kind = entry.word == word ? &entry : kind;
    }
    if (kind == nullptr) {
        error =
            "needs what to look for: event, cloud, screen, overlay, log, error, save, match, "
            "saved, text, shown or hidden, not \"" +
            std::string(word) + "\"";
        return std::nullopt;
    }
    expectation.kind = kind->kind;
    if (expectation.count && !kind->countable) {
        error = "cannot count " + std::string(word);
        return std::nullopt;
    }
    if (kind->hasValue) {
        expectation.subject = std::string(TakeWord(rest));
        // The value is the whole remainder, so it may hold spaces, while the subject is a single
        // word.
        expectation.value = std::string(rest);
        if (expectation.value.empty()) {
            error = std::string(word) + " needs a name and a value";
            return std::nullopt;
        }
    } else {
        expectation.subject = std::string(rest);
        // A save entry is matched by its type alone, so it is the one kind here that may stand
        // without a subject.
        if (expectation.subject.empty() && expectation.kind != Kind::Save) {
            error = std::string(word) + " needs what to look for";
            return std::nullopt;
        }
    }
    return expectation;
}

}  // namespace Crashyard
