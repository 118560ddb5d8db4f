// "hiddens.xml": the object records read and written back, the storage of a scene folder, the
// localised titles.

#include "data/GameDatabase.h"
#include "game/progress/HiddenObjectTemplate.h"
#include "support/FakeApplication.h"
#include "support/LogCapture.h"
#include "support/MemoryResourcePack.h"
#include "xml/XmlError.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace VE;
using namespace VE::Test;
using Generated::Difficulty;
using Generated::Type;

namespace {

// A missing guid attribute reads as this value, so an Object without a uid is stored and looked up
// under it.
constexpr const char* kNullGuid = "00000000-0000-0000-0000-000000000000";

// Each test puts a file into the memory pack, loads it through the storage and looks records up by
// uid. The application only points at the pack and the database, so both are declared before it
// and outlive it.
class HiddenRecordsTest : public ::testing::Test {
protected:
    HiddenRecordsTest() {
        app.resourcePack = &pack;
        app.database = &database;
    }
    void WriteHiddens(const std::string& text) { pack.Add("data/locations/castle/hall/hiddens.xml", text); }
    // Takes the folder only: the storage adds "/hiddens.xml" itself, so this path must match the
    // one in WriteHiddens.
    bool Load() { return storage.Load(TPathTemplate("data/locations/castle/hall")); }
    std::shared_ptr<CHiddenObjectTemplate> Get(const char* uid) {
        std::shared_ptr<CHiddenObjectTemplate> object;
        storage.TryGet(StringToGuid<GUID_HIDDENOBJECT>(uid), object);
        return object;
    }
    // Save fills an element its caller has made. The raw format adds no indents or line breaks, so
    // the result can be compared as one exact string, attribute order included.
    static std::string Written(const Generated::MHiddenObject& object) {
        pugi::xml_document document;
        pugi::xml_node element = document.append_child("Object");
        object.Save(element);
        std::ostringstream text;
        element.print(text, "", pugi::format_raw);
        return text.str();
    }

    LogCapture log;
    MemoryResourcePack pack;
    CGameDatabase database;
    FakeApplication app;
    CHiddenObjectStorage storage;
};

// Empty texts and false flags are left out on writing, while the five guids, the type and the
// difficulty are written even at their defaults.
TEST_F(HiddenRecordsTest, EmptyObjectReadsDefaultsAndWritesGuidsTypeAndDifficulty) {
    WriteHiddens("<Scene><Object/></Scene>");
    ASSERT_TRUE(Load());
    const auto object = Get(kNullGuid);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->type, Type::Norm);
    EXPECT_EQ(object->difficulty, Difficulty::Both);
    EXPECT_FALSE(object->complex || object->accessible || object->found);
    EXPECT_EQ(object->title, nullptr);
    EXPECT_EQ(Written(*object), std::string("<Object uid=\"") + kNullGuid + "\" w_uid=\"" + kNullGuid +
                                    "\" keywidget=\"" + kNullGuid + "\" lockwidget=\"" + kNullGuid +
                                    "\" pocketscene=\"" + kNullGuid + "\" type=\"norm\" difficulty=\"both\"/>");
}

// Every attribute holds a value other than its default, so none is dropped on writing. The record
// is laid out in the order Save uses, so moving an attribute there breaks the last comparison even
// if reading still works.
TEST_F(HiddenRecordsTest, FullRecordRoundTripsInFileOrder) {
    const std::string record =
        "<Object uid=\"00000001-0000-0000-0000-000000000000\" w_uid=\"00000002-0000-0000-0000-000000000000\" "
        "_name=\"key\" complex=\"True\" accessible=\"True\" found=\"True\" "
        "keywidget=\"00000003-0000-0000-0000-000000000000\" lockwidget=\"00000004-0000-0000-0000-000000000000\" "
        "pocketscene=\"00000005-0000-0000-0000-000000000000\" s_drag=\"a()\" s_drop=\"b()\" s_baddrop=\"c()\" "
        "s_clickonce=\"d()\" s_after=\"e()\" type=\"drag\" difficulty=\"challenge\"/>";
    WriteHiddens("<Scene>" + record + "</Scene>");
    ASSERT_TRUE(Load());
    const auto object = Get("00000001-0000-0000-0000-000000000000");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->type, Type::Drag);
    EXPECT_EQ(object->difficulty, Difficulty::Challenge);
    EXPECT_EQ(object->s_after, "e()");
    EXPECT_EQ(Written(*object), record);
}

struct EnumRow {
    const char* name;
    const char* attributes;
    Type type;
    Difficulty difficulty;
};

class HiddenEnumTexts : public HiddenRecordsTest, public ::testing::WithParamInterface<EnumRow> {};

TEST_P(HiddenEnumTexts, UnknownTextsReadAsDefaults) {
    WriteHiddens(std::string("<Scene><Object ") + GetParam().attributes + "/></Scene>");
    ASSERT_TRUE(Load());
    const auto object = Get(kNullGuid);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->type, GetParam().type);
    EXPECT_EQ(object->difficulty, GetParam().difficulty);
}

// Case counts: "Drag" is not "drag" and falls back to Norm. The AttrChild row gives the type as a
// child element, closes that Object itself and opens a second one, with its own uid, for the
// test's "/>" to close; the lookup by the null guid still finds the first.
INSTANTIATE_TEST_SUITE_P(
    Rows, HiddenEnumTexts,
    ::testing::Values(EnumRow{"Click", "type=\"click\" difficulty=\"norm\"", Type::Click, Difficulty::Norm},
                      EnumRow{"Pocket", "type=\"pocket\"", Type::Pocket, Difficulty::Both},
                      EnumRow{"CaseMatters", "type=\"Drag\"", Type::Norm, Difficulty::Both},
                      EnumRow{"EmptyDifficulty", "difficulty=\"\"", Type::Norm, Difficulty::Both},
                      EnumRow{"AttrChild", "><Attr id=\"type\">click</Attr></Object><Object uid=\"00000001-0000-0000-0000-000000000000\"",
                              Type::Click,
                              Difficulty::Both}),
    [](const auto& info) { return std::string(info.param.name); });

// Three records with two uids leave two objects. Label gives the title where the strings have one,
// and otherwise the _name, as "coin" shows.
TEST_F(HiddenRecordsTest, LaterRecordOfAUidReplacesTheEarlierAndTitlesComeFromTheStrings) {
    database.strings.SetString(ParseGuidWords("00000001-0000-0000-0000-000000000000"), "TITLE", {"Brass key", {}});
    WriteHiddens(
        "<Scene><Object uid=\"00000001-0000-0000-0000-000000000000\" _name=\"first\"/>"
        "<Object uid=\"00000002-0000-0000-0000-000000000000\" _name=\"coin\"/>"
        "<Object uid=\"00000001-0000-0000-0000-000000000000\" _name=\"second\"/></Scene>");
    ASSERT_TRUE(Load());
    EXPECT_EQ(storage.Count(), 2);
    const auto key = Get("00000001-0000-0000-0000-000000000000");
    EXPECT_EQ(key->_name, "second");
    ASSERT_NE(key->title, nullptr);
    EXPECT_EQ(key->Label(), "Brass key");
    EXPECT_EQ(Get("00000002-0000-0000-0000-000000000000")->Label(), "coin");
}

// A failed load must not empty the storage: the hall's one record is still counted after the
// yard's file was not found.
TEST_F(HiddenRecordsTest, MissingFileIsLoggedAndKeepsWhatWasThere) {
    WriteHiddens("<Scene><Object/></Scene>");
    ASSERT_TRUE(Load());
    EXPECT_FALSE(storage.Load(TPathTemplate("data/locations/castle/yard")));
    EXPECT_TRUE(log.Contains("Resource not found: data/locations/castle/yard/hiddens.xml"));
    EXPECT_EQ(storage.Count(), 1);
}

struct BrokenRow {
    const char* name;
    const char* text;
};

class HiddenBrokenFiles : public HiddenRecordsTest, public ::testing::WithParamInterface<BrokenRow> {};

// Load answers false for a file that is not there, but true for these, which are there and hold
// nothing usable; the storage just stays empty.
TEST_P(HiddenBrokenFiles, LoadNothingAndGoOn) {
    WriteHiddens(GetParam().text);
    EXPECT_TRUE(Load());
    EXPECT_EQ(storage.Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, HiddenBrokenFiles,
                         ::testing::Values(BrokenRow{"Empty", ""}, BrokenRow{"OtherRoot", "<Hiddens><Object/></Hiddens>"},
                                           BrokenRow{"Truncated", "<Scene><Obj"}, BrokenRow{"NotXml", "\x01\x02garbage"}),
                         [](const auto& info) { return std::string(info.param.name); });

// EXPECT_THROW checks only the type of the error, so an inner catch checks the message and throws
// again for the macro to see.
TEST_F(HiddenRecordsTest, WritingAnOutOfRangeKindThrows) {
    Generated::MHiddenObject object;
    object.type = Type(7);
    EXPECT_THROW(
        {
            try {
                Written(object);
            } catch (const XXmlError& error) {
                EXPECT_STREQ(error.what(), "Bad value for 'Type'");
                throw;
            }
        },
        XXmlError);
    // The type has to be valid again, since it is written before the difficulty and would throw
    // first.
    object.type = Type::Norm;
    object.difficulty = Difficulty(3);
    try {
        Written(object);
        // Reached only if nothing was thrown; the check in the catch would then be skipped and the
        // test would pass.
        ADD_FAILURE() << "no error";
    } catch (const XXmlError& error) {
        EXPECT_STREQ(error.what(), "Bad value for 'Difficulty'");
    }
}

}  // namespace
