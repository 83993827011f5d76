#include "flow/Utf8.h"

#include <cstddef>

namespace Crashyard {

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

struct LeadByte {
    std::size_t length = 0;           // 0: never starts a character
    unsigned char secondLow = 0x80;   // the second byte's range narrows for some leads,
    unsigned char secondHigh = 0xBF;  // which rules out overlong forms and surrogates
};

LeadByte Classify(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) {
        return {2};
    }
    if (lead == 0xE0) {
        return {3, 0xA0, 0xBF};
    }
    if (lead == 0xED) {
        return {3, 0x80, 0x9F};
    }
    if (lead >= 0xE1 && lead <= 0xEF) {
        return {3};
    }
    if (lead == 0xF0) {
        return {4, 0x90, 0xBF};
    }
    if (lead >= 0xF1 && lead <= 0xF3) {
        return {4};
    }
    if (lead == 0xF4) {
        return {4, 0x80, 0x8F};
    }
    return {};
}

// How many bytes from `at` form one well-formed character; 0 when none do, and then
// `illFormedLength` says how many bytes one replacement stands for.
std::size_t WellFormedLength(std::string_view text, std::size_t at, std::size_t& illFormedLength) {
    const auto byte = [&](std::size_t index) { return static_cast<unsigned char>(text[index]); };
    const LeadByte lead = Classify(byte(at));
    illFormedLength = 1;
    if (lead.length == 0) {
        return 0;
    }
    for (std::size_t offset = 1; offset < lead.length; ++offset) {
        if (at + offset >= text.size()) {
            return 0;
        }
        const unsigned char low = offset == 1 ? lead.secondLow : 0x80;
        const unsigned char high = offset == 1 ? lead.secondHigh : 0xBF;
        if (byte(at + offset) < low || byte(at + offset) > high) {
            return 0;
        }
        illFormedLength = offset + 1;
    }
    return lead.length;
}

}  // namespace

std::string ReplaceInvalidUtf8(std::string_view text) {
    std::string repaired;
    repaired.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            repaired += text[at++];
            continue;
        }
        std::size_t illFormedLength = 0;
        const std::size_t length = WellFormedLength(text, at, illFormedLength);
        if (length == 0) {
            repaired += kReplacement;
            at += illFormedLength;
            continue;
        }
        repaired.append(text.substr(at, length));
        at += length;
    }
    return repaired;
}

}  // namespace Crashyard
