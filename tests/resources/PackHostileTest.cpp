// Broken and hostile packs: a pack that cannot be used is reported to start-up with its error
// entry; a bad entry reads as missing; nothing reads outside the bytes.

#include "app/Startup.h"
#include "packtool/LzmaStandalone.h"
#include "platform/MappedFile.h"
#include "resources/CResourcePack.h"
#include "resources/PackEntryReader.h"
#include "resources/ResourceTestSupport.h"
#include "support/RowName.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

using namespace VE;
using namespace VE::Test;
using VE::Internal::CPackIndex;
using VE::Internal::CResourcePack;

namespace {

// A root with `depth` nested folders named "f", the last holding nothing.
RawPack NestedPack(int depth) {
    RawPack pack;
    // IndexHere records the current position as the start of the index in the header's first four
    // bytes. Folder takes a name, the number of subfolders and the number of files.
    pack.U32(0).IndexHere().Folder("", 1, 0);
    // Each folder announces one child except the last. For a depth of 3 the counts after the root
    // are 1, 1, 0, so the index ends exactly where the data does.
    for (int level = 1; level <= depth; ++level) pack.Folder("f", level < depth ? 1 : 0, 0);
    return pack;
}

// `entry` is the message up to the path, which the test appends because the temporary folder
// differs from run to run. `bytes` is a std::string so that it can hold zero bytes.
struct BrokenCase {
    const char* name;
    std::string bytes;  // the pack file's bytes; "<missing>" for no file, "<folder>" for a folder
    const char* entry;
};

class BrokenPack : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenPack, IsReportedToStartUpWithItsErrorEntry) {
    LogCapture log;
    TempDir dir;
    const std::string path = dir.File("resources.bin");
    // For "<missing>" neither branch runs, so the path names nothing.
    if (GetParam().bytes == "<folder>")
        ::mkdir(path.c_str(), 0755);
    else if (GetParam().bytes != "<missing>")
        dir.Write("resources.bin", GetParam().bytes);
    // The pack is opened twice, here and by OpenResourcePackOrReport, yet the log must end with a
    // single error entry. The constructor keeps its error for the caller in GetOpenError.
    EXPECT_EQ(CResourcePack(path).GetOpenError(), GetParam().entry + path);
    EXPECT_EQ(OpenResourcePackOrReport(path), nullptr);
    EXPECT_TRUE(log.Contains(GetParam().entry + path)) << log.Text();
    EXPECT_EQ(log.ErrorCount(), 1u);
}

// The header takes 4 bytes. An index position of 2 lies inside it and 4000 lies past the end,
// while 4 in a 4-byte file passes the position check and then fails because no index follows. The
// remaining cut-short rows announce more than is there, such as a name of 200 bytes with 3
// present. ThreeBytes passes its length, since the literal would otherwise end at the first zero.
INSTANTIATE_TEST_SUITE_P(
    Packs, BrokenPack,
    ::testing::Values(
        BrokenCase{"Missing", "<missing>", "Can't open pack "},
        BrokenCase{"Folder", "<folder>", "Can't open pack "},
        BrokenCase{"Empty", "", "[ResPack] Broken pack file (shorter than its header) "},
        BrokenCase{"ThreeBytes", std::string("\x05\0\0", 3), "[ResPack] Broken pack file (shorter than its header) "},
        BrokenCase{"ZeroIndexPosition", RawPack().U32(0).Folder("", 0, 0).Str(),
                   "[ResPack] Broken pack file (zero index position) "},
        BrokenCase{"IndexPositionInHeader", RawPack().U32(2).Folder("", 0, 0).Str(),
                   "[ResPack] Broken pack file (index position outside the file) "},
        BrokenCase{"IndexPositionPastEnd", RawPack().U32(4000).Folder("", 0, 0).Str(),
                   "[ResPack] Broken pack file (index position outside the file) "},
        BrokenCase{"NoIndex", RawPack().U32(4).Str(), "[ResPack] Broken pack file (index cut short) "},
        BrokenCase{"CountsPastEnd", RawPack().U32(0).IndexHere().Folder("", 0, 3).File("a", 4, 0, 0, false).Str(),
                   "[ResPack] Broken pack file (index cut short) "},
        BrokenCase{"NamePastEnd", RawPack().U32(0).IndexHere().Folder("", 0, 1).U8(200).Bytes("abc").Str(),
                   "[ResPack] Broken pack file (index cut short) "},
        BrokenCase{"FoldersPastEnd", RawPack().U32(0).IndexHere().Folder("", 65535, 0).Folder("a", 0, 0).Str(),
                   "[ResPack] Broken pack file (index cut short) "},
        BrokenCase{"NestedPastLevel10", NestedPack(11).Str(),
                   "[ResPack] Broken pack file (folders nested deeper than 10 levels) "}),
    VE::Test::RowName());

// The accepted side of the depth limit: ten folders below the root can be read, and the eleventh
// in NestedPastLevel10 makes the pack broken.
TEST(PackIndex, ReadsFoldersNestedTenLevels) {
    const RawPack pack = NestedPack(10);
    CPackIndex index;
    ASSERT_EQ(index.Read(reinterpret_cast<const unsigned char*>(pack.Str().data()), pack.Size()),
              CPackIndex::EError::None);
    EXPECT_NE(index.FindFolder("data/f/f/f/f/f/f/f/f/f/f"), nullptr);
}

// Names the pack tool never writes: a file beside a folder of its name, names holding a
// separator or capitals, a folder named "data". An entry is found only by walking folders
// from the root, lower-cased, a leading "data" dropped.
struct IndexPathCase {
    const char* name;
    const char* path;
    const char* entry;  // the name of the entry found; null for none
};

class OddIndexNames : public ::testing::TestWithParam<IndexPathCase> {};

TEST_P(OddIndexNames, FindOnlyWhatTheFolderWalkReaches) {
    RawPack raw;
    // A folder's subfolders come right after it, then its files. So "a" holds the folder "b" with
    // the file "c", and also a file "b". The root holds "a", "data" and the three files added
    // last.
    raw.U32(0).IndexHere().Folder("", 2, 3);
    raw.Folder("a", 1, 1).Folder("b", 0, 1).File("c", 4, 0, 0, false).File("b", 4, 0, 0, false);
    raw.Folder("data", 0, 1).File("x", 4, 0, 0, false);
    raw.File("s/t", 4, 0, 0, false).File("Top", 4, 0, 0, false).File("low", 4, 0, 0, false);
    CPackIndex index;
    ASSERT_EQ(index.Read(reinterpret_cast<const unsigned char*>(raw.Str().data()), raw.Size()),
              CPackIndex::EError::None);
    const CPackIndex::Entry_t* found = index.FindEntry(GetParam().path);
    if (GetParam().entry) {
        // Stops the test before `found` is used, as the name check below would read through a null
        // pointer.
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->name, GetParam().entry);
    } else {
        EXPECT_EQ(found, nullptr);
    }
}

// "data/data/x" loses its first "data" and finds x in the folder of that name, while "data/x"
// becomes "x", which the root does not hold. "data/top" misses because the path is lower-cased and
// the stored name "Top" is not. "s/t" is looked up as a folder "s", so an entry whose own name
// contains the separator cannot be reached.
INSTANTIATE_TEST_SUITE_P(
    Paths, OddIndexNames,
    ::testing::Values(IndexPathCase{"Nested", "data/a/b/c", "c"}, IndexPathCase{"WithoutData", "a/b/c", "c"},
                      IndexPathCase{"UpperCaseAndBackslashes", "DATA\\A\\B/C", "c"},
                      IndexPathCase{"FileBesideFolderOfItsName", "data/a/b", nullptr},
                      IndexPathCase{"PastAFile", "data/a/b/c/d", nullptr},
                      IndexPathCase{"FolderNamedData", "data/data/x", "x"},
                      IndexPathCase{"DataDroppedOnce", "data/x", nullptr}, IndexPathCase{"DataAlone", "data", nullptr},
                      IndexPathCase{"NameHoldingASeparator", "data/s/t", nullptr},
                      IndexPathCase{"NameWithCapitals", "data/top", nullptr}, IndexPathCase{"Plain", "LOW", "low"}),
    VE::Test::RowName());

// Has mmap's signature so that the pack can call it in mmap's place. It fails as mmap does, by
// setting errno and returning MAP_FAILED.
void* RefuseToMap(void*, size_t, int, int, int, off_t) {
    errno = ENODEV;
    return MAP_FAILED;
}

TEST(BrokenPackMapping, IsReportedLikeABrokenPack) {
    LogCapture log;
    TempDir dir;
    // The bytes form a valid pack, which leaves the refused mapping as the one reason for failing.
    const std::string path = dir.Write("resources.bin", RawPack().U32(0).IndexHere().Folder("", 0, 0).Str());
    CResourcePack pack(path, RefuseToMap);
    EXPECT_EQ(pack.GetOpenError(), "[ResPack] Broken pack file (file mapping failed) " + path);
    EXPECT_TRUE(log.Contains(std::strerror(ENODEV))) << log.Text();
    // A pack that did not open must still answer questions, without touching the mapping it does
    // not have.
    EXPECT_FALSE(pack.FileExists("data/a"));
    EXPECT_FALSE(ReportFatalFailure(pack.GetOpenError()));
    EXPECT_TRUE(log.Contains("[ResPack] Broken pack file (file mapping failed) " + path)) << log.Text();
    // The log holds both the system's reason and the pack's error text, but just one error entry.
    EXPECT_EQ(log.ErrorCount(), 1u);
}

// A pack with one entry "e" whose record the case chooses, over the given data area.
struct EntryCase {
    const char* name;
    std::string data;  // the data area, from offset 4
    uint32_t offset, stored, unpacked;
    bool compressed;
    const char* entry;  // the error entry expected
};

// The result starts with a header of kLzmaHeaderSize bytes, followed by the compressed stream.
std::string Compressed(const std::string& text) {
    return PackTool::CompressLzmaStandalone(reinterpret_cast<const unsigned char*>(text.data()), text.size(), 5);
}

const std::string kText = SampleText(20000);
// Must stay below kText: globals in one source file are initialised in the order of their
// definitions, and this one compresses the other.
const std::string kStream = Compressed(kText);

std::string CorruptStream() {
    std::string bytes = kStream;
    // The first byte after the header. The length stays the same, so the entry passes the checks
    // on its position and fails in the decoder.
    bytes[Internal::kLzmaHeaderSize] = char(0xFF);  // a range-coder stream begins with 0
    return bytes;
}

std::string UnsupportedProperties() {
    std::string bytes = kStream;
    // The byte packs three settings as (pb * 5 + lp) * 9 + lc. The largest valid value is (4 * 5 +
    // 4) * 9 + 8 = 224, so 250 cannot be unpacked into settings within their limits.
    bytes[0] = char(250);  // lc/lp/pb beyond their limits
    return bytes;
}

class HostileEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(HostileEntry, ReadsAsMissingWithAnErrorEntry) {
    const EntryCase& c = GetParam();
    RawPack raw;
    // The data goes in before IndexHere, so the data area runs from offset 4 up to the index.
    raw.U32(0).Bytes(c.data).IndexHere().Folder("", 0, 1).File("e", c.offset, c.stored, c.unpacked, c.compressed);
    LogCapture log;
    TempDir dir;
    CResourcePack pack(dir.Write("resources.bin", raw.Str()));
    // Existence is answered from the index alone. The damage shows when the content is read.
    EXPECT_TRUE(pack.FileExists("data/e"));
    TResourceBuffer buffer;
    // Starts at a value other than 0, so that the check below proves GetResource set it.
    uint32_t size = 5;
    pack.GetResource("data/e", buffer, size);
    EXPECT_EQ(size, 0u);
    EXPECT_TRUE(log.Contains(std::string(c.entry) + "data/e")) << log.Text();
    EXPECT_EQ(pack.GetResourceString("data/e"), "");
}

// "abcdef" fills offsets 4 to 9 and the index starts at 10, so offset 11 is outside and 7 bytes
// from 4 reach 11. A compressed entry needs room for its 13-byte header, which 8 bytes do not
// give. StreamCutShort passes that check although its stored size reaches too far, and fails when
// the decoder runs out of input. ClaimsMoreThanItHolds ends the same way, asking for 40000 bytes
// from a stream that holds 20000.
INSTANTIATE_TEST_SUITE_P(
    Entries, HostileEntry,
    ::testing::Values(
        EntryCase{"OffsetInHeader", "abcdef", 0, 6, 6, false, "ResPack::GetResource: Entry outside the data area - "},
        EntryCase{"OffsetPastData", "abcdef", 11, 1, 1, false, "ResPack::GetResource: Entry outside the data area - "},
        EntryCase{"StoredPastData", "abcdef", 4, 7, 7, false, "ResPack::GetResource: Entry outside the data area - "},
        EntryCase{"HugeStored", "abcdef", 8, 0xFFFFFFFFu, 0xFFFFFFF0u, false,
                  "ResPack::GetResource: Entry outside the data area - "},
        EntryCase{"CompressedHeaderPastData", "abcdefgh", 4, 8, 100, true,
                  "ResPack::GetResource: Entry outside the data area - "},
        EntryCase{"CorruptStream", CorruptStream(), 4, uint32_t(kStream.size()), uint32_t(kText.size()), true,
                  "LZMA SZ_ERROR_DATA "},
        EntryCase{"StreamCutShort", kStream.substr(0, kStream.size() / 2), 4, uint32_t(kStream.size()),
                  uint32_t(kText.size()), true, "LZMA SZ_ERROR_INPUT_EOF"},
        EntryCase{"ClaimsMoreThanItHolds", kStream, 4, uint32_t(kStream.size()), uint32_t(kText.size()) * 2, true,
                  "LZMA SZ_ERROR_INPUT_EOF"},
        EntryCase{"UnpackedSizeBeyondTheStream", kStream, 4, uint32_t(kStream.size()), 0xFFFFFFF0u, true,
                  "ResPack::GetResource: Unpacked size beyond what the entry can hold - "},
        EntryCase{"UnsupportedProperties", UnsupportedProperties(), 4, uint32_t(kStream.size()),
                  uint32_t(kText.size()), true, "LZMA SZ_ERROR_UNSUPPORTED"}),
    VE::Test::RowName());

TEST(HostileEntry, DecodingErrorLogsTheSecondEntryAndKeepsTheTerminatedBuffer) {
    RawPack raw;
    raw.U32(0).Bytes(CorruptStream()).IndexHere().Folder("", 0, 1).File("e", 4, uint32_t(kStream.size()),
                                                                         uint32_t(kText.size()), true);
    LogCapture log;
    TempDir dir;
    CResourcePack pack(dir.Write("resources.bin", raw.Str()));
    TResourceBuffer buffer;
    uint32_t size = 5;
    pack.GetResource("data/e", buffer, size);
    // A decoding failure differs from a missing entry: the buffer exists and ends in a zero after
    // the full unpacked size, but the size reported is 0. A caller must go by the size and not by
    // the pointer.
    ASSERT_TRUE(buffer);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(buffer[kText.size()], 0);
    EXPECT_EQ(log.Count("[ERROR] "), 2u);
    EXPECT_TRUE(log.Contains("LZMA Decoding Error"));
}

TEST(HostileEntry, StoredEntryIsReadWithItsUnpackedSize) {
    RawPack raw;
    // Offset 5 is the "b", since the data starts at 4. For an uncompressed entry the 3 bytes to
    // read come from the unpacked size, and the stored size of 1000 raises no error.
    raw.U32(0).Bytes("abcdef").IndexHere().Folder("", 0, 1).File("e", 5, 1000, 3, false);
    LogCapture log;
    TempDir dir;
    CResourcePack pack(dir.Write("resources.bin", raw.Str()));
    EXPECT_EQ(pack.GetResourceString("e"), "bcd");
    EXPECT_EQ(log.ErrorCount(), 0u);
}

// The decoder is told the stored size, which for the last entry reaches past the data area:
// it must stop at the area's end. The area lies in a heap block of its exact length, so a
// read past it is caught by the address sanitizer.
TEST(PackEntryReader, DecoderInputIsBoundedToTheDataArea) {
    // The last value would wrap in 32 bits: 4 + 0xFFFFFFFF gives 3, which looks as if it lay
    // inside the area. The end has to be worked out without that sum.
    for (const uint32_t stored : {uint32_t(kStream.size()), uint32_t(kStream.size()) + 13, 0xFFFFFFFFu}) {
        // Four header bytes and the stream, with nothing after them. No index is needed, because
        // the entry is handed to ReadPackEntry directly.
        std::vector<unsigned char> file(4 + kStream.size());
        std::copy(kStream.begin(), kStream.end(), file.begin() + 4);
        const CPackIndex::Entry_t entry{"e", 4, stored, uint32_t(kText.size()), true};
        TResourceBuffer buffer;
        uint32_t size = 0;
        LogCapture log;
        Internal::ReadPackEntry({file.data(), uint32_t(file.size())}, entry, "e", buffer, size);
        // Must hold before the buffer is turned into a string. The stored size is printed because
        // the loop runs three cases through this one check.
        ASSERT_EQ(size, kText.size()) << stored;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.get()), size), kText);
        EXPECT_EQ(log.ErrorCount(), 0u);
    }
}

}  // namespace
