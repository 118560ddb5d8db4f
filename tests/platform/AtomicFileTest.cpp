// The atomic write: the new content in full, or the old file untouched and the reason.
// Root passes every permission check, so the read-only case runs in a child process that
// first becomes "nobody".

#include "platform/AtomicFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>

using namespace VE;
using VE::Test::ReadFileBytes;
using VE::Test::TempDir;

namespace {

// Returns bare entry names, not full paths, so a test can compare a folder's whole content with a
// literal set. A temporary left behind then shows up as an extra name.
std::set<std::string> Names(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

TEST(WriteFileAtomically, WritesANewFileAndReplacesAnOldOneKeepingItsMode) {
    TempDir dir;
    const std::string path = dir.File("a.ini");
    const Platform::TWriteResult first = Platform::WriteFileAtomically(path, "first");
    ASSERT_TRUE(first.ok) << first.error;
    EXPECT_TRUE(first.error.empty());
    EXPECT_EQ(ReadFileBytes(path), "first");

    // The rename puts a different file at the path, so the old file's mode has to be carried over
    // to it. 0600 also differs from the 0644 a new file commonly gets, which makes a lost mode
    // visible.
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    // 3u << 20 is 3,145,728 bytes, which replace the five bytes of "first".
    const std::string big(3u << 20, 'x');
    ASSERT_TRUE(Platform::WriteFileAtomically(path, big).ok);
    EXPECT_EQ(ReadFileBytes(path), big);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // st_mode also carries the file type. The mask turns a regular file's 0100600 into 0600.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(Names(dir.Path()), std::set<std::string>{"a.ini"});  // no temporary file left
}

TEST(RemoveAbandonedTemporaries, RemovesOnlyTheTemporaryFilesOfThatPath) {
    TempDir dir;
    // A temporary is the file's own name, then ".tmp", digits, a dash and digits. The second and
    // third names fit. Each later name breaks one part: another base name, no second number, no
    // first number, a letter among the digits, an extra ending, or something before or after
    // "a.ini" ahead of ".tmp".
    for (const char* name : {"a.ini", "a.ini.tmp123-4", "a.ini.tmp9-0", "b.ini.tmp123-4", "a.ini.tmp123-", "a.ini.tmp-4",
                             "a.ini.tmp12x-4", "a.ini.tmp123-4.old", "a.ini.bak.tmp1-1", "xa.ini.tmp1-1"})
        dir.Write(name, "x");
    std::filesystem::create_directory(dir.File("a.ini.tmp5-5"));  // not a file: stays
    EXPECT_EQ(Platform::RemoveAbandonedTemporaries(dir.File("a.ini")), 2u);
    EXPECT_EQ(Names(dir.Path()),
              (std::set<std::string>{"a.ini", "b.ini.tmp123-4", "a.ini.tmp123-", "a.ini.tmp-4", "a.ini.tmp12x-4",
                                     "a.ini.tmp123-4.old", "a.ini.bak.tmp1-1", "xa.ini.tmp1-1", "a.ini.tmp5-5"}));
    // A folder that is not there counts as nothing to remove, so the result is zero.
    EXPECT_EQ(Platform::RemoveAbandonedTemporaries(dir.File("missing/a.ini")), 0u);
}

TEST(WriteFileAtomically, AFolderThatRefusesTheRenameLeavesItWholeAndSaysWhy) {
    TempDir dir;
    const std::string path = dir.Write("target/inside.txt", "kept");
    const std::string target = dir.File("target");  // a folder with content cannot be renamed over
    // The temporary can be written beside the folder, so the failure comes at the last step, the
    // rename.
    const Platform::TWriteResult result = Platform::WriteFileAtomically(target, "new");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("cannot rename over " + target + ": "), std::string::npos) << result.error;
    EXPECT_EQ(ReadFileBytes(path), "kept");
    // The temporary has to go on this path too, or its name would stand beside "target".
    EXPECT_EQ(Names(dir.Path()), std::set<std::string>{"target"});
}

TEST(WriteFileAtomically, AMissingFolderIsReported) {
    TempDir dir;
    const Platform::TWriteResult result = Platform::WriteFileAtomically(dir.File("none/a.ini"), "x");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("No such file or directory"), std::string::npos) << result.error;
}

// Each child exits 0 when the write failed as expected and left the old file whole.
TEST(WriteFileAtomically, AReadOnlyFolderLeavesTheOldFileWhole) {
    TempDir dir;
    const std::string path = dir.Write("locked/a.ini", "old");
    // The child may run as another user and must still pass through the outer folder. Otherwise
    // the lookup itself would be refused, and the old content could not be read back for the
    // check.
    std::filesystem::permissions(dir.Path(), std::filesystem::perms(0755));
    // Without write permission no entry can be added or renamed in the folder. Reading and listing
    // still work, and the child's checks need both.
    std::filesystem::permissions(dir.File("locked"), std::filesystem::perms(0555));
    // The child gives up its identity, so the test process keeps its own. The group changes first,
    // because after setuid the process may no longer change it. Exit code 2 means the change of
    // user failed, 1 that the write did not behave as expected.
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
            const Platform::TWriteResult result = Platform::WriteFileAtomically(path, "new");
            const bool ok = !result.ok && result.error.find("Permission denied") != std::string::npos &&
                            ReadFileBytes(path) == "old" && Names(dir.File("locked")).size() == 1;
            ::_exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(WriteFileAtomically, AFullDiskLeavesTheOldFileWholeAndNoTemporary) {
    TempDir dir;
    const std::string path = dir.Write("a.ini", "old");
    // The limit is lowered in a child because a lowered hard limit cannot be raised again without
    // privilege. SIGXFSZ is ignored since its default action would kill the child; the write then
    // returns an error instead. Of the 4096 bytes at most 16 fit, while the three bytes of "old"
    // stay readable.
    EXPECT_EXIT(
        {
            // The file-size limit stands in for a full disk: the write fails part-way.
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit;
            limit.rlim_cur = limit.rlim_max = 16;
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(2);
            const Platform::TWriteResult result = Platform::WriteFileAtomically(path, std::string(4096, 'n'));
            const bool ok = !result.ok && result.error.rfind("cannot write ", 0) == 0 && ReadFileBytes(path) == "old" &&
                            Names(dir.Path()).size() == 1;
            ::_exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
