#include "core/Guid.h"

#include <cstdio>
#include <emmintrin.h>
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

// All ones in the bytes from `first` up to `last` (not included), zero in the others.
__m128i ByteRange(int first, int last) {
    const __m128i index = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    return _mm_and_si128(_mm_cmpgt_epi8(index, _mm_set1_epi8(char(first - 1))),
                         _mm_cmpgt_epi8(_mm_set1_epi8(char(last)), index));
}

// All ones in each byte that is a hexadecimal digit, its value in `value`. Bytes of 0x80 and
// above compare as negative, so they are never digits.
__m128i HexDigits(__m128i text, __m128i& value) {
    auto between = [](__m128i x, char low, char high) {
        return _mm_and_si128(_mm_cmpgt_epi8(x, _mm_set1_epi8(char(low - 1))),
                             _mm_cmpgt_epi8(_mm_set1_epi8(char(high + 1)), x));
    };
    const __m128i letter = between(_mm_or_si128(text, _mm_set1_epi8(0x20)), 'a', 'f');  // 'A'-'F' folded
    value = _mm_add_epi8(_mm_and_si128(text, _mm_set1_epi8(0x0F)), _mm_and_si128(letter, _mm_set1_epi8(9)));
    return _mm_or_si128(between(text, '0', '9'), letter);
}

// Sixteen digit values, two by two into eight bytes, each the first digit's value times 16
// plus the second's, in the low byte of each 16-bit lane.
__m128i DigitPairs(__m128i digits) {
    return _mm_and_si128(_mm_or_si128(_mm_slli_epi16(digits, 4), _mm_srli_epi16(digits, 8)), _mm_set1_epi16(0x00FF));
}

}  // namespace

// Data files hold nothing but the written form: read it straight into the words, sixteen
// characters at a time.
bool ParseCanonicalGuid(std::string_view token, TGuidWords& guid) {
    if (token.size() != 36) return false;
    const char* t = token.data();
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t));       // characters 0-15
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + 16));  // 16-31
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + 20));  // 20-35
    // Hyphens at 8, 13, 18 and 23, digits everywhere else.
    const __m128i hyphen = _mm_set1_epi8('-');
    const __m128i hyphensA = _mm_or_si128(ByteRange(8, 9), ByteRange(13, 14));
    const __m128i hyphensB = _mm_or_si128(ByteRange(2, 3), ByteRange(7, 8));
    __m128i da, db, dc;
    const __m128i okA =
        _mm_or_si128(_mm_andnot_si128(hyphensA, HexDigits(a, da)), _mm_and_si128(hyphensA, _mm_cmpeq_epi8(a, hyphen)));
    const __m128i okB =
        _mm_or_si128(_mm_andnot_si128(hyphensB, HexDigits(b, db)), _mm_and_si128(hyphensB, _mm_cmpeq_epi8(b, hyphen)));
    const __m128i okC = _mm_or_si128(HexDigits(c, dc), ByteRange(0, 4));  // its first four bytes are b's last
    if (_mm_movemask_epi8(_mm_and_si128(_mm_and_si128(okA, okB), okC)) != 0xFFFF) return false;
    // The 32 digits side by side, the hyphens shifted out.
    const __m128i first = _mm_or_si128(
        _mm_or_si128(_mm_and_si128(da, ByteRange(0, 8)), _mm_and_si128(_mm_srli_si128(da, 1), ByteRange(8, 12))),
        _mm_or_si128(_mm_and_si128(_mm_srli_si128(da, 2), ByteRange(12, 14)), _mm_slli_si128(db, 14)));
    const __m128i second =
        _mm_or_si128(_mm_and_si128(_mm_srli_si128(db, 3), ByteRange(0, 4)), _mm_and_si128(dc, ByteRange(4, 16)));
    // The sixteen bytes in text order, then each word's four from big-endian to the word.
    __m128i words = _mm_packus_epi16(DigitPairs(first), DigitPairs(second));
    words = _mm_or_si128(_mm_slli_epi16(words, 8), _mm_srli_epi16(words, 8));
    words = _mm_shufflehi_epi16(_mm_shufflelo_epi16(words, 0xB1), 0xB1);
    static_assert(sizeof(TGuidWords) == 16, "the words are the sixteen bytes");
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&guid), words);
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
