#pragma once
// The text form of every attribute kind of the data models: one reading and one writing
// rule each. Readers never fail: a malformed number reads as 0, as the C conversions do.
// Views passed in end at a character that ends a number (zero, blank, ";"), as every
// attribute value and every piece cut out of one does.

#include "core/Color.h"
#include "core/Guid.h"

#include <dimension2d.h>
#include <vector2d.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace VE {

using TTagSet = std::set<std::string>;
using TPointList = std::vector<irr::core::vector2df>;
// Two integers (width, height) written "a;b".
using TIntPair = irr::core::dimension2d<int32_t>;

// The first white-space-delimited word of a zero-terminated text, found without measuring
// the whole text first.
std::string_view FirstWordOf(const char* text);

// The GUID rule on a zero-terminated text: its first word in the GUID text form, written
// straight into `guid` (handed back in registers, the words would be copied through the stack).
void TextToGuidWords(const char* text, TGuidWords& guid);

// atol: leading blanks, a sign, decimal digits up to the first other character; no digits
// give 0. Values beyond 32 bits saturate, as the 32-bit C library does.
int32_t StringToInt(const char* text);
// atof, "." as decimal point, stored as float; no number gives 0.
float StringToFloat(const char* text);
// A decimal number after leading blanks, as a stream reads it; none gives 0.
uint64_t StringToUInt64(const char* text);
// Exactly "True", "true", "on", "yes", "y" or "1".
bool StringToBool(const char* text);
// The first blank-delimited word split at ";": x and y from the first two pieces.
irr::core::vector2df StringToVec2(std::string_view text);
// The same rule on a zero-terminated text.
irr::core::vector2df TextToVec2(const char* text);
// The usual "x;y" (or "x") read in one pass; false, with `out` untouched, for any other text,
// which the rule above reads from the text's first word.
bool TryPlainVec2(const char* text, irr::core::vector2df& out);
TIntPair StringToIntPair(std::string_view text);
// A pair's word written with a comma for the ";" ("760,200"): the pair rules read it as its
// first number and 0.
bool IsCommaPair(std::string_view word);
// Four channels from the first word; U+2016 separates like ";"; each kept to 8 bits.
TColor_t ParseColor(std::string_view text);
// The same rule on a zero-terminated text.
TColor_t TextToColor(const char* text);
// A number of degrees, returned in radians.
float DegreesTextToRadians(const char* text);
// An empty text leaves the set unchanged; otherwise the set becomes the blank-separated
// pieces (an empty piece is an empty tag).
void ParseTags(std::string_view text, TTagSet& tags);
// The list becomes the blank-separated points of the text (U+2016 separates too).
void ParsePoints(std::string_view text, TPointList& points);

std::string IntToString(int32_t value);
std::string UInt64ToString(uint64_t value);
// As a default-configured output stream prints a float: six significant digits, %g.
std::string FloatToString(float value);
std::string BoolToString(bool value);
std::string Vec2ToString(const irr::core::vector2df& value);
std::string IntPairToString(const TIntPair& value);
std::string ColorToString(const TColor_t& value);
std::string RadiansToDegreesText(float radians);
// Tags and points are joined by blanks, the separator their readers split at, so what is
// written reads back unchanged.
std::string TagsToString(const TTagSet& tags);
std::string PointsToString(const TPointList& points);

}  // namespace VE
