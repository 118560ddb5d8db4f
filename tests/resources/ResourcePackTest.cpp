// The pack file as a resource source: entries read back byte for byte, path forms, folders,
// localised variants and the not-found entry.

#include "resources/CResourcePack.h"
#include "packtool/PackWriter.h"
#include "resources/ResourceTestSupport.h"
#include "support/RowName.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

using namespace VE;
using namespace VE::Test;
using VE::Internal::CResourcePack;
using VE::PackTool::CPackWriter;
using VE::PackTool::EStorage;

namespace {

// Open must come before Read or any use of m_pack, which is null until then. The members are
// destroyed in reverse order, so the pack goes before the temporary folder that holds its file,
// and the log captures until the end.
class PackTest : public ::testing::Test {
protected:
    // Writes the pack and opens it.
    void Open(const CPackWriter& writer) {
        const std::string path = m_dir.File("resources.bin");
        writer.WriteFile(path);
        // Opened from the written file and not from the writer's memory, so each test covers both
        // the layout on disk and its reading.
        m_pack = std::make_unique<CResourcePack>(path);
    }
    std::string Read(const std::string& path, uint32_t* sizeOut = nullptr) {
        TResourceBuffer buffer;
        // Any value but the expected size would do. It shows whether GetResource set the size,
        // also on failure.
        uint32_t size = 77;
        m_pack->GetResource(path, buffer, size);
        if (sizeOut) *sizeOut = size;
        return buffer ? std::string(reinterpret_cast<const char*>(buffer.get()), size) : std::string("<none>");
    }

    LogCapture m_log;
    TempDir m_dir;
    std::unique_ptr<CResourcePack> m_pack;
};

// `noise` picks data that hardly compresses in place of text. Together with the storage it reaches
// both ways of reading an entry.
struct RoundTripCase {
    const char* name;
    size_t size;
    bool noise;
    EStorage storage;
};

class PackRoundTrip : public PackTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(PackRoundTrip, ReadsBackByteForByteWithAZeroAfter) {
    const RoundTripCase& c = GetParam();
    const std::string bytes = c.noise ? SampleNoise(c.size) : SampleText(c.size);
    CPackWriter writer(1);
    writer.AddFile("fonts/entry.bin", bytes, c.storage);
    // A second entry shares the pack, so the first must be read by its own sizes and not up to the
    // end of the data area.
    writer.AddFile("fonts/after.bin", "trailing entry", EStorage::Stored);
    Open(writer);

    TResourceBuffer buffer;
    uint32_t size = 99;
    m_pack->GetResource(TPathTemplate("data/fonts/entry.bin"), buffer, size);
    ASSERT_TRUE(buffer);
    ASSERT_EQ(size, bytes.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.get()), size), bytes);
    // The buffer is one byte longer than the size says, and that byte is 0, so text can be used as
    // a C string. The size does not count it.
    EXPECT_EQ(buffer[size], 0);
    EXPECT_EQ(m_pack->GetResourceString("data/fonts/entry.bin"), bytes);
    EXPECT_EQ(m_log.ErrorCount(), 0u);
}

// The empty and one-byte LZMA rows are the smallest inputs a decoder can get. An empty entry has
// to give a buffer there too and not count as missing.
INSTANTIATE_TEST_SUITE_P(
    Entries, PackRoundTrip,
    ::testing::Values(RoundTripCase{"EmptyStored", 0, false, EStorage::Stored},
                      RoundTripCase{"EmptyLzma", 0, false, EStorage::Lzma},
                      RoundTripCase{"OneByteLzma", 1, false, EStorage::Lzma},
                      RoundTripCase{"TextStored", 5000, false, EStorage::Stored},
                      RoundTripCase{"TextLzma", 300000, false, EStorage::Lzma},
                      RoundTripCase{"NoiseLzma", 70000, true, EStorage::Lzma},
                      RoundTripCase{"NoiseStored", 70000, true, EStorage::Stored}),
    VE::Test::RowName());

TEST_F(PackTest, EmptyEntryGivesABufferWithItsZeroAndSizeZero) {
    CPackWriter writer;
    writer.AddFile("empty.txt", "", EStorage::Stored);
    Open(writer);
    uint32_t size = 5;
    EXPECT_EQ(Read("data/empty.txt", &size), "");
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(m_log.ErrorCount(), 0u);
}

// `found` applies to both questions asked of a path: FileExists and GetResource must agree.
struct PathFormCase {
    const char* name;
    const char* path;
    bool found;
};

class PackPathForms : public PackTest, public ::testing::WithParamInterface<PathFormCase> {};

TEST_P(PackPathForms, FindOnlyWhatNamesTheEntry) {
    CPackWriter writer;
    writer.AddFile("fonts/arial20_en.fnt", "font", EStorage::Lzma);
    Open(writer);
    EXPECT_EQ(m_pack->FileExists(GetParam().path), GetParam().found);
    EXPECT_EQ(Read(GetParam().path), GetParam().found ? "font" : "<none>");
}

// Case, backslashes, a leading "data" and any number of "//:" markers make no difference to the
// lookup. An extra separator does: it leaves an empty name between two separators or at either end
// of the path, and no entry matches that.
INSTANTIATE_TEST_SUITE_P(
    Paths, PackPathForms,
    ::testing::Values(PathFormCase{"Plain", "data/fonts/arial20_en.fnt", true},
                      PathFormCase{"UpperCase", "DATA/Fonts/ARIAL20_EN.FNT", true},
                      PathFormCase{"WithoutData", "fonts/arial20_en.fnt", true},
                      PathFormCase{"Backslashes", "data\\fonts\\arial20_en.fnt", true},
                      PathFormCase{"RootMarker", "//:data/fonts/arial20_en.fnt", true},
                      PathFormCase{"RootMarkersAndBackslashes", "//://:DATA\\fonts\\Arial20_en.fnt", true},
                      PathFormCase{"DoubleSeparator", "data//fonts/arial20_en.fnt", false},
                      PathFormCase{"LeadingSeparator", "/data/fonts/arial20_en.fnt", false},
                      PathFormCase{"TrailingSeparator", "data/fonts/arial20_en.fnt/", false},
                      PathFormCase{"Folder", "data/fonts", false},
                      PathFormCase{"OtherName", "data/fonts/arial16_en.fnt", false}),
    VE::Test::RowName());

TEST_F(PackTest, MissingEntryGivesAnEmptyBufferAndOneErrorEntry) {
    CPackWriter writer;
    writer.AddFile("fonts/a.fnt", "a", EStorage::Stored);
    Open(writer);
    uint32_t size = 5;
    // The path is logged as it was asked for, with its capital F, although the lookup ignores
    // case.
    EXPECT_EQ(Read("data/Fonts/missing.fnt", &size), "<none>");
    EXPECT_EQ(size, 0u);
    // Counted before GetResourceString is called for a missing path, which may add an entry of its
    // own.
    EXPECT_EQ(m_log.ErrorCount(), 1u);
    EXPECT_TRUE(m_log.Contains("ResPack::GetResource: File entry not found - data/Fonts/missing.fnt"));
    EXPECT_EQ(m_pack->GetResourceString("data/fonts/missing.fnt"), "");
}

TEST_F(PackTest, FoldersAnswerForTheRootFoldersAndTheFolderOfAFile) {
    CPackWriter writer;
    writer.AddFile("fonts/a.fnt", "a", EStorage::Stored);
    // A folder without files has to be added by name, as no file path would create it.
    writer.AddFolder("locations/Empty");
    Open(writer);
    EXPECT_TRUE(m_pack->FolderExists("data"));
    EXPECT_TRUE(m_pack->FolderExists("data/fonts"));
    // A path to a file also gives true, because the folder holding it exists. Callers cannot use
    // FolderExists to tell a folder from a file.
    EXPECT_TRUE(m_pack->FolderExists("data/fonts/a.fnt"));
    EXPECT_TRUE(m_pack->FolderExists("data/locations/empty"));
    EXPECT_FALSE(m_pack->FolderExists("data/sounds"));
    EXPECT_EQ(m_log.ErrorCount(), 0u);
}

TEST_F(PackTest, ListsLowerCasedNamesOfOneFolder) {
    CPackWriter writer;
    writer.AddFile("locations/MISC/scene.xml", "x", EStorage::Stored);
    writer.AddFile("locations/Ch1/STREET/scene.xml", "x", EStorage::Stored);
    writer.AddFile("locations/navigation.xml", "x", EStorage::Lzma);
    Open(writer);
    // The sets are added to and not cleared. "kept" stays and sorts between the two folders found,
    // as std::set keeps its names in order.
    std::set<std::string> folders{"kept"}, files;
    EXPECT_TRUE(m_pack->EnumFolders("data/locations", folders));
    EXPECT_THAT(folders, ::testing::ElementsAre("ch1", "kept", "misc"));
    EXPECT_TRUE(m_pack->EnumFiles("DATA/Locations", files));
    // Just the folder's own files are listed. Both scene.xml files lie deeper and do not appear.
    EXPECT_THAT(files, ::testing::ElementsAre("navigation.xml"));
    std::set<std::string> untouched{"x"};
    // False means that there is no such folder, and the set is left as it was.
    EXPECT_FALSE(m_pack->EnumFolders("data/nowhere", untouched));
    EXPECT_FALSE(m_pack->EnumFiles("data/nowhere", untouched));
    EXPECT_THAT(untouched, ::testing::ElementsAre("x"));
}

// Each packed file contains its own name, so the text read back tells which variant was chosen.
struct PackVariantCase {
    const char* name;
    std::vector<std::string> packed;  // variant file names next to logo.png
    const char* chosen;
    const char* statement;  // empty: no statement
};

class PackVariants : public PackTest, public ::testing::WithParamInterface<PackVariantCase> {};

// For logo.png the order is win32 with the language, then the edition kx with the language, the
// edition alone, the language alone, and last the plain file. A "-" stands in the place of the
// part a variant leaves open.
TEST_P(PackVariants, TriesPlatformEditionThenLanguageVariants) {
    CPackWriter writer;
    writer.AddFile("ui/logo.png", "logo.png", EStorage::Stored);
    for (const std::string& name : GetParam().packed) writer.AddFile("ui/" + name, name, EStorage::Lzma);
    Open(writer);
    EXPECT_EQ(Read("data/ui/logo.png"), GetParam().chosen);
    const std::string statement = GetParam().statement;
    // No statement may be logged when the plain file is used, since its name was not changed.
    if (statement.empty())
        EXPECT_FALSE(m_log.Contains("ResPack::LocalizeResourceName"));
    else
        EXPECT_TRUE(m_log.Contains("ResPack::LocalizeResourceName - changed " + statement)) << m_log.Text();
}

// Each row drops the variants that won in the rows above it, which brings the next one in the
// order to the front. The German file shows that a variant for another language is passed over and
// not taken as a fallback.
INSTANTIATE_TEST_SUITE_P(
    Variants, PackVariants,
    ::testing::Values(
        PackVariantCase{"PlatformFirst", {"logo,win32,en.png", "logo,kx,en.png", "logo,kx,-.png", "logo,-,en.png"},
                    "logo,win32,en.png", "EDITION.LNG data/ui/logo,win32,en.png"},
        PackVariantCase{"EditionAndLanguage", {"logo,kx,en.png", "logo,kx,-.png", "logo,-,en.png"}, "logo,kx,en.png",
                    "EDITION.LNG data/ui/logo,kx,en.png"},
        PackVariantCase{"EditionOnly", {"logo,kx,-.png", "logo,-,en.png"}, "logo,kx,-.png", "EDITION.* data/ui/logo,kx,-.png"},
        PackVariantCase{"LanguageOnly", {"logo,-,en.png"}, "logo,-,en.png", "*.LNG data/ui/logo,-,en.png"},
        PackVariantCase{"OtherLanguageIgnored", {"logo,kx,de.png"}, "logo.png", ""},
        PackVariantCase{"None", {}, "logo.png", ""}),
    VE::Test::RowName());

TEST_F(PackTest, VariantNameKeepsTheCaseOfThePathAndCarriesLowerCaseLanguage) {
    CPackWriter writer;
    writer.AddFile("ui/logo,kx,en.png", "v", EStorage::Stored);
    Open(writer);
    // The separators become "/", the rest of the path keeps its spelling, and the variant part
    // goes in before the extension. The result still finds its entry, as lookups ignore case.
    EXPECT_EQ(m_pack->LocalizeResourceName("Data\\UI\\Logo.PNG"), "Data/UI/Logo,kx,en.PNG");
    // True although the pack holds just the variant: existence is asked for the localised name, as
    // reading is.
    EXPECT_TRUE(m_pack->FileExists("data/ui/logo.png"));
}

TEST_F(PackTest, OpeningLogsItsStepsAndTheLocalisation) {
    CPackWriter writer;
    writer.AddFile("a.txt", "a", EStorage::Stored);
    Open(writer);
    const std::string log = m_log.Text();
    // The index position is 5 because the 4-byte header is followed by the single byte of "a.txt".
    const char* const lines[] = {"[ResPack] opening ", "[ResPack] Folder entries loaded successfully",
                                 "[ResPack] File mapped successfully", "[ResPack] index_pos = 5",
                                 "[ResPack] Respack opened successfully", "ResPack Localization: Edition=kx; Lang=EN"};
    size_t at = 0;
    for (const char* line : lines) {
        // Each search starts where the previous line was found, so the lines must appear in this
        // order and not merely be present.
        const size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << line;
        at = found;
    }
}

}  // namespace
