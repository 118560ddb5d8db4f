// Two tutorial hints in a row, with real X input: the press that closes the first asks for the
// second, and each hint completes the quest named for it, on its own press.

#include "SmallGameSupport.h"

#include <string>
#include <vector>

using namespace VE;
using namespace VE::Test;

namespace {

// The room's bell: its first ring names the quest "hint_one" for a hint and asks for the hint,
// its second does the same with "hint_two"; later rings ask for nothing. Both quests are script
// quests of the room that nothing but their hint completes.
class TutorialBoxGame : public RoomsGameTest {
protected:
    void SetUp() override {
        RoomsGameTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        const std::string room = "data/locations/misc/2logo/";
        Stage(room + "scene.xml", "<Scene uid=\"" + kRoom + "\" scenetype=\"none\"/>");
        Stage(room + "widgets.xml", "<Scene>" + Widget(1, "bell", kBellX - 50, kBellY - 50, 100, 100, Clickable("Bell")) +
                                        "</Scene>");
        WriteScript("MISC_2LOGO", Module("MISC_2LOGO", kSaysWhenItTakesInput +
                                                           "    def Bell(self):\n"
                                                           "        self.rings = getattr(self, 'rings', 0) + 1\n"
                                                           "        quest = {1: '" + kHintOne + "', 2: '" + kHintTwo +
                                                           "'}.get(self.rings)\n"
                                                           "        if quest:\n"
                                                           "            ve.SetMessageBoxQuestGuid(quest)\n"
                                                           "            ve.ShowTutMsgByGuid('" + kOwner + "')\n"
                                                           "            print('hint %d asked' % self.rings)\n"
                                                           "        return True\n"));
        for (const auto& [uid, id] : {std::pair{kHintOne, "hint_one"}, std::pair{kHintTwo, "hint_two"}})
            Stage("data/locations/mill/quests/" + std::string(id) + ".xml",
                  "<Quest uid=\"" + uid + "\" id=\"" + id + "\" scene=\"" + kRoom +
                      "\" obj=\"script\" objparam=\"never\"><StartAfter/><FinishAfter/></Quest>");
        Stage("data/locations/mill/strings/strings.xml",
              "<Strings><String uid=\"" + kOwner + "\" type=\"TUTORIAL\" en=\"Ring again\" uitype=\"none\"/></Strings>");
        StageBox(3, "tutorial_msg_box", "tutorial", "Tutorial box", Widget(91, "panel", 312, 284, 400, 200, kBluePanel));
        WritePack();
    }
    // Where the quest log says the quest completed; the log's size when it does not.
    size_t CompletedAt(const std::string& id) const {
        const std::vector<LogEntry> log = QuestLog();
        for (size_t i = 0; i < log.size(); ++i)
            if (log[i].text.rfind("Quest completed: " + id + " ", 0) == 0) return i;
        return log.size();
    }
    bool Completed(const std::string& id) const { return CompletedAt(id) < QuestLog().size(); }

    static constexpr int kBellX = 512, kBellY = 650;
    inline static const std::string kOwner = "0e000000-0000-0000-0000-0000000000c1";
    inline static const std::string kHintOne = "0e000000-0000-0000-0000-0000000000c2";
    inline static const std::string kHintTwo = "0e000000-0000-0000-0000-0000000000c3";
};

}  // namespace

TEST_F(TutorialBoxGame, EachHintOfAChainCompletesItsOwnQuestOnItsOwnPress) {
    Start();
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(WaitFor([&] { return Lines("takes input") > 0 && WindowActive(); }, kClickTime));
    ASSERT_TRUE(WaitFor([&] { return QuestLogged("Quest start: hint_two"); }, kClickTime));
    const auto hintsShown = [&](size_t count) {
        return WaitFor([&] { return Lines("box takes input for Tester") == count; }, kClickTime);
    };

    ASSERT_TRUE(ClickUntilLogged(kBellX, kBellY, {false, "hint 1 asked"}));
    ASSERT_TRUE(hintsShown(1));
    ASSERT_TRUE(WaitUntilShown(kPanel));

    // The first hint's press rings again: the first hint goes with its quest, the second comes.
    ASSERT_TRUE(ClickUntilLogged(kBellX, kBellY, {false, "hint 2 asked"}));
    EXPECT_TRUE(WaitFor([&] { return Completed("hint_one"); }, kClickTime)) << "the first hint completed nothing";
    ASSERT_TRUE(hintsShown(2));
    ASSERT_TRUE(WaitUntilShown(kPanel));
    EXPECT_FALSE(Completed("hint_two")) << "the second hint's quest completed before its press";

    ASSERT_TRUE(ClickUntil(kBellX, kBellY, [&] { return Completed("hint_two"); }, "the second hint completed nothing"));
    EXPECT_TRUE(WaitUntilShown(kPanel, false));
    EXPECT_LT(CompletedAt("hint_one"), CompletedAt("hint_two"));
    EXPECT_EQ(Lines("hint 3 asked"), 0u);
    QuitGame();
    EXPECT_EQ(QuestIn("Tester", kHintOne), "completed");
    EXPECT_EQ(QuestIn("Tester", kHintTwo), "completed");
}
