/*
 * Checks how the configuration is read from and written to test.ini in a temporary user-data
 * folder. Load either keeps the values of a file of the current version or falls back to the
 * defaults and writes them at once. Saving leaves out values that equal their default, and it also
 * happens when the object is destroyed, so scopes matter in these tests.
 */
#include "DataTestSupport.h"

#include "data/AppConfig.h"
#include "support/RowName.h"

#include <filesystem>

using namespace VE;

class AppConfig : public Test::DataTest {
protected:
    std::string FilePath() const { return dir.File("test.ini"); }
    std::string FileText() const { return VE::Test::ReadFileBytes(FilePath()); }
    void WriteFile(const std::string& text) const { dir.Write("test.ini", text); }
    // Saving must leave no ".tmp" file beside the real one.
    bool NoTemporaryLeft() const { return !std::filesystem::exists(FilePath() + ".tmp"); }
};

// The file as the defaults are written: version, and the one flag that is always written.
const char* const kDefaultsFile =
    "<?xml version=\"1.0\"?>\n<Config conf_version=\"9\" _restartoptions=\"False\" />\n";

struct ResetCase {
    const char* name;
    bool present;
    const char* text;
    bool loadErrorFlag;
    bool resetLogged;
};

class ConfigReset : public AppConfig, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(ConfigReset, DefaultsAreLoadedAndWrittenAtOnce) {
    const ResetCase& c = GetParam();
    if (c.present) WriteFile(c.text);
    CAppConfig config;
    // A value other than the default of 0.4 shows that Load really resets the members and does not
    // just leave them alone.
    config.music_vol = 0.9f;
    config.Load();
    EXPECT_FLOAT_EQ(config.music_vol, 0.4f);
    EXPECT_TRUE(config.fullscreen);
    EXPECT_EQ(config.conf_version, 0);  // in memory until the next save
    EXPECT_EQ(FileText(), kDefaultsFile);
    EXPECT_TRUE(NoTemporaryLeft());
    EXPECT_EQ(app.configLoadErrorFlag, c.loadErrorFlag);
    EXPECT_EQ(Logged("CONFIG RESET TO DEFAULT - different savegame version supported"), c.resetLogged);
}

// Text that cannot be parsed raises the load error flag without the reset line in the log. A
// missing file, another version or a missing Config element does the reverse.
INSTANTIATE_TEST_SUITE_P(
    Table, ConfigReset,
    ::testing::Values(ResetCase{"Missing", false, "", false, true},
                      ResetCase{"Unclosed", true, "<Config conf_version=\"9\" music_vol=\"0.9\">", true, false},
                      ResetCase{"Garbage", true, "\x01\x02 not xml at all", true, false},
                      ResetCase{"OtherVersion", true, "<Config conf_version=\"8\" music_vol=\"0.9\"/>", false, true},
                      ResetCase{"NoConfigElement", true, "<Settings conf_version=\"9\"/>", false, true}),
    VE::Test::RowName());

TEST_F(AppConfig, KeepsWhatAFileOfThisVersionHolds) {
    WriteFile("<Config conf_version=\"9\" fullscreen=\"False\"/>");
    {
        CAppConfig config;
        config.Load();
        EXPECT_FALSE(config.fullscreen);
        EXPECT_TRUE(config.widescreen);
        EXPECT_FALSE(app.configLoadErrorFlag);
    }  // saved again on destruction
    // Only fullscreen differs from its default of true, so it is written and widescreen is not.
    EXPECT_EQ(FileText(),
              "<?xml version=\"1.0\"?>\n<Config conf_version=\"9\" fullscreen=\"False\" _restartoptions=\"False\" />\n");
}

// A value that does not parse becomes zero or false, not the default: "loud" gives 0.0, not 0.4.
// Digits in a text field stay text.
TEST_F(AppConfig, WrongTypesReadAsTheirKindsWithoutReset) {
    WriteFile("<Config conf_version=\"9\" music_vol=\"loud\" fullscreen=\"maybe\" last_player=\"42\" fx_vol=\"0.45\"/>");
    CAppConfig config;
    config.Load();
    EXPECT_EQ(config.music_vol, 0.0f);
    EXPECT_FALSE(config.fullscreen);
    EXPECT_EQ(config.last_player, "42");
    EXPECT_FLOAT_EQ(config.fx_vol, 0.45f);
    EXPECT_FALSE(Logged("CONFIG RESET"));
}

TEST_F(AppConfig, VolumesAreWrittenOnlyWhenTheyDifferFromTheDefault) {
    {
        CAppConfig config;
        // This equals the default, so the attribute must be absent below even though it was
        // assigned.
        config.music_vol = 0.4f;
        config.fx_vol = 0.45f;
        config.last_player = "Ann";
        config.Save();
    }
    const std::string text = FileText();
    EXPECT_EQ(text.find("music_vol"), std::string::npos);
    EXPECT_NE(text.find("fx_vol=\"0.45\""), std::string::npos);
    EXPECT_NE(text.find("last_player=\"Ann\""), std::string::npos);
    EXPECT_NE(text.find("\n<Config"), std::string::npos);
}

// The valid folder is put back at the end because config is destroyed after that line and saves
// once more.
TEST_F(AppConfig, UnwritableFolderIsLoggedAndNothingIsLeftBehind) {
    app.userDataFolder = dir.File("missing/folder");
    CAppConfig config;
    config.Save();
    EXPECT_TRUE(Logged("AppConfig: cannot write "));
    EXPECT_FALSE(std::filesystem::exists(dir.File("missing")));
    app.userDataFolder = dir.Path();
}

// A test whose application is given no user-data folder writes below a temporary folder of its
// own all the same, never into the working folder.
TEST(FakeApplicationFolder, IsATemporaryFolderOfItsOwn) {
    // Kept outside the inner scope, since the folder's name is needed after the application that
    // removes it is gone.
    std::string folder;
    {
        VE::Test::FakeApplication app;
        folder = app.GetUserDataFolder();
        { CAppConfig config; }  // saved as it goes
        EXPECT_TRUE(std::filesystem::exists(folder + "/test.ini"));
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
}
