// Feeds arbitrary bytes to the scenario reader. Nothing may crash; a scenario it refuses says on
// which line, and one it takes has its steps in the order of their lines.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/ScenarioFile.h"

namespace {

void Require(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Crashyard::ScenarioParseResult parsed = Crashyard::ParseScenario(bytes);
    if (!parsed.scenario) {
        Require(parsed.error.starts_with("line "));
        return 0;
    }
    int lastLine = 0;
    for (const Crashyard::ScenarioStep& step : parsed.scenario->steps) {
        Require(step.line > lastLine && !step.source.empty());
        lastLine = step.line;
    }
    return 0;
}
