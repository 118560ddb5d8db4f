#include "generated/AttributeText.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace VE {

namespace {

// White space as the C locale and stream extraction know it.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The first white-space-delimited word of the text.
std::string_view FirstWord(std::string_view text) {
    size_t begin = 0;
    while (begin < text.size() && IsSpace(text[begin])) ++begin;
    size_t end = begin;
    while (end < text.size() && !IsSpace(text[end])) ++end;
    return text.substr(begin, end - begin);
}

// Splits at every separator, empty pieces kept, and hands each piece on until `take`
// answers false.
template <class TSeparator, class TTake>
void ForEachPiece(std::string_view text, TSeparator isSeparator, TTake take) {
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isSeparator(text[i])) continue;
        if (!take(text.substr(start, i - start))) return;
        start = i + 1;
    }
}

// A piece is converted only when it holds something: an empty piece ends at a separator
// that may be followed by the next word, which must not be read.
float PieceToFloat(std::string_view piece) { return piece.empty() ? 0.0f : StringToFloat(piece.data()); }
int32_t PieceToInt(std::string_view piece) { return piece.empty() ? 0 : StringToInt(piece.data()); }

bool HasDoubleBarByte(std::string_view text) {
    for (char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte == 0xE2 || byte == 0x80 || byte == 0x96) return true;
    }
    return false;
}

// Hands on the text with every byte E2 replaced by `separator` and every byte 80 and 96
// dropped, so the character U+2016 (E2 80 96) separates like `separator`. Allocates only
// when the text holds such a byte.
template <class TUse>
void WithDoubleBarReplaced(std::string_view text, char separator, TUse use) {
    if (!HasDoubleBarByte(text)) return use(text);
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte == 0xE2) result += separator;
        else if (byte != 0x80 && byte != 0x96) result += c;
    }
    use(std::string_view(result));
}

template <class T, class TConvert>
void SplitPair(std::string_view text, T& a, T& b, TConvert convert) {
    int index = 0;
    ForEachPiece(FirstWord(text), [](char c) { return c == ';'; }, [&](std::string_view piece) {
        (index == 0 ? a : b) = convert(piece);
        return ++index < 2;
    });
}

// The numbers data files are full of ("12", "-0.25"), read in one pass: an optional "-",
// digits with at most one point, 15 digits at most and no letter after them. The digits and
// the power of ten are then exact doubles, so their quotient is the correctly rounded value
// strtod gives. False for anything else, with nothing read.
inline bool ReadPlainDecimal(const char* text, double& value, const char*& end) {
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const char* p = text;
    const bool negative = *p == '-';
    if (negative) ++p;
    uint64_t digits = 0;
    int count = 0, fraction = 0;
    for (; IsDigit(*p) && count <= 15; ++p, ++count) digits = digits * 10 + uint64_t(*p - '0');
    if (*p == '.') {
        for (++p; IsDigit(*p) && count <= 15; ++p, ++count, ++fraction) digits = digits * 10 + uint64_t(*p - '0');
    }
    if (count == 0 || count > 15 || IsLetter(*p)) return false;
    // Whole numbers, the usual case, need no division.
    const double magnitude = fraction == 0 ? double(digits) : double(digits) / kPowersOfTen[fraction];
    value = negative ? -magnitude : magnitude;
    end = p;
    return true;
}

// A number as strtod reads it in the C locale, where std::from_chars reads it the same way
// (both round the decimal correctly to double): the text starts with the number (no blank,
// no "+") and no letter follows it (a letter may make it hexadecimal, infinity or NaN for
// strtod). False for the rest, which strtod reads. `end` is where the number stops.
bool ReadWithFromChars(const char* text, double& value, const char*& end) {
    // from_chars needs the end of the text: the number ends at the latest where its word does.
    const char* last = text;
    while (*last && !IsSpace(*last) && *last != ';') ++last;
    const std::from_chars_result read = std::from_chars(text, last, value);
    if (read.ec != std::errc() || IsLetter(*read.ptr)) return false;
    end = read.ptr;
    return true;
}

// The same, the plain decimals read inline. Only the rare call gets the addresses of its own
// copies: the caller's number and end stay in registers, and the caller does not load back
// through the stack what was just stored there.
inline bool TryFromChars(const char* text, double& value, const char*& end) {
    if (ReadPlainDecimal(text, value, end)) return true;
    double read;
    const char* stop;
    if (!ReadWithFromChars(text, read, stop)) return false;
    value = read;
    end = stop;
    return true;
}

// A number's piece ends at ";", a piece's word at a blank or the text's end.
bool EndsWord(char c) { return c == 0 || IsSpace(c); }
bool EndsPiece(char c) { return c == ';' || EndsWord(c); }

// atol from the start of the text; `end` is where the digits stop.
int32_t ReadInt(const char* text, const char*& end) {
    const char* p = text;
    while (IsSpace(*p)) ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    const char* last = p;
    while (IsDigit(*last)) ++last;
    end = last;
    // The magnitude of the digits alone (no digits: 0), saturated at the type's limit.
    const uint32_t limit = negative ? uint32_t(1) << 31 : uint32_t(std::numeric_limits<int32_t>::max());
    uint32_t magnitude = 0;
    if (last - p <= 9) {
        // Nine digits cannot pass the limit.
        for (const char* digit = p; digit < last; ++digit) magnitude = magnitude * 10 + uint32_t(*digit - '0');
    } else if (std::from_chars(p, last, magnitude).ec == std::errc::result_out_of_range || magnitude > limit) {
        magnitude = limit;
    }
    return negative ? int32_t(-int64_t(magnitude)) : int32_t(magnitude);
}

}  // namespace

std::string_view FirstWordOf(const char* text) {
    while (IsSpace(*text)) ++text;
    const char* end = text;
    while (*end && !IsSpace(*end)) ++end;
    return std::string_view(text, size_t(end - text));
}

void TextToGuidWords(const char* text, TGuidWords& guid) {
    // A text that is one written GUID needs no search for its first word.
    const size_t length = strnlen(text, 37);
    if ((length == 36 || (length == 37 && IsSpace(text[36]))) && ParseCanonicalGuid(std::string_view(text, 36), guid))
        return;
    guid = ParseGuidToken(FirstWordOf(text));
}

int32_t StringToInt(const char* text) {
    const char* end;
    return ReadInt(text, end);
}

float StringToFloat(const char* text) {
    double value;
    const char* end;
    if (!TryFromChars(text, value, end)) value = std::strtod(text, nullptr);
    return float(value);
}

uint64_t StringToUInt64(const char* text) {
    // Plain digits after the blanks; a sign goes to strtoull, which also wraps a "-".
    const char* p = text;
    while (IsSpace(*p)) ++p;
    if (IsDigit(*p)) {
        const char* last = p;
        while (IsDigit(*last)) ++last;
        uint64_t value = 0;
        const bool inRange = std::from_chars(p, last, value).ec != std::errc::result_out_of_range;
        return inRange ? value : std::numeric_limits<uint64_t>::max();
    }
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 10);
    return end == text ? 0 : uint64_t(value);
}

bool StringToBool(const char* text) {
    switch (text[0]) {
    case 'T': return std::strcmp(text + 1, "rue") == 0;
    case 't': return std::strcmp(text + 1, "rue") == 0;
    case 'o': return std::strcmp(text + 1, "n") == 0;
    case 'y': return text[1] == 0 || std::strcmp(text + 1, "es") == 0;
    case '1': return text[1] == 0;
    default: return false;
    }
}

irr::core::vector2df StringToVec2(std::string_view text) {
    irr::core::vector2df v(0.0f, 0.0f);
    SplitPair(text, v.X, v.Y, PieceToFloat);
    return v;
}

TIntPair StringToIntPair(std::string_view text) {
    TIntPair pair(0, 0);
    SplitPair(text, pair.Width, pair.Height, PieceToInt);
    return pair;
}

bool TryPlainVec2(const char* text, irr::core::vector2df& out) {
    // Each number read where its piece starts and taken when it ends where the piece does.
    const char* p = text;
    while (IsSpace(*p)) ++p;
    double x = 0, y = 0;
    const char* stop = nullptr;
    if (!TryFromChars(p, x, stop) || !EndsPiece(*stop)) return false;
    if (*stop == ';' && !EndsWord(stop[1]) && (!TryFromChars(stop + 1, y, stop) || !EndsPiece(*stop))) return false;
    out.set(float(x), float(y));
    return true;
}

irr::core::vector2df TextToVec2(const char* text) {
    irr::core::vector2df value;
    return TryPlainVec2(text, value) ? value : StringToVec2(FirstWordOf(text));
}

bool IsCommaPair(std::string_view word) {
    return word.find(';') == std::string_view::npos && word.find(',') != std::string_view::npos;
}

TColor_t ParseColor(std::string_view text) {
    TColor_t color;
    uint8_t* channels[] = {&color.red, &color.green, &color.blue, &color.alpha};
    WithDoubleBarReplaced(FirstWord(text), ';', [&](std::string_view word) {
        int index = 0;
        ForEachPiece(word, [](char c) { return c == ';' || c == ' '; }, [&](std::string_view piece) {
            *channels[index] = uint8_t(PieceToInt(piece) & 0xFF);
            return ++index < 4;
        });
    });
    return color;
}

TColor_t TextToColor(const char* text) {
    // The usual "r;g;b;a" in one pass, as TextToVec2 reads its pair.
    // The channels gather in one register (red lowest): bytes stored one by one and read back
    // as the four-byte colour would wait for the stores to land.
    uint32_t channels = 0;
    const char* p = text;
    while (IsSpace(*p)) ++p;
    for (unsigned shift = 0; shift < 32; shift += 8) {
        if (EndsWord(*p)) break;  // an empty last piece, 0 as the channels after it
        // A channel's one to three digits inline; anything else as atol reads it.
        const char* stop = p;
        int32_t value = 0;
        while (IsDigit(*stop) && stop - p < 3) value = value * 10 + (*stop++ - '0');
        if (stop == p || IsDigit(*stop)) {
            const char* end;
            value = ReadInt(p, end);
            stop = end;
        }
        if (!EndsPiece(*stop)) return ParseColor(FirstWordOf(text));
        channels |= uint32_t(value & 0xFF) << shift;
        if (*stop != ';') break;
        p = stop + 1;
    }
    TColor_t color;
    color.red = uint8_t(channels);
    color.green = uint8_t(channels >> 8);
    color.blue = uint8_t(channels >> 16);
    color.alpha = uint8_t(channels >> 24);
    return color;
}

float DegreesTextToRadians(const char* text) { return StringToFloat(text) * 0.017453292f; }

void ParseTags(std::string_view text, TTagSet& tags) {
    if (text.empty()) return;
    tags.clear();
    ForEachPiece(text, [](char c) { return c == ' '; }, [&](std::string_view piece) {
        tags.emplace(piece);
        return true;
    });
}

void ParsePoints(std::string_view text, TPointList& points) {
    points.clear();
    if (text.empty()) return;
    WithDoubleBarReplaced(text, ' ', [&](std::string_view separated) {
        points.reserve(size_t(std::count(separated.begin(), separated.end(), ' ')) + 1);
        ForEachPiece(separated, [](char c) { return c == ' '; }, [&](std::string_view piece) {
            points.push_back(StringToVec2(piece));
            return true;
        });
    });
}

std::string IntToString(int32_t value) { return std::to_string(value); }

std::string UInt64ToString(uint64_t value) { return std::to_string(value); }

std::string FloatToString(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(value));
    return text;
}

std::string BoolToString(bool value) { return value ? "True" : "False"; }

std::string Vec2ToString(const irr::core::vector2df& value) {
    return FloatToString(value.X) + ";" + FloatToString(value.Y);
}

std::string IntPairToString(const TIntPair& value) {
    return IntToString(value.Width) + ";" + IntToString(value.Height);
}

std::string ColorToString(const TColor_t& value) {
    char text[20];
    std::snprintf(text, sizeof text, "%u;%u;%u;%u", unsigned(value.red), unsigned(value.green),
                  unsigned(value.blue), unsigned(value.alpha));
    return text;
}

std::string RadiansToDegreesText(float radians) { return FloatToString(radians * 57.295784f); }

std::string TagsToString(const TTagSet& tags) {
    std::string text;
    for (const std::string& tag : tags) {
        if (&tag != &*tags.begin()) text += ' ';
        text += tag;
    }
    return text;
}

std::string PointsToString(const TPointList& points) {
    std::string text;
    for (size_t i = 0; i < points.size(); ++i) {
        if (i > 0) text += ' ';
        text += Vec2ToString(points[i]);
    }
    return text;
}

}  // namespace VE
