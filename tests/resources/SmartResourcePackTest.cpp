// The application's resource file system: loose files over the pack.

#include "packtool/PackWriter.h"
#include "app/Startup.h"
#include "resources/CSmartResourcePack.h"
#include "resources/ResourceTestSupport.h"
#include "support/FakeApplication.h"
#include "support/RowName.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

using namespace VE;
using namespace VE::Test;
using VE::Internal::CSmartResourcePack;
using VE::PackTool::CPackWriter;
using VE::PackTool::EStorage;

namespace {

// Gives each test its own base folder, with the pack and the loose files both under data. A test
// adds files to a writer, calls Open, and may write or delete loose files afterwards. Members are
// destroyed in reverse order, so m_files goes before the folder it reads from and before the log
// capture.
class SmartTest : public ::testing::Test {
protected:
    // Packs the writer into data/resources.bin below the base folder and opens both sources.
    void Open(const CPackWriter& writer) {
        writer.WriteFile(PackPath());
        m_files = std::make_unique<CSmartResourcePack>(m_dir.Path(), PackPath());
    }
    // Creates only the folder, not the pack, so the path can also be used for a pack that does not
    // exist.
    std::string PackPath() {
        std::filesystem::create_directories(m_dir.File("data"));
        return m_dir.File("data/resources.bin");
    }
    std::string Read(const std::string& path) {
        TResourceBuffer buffer;
        // Starts non-zero, so text of the right length shows that GetResource set the size.
        uint32_t size = 77;
        m_files->GetResource(path, buffer, size);
        return buffer ? std::string(reinterpret_cast<const char*>(buffer.get()), size) : std::string("<none>");
    }

    LogCapture m_log;
    TempDir m_dir;
    std::unique_ptr<CSmartResourcePack> m_files;
};

// The pack holds scene.xml without a folder, yet it is read as data/scene.xml. Both reads go
// through the same open object, so the loose file has to be looked for again at each call and not
// remembered from the first.
TEST_F(SmartTest, LooseFileWinsUntilItIsDeleted) {
    CPackWriter writer;
    writer.AddFile("scene.xml", "packed", EStorage::Lzma);
    Open(writer);
    const std::string loose = m_dir.Write("data/scene.xml", "loose");
    EXPECT_EQ(Read("data/scene.xml"), "loose");
    std::filesystem::remove(loose);
    EXPECT_EQ(Read("data/scene.xml"), "packed");
    EXPECT_EQ(m_log.ErrorCount(), 0u);
}

// The caller asks for the plain name; the loose file with the ",kx,-" suffix is preferred even
// though the pack has that exact plain name. LocalizeResourceName tells which file was chosen.
TEST_F(SmartTest, LooseVariantWinsOverPackedBaseName) {
    CPackWriter writer;
    writer.AddFile("ui/logo.png", "packed", EStorage::Stored);
    Open(writer);
    m_dir.Write("data/ui/logo,kx,-.png", "loose variant");
    EXPECT_EQ(Read("data/ui/logo.png"), "loose variant");
    EXPECT_EQ(m_files->LocalizeResourceName("data/ui/logo.png"), "data/ui/logo,kx,-.png");
}

// A false FileExists therefore does not mean that GetResource will fail: the read finds the
// variant, the existence check does not.
TEST_F(SmartTest, FileExistsAsksThePackWhenOnlyALooseVariantExists) {
    CPackWriter writer;
    writer.AddFile("other.txt", "x", EStorage::Stored);
    Open(writer);
    m_dir.Write("data/ui/logo,-,EN.png", "loose variant");
    EXPECT_FALSE(m_files->FileExists("data/ui/logo.png"));
    EXPECT_EQ(Read("data/ui/logo.png"), "loose variant");
}

// A loose file of zero length cannot be used to blank out a packed one.
TEST_F(SmartTest, EmptyLooseFileFallsBackToThePack) {
    CPackWriter writer;
    writer.AddFile("a.txt", "packed", EStorage::Stored);
    Open(writer);
    m_dir.Write("data/a.txt", "");
    EXPECT_EQ(Read("data/a.txt"), "packed");
    EXPECT_TRUE(m_files->FileExists("data/a.txt"));
}

TEST_F(SmartTest, MissingEverywhereGivesAnEmptyBufferAndOneErrorEntry) {
    CPackWriter writer;
    writer.AddFile("a.txt", "a", EStorage::Stored);
    Open(writer);
    EXPECT_EQ(Read("data/none.txt"), "<none>");
    // Counted before the second request for the missing name below, so the one entry belongs to a
    // single GetResource call.
    EXPECT_EQ(m_log.ErrorCount(), 1u);
    EXPECT_TRUE(m_log.Contains("ResPack::GetResource: File entry not found - data/none.txt"));
    EXPECT_EQ(m_files->GetResourceString("data/none.txt"), "");
}

// bytes is the file content, text what GetResourceString must return for it.
struct BomCase {
    const char* name;
    std::string bytes;
    std::string text;
};

class SmartByteOrderMark : public SmartTest, public ::testing::WithParamInterface<BomCase> {};

TEST_P(SmartByteOrderMark, StringLosesALeadingMarkBeforeText) {
    CPackWriter writer;
    writer.AddFile("packed.txt", GetParam().bytes, EStorage::Lzma);
    Open(writer);
    m_dir.Write("data/loose.txt", GetParam().bytes);
    EXPECT_EQ(m_files->GetResourceString("data/packed.txt"), GetParam().text);
    EXPECT_EQ(m_files->GetResourceString("data/loose.txt"), GetParam().text);
    // The raw read keeps the mark; only the string form drops it.
    EXPECT_EQ(Read("data/packed.txt"), GetParam().bytes);
}

// The mark goes only when something follows it: four bytes, mark and x, give "x", but the three
// bytes of the mark alone stay. In a new row, do not let the text after \xBF start with a hex
// digit (0-9, a-f), since the escape would swallow it.
INSTANTIATE_TEST_SUITE_P(Texts, SmartByteOrderMark,
                         ::testing::Values(BomCase{"MarkAndText", "\xEF\xBB\xBFtext", "text"},
                                           BomCase{"MarkAndOneByte", "\xEF\xBB\xBFx", "x"},
                                           BomCase{"MarkAlone", "\xEF\xBB\xBF", "\xEF\xBB\xBF"},
                                           BomCase{"NoMark", "text", "text"},
                                           BomCase{"MarkInside", "x\xEF\xBB\xBF", "x\xEF\xBB\xBF"}),
                         VE::Test::RowName());

// Names are compared and returned in lower case: the loose Ch2 is listed as ch2, and the loose
// BOTH.xml and the packed both.xml become one entry. The sets are sorted, so ElementsAre can rely
// on the order.
TEST_F(SmartTest, ListingsJoinBothSources) {
    CPackWriter writer;
    writer.AddFile("locations/ch1/scene.xml", "x", EStorage::Stored);
    writer.AddFile("locations/both.xml", "x", EStorage::Stored);
    Open(writer);
    m_dir.Write("data/locations/Ch2/scene.xml", "x");
    m_dir.Write("data/locations/BOTH.xml", "x");
    m_dir.Write("data/looseonly/a.xml", "x");
    std::set<std::string> folders, files, loose;
    EXPECT_TRUE(m_files->EnumFolders("data/locations", folders));
    EXPECT_THAT(folders, ::testing::ElementsAre("ch1", "ch2"));
    EXPECT_TRUE(m_files->EnumFiles("data/locations", files));
    EXPECT_THAT(files, ::testing::ElementsAre("both.xml"));
    EXPECT_TRUE(m_files->EnumFiles("data/looseonly", loose));
    EXPECT_THAT(loose, ::testing::ElementsAre("a.xml"));
    // A folder found in neither source returns false and leaves the caller's set as it was.
    std::set<std::string> untouched{"x"};
    EXPECT_FALSE(m_files->EnumFiles("data/nowhere", untouched));
    EXPECT_THAT(untouched, ::testing::ElementsAre("x"));
    EXPECT_TRUE(m_files->FolderExists("data/looseonly"));
    EXPECT_TRUE(m_files->FolderExists("data/locations/ch1"));
}

TEST_F(SmartTest, CreateResourcePackUsesTheApplicationsBaseDirectory) {
    CPackWriter writer;
    writer.AddFile("a.txt", "packed", EStorage::Stored);
    writer.WriteFile(PackPath());
    m_dir.Write("data/b.txt", "loose");
    FakeApplication application;
    // CreateResourcePack is given the pack path alone; the base folder for the loose files comes
    // from the running application, so it must be set before the call.
    application.baseDirectory = m_dir.Path();
    std::string error;
    const std::unique_ptr<IResourcePack> files = CreateResourcePack(PackPath(), error);
    ASSERT_TRUE(files) << error;
    EXPECT_EQ(files->GetResourceString("data/a.txt"), "packed");
    EXPECT_EQ(files->GetResourceString("data/b.txt"), "loose");
    const std::string log = m_log.Text();
    // Positions in the log give the order: the loose source reports its base folder before the
    // pack is opened.
    EXPECT_LT(log.find("File System Resource Pack: base=" + m_dir.Path()), log.find("[ResPack] opening " + PackPath()));
}

TEST_F(SmartTest, CreateResourcePackReportsAMissingPackToStartUp) {
    FakeApplication application;
    application.baseDirectory = m_dir.Path();
    std::string error;
    // The reason comes back in the error string here, while OpenResourcePackOrReport has no such
    // parameter and the reason is looked for in the log. The two calls together leave one error
    // entry.
    EXPECT_EQ(CreateResourcePack(PackPath(), error), nullptr);
    EXPECT_EQ(error, "Can't open pack " + PackPath());
    EXPECT_EQ(OpenResourcePackOrReport(PackPath()), nullptr);
    EXPECT_TRUE(m_log.Contains("Can't open pack " + PackPath()));
    EXPECT_EQ(m_log.ErrorCount(), 1u);
}

}  // namespace
