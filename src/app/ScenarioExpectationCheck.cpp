// Checking an expectation against the game, apart from reading its words
// (ScenarioExpectation.cpp), which needs nothing of the game.
#include "app/ScenarioExpectation.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/ScenarioTrace.h"
#include "flow/DataUtility.h"
#include "platform/Engine.h"
#include "platform/Json.h"
#include "platform/RenderQueries.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiText.h"

namespace Crashyard {

namespace {

using Kind = ScenarioExpectation::Kind;
using Entry = ScenarioTrace::Entry;

// A value as JSON when it reads as JSON (25, true, "Ann", [1,2]), else as the text itself.
Entry ValueOf(const std::string& text) {
    // The last argument turns exceptions off, so bad JSON comes back as a discarded value. Quotes
    // matter: 25 is a number and "25" with its quotes is a string, and the two are not equal.
    Entry value = Entry::parse(text, nullptr, false);
    return value.is_discarded() ? Entry(text) : value;
}

// An absent key or a value that is not a string is no match, rather than an exception.
bool Contains(const Entry& entry, const char* key, const std::string& text) {
    const auto found = entry.find(key);
    return found != entry.end() && found->is_string() &&
           found->get<std::string>().find(text) != std::string::npos;
}

bool Equals(const Entry& entry, const char* key, const std::string& text) {
    const auto found = entry.find(key);
    return found != entry.end() && found->is_string() && found->get<std::string>() == text;
}

// Decides whether one trace entry counts for the expectation. Kinds that look at the present state
// (saved, text, shown, hidden) fall to the default and match nothing, as Check sends them
// elsewhere.
bool Matches(const ScenarioExpectation& expectation, const Entry& entry) {
    const std::string type = entry.value("type", std::string());
    switch (expectation.kind) {
        case Kind::Event:
            return type == "event" && Equals(entry, "backend", "events") &&
                   Equals(entry, "name", expectation.subject);
        case Kind::Cloud:
            return type == "event" && Equals(entry, "backend", "cloud") &&
                   Equals(entry, "name", expectation.subject);
        case Kind::Screen:
            return type == "screen" && Equals(entry, "name", expectation.subject);
        case Kind::Overlay:
            // The entry must also say the overlay was shown. An entry with "shown" false or absent
            // does not count.
            return type == "overlay" && Equals(entry, "name", expectation.subject) &&
                   entry.value("shown", false);
        case Kind::Log:
            return type == "log" && Contains(entry, "text", expectation.subject);
        case Kind::Error:
            return type == "log" && Equals(entry, "level", "error") &&
                   Contains(entry, "text", expectation.subject);
        case Kind::Save:
            return type == "save";
        case Kind::Match: {
            // Reached only for a match with a count, such as "not match Round 2". Without a count
            // CheckMatch decides.
            const auto field = entry.find(expectation.subject);
            return type == "match" && field != entry.end() && *field == ValueOf(expectation.value);
        }
        default:
            return false;
    }
}

std::string CheckCount(const ScenarioExpectation& expectation, const ScenarioTrace& trace) {
    const std::vector<Entry>& entries = trace.Entries();
    int found = 0;
    // Entries before the mark are left out, and the entry at the mark index itself is included.
    for (std::size_t index = trace.MarkIndex(); index < entries.size(); ++index) {
        found += Matches(expectation, entries[index]) ? 1 : 0;
    }
    // A given count must be met exactly: "2 save" with three saves since the mark fails with "seen
    // 3 times". Without a count, one or more is enough.
    const bool holds = expectation.count ? found == *expectation.count : found > 0;
    if (holds) {
        return {};
    }
    return "seen " + std::to_string(found) + " time" + (found == 1 ? "" : "s");
}

std::string CheckMatch(const ScenarioExpectation& expectation, const ScenarioTrace& trace) {
    const std::vector<Entry>& entries = trace.Entries();
    // Walks back from the newest entry, so the latest match since the mark decides and earlier
    // ones are ignored. The index runs one above the entry it reads, which keeps the unsigned
    // value from wrapping below zero when the mark is 0.
    for (std::size_t index = entries.size(); index > trace.MarkIndex(); --index) {
        const Entry& entry = entries[index - 1];
        if (entry.value("type", std::string()) != "match") {
            continue;
        }
        const auto field = entry.find(expectation.subject);
        // A missing field gets its own message, so a misspelt name is not taken for a wrong value.
        if (field == entry.end()) {
            return "the match result has no " + expectation.subject;
        }
        return *field == ValueOf(expectation.value) ? std::string() : "it is " + field->dump();
    }
    return "no match has finished";
}

std::string CheckSaved(const ScenarioExpectation& expectation, const std::string& dataDirectory) {
    // Reads the file on the disk and not the record in memory, so a change the game has not yet
    // written is not seen here.
    std::ifstream file(std::filesystem::path(dataDirectory) / DataUtility::PlayerDataFileName,
                       std::ios::binary);
    if (!file) {
        return "there is no player file";
    }
    std::ostringstream text;
    text << file.rdbuf();
    const Entry content = Entry::parse(text.str(), nullptr, false);
    if (content.is_discarded()) {
        return "the player file is not JSON";
    }
    // The leading slash may be left out: "CurrentCoin" becomes the JSON pointer "/CurrentCoin". A
    // deeper path such as "/Key/0" reaches into arrays.
    const std::string pointer =
        expectation.subject.starts_with("/") ? expectation.subject : "/" + expectation.subject;
    try {
        // The constructor throws on a malformed pointer, for instance a "~" not followed by 0 or
        // 1, which is why it stands inside the try block.
        const Entry::json_pointer at(pointer);
        if (!content.contains(at)) {
            return "the player file has no " + pointer;
        }
        const Entry& value = content.at(at);
        return value == ValueOf(expectation.value) ? std::string()
                                                   : "it is " + Platform::DumpCompact(value);
    } catch (const nlohmann::json::exception&) {
        return "\"" + pointer + "\" is no path into the file (use /Key or /Key/0)";
    }
}

Platform::SceneObject* FindWidget(Platform::Engine& engine, const std::string& path) {
    // Searches the active canvases in turn and takes the first hit, so a path that exists on two
    // of them gives the widget of the earlier one.
    for (Platform::UiCanvas* canvas : Platform::RenderQueries::Active<Platform::UiCanvas>(engine)) {
        if (Platform::SceneObject* widget = canvas->Object().Find(path)) {
            return widget;
        }
    }
    return nullptr;
}

std::string CheckWidget(const ScenarioExpectation& expectation, Platform::Engine* engine) {
    Platform::SceneObject* widget =
        engine != nullptr ? FindWidget(*engine, expectation.subject) : nullptr;
    // A misspelt path is no hidden widget.
    if (widget == nullptr) {
        // Shown, hidden and text all fail here, and a null engine gives the same answer.
        return "no widget at that path on a shown canvas";
    }
    if (expectation.kind == Kind::Hidden) {
        return widget->ActiveInHierarchy() ? "it is shown" : std::string();
    }
    if (expectation.kind == Kind::Shown) {
        return widget->ActiveInHierarchy() ? std::string() : "it is hidden";
    }
    // The widget's own label comes first. Only without one is a label below it taken, so a button
    // can be named by its own path and checked by its caption.
    const Platform::UiText* label = widget->GetBehaviour<Platform::UiText>();
    if (label == nullptr) {
        label = widget->GetBehaviourInChildren<Platform::UiText>(true);
    }
    if (label == nullptr) {
        return "the widget has no text";
    }
    // Compared as plain text, unlike saved and match values: quotes written in the scenario are
    // part of the expected label.
    return label->Text() == expectation.value ? std::string()
                                              : "it reads \"" + label->Text() + "\"";
}

}  // namespace

std::string ScenarioExpectation::Check(const ScenarioTrace& trace, Platform::Engine* engine,
                                       const std::string& dataDirectory) const {
    switch (kind) {
        case Kind::Match:
            // With a count, each match since the mark is tested. Without one, only the latest is,
            // and the answer can then say what the field really holds.
            return count ? CheckCount(*this, trace) : CheckMatch(*this, trace);
        case Kind::Saved:
            return CheckSaved(*this, dataDirectory);
        case Kind::Text:
        case Kind::Shown:
        case Kind::Hidden:
            return CheckWidget(*this, engine);
        default:
            return CheckCount(*this, trace);
    }
}

}  // namespace Crashyard
