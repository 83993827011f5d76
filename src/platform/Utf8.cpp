/*
 * Converts between UTF-8 bytes and code points, tolerating ill-formed input. Decode and
 * ReplaceInvalid walk the text alike: WellFormedLength gives either the length of a character or
 * the number of bytes to step over, and they differ only in dropping the bad part or writing
 * Replacement for it. Encode goes the other way through Append, leaving out values that are not
 * valid characters.
 */
#include "platform/Utf8.h"

namespace Platform {

namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD";

struct LeadByte {
    std::size_t length = 0;           // 0: never starts a character
    unsigned char secondLow = 0x80;   // the second byte's range narrows for some leads,
    unsigned char secondHigh = 0xBF;  // which rules out overlong forms and surrogates
};

// Bytes 0x80 to 0xC1 and 0xF5 to 0xFF match no case and get length 0: they are continuation bytes,
// or leads that could give only overlong or too large values.
LeadByte Classify(unsigned char lead) {
    if (lead < 0x80) {
        return {1};
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        return {2};
    }
    // E0 9F BF would be 0x7FF, which fits in two bytes, so the second byte starts at 0xA0.
    if (lead == 0xE0) {
        return {3, 0xA0, 0xBF};
    }
    // Must come before the wider range below, which contains 0xED. ED A0 80 would be 0xD800, the
    // first surrogate.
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
    // F4 90 80 80 would be 0x110000, just past the last code point.
    if (lead == 0xF4) {
        return {4, 0x80, 0x8F};
    }
    return {};
}

// How many bytes from `at` form one well-formed character; 0 when none do, and then
// `illFormedLength` says how many bytes the ill-formed part at `at` spans.
std::size_t WellFormedLength(std::string_view text, std::size_t at, std::size_t& illFormedLength) {
    const auto byte = [&](std::size_t index) { return static_cast<unsigned char>(text[index]); };
    const LeadByte lead = Classify(byte(at));
    // At least 1, so that the callers' loops move on.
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
        // Counts the bytes that fitted so far. For E2 82 41 it reaches 2 before 0x41 fails, so
        // 0x41 is then read as a character of its own.
        illFormedLength = offset + 1;
    }
    return lead.length;
}

char32_t DecodeWellFormed(std::string_view text, std::size_t at, std::size_t length) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (length == 1) {
        return lead;
    }
    // The shift leaves the lead's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. E2 82
    // AC runs 0x2, 0x82, 0x20AC.
    char32_t value = lead & (0x7Fu >> length);
    for (std::size_t offset = 1; offset < length; ++offset) {
        value = (value << 6) | (static_cast<unsigned char>(text[at + offset]) & 0x3Fu);
    }
    return value;
}

}  // namespace

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string decoded;
    // A character takes at least one byte, so the byte count is enough.
    decoded.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t illFormedLength = 0;
        const std::size_t length = WellFormedLength(text, at, illFormedLength);
        if (length == 0) {
            at += illFormedLength;
            continue;
        }
        decoded.push_back(DecodeWellFormed(text, at, length));
        at += length;
    }
    return decoded;
}

std::string Utf8::ReplaceInvalid(std::string_view text) {
    std::string repaired;
    repaired.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t illFormedLength = 0;
        const std::size_t length = WellFormedLength(text, at, illFormedLength);
        if (length == 0) {
            repaired += Replacement;
            at += illFormedLength;
            continue;
        }
        repaired.append(text.substr(at, length));
        at += length;
    }
    return repaired;
}

// Does not check cp, so Encode filters before calling. 0x20AC takes the three-byte branch and
// gives E2 82 AC.
void Utf8::Append(std::string& text, char32_t cp) {
    if (cp < 0x80) {
        text.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        text.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        text.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        text.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        text.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        text.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        text.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string Utf8::Encode(std::u32string_view codePoints) {
    std::string text;
    text.reserve(codePoints.size());
    for (const char32_t codePoint : codePoints) {
        // Surrogates and values above 0x10FFFF have no well-formed encoding; Decode would reject
        // their bytes.
        if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            continue;
        }
        Append(text, codePoint);
    }
    return text;
}

// Counts code points, not bytes, with ill-formed parts left out: 41 FF 42 gives 2.
std::size_t Utf8::Length(std::string_view text) {
    return Decode(text).size();
}

}  // namespace Platform
