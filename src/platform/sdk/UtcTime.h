#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Platform::Sdk {

// Wall-clock times of the service stand-ins as they appear in their files:
// "2026-12-23T10:45:52.250Z" (UTC, milliseconds).
std::string FormatUtc(double unixSeconds);
// The Unix seconds of such a text (the milliseconds may be left out); empty when it is not one.
std::optional<double> ParseUtc(std::string_view text);

}  // namespace Platform::Sdk
