#include "platform/sdk/UtcTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace Platform::Sdk {

namespace {

// A date the calendar can hold: no year before 0 or after 9999, which also keeps the
// conversions below within their types.
constexpr double Earliest = -62167219200.0;
constexpr double Latest = 253402300799.999;

bool Writable(double unixSeconds) {
    return unixSeconds >= Earliest && unixSeconds <= Latest;
}

// Digits where the format has them and its own marks between: the number reader would also take
// a sign, a space or a short field ("-025-12-24T…"), a date the stand-in could not write back.
bool HasTheShapeOfUtc(std::string_view text) {
    const auto fits = [text](std::string_view shape) {
        return text.size() == shape.size() &&
               std::equal(shape.begin(), shape.end(), text.begin(), [](char want, char got) {
                   return want == 'd' ? got >= '0' && got <= '9' : got == want;
               });
    };
    return fits("dddd-dd-ddTdd:dd:ddZ") || fits("dddd-dd-ddTdd:dd:dd.dddZ");
}

}  // namespace

std::string FormatUtc(double unixSeconds) {
    if (!Writable(unixSeconds)) {
        return {};
    }
    const double totalMilliseconds = std::floor(unixSeconds * 1000.0 + 0.5);
    const auto whole = static_cast<std::time_t>(std::floor(totalMilliseconds / 1000.0));
    const int milliseconds =
        static_cast<int>(totalMilliseconds - static_cast<double>(whole) * 1000.0);
    std::tm parts{};
    if (::gmtime_r(&whole, &parts) == nullptr) {
        return {};
    }
    char text[96];  // room for any year the formatter could be handed
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", parts.tm_year + 1900,
                  parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec,
                  milliseconds);
    return text;
}

std::optional<double> ParseUtc(std::string_view text) {
    if (!HasTheShapeOfUtc(text)) {
        return std::nullopt;
    }
    const std::string copy(text);
    std::tm parts{};
    int milliseconds = 0;
    int consumed = 0;
    const int fields =
        std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &parts.tm_year, &parts.tm_mon,
                    &parts.tm_mday, &parts.tm_hour, &parts.tm_min, &parts.tm_sec, &consumed);
    if (fields != 6) {
        return std::nullopt;
    }
    std::string_view rest = text.substr(static_cast<std::size_t>(consumed));
    if (rest.size() == 5 && rest[0] == '.') {
        int digits = 0;
        if (std::sscanf(copy.c_str() + consumed, ".%3d%n", &milliseconds, &digits) != 1 ||
            digits != 4) {
            return std::nullopt;
        }
        rest.remove_prefix(4);
    }
    if (rest != "Z") {
        return std::nullopt;
    }
    parts.tm_year -= 1900;
    parts.tm_mon -= 1;
    const std::time_t whole = ::timegm(&parts);
    // A field past its end (a 60th second on the last day of 9999) rolls the date on.
    const double unixSeconds = static_cast<double>(whole) + milliseconds / 1000.0;
    if (!Writable(unixSeconds)) {
        return std::nullopt;
    }
    return unixSeconds;
}

}  // namespace Platform::Sdk
