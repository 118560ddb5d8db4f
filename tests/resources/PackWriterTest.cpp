// The pack tool: the layout it writes is the one the pack reads.

#include "packtool/PackWriter.h"
#include "resources/CResourcePack.h"
#include "resources/PackIndex.h"
#include "resources/ResourceTestSupport.h"
#include "support/RowName.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace VE;
using namespace VE::Test;
using VE::Internal::CPackIndex;
using VE::PackTool::CPackWriter;
using VE::PackTool::EStorage;
using VE::PackTool::XPackWriteError;

namespace {

CPackIndex IndexOf(const std::string& pack) {
    CPackIndex index;
    // EXPECT and not ASSERT, because an assertion that returns early needs a void function. After
    // a failure the caller still gets an index and goes on to its own checks.
    EXPECT_EQ(index.Read(reinterpret_cast<const unsigned char*>(pack.data()), pack.size()), CPackIndex::EError::None);
    return index;
}

TEST(PackWriter, FolderTreeBecomesLowerCasedEntriesWithoutThePackItself) {
    LogCapture log;
    TempDir dir;
    dir.Write("data/Locations/MISC/STRATEGYGUIDE/Guide.xml", SampleText(50000));
    dir.Write("data/Fonts/Noise.bin", SampleNoise(4000));
    std::filesystem::create_directories(dir.File("data/Empty"));
    const std::string pack = dir.File("data/resources.bin");
    // The target of the new pack already lies inside the folder being packed. AddFolderTree gets
    // its path so that the old pack does not become an entry of the new one.
    dir.Write("data/resources.bin", "an older pack");

    CPackWriter writer;
    PackTool::AddFolderTree(writer, dir.File("data"), pack, EStorage::Smallest);
    writer.WriteFile(pack);
    // The text shrinks and is compressed, the noise does not and is stored. An older pack that
    // slipped in would raise one of these counts.
    EXPECT_EQ(writer.CompressedCount(), 1u);
    EXPECT_EQ(writer.StoredCount(), 1u);

    Internal::CResourcePack files(pack);
    EXPECT_EQ(files.GetResourceString("data/locations/misc/strategyguide/guide.xml"), SampleText(50000));
    EXPECT_EQ(files.GetResourceString("data/fonts/noise.bin"), SampleNoise(4000));
    EXPECT_FALSE(files.FileExists("data/resources.bin"));
    EXPECT_TRUE(files.FolderExists("data/empty"));
    // With position 0, rfind matches only at the start of the name. "resources.bin" itself passes,
    // as it lacks the final dot of the prefix.
    for (const auto& entry : std::filesystem::directory_iterator(dir.File("data")))  // no temporary file left
        EXPECT_EQ(entry.path().filename().string().rfind("resources.bin.", 0), std::string::npos) << entry.path();
    EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST(PackWriter, SmallestStoresWhatDoesNotCompress) {
    CPackWriter writer;
    writer.AddFile("text.xml", SampleText(10000), EStorage::Smallest);
    writer.AddFile("noise.bin", SampleNoise(10000), EStorage::Smallest);
    // Lzma compresses even where that makes the entry larger. The 100 bytes of noise end up at 113
    // or more, while Smallest would have stored them.
    writer.AddFile("forced.bin", SampleNoise(100), EStorage::Lzma);
    const CPackIndex index = IndexOf(writer.Build());
    const auto* text = index.FindEntry("text.xml");
    const auto* noise = index.FindEntry("noise.bin");
    const auto* forced = index.FindEntry("forced.bin");
    // Each pointer is null when its entry is missing, so the test stops before reading through
    // one.
    ASSERT_TRUE(text && noise && forced);
    EXPECT_TRUE(text->compressed);
    EXPECT_LT(text->storedSize, 10000u);
    EXPECT_FALSE(noise->compressed);
    EXPECT_EQ(noise->storedSize, 10000u);
    EXPECT_TRUE(forced->compressed);
    // A compressed entry's stored size counts the 13-byte header.
    EXPECT_GE(forced->storedSize, 113u);
    EXPECT_EQ(forced->unpackedSize, 100u);
}

// The files are added in this order. Where two are given, the conflict lies between them, and both
// orders of a file and a folder sharing a name are covered.
struct RejectCase {
    const char* name;
    std::vector<std::string> files;
};

class PackWriterRejects : public ::testing::TestWithParam<RejectCase> {};

TEST_P(PackWriterRejects, WhatTheReaderCouldNotFind) {
    CPackWriter writer;
    // The exception has to come from AddFile. Build is not called, so a check made as late as that
    // would fail these rows.
    EXPECT_THROW(
        {
            for (const std::string& path : GetParam().files) writer.AddFile(path, "x", EStorage::Stored);
        },
        XPackWriteError);
}

// Both spellings of the logo become "ui/logo.png", and the index could lead to just one of them. A
// name's length takes one byte in the index, so 255 is the longest and 256 does not fit. The
// numbered path has eleven folders, one more than the reader accepts.
INSTANTIATE_TEST_SUITE_P(
    Paths, PackWriterRejects,
    ::testing::Values(RejectCase{"SameNameOnceLowerCased", {"ui/Logo.png", "UI/logo.PNG"}},
                      RejectCase{"FileAndFolderShareAName", {"ui/a", "ui/a/b.png"}},
                      RejectCase{"FolderAndFileShareAName", {"ui/a/b.png", "ui/a"}},
                      RejectCase{"NestedPastLevel10", {"1/2/3/4/5/6/7/8/9/10/11/f.txt"}},
                      RejectCase{"NameOver255Bytes", {"ui/" + std::string(256, 'n')}},
                      RejectCase{"EmptyComponent", {"ui//a.png"}},
                      RejectCase{"ParentComponent", {"ui/../a.png"}}),
    VE::Test::RowName());

TEST(PackWriter, TenLevelsAreAllowed) {
    CPackWriter writer;
    // Ten folders with the file in the last one. The file itself does not count as a level.
    writer.AddFile("1/2/3/4/5/6/7/8/9/10/f.txt", "deep", EStorage::Lzma);
    const std::string pack = writer.Build();
    const CPackIndex index = IndexOf(pack);
    EXPECT_NE(index.FindEntry("data/1/2/3/4/5/6/7/8/9/10/f.txt"), nullptr);
}

TEST(PackTool, CommandLineWritesThePackAndFailsOnBadInput) {
    TempDir dir;
    dir.Write("data/a.txt", "a");
    const std::string tool = std::string(VE_BINARY_DIR) + "/tools/packtool/packtool";
    const std::string quiet = " >/dev/null 2>&1";
    // The pack is written into the folder it is made from, and the exit code must be 0. The two
    // runs below, with a folder that does not exist and with no arguments, must end with another
    // code.
    EXPECT_EQ(std::system((tool + " " + dir.File("data") + " " + dir.File("data/resources.bin") + quiet).c_str()), 0);
    EXPECT_TRUE(std::filesystem::exists(dir.File("data/resources.bin")));
    EXPECT_NE(std::system((tool + " " + dir.File("nowhere") + " " + dir.File("x.bin") + quiet).c_str()), 0);
    EXPECT_NE(std::system((tool + quiet).c_str()), 0);
}

}  // namespace
