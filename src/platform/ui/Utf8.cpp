/*
 * Converts between UTF-8 bytes and code points. Decode has DecodeAt judge one sequence at a time
 * and advances by the length it reports, whether or not a code point came out. Encode skips values
 * that UTF-8 cannot carry and hands the rest to Append, which picks the byte count from the value
 * and does no checking of its own.
 */
#include "platform/ui/Utf8.h"

namespace Platform {

namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0u) == 0x80u;
}

// Decodes the code point starting at `at`; returns false for an ill-formed sequence, in which
// case `length` says how many bytes to drop (the maximal ill-formed part, at least one).
bool DecodeAt(std::string_view text, std::size_t at, char32_t& codePoint, std::size_t& length) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t expected = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    if (lead < 0x80u) {
        codePoint = lead;
        length = 1;
        return true;
    } else if ((lead & 0xE0u) == 0xC0u) {
        expected = 2;
        value = lead & 0x1Fu;
        smallest = 0x80;
    } else if ((lead & 0xF0u) == 0xE0u) {
        expected = 3;
        value = lead & 0x0Fu;
        smallest = 0x800;
    } else if ((lead & 0xF8u) == 0xF0u) {
        expected = 4;
        value = lead & 0x07u;
        smallest = 0x10000;
    } else {
        // A continuation byte with no lead, or a byte of 0xF8 and up: only this one is dropped.
        length = 1;
        return false;
    }
    length = 1;
    // Stops at the first byte that does not continue the sequence and leaves it uncounted, so in
    // E2 82 41 two bytes are dropped and the "A" survives.
    while (length < expected && at + length < text.size() &&
           IsContinuation(static_cast<unsigned char>(text[at + length]))) {
        // Each byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        value = (value << 6) | (static_cast<unsigned char>(text[at + length]) & 0x3Fu);
        ++length;
    }
    if (length < expected) {
        return false;
    }
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    // A value below smallest would have fitted in fewer bytes: C0 AF yields 0x2F, under 0x80, and
    // is refused. By now length covers the full sequence, so it is dropped whole.
    if (value < smallest || value > 0x10FFFF || surrogate) {
        return false;
    }
    codePoint = value;
    return true;
}

}  // namespace

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string decoded;
    // Enough for any input, as each code point uses up at least one byte.
    decoded.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        char32_t codePoint = 0;
        std::size_t length = 1;
        if (DecodeAt(text, at, codePoint, length)) {
            decoded.push_back(codePoint);
        }
        // At least 1 on every path through DecodeAt, so the loop always ends.
        at += length;
    }
    return decoded;
}

void Utf8::Append(std::string& text, char32_t cp) {
    if (cp < 0x80) {
        text.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        // U+00E9 becomes C3 A9: the top bits 3 go in the lead, the low six bits 0x29 in the second
        // byte.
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
        if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            continue;
        }
        Append(text, codePoint);
    }
    return text;
}

std::size_t Utf8::Length(std::string_view text) {
    return Decode(text).size();
}

}  // namespace Platform
