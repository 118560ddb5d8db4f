/*
 * Checks how a player's progress reaches the disk and comes back: when a save is written or
 * skipped, how a damaged or foreign file is set aside, and which names may become file names. The
 * fixture gives the tests a temporary user folder, a captured log and a fake application whose
 * clock they move by hand. A typical test plants bytes or saves a game, then looks at the files,
 * the log lines and the game read back. Two things shape the steps: a save depends on the
 * application time and on changes since the last save, and a game that still has a player name can
 * save itself when it is destroyed.
 */
#include "core/LogWriter.h"
#include "game/save/SaveFileName.h"
#include "game/progress/SaveFormat.h"
#include "game/progress/SaveTestSupport.h"
#include "game/progress/SavedGame.h"
#include "support/FakeApplication.h"
#include "support/LogCapture.h"
#include "support/RowName.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace VE;
using VE::Test::ReadFileBytes;

namespace {

namespace fs = std::filesystem;

class SavedGameTest : public ::testing::Test {
protected:
    // The user folder sits one level below the temporary root, so a test can put a file beside it
    // and see whether a name climbs out. The clock starts at 1000 because a new game counts as
    // saved at time 0, and an unchanged one would skip its first save there.
    SavedGameTest() {
        fs::create_directory(m_root.File("user"));
        app.userDataFolder = m_root.File("user");
        app.time = 1000;
    }

    std::string AppLog() const { return m_log.Text(); }
    bool Logged(const std::string& text) const { return m_log.Contains(text); }
    std::string UserFile(const std::string& name) const { return app.userDataFolder + "/" + name; }
    bool Exists(const std::string& name) const { return fs::exists(UserFile(name)); }
    std::string Write(const std::string& name, const std::string& bytes) { return m_root.Write("user/" + name, bytes); }
    std::string Read(const std::string& name) const { return ReadFileBytes(UserFile(name)); }

    // Ann's file as this system writes it, with a flag that tells this copy apart.
    std::string AnnFile(const std::string& flag) {
        // The flag goes in before encoding, so two files made with "newer" and "older" differ only
        // by it and a test can tell which one was loaded.
        auto game = VE::Test::MakeAnn();
        game->SetFlag({1, 0, 0, 0}, flag, true);
        const std::string file = Internal::EncodeSaveFile(*game);
        game->playerName.clear();  // dropped without saving itself
        return file;
    }

    // Members are destroyed in reverse order, so the application goes first and the folder last.
    // Games local to a test body die before all three and can still save themselves into the
    // folder.
    VE::Test::TempDir m_root;
    VE::Test::LogCapture m_log;
    VE::Test::FakeApplication app;
};

}  // namespace

TEST_F(SavedGameTest, AutoSaveWritesOncePerApplicationTime) {
    CSavedGame game("Ann", EDifficulty::NORMAL);
    game.AutoSave();
    ASSERT_TRUE(Exists("Ann.save"));
    EXPECT_TRUE(Logged("Game saved for player Ann"));
    // Removing the file turns its existence into a probe: if it is there after the next AutoSave,
    // that call wrote it.
    fs::remove(UserFile("Ann.save"));
    game.AutoSave();
    EXPECT_FALSE(Exists("Ann.save"));
    // One tick is enough, and nothing in the game has changed: a new application time alone makes
    // the save due.
    app.time = 1001;
    game.AutoSave();
    EXPECT_TRUE(Exists("Ann.save"));
}

// The game's end saves, then its scenes go and may still store what they kept: a save at the
// same moment writes what changed.
TEST_F(SavedGameTest, AutoSaveAtTheSameTimeWritesWhatChanged) {
    CSavedGame game("Ann", EDifficulty::NORMAL);
    game.AutoSave();
    // The clock still stands at 1000, the time of the save above, so only the changed string can
    // cause the second write.
    game.SetString({1, 0, 0, 0}, "completed_hiddens", "found");
    game.AutoSave();
    bool corrupted = true;
    const std::unique_ptr<CSavedGame> read = CSavedGame::LoadSnapshot(UserFile("Ann.save"), corrupted);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetString({1, 0, 0, 0}, "completed_hiddens"), "found");
    fs::remove(UserFile("Ann.save"));
    game.AutoSave();
    EXPECT_FALSE(Exists("Ann.save"));

    // Read back and saved at time 0 as it was read: nothing to write; changed, it is written.
    app.time = 1001;
    // The file was removed above, so this save at the new time 1001 puts it back for the load
    // below to find.
    game.AutoSave();
    app.time = 0;
    std::unique_ptr<CSavedGame> again = LoadOrCreateSavedGame("Ann", EDifficulty::NORMAL);
    fs::remove(UserFile("Ann.save"));
    again->AutoSave();
    EXPECT_FALSE(Exists("Ann.save"));
    // The clock still equals the last save time, 0, so the write that follows comes from the flag
    // alone.
    again->SetFlag({1, 0, 0, 0}, "door_open", true);
    again->AutoSave();
    EXPECT_TRUE(Exists("Ann.save"));
}

TEST_F(SavedGameTest, AutoSaveSkipsAtTheLastSaveTimeWithoutPlayerAndWhenTurnedOff) {
    app.time = 0;  // a game just made has saved at time 0
    CSavedGame atStart("Ann", EDifficulty::NORMAL);
    atStart.AutoSave();
    EXPECT_FALSE(Exists("Ann.save"));

    app.time = 1000;
    // The game above wrote nothing, so the folder must still be empty after this one: without a
    // player name there is no file to write to.
    CSavedGame anonymous("", EDifficulty::NORMAL);
    anonymous.AutoSave();
    EXPECT_TRUE(fs::is_empty(app.userDataFolder));

    CSavedGame deleted("Bob", EDifficulty::NORMAL);
    deleted.AutoSave();
    ASSERT_TRUE(Exists("Bob.save"));
    deleted.DeleteSaveFile();
    EXPECT_FALSE(Exists("Bob.save"));
    // The later time would normally make a save due; deleting the file has turned saving off for
    // this object, so the file doesn't come back.
    app.time = 2000;
    deleted.AutoSave();
    EXPECT_FALSE(Exists("Bob.save"));
    EXPECT_FALSE(Logged("Can't delete"));  // a missing backup is no error
}

TEST_F(SavedGameTest, ReplacedSavedGameSavesItself) {
    std::unique_ptr<CSavedGame> current = LoadOrCreateSavedGame("Ann", EDifficulty::NORMAL);
    current->SetFlag({1, 2, 3, 4}, "door_open", true);
    app.time = 5000;
    // The right side is finished first: Bob's game exists before the assignment destroys Ann's.
    // Her flag reaches the disk in that destruction, as nothing here calls AutoSave for her.
    current = LoadOrCreateSavedGame("Bob", EDifficulty::NORMAL);
    bool corrupted = true;
    auto saved = CSavedGame::LoadSnapshot(UserFile("Ann.save"), corrupted);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->GetFlag({1, 2, 3, 4}, "door_open"));
}

TEST_F(SavedGameTest, SceneUnloadSavesOnTheThreeGameplayLayers) {
    CSavedGame game("Ann", EDifficulty::NORMAL);
    // AutoSaveAtSceneUnload takes just a layer and finds the game through the application, so it
    // has to be set here.
    app.savedGame = &game;
    std::string saved;
    for (int32_t layer = 0; layer < kSceneLayerCount; ++layer) {
        // A fresh time for each layer keeps the once-per-time rule from hiding a save. Removing
        // the file at the end of the pass ties a found file to its own layer, so "023" reads as
        // layers 0, 2 and 3.
        ++app.time;
        AutoSaveAtSceneUnload(layer);
        if (Exists("Ann.save")) saved += std::to_string(layer);
        fs::remove(UserFile("Ann.save"));
    }
    EXPECT_EQ(saved, "023");
    // The game is local and dies before the fixture's application, which must not keep a pointer
    // to it.
    app.savedGame = nullptr;
}

TEST_F(SavedGameTest, PartlyReadGameNeverSavesItself) {
    // A checkpoint whose archive breaks off after the player name.
    const std::string text = VE::Test::kAnnArchive.substr(0, VE::Test::kAnnArchive.find("loc1"));
    // The digest is made from the shortened text, so it matches; the reading fails later, inside
    // the archive, when the name Ann has already been read.
    const std::string path = Write("checkpoint1", Internal::PrependDigest(text));
    app.time = 5000;
    bool corrupted = false;
    EXPECT_FALSE(CSavedGame::LoadSnapshot(path, corrupted));
    EXPECT_TRUE(corrupted);
    EXPECT_TRUE(Logged("SavedGame.LoadSnapshot: "));
    // The half-filled game was dropped at time 5000. Had it saved itself, it would have put the
    // fragment in place of Ann's real progress.
    EXPECT_FALSE(Exists("Ann.save"));
}

TEST_F(SavedGameTest, LoadedGameKeepsItsFileDifficulty) {
    Write("Ann.save", AnnFile("first"));
    // EXTREME differs from the CHALLENGE stored in the file, so the checks below show that the
    // argument counts only for a new game.
    auto game = LoadOrCreateSavedGame("Ann", EDifficulty::EXTREME);
    EXPECT_EQ(game->playerName, "Ann");
    EXPECT_EQ(game->difficulty, EDifficulty::CHALLENGE);
    EXPECT_TRUE(game->GetFlag({1, 0, 0, 0}, "first"));
    EXPECT_FALSE(game->loadError);
}

TEST_F(SavedGameTest, MissingFileGivesANewGame) {
    auto game = LoadOrCreateSavedGame("Ann", EDifficulty::EXTREME);
    EXPECT_EQ(game->playerName, "Ann");
    EXPECT_EQ(game->difficulty, EDifficulty::EXTREME);
    EXPECT_FALSE(game->loadError);
    EXPECT_TRUE(Logged("ERR Can't open saved game: " + UserFile("Ann.save")));
    EXPECT_FALSE(Logged("Can't read existing saved"));  // there is none to read

    auto anonymous = LoadOrCreateSavedGame("", EDifficulty::NORMAL);
    EXPECT_EQ(anonymous->playerName, "");
    EXPECT_TRUE(Logged("New game created"));
}

TEST_F(SavedGameTest, OtherFormatVersionIsANewGameAndIsMovedAsideNotOverwritten) {
    std::string text = VE::Test::kAnnArchive;
    // Both strings are 11 characters long, so just the last digit changes, 9 to 8. The digest is
    // made afterwards, which leaves an intact file of another version rather than a damaged one;
    // that is why loadError stays false.
    text.replace(text.find("archive 6 9"), 11, "archive 6 8");
    const std::string old = Internal::PrependDigest(text);
    Write("Ann.save", old);
    auto game = LoadOrCreateSavedGame("Ann", EDifficulty::NORMAL);
    EXPECT_FALSE(game->loadError);
    EXPECT_TRUE(Logged("ERR Incompatible saved game. Progress lost. " + UserFile("Ann.save")));
    EXPECT_TRUE(Logged("Can't read existing saved game. New game recreated for player Ann"));
    game->AutoSave();
    EXPECT_EQ(Read("Ann.save.corrupted"), old);
    bool corrupted = false;
    EXPECT_TRUE(CSavedGame::LoadSnapshot(UserFile("Ann.save"), corrupted));
}

TEST_F(SavedGameTest, CorruptedFileIsMovedAsideAndTheBackupLoaded) {
    std::string damaged = AnnFile("newer");
    // Flips the lowest bit of the middle byte, for example 0x61 to 0x60. The length stays the
    // same, so the damage can't be noticed by size.
    damaged[damaged.size() / 2] ^= 1;
    Write("Ann.save", damaged);
    Write("Ann.save.bak", AnnFile("older"));
    auto game = LoadOrCreateSavedGame("Ann", EDifficulty::NORMAL);
    EXPECT_TRUE(game->GetFlag({1, 0, 0, 0}, "older"));
    EXPECT_FALSE(game->loadError);
    EXPECT_TRUE(Logged("ERR Save file is corrupted: " + UserFile("Ann.save")));
    EXPECT_TRUE(Logged("unreadable; loaded its backup " + UserFile("Ann.save.bak")));
    EXPECT_EQ(Read("Ann.save.corrupted"), damaged);
    // Loading the backup doesn't write it back as the main file; until the next save the progress
    // exists in the backup and in memory.
    EXPECT_FALSE(Exists("Ann.save"));
}

TEST_F(SavedGameTest, CorruptedFileWithoutBackupGivesANewGameWithTheLoadError) {
    // Two kinds of damage: a real save cut to 19 bytes, and text that never was one. The 19 also
    // identifies the first file below, where it must still hold the plain ".corrupted" name.
    for (const std::string& bytes : {AnnFile("x").substr(0, 19), std::string("not a save at all, long enough")}) {
        Write("Ann.save", bytes);
        auto game = LoadOrCreateSavedGame("Ann", EDifficulty::NORMAL);
        EXPECT_TRUE(game->loadError);
        EXPECT_EQ(game->playerName, "Ann");
        EXPECT_FALSE(Exists("Ann.save"));
    }
    EXPECT_EQ(m_log.Count("Can't read existing saved game. New game recreated for player Ann"), 2u);
    // The second damaged file did not replace the first one set aside.
    EXPECT_EQ(Read("Ann.save.corrupted").size(), 19u);
    EXPECT_TRUE(Exists("Ann.save.corrupted.2"));
}

TEST_F(SavedGameTest, SaveKeepsThePreviousGoodFileAsBackup) {
    CSavedGame game("Ann", EDifficulty::NORMAL);
    game.SetFlag({1, 0, 0, 0}, "first", true);
    game.AutoSave();
    const std::string first = Read("Ann.save");
    // The first save had no earlier file to keep, so there is no backup yet.
    EXPECT_FALSE(Exists("Ann.save.bak"));
    game.SetFlag({1, 0, 0, 0}, "second", true);
    app.time = 2000;
    game.AutoSave();
    EXPECT_EQ(Read("Ann.save.bak"), first);
    // Comparing with a fresh encoding works as long as the same game state gives the same bytes
    // each time; a timestamp inside the file would break it.
    EXPECT_EQ(Read("Ann.save"), Internal::EncodeSaveFile(game));
}

TEST_F(SavedGameTest, FailedWriteIsAnErrorAndTheNextSavePointTriesAgain) {
    // A folder where the file should be: the rename over it fails.
    fs::create_directory(UserFile("Ann.save"));
    CSavedGame game("Ann", EDifficulty::NORMAL);
    game.AutoSave();
    EXPECT_TRUE(Logged("ERR Can't write saved game: " + UserFile("Ann.save")));
    EXPECT_FALSE(Logged("Game saved for player"));
    // fs::remove deletes a folder only when it is empty, so this also needs the failed save to
    // have left nothing inside.
    fs::remove(UserFile("Ann.save"));
    game.AutoSave();  // same application time: the failed save did not count
    EXPECT_TRUE(Logged("Game saved for player Ann"));
    bool corrupted = false;
    EXPECT_TRUE(CSavedGame::LoadSnapshot(UserFile("Ann.save"), corrupted));
}

// What a save killed inside its write leaves: Ann's own temporaries go, at her next save or
// at the next start, and nothing that only looks like them.
TEST_F(SavedGameTest, UnfinishedWritesOfThePlayersFileGoAtTheNextSaveOrStart) {
    // Near misses of the pattern "Ann.save.tmp", digits, dash, digits: another player, no digits
    // after the dash, a letter before it, a longer extension, a prefix and a suffix. Loosening the
    // match would delete one of them.
    const std::vector<std::string> others = {"Bob.save.tmp4242-0", "Ann.save.tmp4242-", "Ann.save.tmpx-1",
                                             "Ann.saved.tmp4242-0", "xAnn.save.tmp4242-0", "Ann.save.tmp4242-0.txt"};
    for (const std::string& name : others) Write(name, "other");
    const auto plant = [&] {
        Write("Ann.save.tmp4242-0", "half a save");
        Write("Ann.save.bak.tmp17-3", "half a backup");
    };
    const auto leftoversGone = [&] { return !Exists("Ann.save.tmp4242-0") && !Exists("Ann.save.bak.tmp17-3"); };

    plant();
    {
        CSavedGame game("Ann", EDifficulty::NORMAL);
        game.AutoSave();
        EXPECT_TRUE(leftoversGone());
        // The count belongs to one target file: two leftovers were planted, but the other is a
        // leftover of the backup's path.
        EXPECT_TRUE(Logged("Removed 1 unfinished write(s) of " + UserFile("Ann.save")));
        // Without a name the game doesn't save itself at the end of this block.
        game.playerName.clear();
    }
    plant();
    EXPECT_NE(LoadOrCreateSavedGame("Ann", EDifficulty::NORMAL), nullptr);
    EXPECT_TRUE(leftoversGone());
    for (const std::string& name : others) EXPECT_EQ(Read(name), "other") << name;
}

TEST_F(SavedGameTest, EnumSaveGamesListsPlayerFilesOnly) {
    for (const char* name : {"Dee.save.bak", "Cy.SAVE", "Bob.debug.save", "Ann.save", "Abe.save", "AppLog.html"})
        Write(name, "x");
    fs::create_directory(UserFile("Eve.save"));
    // The order counts too: Abe comes first although Ann was written before him. The ending is
    // matched with its case, so "Cy.SAVE" is left out, as are the name with a second dot and the
    // folder.
    EXPECT_EQ(EnumSaveGames(), (std::vector<std::string>{"Abe", "Ann"}));
}

// The player is a std::string and not a C string, because one of the names contains a NUL.
struct NameCase {
    const char* name;
    std::string player;
};

class SavedGameName : public SavedGameTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(SavedGameName, RefusedForLoadingSavingAndDeleting) {
    const std::string& player = GetParam().player;
    auto game = LoadOrCreateSavedGame(player, EDifficulty::NORMAL);
    EXPECT_EQ(game->playerName, "");
    EXPECT_TRUE(Logged("Player name refused as a file name"));
    EXPECT_EQ(GetSaveFilePath(player), "");

    // A game that carries such a name anyway neither writes nor deletes through it.
    m_root.Write("victim.save", "keep");
    // Setting the field directly goes round the refusal at loading, so saving and deleting must
    // check the name themselves. For "../victim" the path would lead to the victim.save planted
    // beside the user folder.
    game->playerName = player;
    game->AutoSave();
    game->DeleteSaveFile();
    EXPECT_EQ(ReadFileBytes(m_root.File("victim.save")), "keep");
    EXPECT_TRUE(fs::is_empty(app.userDataFolder));

    EXPECT_FALSE(LoadCheckpointGame(player, "Ann"));
    EXPECT_TRUE(Logged("Checkpoint name refused as a file name"));
    EXPECT_FALSE(CheckpointExists(player));
}

// The length 8 is needed for the NUL case, since "victim\0x" would otherwise end after 6
// characters. The 201 characters of the last case are one more than the longest name accepted in
// the next test.
INSTANTIATE_TEST_SUITE_P(Cases, SavedGameName,
                         ::testing::Values(NameCase{"Dot", "."}, NameCase{"DotDot", ".."},
                                           NameCase{"ParentFolder", "../victim"}, NameCase{"Slash", "a/b"},
                                           NameCase{"Backslash", "a\\b"}, NameCase{"LineFeed", "a\nb"},
                                           NameCase{"Nul", std::string("victim\0x", 8)},
                                           NameCase{"Delete", "a\x7f"}, NameCase{"TooLong", std::string(201, 'x')}),
                         VE::Test::RowName());

TEST_F(SavedGameTest, PlainNamesUpToTheCapAreFileNames) {
    // The edge of what is allowed: exactly 200 characters, UTF-8 bytes with spaces, and a name
    // that starts with two dots without being the parent folder.
    for (const std::string& player : {std::string(200, 'x'), std::string("Zo\xC3\xAB van Dijk"), std::string("..a")}) {
        CSavedGame game(player, EDifficulty::NORMAL);
        game.AutoSave();
        EXPECT_TRUE(Exists(player + ".save")) << player;
    }
}

TEST_F(SavedGameTest, CheckpointExistsAsksTheUserDataFolder) {
    Write("chapter2.cp", AnnFile("chapter2"));
    EXPECT_TRUE(CheckpointExists("chapter2.cp"));
    EXPECT_FALSE(CheckpointExists("chapter3.cp"));
    EXPECT_TRUE(CheckpointExists(""));  // the folder itself
}

TEST_F(SavedGameTest, CheckpointTakesTheCurrentPlayersName) {
    Write("chapter2.cp", AnnFile("chapter2"));
    auto game = LoadCheckpointGame("chapter2.cp", "Bob");
    ASSERT_TRUE(game);
    // The file says Ann. Taking Bob's name means that later saves go to Bob's file and not to
    // hers.
    EXPECT_EQ(game->playerName, "Bob");
    EXPECT_TRUE(game->GetFlag({1, 0, 0, 0}, "chapter2"));
    EXPECT_FALSE(LoadCheckpointGame("missing.cp", "Bob"));
}

TEST_F(SavedGameTest, LastSceneKeepsGameplayScenesOnly) {
    // Types 0 and 1 are kept as last scene and type 3 is not. A scene missing from this table is
    // kept as well, as the last step shows.
    app.sceneTypes = {{"loc1/ho", 3}, {"loc1/intro", 1}, {"loc1/room", 0}};
    CSavedGame game("Ann", EDifficulty::NORMAL);
    game.SetLastScene("Loc1/Room");
    EXPECT_EQ(game.GetLastScene(), "loc1/room");
    // Neither this call nor the next may change the value, so one check after both covers them.
    game.SetLastScene("MISC/Main_Menu");
    game.SetLastScene("loc1/ho");
    EXPECT_EQ(game.GetLastScene(), "loc1/room");
    game.SetLastScene("loc1/intro");
    EXPECT_EQ(game.GetLastScene(), "loc1/intro");
    game.SetLastScene("LOC9/Unlisted");
    EXPECT_EQ(game.GetLastScene(), "loc9/unlisted");
}

struct LastSceneRow {
    const char* name;
    const char* scene;
    const char* kept;  // the last scene after it was offered; "loc1/room" before
};

class LastSceneName : public SavedGameTest, public ::testing::WithParamInterface<LastSceneRow> {};

// The four menus the engine knows by name are never a place to come back to; a title screen
// of the game's own, of type none, is one.
TEST_P(LastSceneName, KeepsAnyGameplaySceneButTheFourMenus) {
    const LastSceneRow& row = GetParam();
    // Two of the menus are listed with type 0, which is otherwise kept, so they can be refused
    // only by name.
    app.sceneTypes = {{"loc1/room", 0}, {"menu/title", 0}, {"misc/main_menu", 0}, {"misc/strategyguide", 0}};
    CSavedGame game("Ann", EDifficulty::NORMAL);
    game.SetLastScene("loc1/room");
    game.SetLastScene(row.scene);
    EXPECT_EQ(game.GetLastScene(), row.kept);
}

// The mixed case shows that names are compared and stored in lower case. The last row shows that
// the "misc/" folder alone is no reason to refuse a scene.
INSTANTIATE_TEST_SUITE_P(Rows, LastSceneName,
                         ::testing::Values(LastSceneRow{"MainMenu", "misc/main_menu", "loc1/room"},
                                           LastSceneRow{"KxMenu", "MISC/KX_MENU", "loc1/room"},
                                           LastSceneRow{"MoreGames", "Misc/More_Games", "loc1/room"},
                                           LastSceneRow{"StrategyGuide", "MISC/STRATEGYGUIDE", "loc1/room"},
                                           LastSceneRow{"TitleOfTheGamesOwn", "MENU/TITLE", "menu/title"},
                                           LastSceneRow{"AnotherMiscScene", "misc/2logo", "misc/2logo"}),
                         VE::Test::RowName());

TEST_F(SavedGameTest, FlagsAndStringsPerScene) {
    CSavedGame game("Ann", EDifficulty::NORMAL);
    const TSceneGuid scene(1, 2, 3, 4);
    // Clearing a flag that was never set must not create an entry for the scene.
    game.SetFlag(scene, "f", false);
    EXPECT_TRUE(game.GetSceneFlags().empty());
    game.SetFlag(scene, "f", true);
    EXPECT_TRUE(game.GetFlag(scene, "f"));
    // Flag names keep their case, unlike the names given to SetLastScene.
    EXPECT_FALSE(game.GetFlag(scene, "F"));
    // Once a scene has an entry, clearing its last flag leaves the entry in place with an empty
    // set. Strings follow the same rule below, with "" in the role of false.
    game.SetFlag(scene, "f", false);
    ASSERT_EQ(game.GetSceneFlags().count(scene), 1u);
    EXPECT_TRUE(game.GetSceneFlags().at(scene).empty());

    game.SetString(scene, "k", "");
    EXPECT_TRUE(game.GetSceneValues().empty());
    game.SetString(scene, "k", "v");
    EXPECT_EQ(game.GetString(scene, "k"), "v");
    game.SetString(scene, "k", "");
    EXPECT_EQ(game.GetString(scene, "k"), "");
    EXPECT_EQ(game.GetSceneValues().count(scene), 1u);
    EXPECT_EQ(game.GetString({9, 9, 9, 9}, "k"), "");
}
