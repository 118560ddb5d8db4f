/*
 * Looks up a table of keys in an element's attributes and Attr children, and compares the texts
 * found. CollectTexts answers a mask whose bit i stands for key i and puts that key's text in
 * texts[i]; the test joins both into one string in table order, whatever the order in the XML.
 */
#include "ModelTestSupport.h"
#include "generated/PropertyList.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

using namespace VE;
using VE::Internal::CPropertyKeys;
using VE::Test::ParseXml;

namespace {

// Keys that share first characters, a one-letter key and keys that are prefixes of others.
const char* const kKeys[] = {"z", "cli", "i_cli", "i_alpha", "i_rgba", "s_click", "s_enter", "clip", "img", "id"};

struct KeysCase {
    const char* name;
    const char* xml;
    const char* found;  // "key=text" of each found key, in key order
};

class PropertyKeys : public ::testing::TestWithParam<KeysCase> {};

TEST_P(PropertyKeys, FindEachKeysFirstTextThenItsAttrChild) {
    const CPropertyKeys keys(kKeys, std::size(kKeys));
    pugi::xml_document doc;
    // Not initialized, so an entry may be read only after its bit in the mask has been checked.
    const char* texts[std::size(kKeys)];
    const uint64_t found = keys.CollectTexts(ParseXml(doc, GetParam().xml), texts);
    std::string result;
    for (size_t i = 0; i < std::size(kKeys); ++i) {
        // The shift binds tighter than the and: with 'z' and 'clip' found, bits 0 and 7 are set
        // and the other entries are skipped.
        if (!(found >> i & 1)) continue;
        if (!result.empty()) result += ' ';
        result += std::string(kKeys[i]) + "=" + texts[i];
    }
    EXPECT_EQ(result, GetParam().found);
}

// An empty attribute still counts as found and hides a later one of the same name, hence "cli=".
// An Attr child is used only when the attribute is absent.
INSTANTIATE_TEST_SUITE_P(
    Cases, PropertyKeys,
    ::testing::Values(
        KeysCase{"InTableOrder", "<R z='1' cli='2' i_cli='3' img='4'/>", "z=1 cli=2 i_cli=3 img=4"},
        KeysCase{"InAnyOrder", "<R id='a' s_enter='b' z='c' i_rgba='d' clip='e'/>",
                 "z=c i_rgba=d s_enter=b clip=e id=a"},
        KeysCase{"PrefixesAndLongerNamesAreOtherNames", "<R c='1' cl='2' clips='3' i_c='4' i='5' zz='6' s_='7'/>", ""},
        KeysCase{"FirstAttributeOfANameCounts", "<R cli='' cli='2' id='a' id='b'/>", "cli= id=a"},
        KeysCase{"AttrChildForAnAbsentAttribute", "<R z='1'><Attr id='z'>x</Attr><Attr id='i_alpha'>y</Attr></R>",
                 "z=1 i_alpha=y"},
        KeysCase{"FirstAttrChildCounts", "<R><Attr id='img'>a</Attr><Attr id='img'>b</Attr><Attr>c</Attr></R>", "img=a"},
        KeysCase{"CaseSensitive", "<R Z='1' CLI='2' Img='3'/>", ""},
        KeysCase{"NoAttributes", "<R/>", ""}),
    VE::Test::RowName());

}  // namespace
