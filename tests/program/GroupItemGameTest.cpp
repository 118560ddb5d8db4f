// The sample's greenhouse played with real clicks: each of its three seed packets goes into the
// bar, where the packets fold into the group item "Seed packets" that counts them in a label
// on the bar's parchment.

#include "SampleGameSupport.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <string>

using namespace VE;
using namespace VE::Test;

namespace {

// The group item's count label, dark on the light parchment of the bar above its first cell.
bool CountInk(const TPixel& p) { return std::abs(p.red - p.green) < 12 && std::abs(p.green - p.blue) < 12 && p.red < 110; }
const TPlace kLabelGround{190, 690, [](const TPixel& p) { return p.red > 200 && p.green > 185 && p.blue > 130; },
                          "the bar's parchment beside the count label"};

class GroupItemGame : public SampleGameTest {
protected:
    void SetUp() override {
        SampleGameTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        UseWindowedConfiguration();
    }
    bool WaitUntilLogged(const LogEntry& entry) const {
        return WaitFor([&] { return Logged(entry); }, std::chrono::seconds(5));
    }
};

}  // namespace

TEST_F(GroupItemGame, SeedPacketsFoldIntoTheirGroupItem) {
    StartIn(kSampleFolder);
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(EnterTheShed());
    ASSERT_TRUE(WalkThrough(949, 642, kShedWall, kGreenhouseGlass));  // the shed's "Glass"

    const int packets[][2] = {{240, 432}, {590, 640}, {850, 432}};
    for (int n = 1; n <= 3; ++n) {
        const std::string part = "seed_packet_" + std::to_string(n);
        ASSERT_TRUE(ClickCompletes(packets[n - 1][0], packets[n - 1][1], "find_" + part));
        // Once it has landed in the bar the packet folds into the group.
        EXPECT_TRUE(WaitUntilLogged({false, "Part of group item deleted: " + part + " ItemWidget"})) << part;
        if (n == 1) {
            EXPECT_TRUE(Logged({false, "Main group item added: seed_packets"}));
            EXPECT_TRUE(WaitFor([&] { return AnyPixelIn(144, 684, 36, 20, &CountInk); }, std::chrono::seconds(10)))
                << "no count label over the group item";
            // In the game's own pixels: a window of a test beside this one may lie over it a moment.
            EXPECT_TRUE(WaitUntilShown(kLabelGround));
        }
    }

    CloseWindow();
    EXPECT_EQ(WaitForExit(), std::optional<int>(0));
    // The new player's first load finds no saved game yet; nothing else is an error.
    EXPECT_THAT(LoggedErrors(), ::testing::ElementsAre(LogEntry{
                                    true, "ERR Can't open saved game: " + home.File("VisualEngine/lnfw3/Player.save")}));
}
