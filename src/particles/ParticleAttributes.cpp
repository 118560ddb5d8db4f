#include "particles/ParticleAttributes.h"

#include <algorithm>
#include <string_view>

namespace QRT {

namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

float ReadFloat(const char* text) {
    const char* number = text;
    while (IsSpace(*number)) ++number;
    const char* digits = number + (*number == '-' || *number == '+');
    // The C conversion would also read "inf", "nan" and "0x10"; their decimal prefix is none
    // or the "0" alone.
    if (!IsDigit(*digits) && !(*digits == '.' && IsDigit(digits[1]))) return 0.0f;
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) return *number == '-' ? -0.0f : 0.0f;
    return VE::StringToFloat(number);
}

namespace Kind {

namespace {

// Hands every non-empty piece between separators on until `take` answers false. Pieces
// end at a separator or at the end of a zero-terminated text, where number reading stops.
template <class TTake>
void ForEachNonEmptyPiece(std::string_view text, char separator, TTake take) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start && !take(text.substr(start, end - start))) return;
        start = end + 1;
    }
}

// The components of a vector text, 0 where a piece is missing.
template <class T, size_t N, class TConvert>
void ReadComponents(const char* text, T (&out)[N], TConvert convert) {
    for (T& value : out) value = T();
    size_t index = 0;
    ForEachNonEmptyPiece(VE::FirstWordOf(text), ';', [&](std::string_view piece) {
        out[index++] = convert(piece.data());
        return index < N;
    });
}

// A piece's number is read from its first character that is not white space: the
// conversions skip white space themselves, and would run on into the next piece.
template <class T, class TConvert>
void ReadList(const char* text, std::vector<T>& out, TConvert convert) {
    out.clear();
    const std::string_view whole(text);
    // One allocation: there are no more pieces than blanks and one.
    if (!whole.empty()) out.reserve(size_t(std::count(whole.begin(), whole.end(), ' ')) + 1);
    ForEachNonEmptyPiece(whole, ' ', [&](std::string_view piece) {
        size_t start = 0;
        while (start < piece.size() && IsSpace(piece[start])) ++start;
        out.push_back(convert(start < piece.size() ? piece.data() + start : ""));
        return true;
    });
}

template <class T, class TFormat>
std::string JoinWithBlanks(const std::vector<T>& values, TFormat format) {
    std::string text;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += ' ';
        text += format(values[i]);
    }
    return text;
}

irr::core::vector2df ReadVec2(const char* text) {
    float v[2];
    ReadComponents(text, v, ReadFloat);
    return {v[0], v[1]};
}

}  // namespace

void Vec2::Read(const char* text, const Value& def, Value& out, VE::TReadSite) { out = text ? ReadVec2(text) : def; }

void Vec3::Read(const char* text, const Value& def, Value& out, VE::TReadSite) {
    if (!text) {
        out = def;
        return;
    }
    float v[3];
    ReadComponents(text, v, ReadFloat);
    out.set(v[0], v[1], v[2]);
}

std::string Vec3::Write(const Value& value) {
    return VE::FloatToString(value.X) + ";" + VE::FloatToString(value.Y) + ";" + VE::FloatToString(value.Z);
}

void IntPair::Read(const char* text, const Value& def, Value& out, VE::TReadSite) {
    if (!text) {
        out = def;
        return;
    }
    int32_t v[2];
    ReadComponents(text, v, VE::StringToInt);
    out = Value(v[0], v[1]);
}

void FloatList::Read(const char* text, const Value& def, Value& out, VE::TReadSite) {
    if (text) ReadList(text, out, ReadFloat);
    else out = def;
}

std::string FloatList::Write(const Value& value) { return JoinWithBlanks(value, VE::FloatToString); }

void IntList::Read(const char* text, const Value& def, Value& out, VE::TReadSite) {
    if (text) ReadList(text, out, VE::StringToInt);
    else out = def;
}

std::string IntList::Write(const Value& value) { return JoinWithBlanks(value, VE::IntToString); }

void PointList::Read(const char* text, const Value& def, Value& out, VE::TReadSite) {
    if (text) ReadList(text, out, ReadVec2);
    else out = def;
}

}  // namespace Kind

}  // namespace QRT
