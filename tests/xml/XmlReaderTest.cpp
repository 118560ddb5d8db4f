/*
 * Exercises CXmlReader on resources held in memory: the fixture's pack holds the bytes, the fake
 * application hands that pack out, and the log capture shows what was reported. Resources go into
 * the pack before a reader is built, since the constructor already loads and logs. Single tests
 * cover readable input and OnError, while a parameterised test sends a table of damaged resources
 * through one body. In that table a failed load shows up as a log line and a partial or empty
 * tree, not as an exception.
 */
#include "support/RowName.h"
#include "xml/XmlReader.h"

#include "support/FakeApplication.h"
#include "support/LogCapture.h"
#include "support/MemoryResourcePack.h"
#include "support/Utf16Bytes.h"
#include "xml/XmlError.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace VE;

namespace {

using VE::Test::Utf16LeWithMark;

// GoogleTest builds a new fixture for each test, so resources and log text do not carry over from
// one to the next.
class XmlReaderTest : public ::testing::Test {
protected:
    XmlReaderTest() { app.resourcePack = &pack; }

    // Declared before the application, which holds a pointer to it, so the pack is destroyed after
    // its user.
    VE::Test::MemoryResourcePack pack;
    VE::Test::FakeApplication app;
    VE::Test::LogCapture log;
};

// The comparison is case-sensitive and looks at the root element alone: "scene" and the nested
// "Widget" both give an empty node, which converts to false.
TEST_F(XmlReaderTest, HandsOutTheRootOfExactlyTheGivenName) {
    pack.Add("data/a.xml", "<?xml version=\"1.0\"?>\n<!-- editor -->\n<Scene uid=\"1\"><Widget/></Scene>");
    EXPECT_STREQ(CXmlReader("data/a.xml", "Scene").GetRoot().attribute("uid").value(), "1");
    EXPECT_FALSE(CXmlReader("data/a.xml", "scene").GetRoot());
    EXPECT_FALSE(CXmlReader("data/a.xml", "Widget").GetRoot());
}

TEST_F(XmlReaderTest, Utf16WithByteOrderMarkReadsAsUtf8Does) {
    // A character of the Basic Multilingual Plane and one above it (a surrogate pair).
    const std::u16string text = u"<Strings><String id=\"\u0436\" text=\"\U0001F600 &amp; x\">caf\u00e9</String></Strings>";
    pack.Add("data/wide.xml", Utf16LeWithMark(text));
    pack.Add("data/narrow.xml", "<Strings><String id=\"\xD0\xB6\" text=\"\xF0\x9F\x98\x80 &amp; x\">caf\xC3\xA9</String></Strings>");
    const CXmlReader wide("data/wide.xml", "Strings");
    const CXmlReader narrow("data/narrow.xml", "Strings");
    const pugi::xml_node a = wide.GetRoot().child("String");
    const pugi::xml_node b = narrow.GetRoot().child("String");
    // Needed before the comparisons: if both documents failed to load, empty nodes would give
    // equal empty strings and the comparisons of a with b would pass.
    ASSERT_TRUE(a);
    EXPECT_STREQ(a.attribute("id").value(), b.attribute("id").value());
    // Compared with a literal to pin the bytes: the pair D83D DE00 has to become the four UTF-8
    // bytes F0 9F 98 80, and the entity a plain ampersand.
    EXPECT_STREQ(a.attribute("text").value(), "\xF0\x9F\x98\x80 & x");
    EXPECT_STREQ(a.child_value(), b.child_value());
    EXPECT_EQ(log.Text().find("XML Error"), std::string::npos);
}

TEST_F(XmlReaderTest, ParsesWithTheLibraryDefaults) {
    pack.Add("data/a.xml",
             "\xEF\xBB\xBF<Scene a=\"x\ty\r\nz\" b=\"&lt;&#65;\"><Attr><![CDATA[<raw>]]></Attr><Attr>  </Attr></Scene>");
    const CXmlReader reader("data/a.xml", "Scene");
    const pugi::xml_node root = reader.GetRoot();
    ASSERT_TRUE(root);
    // The tab becomes one space, and the CR LF pair also becomes one, not two.
    EXPECT_STREQ(root.attribute("a").value(), "x y z");
    EXPECT_STREQ(root.attribute("b").value(), "<A");
    // Text from a CDATA section counts as the element's value, and the markup inside it is not
    // parsed.
    EXPECT_STREQ(root.first_child().child_value(), "<raw>");
    EXPECT_FALSE(root.last_child().first_child());  // white space alone is not kept
}

TEST_F(XmlReaderTest, OnErrorThrowsTheMessage) {
    // The resource is not in the pack, so OnError has to work on a reader that holds no document.
    CXmlReader reader("data/none.xml", "Scene");
    try {
        reader.OnError("Bad value for 'SceneType'");
        FAIL();
    } catch (const XXmlError& e) {
        EXPECT_STREQ(e.what(), "Bad value for 'SceneType'");
    }
}

struct BadFileCase {
    const char* name;
    // A std::string because some rows contain zero bytes; those rows give an explicit length, such
    // as 16 for seven characters, a zero and eight more.
    std::string bytes;
    bool stored;            // false: the resource is missing altogether
    const char* logged;     // what the application log must hold
    bool errorEntry;        // logged as an error entry
    const char* keptChild;  // a child of the root parsed before the failure, or null
};

class XmlReaderBadFile : public XmlReaderTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(XmlReaderBadFile, LogsAndLeavesWhatWasReadable) {
    const BadFileCase& c = GetParam();
    if (c.stored) pack.Add("data/bad.xml", c.bytes);
    // Held by pointer because the assertion macro puts its statement in an inner block, where a
    // local reader would be gone before the checks below.
    std::unique_ptr<CXmlReader> reader;
    ASSERT_NO_THROW(reader = std::make_unique<CXmlReader>("data/bad.xml", "Scene"));
    const std::string text = log.Text();
    EXPECT_NE(text.find(c.logged), std::string::npos) << text;
    // Checks both directions: an error entry must be there when the row asks for it and absent
    // when it does not, as for a missing or empty resource.
    EXPECT_EQ(text.find("[ERROR] ") != std::string::npos, c.errorEntry) << text;
    if (c.keptChild) EXPECT_TRUE(reader->GetRoot().child(c.keptChild));
    else EXPECT_FALSE(reader->GetRoot().first_child());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XmlReaderBadFile,
    ::testing::Values(
        BadFileCase{"Missing", "", false, "Empty XML resource data/bad.xml", false, nullptr},
        BadFileCase{"Empty", "", true, "Empty XML resource data/bad.xml", false, nullptr},
        BadFileCase{"TagsMismatch", "<Scene>\n<Widget/>\n<A></B>\n</Scene>", true,
                    "XML Error for data/bad.xml -- Start-end tags mismatch", true, "Widget"},
        BadFileCase{"LineOfTheFailure", "<Scene>\r\n<Widget/>\r\n<A></B>\n</Scene>", true, "line 3", true, "Widget"},
        BadFileCase{"BadAttribute", "<Scene><Widget/><A b=c/></Scene>", true,
                    "XML Error for data/bad.xml -- Error parsing element attribute", true, "Widget"},
        BadFileCase{"BigEndianMarkIsNotUtf16", std::string("\xFE\xFF\0<\0S", 6), true, "XML Error for data/bad.xml",
                    true, nullptr},
        BadFileCase{"TextEndsAtAZeroByte", std::string("<Scene>\0</Scene>", 16), true, "XML Error for data/bad.xml",
                    true, nullptr},
        BadFileCase{"LoneTrailSurrogate", Utf16LeWithMark(u"<Scene a=\"") + std::string("\x00\xDC", 2) + Utf16LeWithMark(u"\"/>").substr(2), true,
                    "XML Error for data/bad.xml -- Invalid UTF-16", true, nullptr},
        BadFileCase{"LeadSurrogateAtTheEnd", Utf16LeWithMark(u"<Scene/>") + "\x3D\xD8", true,
                    "XML Error for data/bad.xml -- Invalid UTF-16", true, nullptr}),
    VE::Test::RowName());

}  // namespace
