#include "core/TextEncoding.h"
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

std::string ToUtf16Le(const std::string& utf8) { return VE::Test::Utf16LeWithMark(Utf8ToWide(utf8)); }

class RecordLoader : public ::testing::Test {
protected:
    RecordLoader() { app.resourcePack = &pack; }

    // The loaders' pattern: a fresh record per element, kept only once it has loaded.
    template <class TModel>
    std::vector<std::string> Load(const std::string& path, const char* root, const char* record) {
        std::vector<std::string> kept;
        ReadXmlRecords(path, root, record, path, [&](pugi::xml_node element) {
            TModel model;
            model.Load(element);
            kept.push_back(VE::Test::SavedText(model));
        });
        return kept;
    }

    VE::Test::MemoryResourcePack pack;
    VE::Test::FakeApplication app;
    VE::Test::LogCapture log;
};

TEST_F(RecordLoader, ABrokenRecordEndsItsFileAndIsNotKept) {
    pack.Add("data/tex/textures.xml", VE::Test::FixtureBytes("textures.xml"));
    const std::vector<std::string> kept = Load<MTexture>("data/tex/textures.xml", "Scene", "Texture");
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_NE(kept[1].find("format=jpg24+8"), std::string::npos);
    EXPECT_NE(log.Text().find("data/tex/textures.xml load error:\nBad value 'DXT5' for property 'Format'"),
              std::string::npos)
        << log.Text();
}

TEST_F(RecordLoader, Utf16FileLoadsTheSameRecordsAsUtf8) {
    const std::string utf8 = VE::Test::FixtureBytes("widgets.xml");
    pack.Add("data/a/widgets.xml", utf8);
    pack.Add("data/b/widgets.xml", ToUtf16Le(utf8));
    const std::vector<std::string> narrow = Load<MWidget>("data/a/widgets.xml", "Scene", "Widget");
    EXPECT_EQ(narrow.size(), 3u);
    EXPECT_EQ(Load<MWidget>("data/b/widgets.xml", "Scene", "Widget"), narrow);
}

struct BadFileCase {
    const char* name;
    std::string bytes;  // empty: the file is missing
    size_t kept;
    const char* logged;
};

class RecordLoaderBadFile : public RecordLoader, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(RecordLoaderBadFile, LogsAndGoesOnWithTheNextFile) {
    const BadFileCase& c = GetParam();
    if (!c.bytes.empty()) pack.Add("data/bad/textures.xml", c.bytes);
    pack.Add("data/good/textures.xml", "<Scene><Texture format='dxt1'/><Texture format='dxt3'/></Scene>");
    EXPECT_EQ(Load<MTexture>("data/bad/textures.xml", "Scene", "Texture").size(), c.kept);
    EXPECT_EQ(Load<MTexture>("data/good/textures.xml", "Scene", "Texture").size(), 2u);
    EXPECT_NE(log.Text().find(c.logged), std::string::npos) << log.Text();
}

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

}  // namespace
