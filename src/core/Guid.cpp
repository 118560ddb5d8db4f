#include "core/Guid.h"

#include <cstdio>
#include <cstring>
#include <istream>
#include <ostream>
#include <sstream>

namespace VE {

namespace {

// Hexadecimal extraction as a numeric stream read does it: digits up to the first other
// character; no digit, or a value wider than `bits`, reads as 0.
uint64_t ParseHexPart(std::string_view part, unsigned bits) {
    uint64_t value = 0;
    size_t digits = 0;
    size_t i = 0;
    // Leading zeros never overflow, so skip them before counting significant digits.
    while (i < part.size() && part[i] == '0') {
        ++i;
        ++digits;
    }
    size_t significant = 0;
    for (; i < part.size(); ++i) {
        const char c = part[i];
        unsigned d;
        if (c >= '0' && c <= '9') d = unsigned(c - '0');
        else if (c >= 'a' && c <= 'f') d = unsigned(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') d = unsigned(c - 'A' + 10);
        else break;
        ++digits;
        if (++significant > bits / 4) return 0;
        value = (value << 4) | d;
    }
    if (digits == 0) return 0;
    if (bits < 64 && value >> bits) return 0;
    return value;
}

}  // namespace

void WriteGuidWords(std::ostream& out, const TGuidWords& g) {
    char text[40];
    std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%04x%08x", g.w0, g.w1 >> 16, g.w1 & 0xFFFFu,
                  g.w2 >> 16, g.w2 & 0xFFFFu, g.w3);
    out << text;
}

std::string GuidToString(const TGuidWords& guid) {
    std::ostringstream out;
    WriteGuidWords(out, guid);
    return out.str();
}

std::istream& ReadGuidWords(std::istream& in, TGuidWords& guid) {
    std::string token;
    if (!(in >> token)) {
        guid = TGuidWords{};
        return in;
    }
    guid = ParseGuidToken(token);
    return in;
}

namespace {

// Eight hexadecimal digits at once (a byte per digit, the first digit in the lowest byte,
// as a little-endian load gives them); false when any byte is no digit.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the digits are loaded little-endian");
bool HexDigitsOfWord(uint64_t bytes, uint32_t& value) {
    constexpr uint64_t kOnes = 0x0101010101010101u, kHigh = 0x8080808080808080u;
    // Bit 7 of each byte of the sum says whether the (ASCII) byte is at least `low`.
    auto atLeast = [](uint64_t ascii, uint8_t low) { return ascii + kOnes * uint8_t(0x80 - low); };
    if (bytes & kHigh) return false;
    const uint64_t digit = atLeast(bytes, '0') & ~atLeast(bytes, '9' + 1);
    const uint64_t folded = bytes | 0x2020202020202020u;  // 'A'-'F' to 'a'-'f'; no other byte lands there
    const uint64_t letter = atLeast(folded, 'a') & ~atLeast(folded, 'f' + 1);
    if (((digit | letter) & kHigh) != kHigh) return false;
    // Each byte's value: its low four bits, plus 9 for a letter.
    uint64_t x = (bytes & 0x0F0F0F0F0F0F0F0Fu) + ((letter & kHigh) >> 7) * 9;
    x = ((x << 4) | (x >> 8)) & 0x00FF00FF00FF00FFu;   // digit pairs into bytes
    x = ((x << 8) | (x >> 16)) & 0x0000FFFF0000FFFFu;  // byte pairs into 16 bits
    value = uint32_t((x << 16) | (x >> 32));
    return true;
}

uint64_t LoadBytes(const char* text, size_t count) {
    uint64_t bytes = 0;
    std::memcpy(&bytes, text, count);
    return bytes;
}

}  // namespace

// Data files hold nothing but the written form: read it straight into the words, eight digits
// at a time.
bool ParseCanonicalGuid(std::string_view token, TGuidWords& guid) {
    if (token.size() != 36 || token[8] != '-' || token[13] != '-' || token[18] != '-' || token[23] != '-') return false;
    const char* t = token.data();
    // The 4-digit groups side by side: "1a2b-4c3d" -> "1a2b4c3d".
    const uint64_t w1 = LoadBytes(t + 9, 4) | LoadBytes(t + 14, 4) << 32;
    const uint64_t w2 = LoadBytes(t + 19, 4) | LoadBytes(t + 24, 4) << 32;
    TGuidWords words;
    if (!HexDigitsOfWord(LoadBytes(t, 8), words.w0) || !HexDigitsOfWord(w1, words.w1) ||
        !HexDigitsOfWord(w2, words.w2) || !HexDigitsOfWord(LoadBytes(t + 28, 8), words.w3))
        return false;
    guid = words;
    return true;
}

TGuidWords ParseGuidToken(std::string_view token) {
    TGuidWords canonical;
    if (ParseCanonicalGuid(token, canonical)) return canonical;
    std::string_view parts[5];
    size_t count = 0;
    size_t start = 0;
    for (size_t i = 0; i <= token.size(); ++i) {
        if (i < token.size() && token[i] != '-') continue;
        if (count == 5) return TGuidWords{};
        parts[count++] = token.substr(start, i - start);
        start = i + 1;
    }
    if (count != 5) return TGuidWords{};
    const uint64_t p1 = ParseHexPart(parts[0], 32);
    const uint64_t p2 = ParseHexPart(parts[1], 32);
    const uint64_t p3 = ParseHexPart(parts[2], 32);
    const uint64_t p4 = ParseHexPart(parts[3], 32);
    const uint64_t p5 = ParseHexPart(parts[4], 64);
    TGuidWords guid;
    guid.w0 = uint32_t(p1);
    guid.w1 = uint32_t(((p2 & 0xFFFF) << 16) | (p3 & 0xFFFF));
    guid.w2 = uint32_t(((p4 & 0xFFFF) << 16) | ((p5 >> 32) & 0xFFFF));
    guid.w3 = uint32_t(p5 & 0xFFFFFFFFu);
    return guid;
}

TGuidWords ParseGuidWords(std::string_view text) {
    // The first white-space-delimited token, as a stream extraction takes it (C locale).
    auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    size_t begin = 0;
    while (begin < text.size() && isSpace(text[begin])) ++begin;
    size_t end = begin;
    while (end < text.size() && !isSpace(text[end])) ++end;
    return ParseGuidToken(text.substr(begin, end - begin));
}

std::string CompactGuidText(const TGuidWords& g) {
    char text[33];
    std::snprintf(text, sizeof text, "%08x%08x%08x%08x", g.w0, g.w1, g.w2, g.w3);
    return text;
}

}  // namespace VE
