/*
 * Checks how the text of an XML property is found, turned into a value and written back. The first
 * part covers the search, which tries an attribute and then an Attr child with the matching id.
 * The second runs a table of texts through the reading and the writing rule of one kind after the
 * other, so each row shows both the tolerance of the reader and the form of the writer. A round
 * trip hides what the value looks like in between, so single tests after the table look at the
 * values themselves: units, channel order, what happens to a filled container, and the exact bits
 * of floats.
 */
#include "ModelTestSupport.h"
#include "generated/AttributeCodec.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

using namespace VE;
using VE::Test::ParseXml;

namespace {

// Each row's element is searched for the one name "key", so the XML varies and the name does not.
struct LookupCase {
    const char* name;
    const char* xml;
    const char* expected;  // null: absent
};

class PropertyLookup : public ::testing::TestWithParam<LookupCase> {};

// Both the raw search and the string reader on top of it are run on the same element, so the two
// cannot come to differ on what counts as absent.
TEST_P(PropertyLookup, FindsTheAttributeThenTheAttrChild) {
    pugi::xml_document doc;
    const pugi::xml_node element = ParseXml(doc, GetParam().xml);
    const char* text = FindPropertyText(element, "key");
    if (!GetParam().expected) EXPECT_EQ(text, nullptr);
    else EXPECT_STREQ(text, GetParam().expected);
    // Only an absent property brings the default. One that is present but empty stays empty, as in
    // the row EmptyAttributeWinsOverAttr, where neither "default" nor the Attr's "b" is taken.
    EXPECT_EQ(ReadStringAttribute(element, "key", "default"), GetParam().expected ? GetParam().expected : "default");
}

// The rows fix the precedence: an attribute wins even when empty, then the first Attr with the
// right id. Text counts only when it is the Attr's first child, so an element before it, as in
// <x/>b, gives an empty text and not "b". Names and ids are compared with their case, so neither
// Key nor KEY is found as "key".
INSTANTIATE_TEST_SUITE_P(
    Cases, PropertyLookup,
    ::testing::Values(LookupCase{"Attribute", "<R key='a'/>", "a"},
                      LookupCase{"EmptyAttributeWinsOverAttr", "<R key=''><Attr id='key'>b</Attr></R>", ""},
                      LookupCase{"AttrText", "<R><Attr id='other'>x</Attr><Attr id='key'>b</Attr></R>", "b"},
                      LookupCase{"FirstAttrWins", "<R><Attr id='key'>b</Attr><Attr id='key'>c</Attr></R>", "b"},
                      LookupCase{"AttrCdata", "<R><Attr id='key'><![CDATA[<b>]]></Attr></R>", "<b>"},
                      LookupCase{"AttrWithElementFirst", "<R><Attr id='key'><x/>b</Attr></R>", ""},
                      LookupCase{"EmptyAttr", "<R><Attr id='key'/></R>", ""},
                      LookupCase{"AttrWithoutIdPassedOver", "<R><Attr>b</Attr><Attr id='key'>c</Attr></R>", "c"},
                      LookupCase{"KeysAreCaseSensitive", "<R Key='a'><Attr id='KEY'>b</Attr></R>", nullptr},
                      LookupCase{"Absent", "<R other='a'/>", nullptr}),
    VE::Test::RowName());

// A plain TEST can share the name PropertyLookup with the table's fixture because the prefix
// "Cases" makes the table's suite Cases/PropertyLookup. Without a prefix the two would be one
// suite with two fixture classes, which googletest rejects.
TEST(PropertyLookup, TellsTheTwoStepsApart) {
    pugi::xml_document doc;
    const pugi::xml_node element = ParseXml(doc, "<R a=''><Attr id='b'>t</Attr></R>");
    // The starting text differs from both results, so a call that returned true without storing
    // anything would fail the test.
    std::string text = "unchanged";
    EXPECT_TRUE(GetXmlAttribute(element, "a", text));
    EXPECT_EQ(text, "");
    // Each function looks in its own place only: "b" exists just as an Attr child and "a" just as
    // an attribute, so the crossed calls return false.
    EXPECT_FALSE(GetXmlAttribute(element, "b", text));
    EXPECT_TRUE(GetXmlAttrElement(element, "b", text));
    EXPECT_EQ(text, "t");
    EXPECT_FALSE(GetXmlAttrElement(element, "a", text));
}

// One kind's reading rule applied to a text, and its writing rule applied to the result.
using TReadWrite = std::function<void(pugi::xml_node in, pugi::xml_node out)>;

// Wraps a kind, a compile-time type, in one function type, so that rows of all kinds fit in a
// single table. The default is captured by value because the function is called long after this
// one has returned.
template <class TKind>
TReadWrite Through(typename TKind::Value def = {}) {
    return [def](pugi::xml_node in, pugi::xml_node out) {
        WriteAttributeAs<TKind>(out, "v", ReadAttributeAs<TKind>(in, "v", def));
    };
}

// The default is not a field here but sits inside the kind's function, so a row that depends on it
// passes it to Through.
struct KindCase {
    const char* name;
    TReadWrite kind;
    const char* text;  // null: no attribute
    const char* written;
};

class AttributeKind : public ::testing::TestWithParam<KindCase> {};

// Input and output are two elements of one document, and both use the attribute name "v" that
// Through has built in.
TEST_P(AttributeKind, ReadsTheTextAndWritesItsForm) {
    const KindCase& c = GetParam();
    pugi::xml_document doc;
    pugi::xml_node in = doc.append_child("In");
    if (c.text) in.append_attribute("v").set_value(c.text);
    pugi::xml_node out = doc.append_child("Out");
    c.kind(in, out);
    // pugixml gives an empty text for an attribute that does not exist. No row expects an empty
    // text, so each one also proves that something was written.
    EXPECT_STREQ(out.attribute("v").value(), c.written) << (c.text ? c.text : "(absent)");
}

using Guid = Kind::Guid<GUID_WIDGET>;

// Many rows pass a default that differs from the expected result, to show that it serves only for
// an absent attribute: "abc" with default 7 reads as 0, and an empty Bool with default true as
// False. Numbers are read from the front as far as they go and saturate at the type's limits.
// Lists of numbers end at the first blank, so "1; 5" is 1 and an empty piece, giving 1;0. The
// literals with \x96 are split before the next digit, which the hex escape would otherwise take
// in.
INSTANTIATE_TEST_SUITE_P(
    Cases, AttributeKind,
    ::testing::Values(
        KindCase{"StringUnchanged", Through<Kind::String>(), " a;b ", " a;b "},
        KindCase{"StringAbsentGivesDefault", Through<Kind::String>("dflt"), nullptr, "dflt"},
        KindCase{"BoolYes", Through<Kind::Bool>(), "yes", "True"},
        KindCase{"BoolOne", Through<Kind::Bool>(), "1", "True"},
        KindCase{"BoolY", Through<Kind::Bool>(), "y", "True"},
        KindCase{"BoolOn", Through<Kind::Bool>(), "on", "True"},
        KindCase{"BoolCapitalYesIsFalse", Through<Kind::Bool>(true), "Yes", "False"},
        KindCase{"BoolUpperCaseTrueIsFalse", Through<Kind::Bool>(true), "TRUE", "False"},
        KindCase{"BoolNo", Through<Kind::Bool>(true), "no", "False"},
        KindCase{"BoolZero", Through<Kind::Bool>(true), "0", "False"},
        KindCase{"BoolEmptyIsFalse", Through<Kind::Bool>(true), "", "False"},
        KindCase{"BoolAbsentGivesDefault", Through<Kind::Bool>(true), nullptr, "True"},
        KindCase{"IntLeadingNumber", Through<Kind::Int>(), "  -42px", "-42"},
        KindCase{"IntNoDigits", Through<Kind::Int>(7), "abc", "0"},
        KindCase{"IntSaturates", Through<Kind::Int>(), "99999999999", "2147483647"},
        KindCase{"IntSaturatesBelow", Through<Kind::Int>(), "-99999999999", "-2147483648"},
        KindCase{"IntLowestExactly", Through<Kind::Int>(), "-2147483648", "-2147483648"},
        KindCase{"IntJustAboveTheLimit", Through<Kind::Int>(), "2147483648", "2147483647"},
        KindCase{"IntPlusSign", Through<Kind::Int>(), "+17", "17"},
        KindCase{"IntTwoSignsGiveZero", Through<Kind::Int>(7), "+-5", "0"},
        KindCase{"IntSignAloneGivesZero", Through<Kind::Int>(7), "-", "0"},
        KindCase{"IntLeadingZeros", Through<Kind::Int>(), "000000000000000000042", "42"},
        KindCase{"FloatSixDigits", Through<Kind::Float>(), "3.14159265", "3.14159"},
        KindCase{"FloatNoTrailingZeros", Through<Kind::Float>(), "20.0", "20"},
        KindCase{"FloatFraction", Through<Kind::Float>(), "0.4", "0.4"},
        KindCase{"FloatExponentForm", Through<Kind::Float>(), "1e6", "1e+06"},
        KindCase{"FloatSmall", Through<Kind::Float>(), "0.00001", "1e-05"},
        KindCase{"FloatLeadingNumber", Through<Kind::Float>(), "2.5;3", "2.5"},
        KindCase{"FloatHexadecimal", Through<Kind::Float>(), "0x10", "16"},
        KindCase{"FloatNoNumber", Through<Kind::Float>(1.0f), "x", "0"},
        KindCase{"FloatManyDigits", Through<Kind::Float>(), "0.1000000000000000055511151231257827", "0.1"},
        KindCase{"UInt64", Through<Kind::UInt64>(), "18446744073709551615", "18446744073709551615"},
        KindCase{"UInt64LeadingNumber", Through<Kind::UInt64>(), " 1500ms", "1500"},
        KindCase{"UInt64LettersGiveZero", Through<Kind::UInt64>(5), "ms", "0"},
        KindCase{"UInt64Saturates", Through<Kind::UInt64>(), "18446744073709551616", "18446744073709551615"},
        KindCase{"UInt64PlusSign", Through<Kind::UInt64>(), "+7", "7"},
        KindCase{"UInt64MinusWrapsAround", Through<Kind::UInt64>(), "-1", "18446744073709551615"},
        KindCase{"GuidLowerCased", Through<Guid>(), "2B4F08D7-D2FE-4933-AC68-3970718DD7D7 tail",
                 "2b4f08d7-d2fe-4933-ac68-3970718dd7d7"},
        KindCase{"GuidAfterBlanksReadAsItsFirstWord", Through<Guid>(), " \t2b4f08d7-d2fe-4933-ac68-3970718dd7d7",
                 "2b4f08d7-d2fe-4933-ac68-3970718dd7d7"},
        KindCase{"GuidBadGivesNull", Through<Guid>(), "2b4f08d7-d2fe-4933-ac68", "00000000-0000-0000-0000-000000000000"},
        KindCase{"GuidEmptyGivesNull", Through<Guid>(), "", "00000000-0000-0000-0000-000000000000"},
        KindCase{"Vec2", Through<Kind::Vec2>(), "1.5;-2", "1.5;-2"},
        KindCase{"Vec2OneNumber", Through<Kind::Vec2>(), "3", "3;0"},
        KindCase{"Vec2EmptyPiece", Through<Kind::Vec2>(), "1;;2", "1;0"},
        KindCase{"Vec2ExtraPiecesIgnored", Through<Kind::Vec2>(), "1;2;9", "1;2"},
        KindCase{"Vec2FirstWordOnly", Through<Kind::Vec2>(), "1;2 5;6", "1;2"},
        KindCase{"Vec2TrailingSeparatorDoesNotReadTheNextWord", Through<Kind::Vec2>(), "1; 5", "1;0"},
        KindCase{"Vec2Empty", Through<Kind::Vec2>(), "", "0;0"},
        KindCase{"IntPair", Through<Kind::IntPair>(), "512;256", "512;256"},
        KindCase{"IntPairOneNumber", Through<Kind::IntPair>(), "-3", "-3;0"},
        KindCase{"Color", Through<Kind::Color>(), "255;128;0;255", "255;128;0;255"},
        KindCase{"ColorLowEightBits", Through<Kind::Color>(), "300;-1;0;0", "44;255;0;0"},
        KindCase{"ColorFirstWordOnly", Through<Kind::Color>(), "10 20 30 40", "10;0;0;0"},
        KindCase{"ColorDoubleBarSeparates", Through<Kind::Color>(), "1\xE2\x80\x96" "2\xE2\x80\x96" "3;4", "1;2;3;4"},
        KindCase{"ColorMissingChannels", Through<Kind::Color>(), "7;8", "7;8;0;0"},
        KindCase{"AngleDegreesBack", Through<Kind::Angle>(), "90", "90"},
        KindCase{"AngleNegative", Through<Kind::Angle>(), "-45.5", "-45.5"},
        KindCase{"TagsSortedAndDistinct", Through<Kind::Tags>(), "b a b", "a b"},
        KindCase{"TagsDoubleBlankGivesEmptyTag", Through<Kind::Tags>(), "a  b", " a b"},
        KindCase{"TagsSemicolonIsPartOfATag", Through<Kind::Tags>(), "a;b", "a;b"},
        KindCase{"Points", Through<Kind::Points>(), "1;2 3;4", "1;2 3;4"},
        KindCase{"PointsDoubleBlankGivesOrigin", Through<Kind::Points>(), "1;2  3;4", "1;2 0;0 3;4"},
        KindCase{"PointsDoubleBarSeparates", Through<Kind::Points>(), "1;2\xE2\x80\x96" "3;4", "1;2 3;4"}),
    VE::Test::RowName());

// The table's rows for angles get degrees back from degrees and would pass with any unit in
// between; here 90 degrees has to be held as half of pi.
TEST(AttributeKind, AngleIsStoredInRadians) {
    pugi::xml_document doc;
    EXPECT_NEAR(ReadAngleAttribute(ParseXml(doc, "<R a='90'/>"), "a", 0.0f), 1.5707964f, 1e-6f);
}

// A swap of channels made by the reader and undone by the writer would pass the table. Four
// different numbers, checked in the parsed colour, rule that out. Numbers above 255 are left to
// the table, where 300 keeps its low eight bits: 300 - 256 = 44.
TEST(AttributeKind, ColorChannelsInOrder) {
    const TColor_t c = ParseColor("255;128;0;64");
    EXPECT_EQ(c, (TColor_t{255, 128, 0, 64}));
}

// Tags are read into a set the caller already holds, and neither an empty nor an absent attribute
// clears it. A caller that wants an empty set has to clear it first.
TEST(AttributeKind, EmptyTagsLeaveTheSetAsItWas) {
    pugi::xml_document doc;
    TTagSet tags{"kept"};
    ReadTagsAttribute(ParseXml(doc, "<R t=''/>"), "t", tags);
    // The document still holds the element parsed in the line above, so first_child is that same
    // R; the order of the two reads matters.
    ReadTagsAttribute(doc.first_child(), "absent", tags);
    EXPECT_EQ(tags, TTagSet{"kept"});
}

// Point lists differ from tags here: the old point 9;9 is gone after a read, and an absent
// attribute empties the list instead of leaving it alone.
TEST(AttributeKind, PointsAreReplacedNotAppended) {
    pugi::xml_document doc;
    TPointList points{{9, 9}};
    ReadPointListAttribute(ParseXml(doc, "<R p='1;2 3;4 5;6'/>"), "p", points);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[2], irr::core::vector2df(5, 6));
    ReadPointListAttribute(doc.first_child(), "absent", points);
    EXPECT_TRUE(points.empty());
}

TEST(AttributeKind, FloatsReadAsTheCLibraryReadsThem) {
    // Every text, the malformed and the out-of-range ones too, reads to the very bits strtod
    // gives; and a pair reads each piece the same way.
    const char* samples[] = {"0.1", "123.456", "-0.000123", "1024", "0.30000001", "16777217", "3.4028235",
                             "999999999999999", "0.0000000000000000000001", "7.", ".5", "-0", "1.5.2",
                             "0.1000000000000000055511151231257827", "12345678901234567890123", "2.5;3", "1e6",
                             "1E-3", "1e", "1e+", "3.4028236e38", "1e400", "-1e400", "1e-400", "4.9e-324",
                             " 2.5", "\t-3", "+2.5", "0x10", "-0X1p3", "inf", "-Infinity", "info", "nan", "abc",
                             "", "-", ".", "+", "1,5", "5px", "--1", "-.5", "-5.", "123456789012345",
                             "1234567890123456", "99999999.9999999", "0.000000000000001", "0.0000000000000001",
                             "9007199254740993", "-0.0", "2.5e", "12 ", "7;8"};
    // Bits are compared and not values, since == takes -0 and 0 as equal and never finds a nan
    // equal to itself. The copy through memcpy is the defined way to see a float's bytes as an
    // integer.
    const auto bits = [](float value) {
        uint32_t word;
        std::memcpy(&word, &value, sizeof word);
        return word;
    };
    for (const char* text : samples) {
        // The expected value is a double from strtod narrowed to float, so rounding happens in
        // that order. For example 16777217 is exact as a double but lies halfway between two
        // floats, and becomes 16777216.
        EXPECT_EQ(bits(StringToFloat(text)), bits(float(std::strtod(text, nullptr)))) << text;
        // The sample becomes the second number of a pair, "4;0.1" for instance, and the two pair
        // readers have to agree on it bit for bit, malformed samples included.
        const std::string pair = std::string("4;") + text;
        EXPECT_EQ(bits(TextToVec2(pair.c_str()).Y), bits(StringToVec2(pair).Y)) << pair;
    }
}

}  // namespace
