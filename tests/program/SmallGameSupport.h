#pragma once
// Small games of a test's own, played as the player "Tester": what their fixtures share (the
// log's lines, a box that waits on a quest, the players' save files), and a game of rooms that
// keys of the HUD lead through, with a yes/no quest.

// Before the X11 headers of the program tests' support, whose macros (Always, None) clash
// with the game's names.
#include "game/progress/SaveFormat.h"
#include "game/progress/SavedGame.h"

#include "SampleGameSupport.h"
#include "TestGameFiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VE::Test {

class SmallGameTest : public SampleGameTest {
protected:
    bool LoggedSoon(const std::string& text) const {
        return WaitFor([&] { return Logged({false, text}); }, kClickTime);
    }
    size_t Lines(const std::string& text) const { return Count({false, text}); }
    // Where the line stands in the application log; the log's size when it is not there.
    size_t Place(const std::string& text) const {
        const std::vector<LogEntry> log = AppLog();
        return size_t(std::find(log.begin(), log.end(), LogEntry{false, text}) - log.begin());
    }
    // Until the line is in the application log after its first `mark` entries, with the window
    // active.
    bool LoggedSinceSoon(size_t mark, const std::string& text) const {
        const auto isText = [&](const std::string& line) { return line == text; };
        return WaitFor([&] { return LoggedSince(mark, isText) && WindowActive(); }, kClickTime);
    }
    void QuitGame() {
        CloseWindow();
        EXPECT_EQ(WaitForExit(), std::optional<int>(0));
    }
    // The player the configuration names, whom the next start plays; "" without one.
    std::string ConfigPlayer() const {
        const std::string config = ReadFileBytes(home.File("VisualEngine/lnfw3/lnfw3.ini"));
        const std::string key = "last_player=\"";
        const size_t start = config.find(key);
        if (start == std::string::npos) return "";
        const size_t end = config.find('"', start + key.size());
        return end == std::string::npos ? "" : config.substr(start + key.size(), end - start - key.size());
    }
    bool HasSaveFile(const std::string& player) const {
        return std::filesystem::exists(home.File("VisualEngine/lnfw3/" + player + ".save"));
    }
    // Until an error entry beginning with the text is in the application log.
    ::testing::AssertionResult LoggedErrorSoon(const std::string& beginning) const {
        const auto logged = [&] {
            const std::vector<LogEntry> log = AppLog();
            return std::any_of(log.begin(), log.end(), [&](const LogEntry& entry) {
                return entry.error && entry.text.rfind(beginning, 0) == 0;
            });
        };
        if (WaitFor(logged, kClickTime)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "no error entry " << beginning;
    }
    // The quest log's starts of the quest.
    size_t QuestStarts(const std::string& quest) const {
        const std::vector<LogEntry> log = QuestLog();
        return size_t(std::count_if(log.begin(), log.end(), [&](const LogEntry& entry) {
            return entry.text.rfind("Quest start: " + quest + " ", 0) == 0;
        }));
    }
    // The game as the file of that name in the user-data folder holds it (a player's file, a
    // checkpoint); none without a readable file.
    std::unique_ptr<CSavedGame> SavedGameIn(const std::string& file) const {
        const std::string bytes = ReadFileBytes(home.File("VisualEngine/lnfw3/" + file));
        return std::move(Internal::DecodeSaveFile(bytes).game);
    }
    // The player's game as the save file holds it; none without a readable file.
    std::unique_ptr<CSavedGame> SavedGameOf(const std::string& player) const { return SavedGameIn(player + ".save"); }
    // How the player's save file holds the quest: "completed", "active", "box put off" (active
    // and pending at once), "pending", "none", or "no save file".
    std::string QuestIn(const std::string& player, const std::string& quest) const {
        const std::unique_ptr<CSavedGame> game = SavedGameOf(player);
        if (!game) return "no save file";
        const GuidT<GUID_QUEST> key = StringToGuid<GUID_QUEST>(quest);
        const Quest::CQuestEngine& quests = game->questState;
        if (quests.IsQuestCompleted(key)) return "completed";
        const bool pending = quests.pendingQuests.count(key) != 0;
        if (quests.IsQuestInProgress(key)) return pending ? "box put off" : "active";
        return pending ? "pending" : "none";
    }

    // The n-th box's folder "ui/<folder>", its blue panel under its buttons, which answer and
    // close it. A popup box takes the keys that change the player (the scenes and the HUD below
    // it hear no input meanwhile); every box says when its fade-in is over.
    void StageBox(int n, const std::string& folder, const std::string& type, const std::string& title,
                  const std::string& widgets) const {
        const bool popup = type != "tutorial";
        const std::string path = "data/locations/ui/" + folder + "/";
        Stage(path + "scene.xml", "<Scene uid=\"5c000000-0000-0000-0000-0000000000b" + std::to_string(n) +
                                      "\" scenetype=\"" + type + "\" _title=\"" + title + "\"/>");
        Stage(path + "widgets.xml", "<Scene>" + widgets + "</Scene>");
        Stage(path + "tex/textures.xml",
              "<Scene><Texture uid=\"" + kBluePicture + "\" file=\"blue\" rawsz=\"400;200\" format=\"dxt1\"/></Scene>");
        StagePicture(path + "tex/blue.png", irr::video::SColor(255, 0, 0, 255), 400, 200);
        std::string module = "UI_" + folder;
        for (char& c : module) c = char(std::toupper(static_cast<unsigned char>(c)));
        WriteScript(module, Module(module, (popup ? kChangesPlayerByKey : "") +
                                               SaysWhenItTakesInput("'box takes input for ' + ve.GetConfigPlayer()") +
                                               "    def Yes(self):\n"
                                               "        ve.GetScene(self.layer).SetString('dialog_result', 'yes')\n"
                                               "        return self.Close()\n"
                                               "    def No(self):\n"
                                               "        ve.GetScene(self.layer).SetString('dialog_result', 'no')\n"
                                               "        return self.Close()\n"
                                               "    def Close(self):\n"
                                               "        ve.DestroyScene(ve.SCENELAYER.POPUPS)\n"
                                               "        return True\n"));
    }
    // The yes/no box "Yes/no box", its answers at kYes and kNo.
    void StageYesNoBox() const {
        StageBox(1, "yes_no_box", "yesno", "Yes/no box",
                 Widget(91, "panel", 312, 284, 400, 200, kBluePanel) +
                     Widget(92, "text_place", 312, 284, 400, 100, "subclass=\"text\"") +
                     Widget(93, "yes", 352, 424, 120, 40, OpaqueClickable("Yes")) +
                     Widget(94, "no", 552, 424, 120, 40, OpaqueClickable("No")));
    }

    inline static const std::string kBluePicture = "7e000000-0000-0000-0000-000000000002";
    inline static const std::string kBluePanel = "rgba=\"255;255;255;255\" img=\"" + kBluePicture + "\"";
    // The box's blue panel, left of its text.
    inline static const TPlace kPanel{
        330, 300, [](const TPixel& p) { return p.blue > 200 && p.red < 60 && p.green < 60; }, "the box's blue panel"};
    static constexpr int kYesX = 412, kNoX = 612, kAnswerY = 444;
};

// The game of rooms: the room "misc/2logo", the first scene, which the test stages; the hall
// "misc/hall" and the title "misc/main_menu", plain scenes; a yes/no quest of the room; the
// yes/no box. The HUD's keys: B and T make Bob or Tester the player, A Bob and then Tester in
// one script; H, M and R ask for the hall, the title and the room; L reaches the script
// objective "lit". The HUD says when it hears a release of the left button and whose game it
// is at each CHANGE_PLAYER, and each bottom scene "takes input" once its fade-in is over.
class RoomsGameTest : public SmallGameTest {
protected:
    void SetUp() override {
        SmallGameTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        const std::string scenes[][3] = {{"ui/inv", "5d000000-0000-0000-0000-0000000000a1", "interface"},
                                         {"ui/cursor", "5d000000-0000-0000-0000-0000000000a2", "cursor"},
                                         {"misc/hall", kHall, "none"},
                                         {"misc/main_menu", kTitle, "none"}};
        for (const auto& [scene, uid, type] : scenes) {
            Stage("data/locations/" + scene + "/scene.xml", "<Scene uid=\"" + uid + "\" scenetype=\"" + type + "\"/>");
            Stage("data/locations/" + scene + "/widgets.xml", "<Scene/>");
        }
        Stage("data/locations/misc/navigation.xml", "<StorylineGraph><Edges/></StorylineGraph>");
        Stage("data/locations/mill/strings/strings.xml",
              "<Strings><String uid=\"" + kRing + "\" type=\"ONSTART\" en=\"Ring the bell?\" uitype=\"yesno\"/>" +
                  "</Strings>");
        StageYesNoBox();
        WriteScript("__init__", "");
        WriteScript("pystartup", "from ve import *\n");
        WriteScript("UI_CURSOR", Module("UI_CURSOR", ""));
        for (const char* module : {"MISC_HALL", "MISC_MAIN_MENU"})
            WriteScript(module, Module(module, kSaysWhenItTakesInput));
        WriteHud();
        // A window of the picture's own size (window points are game points) for Tester.
        home.Write("VisualEngine/lnfw3/lnfw3.ini",
                   "<Config conf_version=\"9\" fullscreen=\"false\" widescreen=\"false\" customcursor=\"false\" "
                   "last_player=\"Tester\" />\n");
        ASSERT_TRUE(CSavedGame("Tester", EDifficulty::NORMAL).Save(home.File("VisualEngine/lnfw3/Tester.save")));
    }
    // The HUD's module: its keys, then the lines `more` of KEY_DOWN's body, and the methods
    // given. It says whose game it is at each CHANGE_PLAYER.
    void WriteHud(const std::string& more = "", const std::string& methods = "") const {
        const std::string keys = "        if key == 65:\n"
                                 "            for player in ('Bob', 'Tester'):\n"
                                 "                ve.ChangePlayer(player, ve.DIFFICULTY.NORMAL)\n"
                                 "                print('player ' + player)\n"
                                 "        scene = {72: 'misc/hall', 77: 'misc/main_menu', 82: 'misc/2logo'}.get(key)\n"
                                 "        if scene:\n"
                                 "            ve.ChangeScene(ve.SCENELAYER.SCENE, scene)\n"
                                 "            print('to ' + scene)\n"
                                 "        if key == 76:\n"
                                 "            print('lit')\n"
                                 "            ve.EventScriptObjectiveReached('lit')\n";
        WriteScript("UI_INV", Module("UI_INV", ChangesPlayerByKey(keys + more) +
                                                   "    def LMOUSE_UP(self, position):\n"
                                                   "        print('hud heard a release')\n"
                                                   "    def CHANGE_PLAYER(self):\n"
                                                   "        print('CHANGE_PLAYER for ' + ve.GetConfigPlayer())\n" +
                                                   methods));
    }
    // The quest "ring" of the room: a yes/no quest with the attributes given beside its uid,
    // id and scene, and the quests it starts after.
    void StageRing(const std::string& attributes, const std::string& startAfter = "") const {
        Stage("data/locations/mill/quests/ring.xml", "<Quest uid=\"" + kRing + "\" id=\"ring\" scene=\"" + kRoom +
                                                         "\" obj=\"yesno\" " + attributes + "><StartAfter>" +
                                                         startAfter + "</StartAfter><FinishAfter/></Quest>");
    }
    // The room's value in the player's save file; "no save file" without one.
    std::string ValueIn(const std::string& player, const std::string& key) const {
        return ValueInFile(player + ".save", key);
    }
    // The room's value in the file of that name in the user-data folder (a checkpoint).
    std::string ValueInFile(const std::string& file, const std::string& key) const {
        const std::unique_ptr<CSavedGame> game = SavedGameIn(file);
        if (!game) return "no save file";
        const auto values = game->GetSceneValues().find(StringToGuid<GUID_SCENE>(kRoom));
        if (values == game->GetSceneValues().end() || !values->second.count(key)) return "";
        return values->second.at(key);
    }
    // A key of the HUD that asks for the scene: it comes, fades in and takes input.
    ::testing::AssertionResult GoByKey(KeySym key, const std::string& scene) const {
        const size_t mark = AppLog().size();
        if (const ::testing::AssertionResult asked = PressKeyUntilLogged(key, {false, "to " + scene}); !asked)
            return asked;
        if (LoggedSinceSoon(mark, "takes input")) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << scene << " never took input";
    }
    // The box's question answered by a click on the widget at (x, kAnswerY), named
    // "<box title>.<id>": the box closes.
    ::testing::AssertionResult Answer(int x, const std::string& widget) const {
        if (const ::testing::AssertionResult over = Hover(x, kAnswerY, widget); !over) return over;
        return ClickUntil(x, kAnswerY, [&] { return !Shows(kPanel); }, widget + " never closed the box");
    }

    inline static const std::string kRoom = "5d000000-0000-0000-0000-000000000001";
    inline static const std::string kHall = "5d000000-0000-0000-0000-000000000002";
    inline static const std::string kTitle = "5d000000-0000-0000-0000-000000000003";
    inline static const std::string kRing = "0e000000-0000-0000-0000-0000000000b1";
};

}  // namespace VE::Test
