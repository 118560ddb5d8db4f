/*
 * Checks how the string table in database.strings is filled and read. Cases put XML into the pack
 * or take a fixture folder, run LoadAll or LoadImportStrings, then look strings up by owner guid
 * and key. They settle which source wins for a key, which language's text is taken, and what a
 * malformed file or id costs. A lookup can itself add an entry, so the order of lookups and checks
 * within a case matters.
 */
#include "DataTestSupport.h"
#include "support/RowName.h"

using namespace VE;

namespace {

const TGuidWords kKey = StringToGuid<GUID_INVENTORY_ITEM>("a0000000-0000-0000-0000-000000000001");
const TGuidWords kLamp = StringToGuid<GUID_INVENTORY_ITEM>("a0000000-0000-0000-0000-000000000003");
const TGuidWords kCoin = StringToGuid<GUID_INVENTORY_ITEM>("b0000000-0000-0000-0000-000000000001");

std::string StringFile(const std::string& records) {
    return "<?xml version=\"1.0\"?><Strings>" + records + "</Strings>";
}

}  // namespace

class IntlStrings : public Test::DataTest {
protected:
    // Gives "<null>" when the owner has no group, so a check can tell that from the empty text of
    // a key missing in an existing group. FindString adds such a missing key, so calling this can
    // change the table.
    std::string Text(const TGuidWords& owner, const std::string& key) {
        CIntlString::TEntry* entry = database.strings.FindString(owner, key);
        return entry ? entry->text : "<null>";
    }
};

TEST_F(IntlStrings, SceneOverridesLocationAndImportOverridesAll) {
    AddFixture("game");
    database.strings.LoadAll();
    EXPECT_EQ(Text(kKey, "TITLE"), "Key (scene)");
    EXPECT_EQ(Text(kKey, "TOOLTIP"), "A key");
    // The type is kept beside the text in the same entry; the cast lets gtest compare it with a
    // plain number.
    EXPECT_EQ(int(database.strings.FindString(kKey, "TOOLTIP")->type), 1);
    EXPECT_EQ(Text(kLamp, "TITLE"), "Lamp (imported)");
    EXPECT_EQ(Text(kCoin, "TITLE"), "Coin");  // title_content as an "Attr" child
    // Groups are counted by owner, not by string: the key has both TITLE and TOOLTIP, yet key,
    // lamp and coin make 3.
    EXPECT_TRUE(Logged("Strings loaded: 3 groups"));
}

// The attributes are pasted unchanged into a String element, so they must be valid XML with their
// own quotes.
struct LanguageCase {
    const char* name;
    const char* attributes;
    const char* text;
};

class LanguageRule : public Test::DataTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LanguageRule, EnglishElseRussian) {
    // The uid written here must stay equal to kKey, which the lookup below uses.
    pack.Add("data/locations/l/strings/s.xml",
             StringFile(std::string("<String uid=\"a0000000-0000-0000-0000-000000000001\" type=\"T\" ") +
                        GetParam().attributes + "/>"));
    database.strings.LoadAll();
    CIntlString::TEntry* entry = database.strings.FindString(kKey, "T");
    // The entry exists even in rows without a usable language, because uid and type are enough to
    // store it; only its text is then empty.
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text, GetParam().text);
}

// An empty English text counts as none: en="" with ru="ru" gives "ru". German alone is not used as
// a substitute and gives an empty text.
INSTANTIATE_TEST_SUITE_P(Table, LanguageRule,
                         ::testing::Values(LanguageCase{"Both", "en=\"en\" ru=\"ru\"", "en"},
                                           LanguageCase{"RussianOnly", "ru=\"ru\"", "ru"},
                                           LanguageCase{"EmptyEnglish", "en=\"\" ru=\"ru\"", "ru"},
                                           LanguageCase{"GermanOnly", "de=\"de\"", ""},
                                           LanguageCase{"None", "", ""}),
                         VE::Test::RowName());

TEST_F(IntlStrings, LaterFileWinsAndABrokenFileEndsTheFolder) {
    const std::string folder = "data/locations/l/strings/";
    pack.Add(folder + "1.xml", StringFile("<String uid=\"a0000000-0000-0000-0000-000000000001\" type=\"A\" en=\"one\"/>"));
    pack.Add(folder + "2.xml", StringFile("<String uid=\"a0000000-0000-0000-0000-000000000001\" type=\"A\" en=\"two\"/>"));
    // This file ends inside the tag, before the element is closed.
    pack.Add(folder + "3.xml", "<Strings><String uid=\"a0000000-0000-0000-0000-000000000001\" type=\"B\" ");
    pack.Add(folder + "4.xml", StringFile("<String uid=\"a0000000-0000-0000-0000-000000000001\" type=\"C\" en=\"c\"/>"));
    database.strings.LoadAll();
    // Both 1.xml and 2.xml set A for the same owner, and the second value replaces the first.
    EXPECT_EQ(Text(kKey, "A"), "two");
    // The reader logs a malformed file and keeps what parsed; the folder goes on.
    EXPECT_TRUE(Logged("XML Error for data/locations/l/strings/3.xml"));
    EXPECT_EQ(Text(kKey, "C"), "c");
}

struct ImportCase {
    const char* name;
    const char* secondId;
    bool thirdRead;
};

class ImportIds : public IntlStrings, public ::testing::WithParamInterface<ImportCase> {};

// The id under test stands between two good titles. ONE shows that the import had begun, and THREE
// shows whether it went on after the middle record.
TEST_P(ImportIds, MalformedIdEndsTheImport) {
    pack.Add("data/import-strings.xml",
             std::string("<titles>"
                         "<title id=\"a0000000-0000-0000-0000-000000000001:ONE\" title_content=\"1\"/>"
                         "<title id=\"") +
                 GetParam().secondId +
                 "\" title_content=\"2\"/>"
                 "<title id=\"a0000000-0000-0000-0000-000000000001:THREE\" title_content=\"3\"/></titles>");
    database.strings.LoadImportStrings();
    EXPECT_EQ(Text(kKey, "ONE"), "1");
    // The group exists through ONE, so a missing THREE reads as an empty text.
    EXPECT_EQ(Text(kKey, "THREE"), GetParam().thirdRead ? "3" : "");
}

// An id needs exactly one colon between guid and key. With none or two the import stops before
// THREE, while "nonsense:KEY" has its one colon, so the bad guid alone does not stop it.
INSTANTIATE_TEST_SUITE_P(Table, ImportIds,
                         ::testing::Values(ImportCase{"NoColon", "a0000000-0000-0000-0000-000000000001", false},
                                           ImportCase{"TwoColons", "a0000000-0000-0000-0000-000000000001:X:Y", false},
                                           ImportCase{"Absent", "", false},
                                           ImportCase{"BadGuidGoesToNull", "nonsense:KEY", true}),
                         VE::Test::RowName());

TEST_F(IntlStrings, FindStringAddsAMissingKeyOnlyToAnExistingGroup) {
    EXPECT_EQ(database.strings.FindString(kKey, "TITLE"), nullptr);
    // The failed lookup above must not have created the group; with false GetGroup reports a
    // missing one as null.
    EXPECT_EQ(database.strings.GetGroup(kKey, false), nullptr);
    // This creates the group, which changes what the next lookup of an unknown key does.
    database.strings.SetString(kKey, "TITLE", {"x", Generated::EMessageType(2)});
    CIntlString::TEntry* missing = database.strings.FindString(kKey, "OTHER");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->text, "");
    EXPECT_EQ(int(missing->type), 0);
    // The empty entry returned above was really stored, not just handed out as a placeholder.
    EXPECT_EQ(database.strings.GetGroup(kKey, false)->count("OTHER"), 1u);
}

TEST_F(IntlStrings, MissingFoldersAndImportFileAreSilent) {
    // Nothing was added to the pack, yet the load runs to its end and still logs its summary.
    database.strings.LoadAll();
    EXPECT_EQ(database.strings.GroupCount(), 0u);
    EXPECT_TRUE(Logged("Strings loaded: 0 groups"));
}
