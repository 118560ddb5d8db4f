/*
 * Reads record files from an in-memory pack through ReadXmlRecords and checks both the records
 * kept and the entries logged. Load gives each element a fresh model and keeps its saved text if
 * loading did not throw, so results compare as plain strings. Broken files are expected to end
 * early with a log entry and leave the next file unaffected; mistakes that do not stop a record
 * are expected in the log once, with the record still loaded. The fixture must have its pack
 * connected to the application before a file is read.
 */
#include "core/TextEncoding.h"
#include "generated/MQuest.h"
#include "generated/MTexture.h"
#include "generated/MWidget.h"
#include "ModelTestSupport.h"
#include "support/FakeApplication.h"
#include "support/LogCapture.h"
#include "support/MemoryResourcePack.h"
#include "support/RowName.h"
#include "support/Utf16Bytes.h"
#include "xml/XmlRecordLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace VE;
using namespace Generated;

namespace {

// The result is bytes, not text: an ASCII character becomes itself and a zero byte, so it has to
// travel as a std::string with its length and never as a C string.
std::string ToUtf16Le(const std::string& utf8) { return VE::Test::Utf16LeWithMark(Utf8ToWide(utf8)); }

// The loaders' pattern: a fresh record per element, kept only once it has loaded; each kept
// record as its model writes it.
template <class TModel>
std::vector<std::string> Load(const std::string& path, const char* root, const char* record) {
    std::vector<std::string> kept;
    // When Load throws, the callback is left before push_back, which is what keeps a half-loaded
    // record out. The model is made inside the callback so that a value from one element can't
    // show up in the next, as fields absent from an element may keep what they held.
    ReadXmlRecords(path, root, record, path, [&](pugi::xml_node element) {
        TModel model;
        model.Load(element);
        kept.push_back(VE::Test::SavedText(model));
    });
    return kept;
}

// Each test gets a new fixture, so files added to the pack and captured log entries do not carry
// over. The pack is declared before the application, which holds its address, and is therefore
// destroyed after it.
class RecordLoader : public ::testing::Test {
protected:
    RecordLoader() { app.resourcePack = &pack; }

    VE::Test::MemoryResourcePack pack;
    VE::Test::FakeApplication app;
    VE::Test::LogCapture log;
};

// Two records load before the one with 'DXT5'. Its upper case does not match a format name, so it
// throws, and the message in the log carries the file's path, the value and the property.
TEST_F(RecordLoader, ABrokenRecordEndsItsFileAndIsNotKept) {
    pack.Add("data/tex/textures.xml", VE::Test::FixtureBytes("textures.xml"));
    const std::vector<std::string> kept = Load<MTexture>("data/tex/textures.xml", "Scene", "Texture");
    // An ASSERT because the next check indexes the second record.
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_NE(kept[1].find("format=jpg24+8"), std::string::npos);
    EXPECT_NE(log.Text().find("data/tex/textures.xml load error:\nBad value 'DXT5' for property 'Format'"),
              std::string::npos)
        << log.Text();
}

// The same content is stored under two paths, once as UTF-8 and once as UTF-16. The count of 3
// matters: without it, two empty results would compare equal and the test would pass with nothing
// loaded.
TEST_F(RecordLoader, Utf16FileLoadsTheSameRecordsAsUtf8) {
    const std::string utf8 = VE::Test::FixtureBytes("widgets.xml");
    pack.Add("data/a/widgets.xml", utf8);
    pack.Add("data/b/widgets.xml", ToUtf16Le(utf8));
    const std::vector<std::string> narrow = Load<MWidget>("data/a/widgets.xml", "Scene", "Widget");
    EXPECT_EQ(narrow.size(), 3u);
    EXPECT_EQ(Load<MWidget>("data/b/widgets.xml", "Scene", "Widget"), narrow);
}

// One file that can't be read to its end, with the number of records kept from it and a part of
// the log it must leave.
struct BadFileCase {
    const char* name;
    // A std::string, since the UTF-16 row contains zero bytes that would cut a C string short.
    std::string bytes;  // empty: the file is missing
    size_t kept;
    const char* logged;
};

// Takes the parameter through WithParamInterface because RecordLoader is already a Test;
// TestWithParam would bring in a second Test base.
class RecordLoaderBadFile : public RecordLoader, public ::testing::WithParamInterface<BadFileCase> {};

// Both files are read through the same application, the bad one first, so the two records of the
// good file show that a failure leaves nothing behind that stops the next read.
TEST_P(RecordLoaderBadFile, LogsAndGoesOnWithTheNextFile) {
    const BadFileCase& c = GetParam();
    if (!c.bytes.empty()) pack.Add("data/bad/textures.xml", c.bytes);
    pack.Add("data/good/textures.xml", "<Scene><Texture format='dxt1'/><Texture format='dxt3'/></Scene>");
    EXPECT_EQ(Load<MTexture>("data/bad/textures.xml", "Scene", "Texture").size(), c.kept);
    EXPECT_EQ(Load<MTexture>("data/good/textures.xml", "Scene", "Texture").size(), 2u);
    EXPECT_NE(log.Text().find(c.logged), std::string::npos) << log.Text();
}

// How much is kept depends on where reading fails. The file broken off in its third texture still
// yields the two whole ones, whereas bad UTF-16 is refused before a record is read and yields
// none. That row appends the bytes 00 D8, a high surrogate with no partner, with their length
// given because the literal starts with a zero byte. With a format missing in the second of three
// records, only the first is kept: the valid third is not reached. An empty Attr child counts as a
// missing attribute.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordLoaderBadFile,
    ::testing::Values(
        BadFileCase{"Missing", "", 0, "Empty XML resource data/bad/textures.xml"},
        BadFileCase{"NotWellFormed", "<Scene><Texture format='dxt1'/><Texture format='dxt5'/><Texture", 2,
                    "XML Error for data/bad/textures.xml -- "},
        BadFileCase{"BrokenSurrogate", ToUtf16Le("<Scene><Texture format='dxt1'/></Scene>") + std::string("\x00\xD8", 2), 0,
                    "XML Error for data/bad/textures.xml -- Invalid UTF-16"},
        BadFileCase{"RequiredPropertyMissing", "<Scene><Texture format='dxt1'/><Texture/><Texture format='dxt1'/></Scene>",
                    1, "data/bad/textures.xml load error:\nMissing required attribute 'format' for property 'Format'"},
        BadFileCase{"RequiredPropertyEmptyInAttr",
                    "<Scene><Texture><Attr id='format'/></Texture></Scene>", 0,
                    "data/bad/textures.xml load error:\nMissing required attribute 'format' for property 'Format'"},
        BadFileCase{"OtherRoot", "<Textures><Texture format='dxt1'/></Textures>", 0, ""}),
    VE::Test::RowName());

// An author's slips in a file's records: a number pair written with a comma and an attribute
// name the record does not have are each said once for each record, as an error entry naming
// the file, the record (its id, else its uid) and the name, while the records load as they
// always have.
struct MistakeRow {
    // Also a folder in the path of the row's file, so two rows must not share a name: the second
    // would find its mistakes already said.
    const char* name;
    // A pointer to one instance of Load, which lets a single test body cover several model types.
    std::vector<std::string> (*load)(const std::string& path, const char* root, const char* record);
    // The element name that is looked up under the root; it has to agree with the elements in
    // records.
    const char* record;
    const char* records;              // the file's records
    // In the order in which the log must hold them, without repeats.
    std::vector<std::string> lines;   // each after "<file>: "; none: the file is valid
    // One text for each record, repeated ones included, and the same for both reads.
    std::vector<std::string> written; // what the records load as, as their model writes them
};

class RecordMistakes : public RecordLoader, public ::testing::WithParamInterface<MistakeRow> {};

// Reads one file twice and demands equal records both times, but one log entry for each distinct
// mistake over both reads. A row with two equal records therefore meets its mistake four times and
// expects one line.
TEST_P(RecordMistakes, SaidOnceWhileTheRecordsLoadAsBefore) {
    const MistakeRow& row = GetParam();
    // A file of each row's own: a mistake is said once for the whole run.
    const std::string file = std::string("data/locations/mill/") + row.name + "/records.xml";
    pack.Add(file, std::string("<Scene>") + row.records + "</Scene>");
    // The file read twice, as a scene visited again reads its files again.
    for (int read = 0; read < 2; ++read) EXPECT_EQ(row.load(file, "Scene", row.record), row.written);
    // The expected entries, in order, with the flag set for an error. Comparing whole vectors
    // makes an extra, repeated or reordered entry fail; entries that do not begin with this file's
    // path are left out.
    std::vector<VE::Test::LogEntry> said;
    for (const std::string& line : row.lines) said.push_back({true, file + ": " + line});
    EXPECT_EQ(log.EntriesBeginningWith(file), said);
}

// What xy='760,200' loads as: the first number is read up to the comma and the second stays 0,
// giving 760;0.
constexpr const char* kWidgetWritten =
    "uid=00000000-0000-0000-0000-000000000000 | xy=760;0 | pivot=0;0 | size=0;0 | scale=0;0 | angle=0 | blend=norm"
    " | tex_filter=auto | rgba=0;0;0;0 | img=00000000-0000-0000-0000-000000000000"
    " | rollimg=00000000-0000-0000-0000-000000000000";
// A widget whose only attribute is unknown. It writes the same as an untouched one, with no trace
// of 'visible', and vis is not written either, since it kept its default.
constexpr const char* kPlainWidgetWritten =
    "uid=00000000-0000-0000-0000-000000000000 | xy=0;0 | pivot=0;0 | size=0;0 | scale=0;0 | angle=0 | blend=norm"
    " | tex_filter=auto | rgba=0;0;0;0 | img=00000000-0000-0000-0000-000000000000"
    " | rollimg=00000000-0000-0000-0000-000000000000";
// Both spellings of the valid widget give this text: '3' and '3.0;' each read as 3;0, the area's
// short second point as 3;0, and the words after the first in ' 760;200 5,6' are ignored. Here vis
// is written because False is not its default.
constexpr const char* kValidWidgetWritten =
    "uid=00000000-0000-0000-0000-000000000000 | xy=760;200 | pivot=3;0 | size=0;0 | scale=0;0 | angle=0"
    " | area=1;2 3;0 | vis=False | blend=norm | tex_filter=auto | rgba=0;0;0;0"
    " | img=00000000-0000-0000-0000-000000000000 | rollimg=00000000-0000-0000-0000-000000000000";
// The widget with a uid, which the log lines use to name the record when it has no id.
constexpr const char* kNamedWidgetWritten =
    "uid=7e000000-0000-0000-0000-000000000001 | xy=760;0 | pivot=0;0 | size=0;0 | scale=0;0 | angle=0 | blend=norm"
    " | tex_filter=auto | rgba=0;0;0;0 | img=00000000-0000-0000-0000-000000000000"
    " | rollimg=00000000-0000-0000-0000-000000000000";
// The id comes from an Attr child but is written back as an ordinary attribute, right after uid.
constexpr const char* kLampWritten =
    "uid=00000000-0000-0000-0000-000000000000 | id=lamp | xy=760;0 | pivot=0;0 | size=0;0 | scale=0;0 | angle=0"
    " | blend=norm | tex_filter=auto | rgba=0;0;0;0 | img=00000000-0000-0000-0000-000000000000"
    " | rollimg=00000000-0000-0000-0000-000000000000";
// The format is in the rows as well, because a texture without one would throw and not be kept at
// all.
constexpr const char* kTextureWritten =
    "uid=00000000-0000-0000-0000-000000000000 | rawsz=512;0 | resize=0;0 | border=0;0 | format=dxt1";

// A mistake is told apart by file, record and attribute name, not by the text of the value: '760,
// 200' and then '760,200' in two unnamed widgets give one line, quoting the first word "760,". An
// attribute and an Attr child of the same unknown name are likewise one mistake. Three records of
// which the third repeats the first one's uid give two lines. In the Quest row, {2, "..."} is the
// count form of the vector constructor, that is, two equal texts, not a list of two different
// items.
INSTANTIATE_TEST_SUITE_P(
    Rows, RecordMistakes,
    ::testing::Values(
        MistakeRow{"Vec2WrittenWithAComma", &Load<MWidget>, "Widget",
                   "<Widget xy='760,200'/><Widget xy='760,200'/>",
                   {"Widget xy \"760,200\" is written with a comma and reads as 760;0: a pair's numbers are "
                    "separated by \";\""},
                   {kWidgetWritten, kWidgetWritten}},
        MistakeRow{"Vec2WithCommaAndBlankReadsItsFirstWord", &Load<MWidget>, "Widget",
                   "<Widget xy='760, 200'/><Widget xy='760,200'/>",
                   {"Widget xy \"760,\" is written with a comma and reads as 760;0: a pair's numbers are "
                    "separated by \";\""},
                   {kWidgetWritten, kWidgetWritten}},
        MistakeRow{"IntPairWrittenWithAComma", &Load<MTexture>, "Texture",
                   "<Texture format='dxt1' rawsz='512,256'/><Texture format='dxt1' rawsz='512,256'/>",
                   {"Texture rawsz \"512,256\" is written with a comma and reads as 512;0: a pair's numbers are "
                    "separated by \";\""},
                   {kTextureWritten, kTextureWritten}},
        // Each record is named, by its id, else its uid: each record's pair is a mistake of
        // its own, said once however often the record repeats.
        MistakeRow{"CommaPairsNameTheirRecords", &Load<MWidget>, "Widget",
                   "<Widget uid='7e000000-0000-0000-0000-000000000001' xy='760,200'/>"
                   "<Widget xy='760,200'><Attr id='id'>lamp</Attr></Widget>"
                   "<Widget uid='7e000000-0000-0000-0000-000000000001' xy='760,200'/>",
                   {"Widget '7e000000-0000-0000-0000-000000000001' xy \"760,200\" is written with a comma and "
                    "reads as 760;0: a pair's numbers are separated by \";\"",
                    "Widget 'lamp' xy \"760,200\" is written with a comma and reads as 760;0: a pair's numbers "
                    "are separated by \";\""},
                   {kNamedWidgetWritten, kLampWritten, kNamedWidgetWritten}},
        MistakeRow{"AttributeTheRecordDoesNotHave", &Load<MWidget>, "Widget",
                   "<Widget visible='False'/><Widget visible='False'/>",
                   {"Widget has the attribute 'visible', which Widget records do not have: it is not read"},
                   {kPlainWidgetWritten, kPlainWidgetWritten}},
        MistakeRow{"AttrChildTheRecordDoesNotHave", &Load<MWidget>, "Widget",
                   "<Widget><Attr id='visible'>False</Attr></Widget><Widget visible='False'/>",
                   {"Widget has the attribute 'visible', which Widget records do not have: it is not read"},
                   {kPlainWidgetWritten, kPlainWidgetWritten}},
        // Each widget with the slip is said once, however often it repeats.
        MistakeRow{"UnknownAttributesNameTheirRecords", &Load<MWidget>, "Widget",
                   "<Widget uid='7e000000-0000-0000-0000-000000000001' xy='760;0' visible='False'/>"
                   "<Widget xy='760;0' visible='False'><Attr id='id'>lamp</Attr></Widget>"
                   "<Widget uid='7e000000-0000-0000-0000-000000000001' xy='760;0' visible='False'/>",
                   {"Widget '7e000000-0000-0000-0000-000000000001' has the attribute 'visible', which Widget "
                    "records do not have: it is not read",
                    "Widget 'lamp' has the attribute 'visible', which Widget records do not have: it is not read"},
                   {kNamedWidgetWritten, kLampWritten, kNamedWidgetWritten}},
        MistakeRow{"AttributeOfAnotherRecordKind", &Load<MQuest>, "Quest", "<Quest cli='True'/><Quest cli='True'/>",
                   {"Quest has the attribute 'cli', which Quest records do not have: it is not read"},
                   {2, "uid=00000000-0000-0000-0000-000000000000 | scene=00000000-0000-0000-0000-000000000000"
                       " | award=00000000-0000-0000-0000-000000000000"
                       " | multiuse_target=00000000-0000-0000-0000-000000000000 | obj=none"
                       " | endsceneuid=00000000-0000-0000-0000-000000000000 | _xy=0;0"}},
        // Short pairs and a comma in a word after the pair's are no comma pairs.
        MistakeRow{"ValidRecordsSayNothing", &Load<MWidget>, "Widget",
                   "<Widget xy='760;200' pivot='3' area='1;2 3' vis='False'/>"
                   "<Widget xy=' 760;200 5,6' pivot='3.0;' area='1;2 3' vis='False'/>",
                   {},
                   {kValidWidgetWritten, kValidWidgetWritten}}),
    VE::Test::RowName());

}  // namespace
