// Widgets on a grid in the game's window: a script's overlap test of two 64 x 64 widgets in
// the same row that overlap by half answers by the shared area at every share, and one of a
// widget that only touches another along an edge overlaps by nothing; a widget clipped by an
// area at its own top-left corner, and one clipped by an area that shares only its top edge,
// show exactly the clipped part, and their render boxes are its corners.

#include "ProgramTestSupport.h"
#include "TestGameFiles.h"

#include <chrono>
#include <string>
#include <tuple>

using namespace VE;
using namespace VE::Test;
using namespace std::chrono_literals;

namespace {

const std::string kRed = "7e000000-0000-0000-0000-000000000011";
const std::string kGreen = "7e000000-0000-0000-0000-000000000012";

constexpr TPixel kRedPixel{255, 0, 0}, kGreenPixel{0, 255, 0}, kBlackPixel{0, 0, 0};

// A clipped 64 x 64 widget, its picture and the part of it its clip area leaves (in game
// points, which are window points here).
struct TClipped {
    const char* id;
    const char* areaId;
    int x, y;
    const char* area;  // the clip widget's click area, in its own points; it lies on the widget
    const std::string& picture;
    TPixel colour;
    int left, top, right, bottom;  // what shows
    const char* renderBox;         // as the script prints it
};
const TClipped kClipped[] = {
    {"corner_clipped", "corner_area", 300, 300, "0;0 32;0 32;32 0;32", kRed, kRedPixel, 300, 300, 332, 332,
     "[300;332, 300;300, 332;300, 332;332]"},
    {"top_clipped", "top_area", 500, 300, "16;0 48;0 48;32 16;32", kGreen, kGreenPixel, 516, 300, 548, 332,
     "[516;300, 548;300, 548;332, 516;332]"},
};
constexpr int kSide = 64;

// The shares asked of the two widgets in a row, which share half of their area, and the
// answers: more than that share overlaps.
const struct {
    const char* share;
    const char* answer;
} kShares[] = {{"0.25", "True"}, {"0.49", "True"}, {"0.5", "False"}, {"0.75", "False"}, {"0.99", "False"}};

std::string Shares() {
    std::string shares;
    for (const auto& row : kShares) shares += std::string(row.share) + ", ";
    return shares;
}

class WidgetClipGame : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        const std::string room = "data/locations/misc/2logo/";
        Stage(room + "scene.xml", "<Scene uid=\"5e000000-0000-0000-0000-000000000011\"/>");
        std::string textures;
        for (const auto& [uid, file, colour] : {std::tuple(kRed, "red", irr::video::SColor(255, 255, 0, 0)),
                                                std::tuple(kGreen, "green", irr::video::SColor(255, 0, 255, 0))}) {
            textures += "<Texture uid=\"" + uid + "\" file=\"" + file + "\" rawsz=\"64;64\" format=\"dxt5\"/>";
            StagePicture(room + "tex/" + file + ".png", colour, kSide, kSide);
        }
        Stage(room + "tex/textures.xml", "<Scene>" + textures + "</Scene>");

        // "left" and "right" overlap by half in a row; "beside" touches "left" along its edge.
        std::string widgets = Widget(1, "left", 100, 100, kSide, kSide) + Widget(2, "right", 132, 100, kSide, kSide) +
                              Widget(3, "beside", 164, 100, kSide, kSide);
        std::string clips, answers;
        int n = 4;
        for (const TClipped& clipped : kClipped) {
            widgets += Widget(n++, clipped.areaId, clipped.x, clipped.y, kSide, kSide,
                              "area=\"" + std::string(clipped.area) + "\"");
            widgets += Widget(n++, clipped.id, clipped.x, clipped.y, kSide, kSide,
                              "rgba=\"255;255;255;255\" img=\"" + clipped.picture + "\"");
            clips += "        w = scenery.QueryWidget(self.layer, '" + std::string(clipped.id) +
                     "')\n"
                     "        w.SetClipWidget('" +
                     clipped.areaId +
                     "')\n"
                     "        w.InvalidateMatrix()\n";
            answers += "        print('" + std::string(clipped.id) + " ' + repr(scenery.QueryWidget(self.layer, '" +
                       clipped.id + "').GetRenderBox()))\n";
        }
        Stage(room + "widgets.xml", "<Scene>" + widgets + "</Scene>");
        WriteScript("MISC_2LOGO",
                    Module("MISC_2LOGO", "    def SCENE_SETUP(self):\n"
                                         "        import scenery\n" +
                                             clips +
                                             "        self.Wait()\n"
                                             "    def Wait(self):\n"
                                             "        if ve.IsInCrossfadeState():\n"
                                             "            ve.GetScene(self.layer).CallLater(50, self.Wait)\n"
                                             "            return\n"
                                             "        import scenery\n"
                                             "        left = scenery.QueryWidget(self.layer, 'left')\n"
                                             "        right = scenery.QueryWidget(self.layer, 'right')\n"
                                             "        beside = scenery.QueryWidget(self.layer, 'beside')\n"
                                             "        for share in (" + Shares() + "):\n"
                                             "            print('in a row %s %s' % (share, ve.WidgetIntersection(left, "
                                             "right, share)))\n"
                                             "        print('beside %s' % ve.WidgetIntersection(left, beside, 0.0))\n" +
                                             answers + "        print('answered')\n"));
        FinishOneRoomGame();
    }

    // Until each clipped widget shows its colour inside the part its clip leaves (near its
    // corners and middle) and the black ground on the rest of its rectangle; on failure the
    // points that do not.
    ::testing::AssertionResult ShowsTheClippedParts() const {
        std::string wrong;
        const auto shows = [&] {
            wrong.clear();
            for (const TClipped& clipped : kClipped) {
                for (int y = clipped.y + 3; y < clipped.y + kSide; y += 8) {
                    for (int x = clipped.x + 3; x < clipped.x + kSide; x += 8) {
                        const bool inside = x > clipped.left && x < clipped.right && y > clipped.top && y < clipped.bottom;
                        const TPixel p = PixelAt(x, y);
                        if (!NearColour(p, inside ? clipped.colour : kBlackPixel))
                            wrong += " (" + std::to_string(x) + ", " + std::to_string(y) + ") shows " +
                                     std::to_string(p.red) + ", " + std::to_string(p.green) + ", " +
                                     std::to_string(p.blue) + ";";
                    }
                }
            }
            return wrong.empty();
        };
        if (WaitFor(shows, 30s)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << wrong;
    }
};

}  // namespace

TEST_F(WidgetClipGame, GridAlignedWidgetsOverlapAndClipByTheSharedPart) {
    Start();
    ASSERT_TRUE(FindWindow());
    ASSERT_EQ(WindowSize(), std::make_pair(1024, 768));
    ASSERT_TRUE(WaitFor([&] { return Logged({false, "answered"}); }, 60s));

    for (const auto& row : kShares)
        EXPECT_TRUE(Logged({false, "in a row " + std::string(row.share) + " " + row.answer})) << row.share;
    EXPECT_TRUE(Logged({false, "beside False"}));
    for (const TClipped& clipped : kClipped)
        EXPECT_TRUE(Logged({false, std::string(clipped.id) + " " + clipped.renderBox})) << clipped.id;
    EXPECT_TRUE(ShowsTheClippedParts());

    CloseWindow();
    EXPECT_EQ(WaitForExit(), std::optional<int>(0));
    for (const LogEntry& entry : AppLog()) EXPECT_EQ(entry.text.find("Script error"), std::string::npos) << entry;
}
