#include "platform/NumberText.h"

#include <cerrno>
#include <cstdlib>
#include <string>

namespace Platform {

std::optional<double> ParseDouble(std::string_view text) {
    // Not every C++ library the game builds with reads doubles with from_chars; every C library
    // has strtod and rounds it correctly, so a number reads as the same double everywhere (the
    // game keeps the C locale's decimal point). strtod takes more than the game's form: spaces,
    // '+' and hexadecimal are turned away first.
    const std::string_view digits = text.substr(text.starts_with('-') ? 1 : 0);
    if (digits.empty() || digits.front() == '+' || digits.front() == '-' ||
        digits.find_first_of(" \t\n\v\f\rxX") != std::string_view::npos) {
        return std::nullopt;
    }
    const std::string whole(text);
    char* stop = nullptr;
    errno = 0;
    const double value = std::strtod(whole.c_str(), &stop);
    if (errno == ERANGE || stop != whole.c_str() + whole.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace Platform
