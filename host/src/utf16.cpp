/*
 * Converts text between UTF-8 and UTF-16 by way of whole code points, replacing malformed input
 * instead of failing. Towards UTF-16, decodeOne validates one sequence at a time and large code
 * points are split into surrogate pairs; towards UTF-8, pairs are joined again before appendUtf8
 * writes them.
 */
#include "utf16.h"

namespace host::utf16 {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

struct Lead {
    std::size_t length; // of the whole sequence; 0 when this byte cannot start one
    char32_t bits;      // the code point bits the lead byte carries
    char32_t smallest;  // below this the sequence is an overlong form
};

// Continuation bytes (0x80 to 0xBF) and bytes from 0xF8 up match no pattern and get length 0.
Lead classify(unsigned char lead) {
    if (lead < 0x80) return {1, lead, 0};
    if ((lead & 0xE0) == 0xC0) return {2, lead & 0x1Fu, 0x80};
    if ((lead & 0xF0) == 0xE0) return {3, lead & 0x0Fu, 0x800};
    if ((lead & 0xF8) == 0xF0) return {4, lead & 0x07u, 0x10000};
    return {0, 0, 0};
}

// Decodes the sequence at `at` and steps past it; invalid input yields U+FFFD for one byte.
char32_t decodeOne(std::string_view utf8, std::size_t& at) {
    const Lead lead = classify(static_cast<unsigned char>(utf8[at]));
    // The length test keeps the loop from reading past the end when a sequence is cut short.
    bool valid = lead.length > 0 && utf8.size() - at >= lead.length;
    char32_t code = lead.bits;
    for (std::size_t i = 1; valid && i < lead.length; ++i) {
        const auto byte = static_cast<unsigned char>(utf8[at + i]);
        valid = isContinuation(byte);
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        code = (code << 6) | (byte & 0x3Fu);
    }
    valid = valid && code >= lead.smallest && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
    // Stepping one byte after an error keeps what follows: E2 82 41 gives two replacements, then
    // the letter A.
    at += valid ? lead.length : 1;
    return valid ? code : kReplacement;
}

void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}
} // namespace

std::u16string fromUtf8(std::string_view utf8) {
    std::u16string text;
    // Enough for any input, since no byte yields more than one unit.
    text.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const char32_t code = decodeOne(utf8, at);
        if (code < 0x10000) {
            text += static_cast<char16_t>(code);
        } else {
            // For U+1F600 the remainder is 0xF600, which gives the pair D83D DE00.
            text += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            text += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
    }
    return text;
}

std::string toUtf8(std::u16string_view text) {
    std::string utf8;
    utf8.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char16_t unit = text[at];
        if (isHighSurrogate(unit) && at + 1 < text.size() && isLowSurrogate(text[at + 1])) {
            // The reverse of the split in fromUtf8; the extra step below keeps the low half from
            // being read again as a lone surrogate.
            appendUtf8(utf8, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[at + 1]) - 0xDC00));
            ++at;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            appendUtf8(utf8, kReplacement);
        } else {
            appendUtf8(utf8, unit);
        }
    }
    return utf8;
}

} // namespace host::utf16
