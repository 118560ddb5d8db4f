// Loose files below the base folder: variants, case-insensitive names, refused paths,
// listings and file-system errors.

#include "platform/FileSystem.h"
#include "resources/CFileSystemResourcePack.h"
#include "resources/ResourceTestSupport.h"
#include "support/RowName.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>

using namespace VE;
using namespace VE::Test;
using VE::Internal::CFileSystemResourcePack;

namespace {

// The base folder is "game" inside the temporary folder, so a test can put real files beside it
// and prove that the pack does not reach them.
class LooseTest : public ::testing::Test {
protected:
    LooseTest() : m_base(m_dir.Path() + "/game") { std::filesystem::create_directories(m_base); }

    std::string Write(const std::string& relative, const std::string& bytes) { return m_dir.Write("game/" + relative, bytes); }
    // Gives the content as text, or a marker when no buffer came back. The size starts at 77 so
    // that a pack which leaves it unset on a missing file shows up as "<bad size>".
    std::string Read(CFileSystemResourcePack& pack, const std::string& path) {
        TResourceBuffer buffer;
        uint32_t size = 77;
        pack.GetResource(path, buffer, size);
        if (!buffer) return size == 0 ? "<none>" : "<bad size>";
        return std::string(reinterpret_cast<const char*>(buffer.get()), size);
    }

    LogCapture m_log;
    // Must stay declared before m_base: members are initialised in this order, and m_base is built
    // from this folder's path.
    TempDir m_dir;
    std::string m_base;
};

struct VariantCase {
    const char* name;
    std::vector<std::string> present;  // file names in data/ui besides logo.png
    const char* chosen;
};

class LooseVariants : public LooseTest, public ::testing::WithParamInterface<VariantCase> {};

// Each file holds its own name as content, so reading tells which variant was opened, and
// LocalizeFileName must name the same one.
TEST_P(LooseVariants, TriesPlatformEditionThenLanguageVariants) {
    Write("data/ui/logo.png", "logo.png");
    for (const std::string& name : GetParam().present) Write("data/ui/" + name, name);
    CFileSystemResourcePack pack(m_base);
    const std::string chosen = GetParam().chosen;
    // Backslashes come back as slashes, and the "//://:" in front of the next path is taken off.
    EXPECT_EQ(pack.LocalizeFileName("data\\ui\\logo.png"), "data/ui/" + chosen);
    EXPECT_EQ(pack.LocalizeFileName("//://:data/ui/logo.png"), "data/ui/" + chosen);
    EXPECT_EQ(Read(pack, "data/ui/logo.png"), chosen);
    EXPECT_EQ(m_log.ErrorCount(), 0u);
}

// The codes stand between the name and the extension, with "-" in the place of one that is left
// out. Each row leaves out the winner of the row before, so together they fix the whole order:
// platform with language, edition with language, edition alone, language alone, plain name.
INSTANTIATE_TEST_SUITE_P(
    Variants, LooseVariants,
    ::testing::Values(
        VariantCase{"PlatformFirst", {"logo,win32,EN.png", "logo,kx,EN.png", "logo,kx,-.png", "logo,-,EN.png"},
                    "logo,win32,EN.png"},
        VariantCase{"EditionAndLanguage", {"logo,kx,EN.png", "logo,kx,-.png", "logo,-,EN.png"}, "logo,kx,EN.png"},
        VariantCase{"EditionOnly", {"logo,kx,-.png", "logo,-,EN.png"}, "logo,kx,-.png"},
        VariantCase{"LanguageOnly", {"logo,-,EN.png"}, "logo,-,EN.png"},
        VariantCase{"None", {}, "logo.png"}),
    VE::Test::RowName());

TEST_F(LooseTest, NameWithoutExtensionEndsItsVariantsWithTheCodes) {
    Write("data/readme,kx,-", "variant");
    CFileSystemResourcePack pack(m_base);
    // With no extension to stand before, the codes go at the very end of the name.
    EXPECT_EQ(pack.LocalizeFileName("data/readme"), "data/readme,kx,-");
    // With no such file on disk, the answer is still the plain path with its separators turned.
    EXPECT_EQ(pack.LocalizeFileName("data\\other"), "data/other");
}

TEST_F(LooseTest, FileExistsTriesNoVariants) {
    Write("data/ui/logo,kx,-.png", "v");
    CFileSystemResourcePack pack(m_base);
    // The two calls differ on purpose: the existence check asks for this very name, while reading
    // goes through the variants and finds the edition's file.
    EXPECT_FALSE(pack.FileExists("data/ui/logo.png"));
    EXPECT_EQ(Read(pack, "data/ui/logo.png"), "v");
}

TEST_F(LooseTest, MissingFileGivesAnEmptyBufferAndNoLogLine) {
    CFileSystemResourcePack pack(m_base);
    EXPECT_EQ(Read(pack, "data/missing.xml"), "<none>");
    EXPECT_EQ(pack.GetResourceString("data/missing.xml"), "");
    EXPECT_EQ(m_log.ErrorCount(), 0u);
    // The line naming the base folder is logged without counting as an error.
    EXPECT_TRUE(m_log.Contains("File System Resource Pack: base=" + m_base));
}

TEST_F(LooseTest, EmptyFileExistsButReadsNothing) {
    Write("data/empty.txt", "");
    CFileSystemResourcePack pack(m_base);
    EXPECT_TRUE(pack.FileExists("data/empty.txt"));
    TResourceBuffer buffer;
    // Starts at 3 so that the 0 below must have been set by the call. A size of 0 comes back for a
    // missing file too; FileExists is what tells the two apart.
    uint32_t size = 3;
    pack.GetResource("data/empty.txt", buffer, size);
    EXPECT_EQ(size, 0u);
}

struct CaseCase {
    const char* name;
    const char* onDisk;
    const char* asked;
    bool exists;  // false for a variant: FileExists tries none
};

class LooseCaseInsensitive : public LooseTest, public ::testing::WithParamInterface<CaseCase> {};

// Case is ignored for folders and file names alike, in both directions: upper case on disk or in
// the request.
TEST_P(LooseCaseInsensitive, FindsNamesWhateverTheirCase) {
    Write(GetParam().onDisk, "found");
    CFileSystemResourcePack pack(m_base);
    EXPECT_EQ(Read(pack, GetParam().asked), "found");
    EXPECT_EQ(pack.FileExists(GetParam().asked), GetParam().exists);
}

// The last row joins both searches: the variant's name is put together first and then matched
// without regard to case, so reading finds it while FileExists says no.
INSTANTIATE_TEST_SUITE_P(
    Names, LooseCaseInsensitive,
    ::testing::Values(CaseCase{"MixedCaseFolders", "data/locations/MISC/STRATEGYGUIDE/guide.xml",
                               "data/locations/misc/strategyguide/guide.xml", true},
                      CaseCase{"LowerCaseOnDisk", "data/locations/misc/street/scene.xml",
                               "Data/Locations/MISC/Street/SCENE.XML", true},
                      CaseCase{"Backslashes", "data/Fonts/Arial16_en.fnt", "data\\fonts\\arial16_en.fnt", true},
                      CaseCase{"RootMarkers", "data/Fonts/Arial16_en.fnt", "//://:data\\FONTS\\arial16_en.fnt", true},
                      CaseCase{"Variant", "data/ui/Logo,kx,EN.png", "data/UI/logo.png", false}),
    VE::Test::RowName());

// Needs a file system that keeps both names apart. A name spelled exactly as on disk is taken
// first. NAME.txt matches neither exactly, and "Name.txt" sorts before "name.txt" because
// upper-case letters have the smaller codes.
TEST_F(LooseTest, ExactNameWinsOverOtherCases) {
    Write("data/Name.txt", "upper");
    Write("data/name.txt", "lower");
    CFileSystemResourcePack pack(m_base);
    EXPECT_EQ(Read(pack, "data/Name.txt"), "upper");
    EXPECT_EQ(Read(pack, "data/name.txt"), "lower");
    EXPECT_EQ(Read(pack, "data/NAME.txt"), "upper");  // the smallest name of those that match
}

TEST_F(LooseTest, FilesAddedRemovedOrRenamedAfterAListingCountFromTheNextRescan) {
    Write("data/ui/a.txt", "a");
    Write("data/ui/old.txt", "old");
    CFileSystemResourcePack pack(m_base);
    EXPECT_EQ(Read(pack, "data/ui/a.txt"), "a");  // data/ui is listed now
    // Folders that changed long ago, as a game's do: their stamps alone tell a change.
    const auto anHourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    // A folder's stamp moves when an entry directly in it is added, removed or renamed. Set back
    // an hour, the stamps are sure to differ after the changes below, even where the clock of the
    // file system is coarse.
    for (const char* folder : {"", "/data", "/data/ui"}) std::filesystem::last_write_time(m_base + folder, anHourAgo);
    // Takes in the old stamps, so that the later rescan has something to compare with.
    pack.RescanLooseFiles();
    EXPECT_EQ(Read(pack, "data/ui/a.txt"), "a");
    Write("data/ui/B.txt", "b");
    // Makes the folder data/new as well, which shows as a change of data and not of data/ui.
    Write("data/new/c.txt", "c");
    std::filesystem::remove(m_base + "/data/ui/a.txt");
    std::filesystem::rename(m_base + "/data/ui/old.txt", m_base + "/data/ui/renamed.txt");
    // The listing still names the file, but opening it fails. That must not be logged as an error,
    // as the count at the end checks.
    EXPECT_EQ(Read(pack, "data/ui/a.txt"), "<none>");  // gone: nothing, silently
    pack.RescanLooseFiles();
    EXPECT_EQ(Read(pack, "data/ui/b.txt"), "b");
    EXPECT_EQ(Read(pack, "data/new/c.txt"), "c");
    EXPECT_EQ(Read(pack, "data/ui/renamed.txt"), "old");
    EXPECT_FALSE(pack.FileExists("data/ui/old.txt"));
    std::set<std::string> names;
    // Names come back in lower case, so B.txt is listed as b.txt.
    EXPECT_TRUE(pack.EnumFiles("data/UI", names));
    EXPECT_THAT(names, ::testing::ElementsAre("b.txt", "renamed.txt"));
    EXPECT_EQ(m_log.ErrorCount(), 0u);
}

class LooseRefused : public LooseTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LooseRefused, PathsLeavingTheBaseFolderReadNothing) {
    m_dir.Write("secret.txt", "secret");
    Write("data/inside.txt", "inside");
    CFileSystemResourcePack pack(m_base);
    const std::string path = GetParam();
    EXPECT_EQ(Read(pack, path), "<none>");
    EXPECT_FALSE(pack.FileExists(path));
    // The log gives the path in the form TPathTemplate makes of it, so the expected text is built
    // the same way.
    EXPECT_TRUE(m_log.Contains("File System Resource Pack: path outside the base folder refused - " +
                               TPathTemplate(path).GetString()));
}

// The last path would end up inside the base folder again and is refused all the same: a ".." step
// is enough, wherever the path leads.
INSTANTIATE_TEST_SUITE_P(Paths, LooseRefused,
                         ::testing::Values("../secret.txt", "data/../../secret.txt", "data\\..\\..\\secret.txt",
                                           "data/../data/inside.txt"));

TEST_F(LooseTest, ListingsOutsideTheBaseFolderAreRefused) {
    m_dir.Write("secret.txt", "secret");
    CFileSystemResourcePack pack(m_base);
    std::set<std::string> names;
    EXPECT_FALSE(pack.EnumFiles("data/../..", names));
    EXPECT_FALSE(pack.EnumFolders("..", names));
    EXPECT_FALSE(pack.FolderExists(".."));
    EXPECT_TRUE(names.empty());
    // Each of the three calls logs its own refusal.
    EXPECT_EQ(m_log.Count("path outside the base folder refused"), 3u);
}

// Only a whole path part of two dots is a step up. Dots at the start, middle or end of a longer
// name are ordinary characters.
TEST_F(LooseTest, NamesWithDotsStayInside) {
    Write("data/..a/b...txt", "dots");
    Write("data/a../x..", "trailing");
    CFileSystemResourcePack pack(m_base);
    EXPECT_EQ(Read(pack, "data/..a/b...txt"), "dots");
    EXPECT_EQ(Read(pack, "data/a../x.."), "trailing");
    EXPECT_EQ(m_log.ErrorCount(), 0u);
}

// The file exists at this absolute path, and the log repeats the path unchanged.
TEST_F(LooseTest, AbsolutePathIsRefused) {
    const std::string outside = m_dir.Write("outside.txt", "outside");
    CFileSystemResourcePack pack(m_base);
    EXPECT_EQ(Read(pack, outside), "<none>");
    EXPECT_FALSE(pack.FileExists(outside));
    EXPECT_TRUE(m_log.Contains("path outside the base folder refused - " + outside));
}

TEST_F(LooseTest, ListsLowerCasedFoldersAndFilesApart) {
    Write("data/locations/MISC/scene.xml", "x");
    Write("data/locations/Ch1/a.xml", "x");
    Write("data/locations/Navigation.XML", "x");
    CFileSystemResourcePack pack(m_base);
    // The listing adds to the caller's set instead of clearing it, so "kept" stays among the
    // folders found.
    std::set<std::string> folders{"kept"}, files;
    EXPECT_TRUE(pack.EnumFolders("data/Locations", folders));
    EXPECT_THAT(folders, ::testing::ElementsAre("ch1", "kept", "misc"));
    EXPECT_TRUE(pack.EnumFiles("data/locations", files));
    EXPECT_THAT(files, ::testing::ElementsAre("navigation.xml"));
    std::set<std::string> untouched{"x"};
    // A failed listing leaves the set as it was, whether the folder is missing or, as in the next
    // call, the path names a file.
    EXPECT_FALSE(pack.EnumFolders("data/nowhere", untouched));
    EXPECT_FALSE(pack.EnumFiles("data/locations/navigation.xml", untouched));
    EXPECT_THAT(untouched, ::testing::ElementsAre("x"));
}

// Running as root, permissions do not fail here; a symbolic-link loop and an over-long name
// are file-system errors every user meets.
TEST_F(LooseTest, FileSystemErrorCountsAsMissingWithALogLine) {
    std::filesystem::create_directories(m_base + "/data");
    // The link points to itself, so following it can never end and the system reports an error
    // rather than a plain absence.
    std::filesystem::create_symlink("loop", m_base + "/data/loop");
    CFileSystemResourcePack pack(m_base);
    EXPECT_EQ(Read(pack, "data/loop/file.txt"), "<none>");
    EXPECT_FALSE(pack.FileExists("data/loop"));
    std::set<std::string> names;
    EXPECT_FALSE(pack.EnumFiles("data/loop", names));
    EXPECT_TRUE(m_log.Contains("OS.PathExists: ")) << m_log.Text();
    EXPECT_TRUE(m_log.Contains(m_base + "/data/loop"));

    // 300 characters are more than the 255 that common file systems allow in one name.
    const std::string longName(300, 'n');
    EXPECT_FALSE(pack.FileExists("data/" + longName));
    EXPECT_TRUE(m_log.Contains(longName));
}

// Access denied: a child process that may not enter the folder (as root it first becomes
// "nobody", since root passes every permission check) finds nothing there and logs why.
TEST_F(LooseTest, AccessDeniedCountsAsMissingWithALogLine) {
    Write("data/locked/a.txt", "secret");
    Write("data/open.txt", "open");
    std::filesystem::permissions(m_dir.Path(), std::filesystem::perms(0755));
    std::filesystem::permissions(m_base + "/data/locked", std::filesystem::perms::none);
    CFileSystemResourcePack pack(m_base);
    // The block runs in a child process, so the change of user does not touch this one. The group
    // is given up first, because after setuid the right to do so is gone. Exit code 2 means the
    // user could not be changed, 1 that a read or listing gave a wrong answer.
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
            std::set<std::string> names;
            const bool ok = Read(pack, "data/locked/a.txt") == "<none>" && !pack.FileExists("data/locked/a.txt") &&
                            !pack.EnumFiles("data/locked", names) && Read(pack, "data/open.txt") == "open";
            ::_exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // Gives the folder its permissions back, so that its content can be reached and removed again.
    std::filesystem::permissions(m_base + "/data/locked", std::filesystem::perms(0755));
    EXPECT_TRUE(m_log.Contains("Permission denied - " + m_base + "/data/locked")) << m_log.Text();
}

// What the file system cannot read is an error entry, and the resource reads as missing.
TEST_F(LooseTest, UnreadableFilesAreLoggedAndReadAsMissing) {
    Write("data/a.bin", "bytes");
    const std::string pipe = m_base + "/data/pipe";
    // Opening a pipe for reading normally waits until somebody writes. Nobody does here, so a
    // reader without a guard against that would hang the test.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    CFileSystemResourcePack pack(m_base);
    // A folder exists under this name but has no bytes to read, which is logged as an open error.
    EXPECT_EQ(Read(pack, "data"), "<none>");
    EXPECT_TRUE(m_log.Contains("OS.LoadFile: Exists but open error - " + m_base + "/data")) << m_log.Text();
    EXPECT_EQ(Read(pack, "data/pipe"), "<none>");
    EXPECT_TRUE(m_log.Contains("OS.LoadFile: Exists but open error - " + pipe));
    // The errors before leave the pack usable for ordinary files.
    EXPECT_EQ(Read(pack, "data/a.bin"), "bytes");
}

}  // namespace
