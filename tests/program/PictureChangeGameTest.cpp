// A script's change of a widget's picture, seen in the game's window with real X input: a click
// on the room's button has each square take another picture (on the same shared page, from or to
// a picture with a texture of its own, from none, to none), and the next frames show it; the
// roll-over picture still shows under the pointer.

#include "ProgramTestSupport.h"
#include "TestGameFiles.h"

#include <algorithm>
#include <chrono>
#include <string>

using namespace VE;
using namespace VE::Test;
using namespace std::chrono_literals;

namespace {

// The room's pictures: three small ones, which the scene packs onto one shared page, and a
// large one with a texture of its own. The texts are as a script passes them.
const std::string kRed = "7e000000-0000-0000-0000-000000000001";
const std::string kGreen = "7e000000-0000-0000-0000-000000000002";
const std::string kYellow = "7e000000-0000-0000-0000-000000000003";
const std::string kBlue = "7e000000-0000-0000-0000-000000000004";
const std::string kNullGuid = "00000000-0000-0000-0000-000000000000";

constexpr TPixel kRedPixel{255, 0, 0}, kGreenPixel{0, 255, 0}, kYellowPixel{255, 255, 0}, kBluePixel{0, 0, 255},
    kBlackPixel{0, 0, 0};

// One square of the room: 64 x 64 at (x, 100); its pictures, the text its SetTexture gets, and
// its colour before and after.
struct TSquare {
    const char* id;
    int x;
    std::string img, rollimg, texture;
    TPixel before, after;
};
const TSquare kSquares[] = {
    {"same_page", 40, kRed, "", kGreen, kRedPixel, kGreenPixel},
    {"to_own_texture", 140, kRed, "", kBlue, kRedPixel, kBluePixel},
    {"from_own_texture", 240, kBlue, "", kGreen, kBluePixel, kGreenPixel},
    {"from_none", 340, "", "", kGreen, kBlackPixel, kGreenPixel},
    {"to_null_guid", 440, kRed, "", kNullGuid, kRedPixel, kBlackPixel},
    {"to_no_guid", 540, kRed, "", "no picture", kRedPixel, kBlackPixel},
    {"under_roll_over", 640, kRed, kYellow, kBlue, kRedPixel, kBluePixel},
};
constexpr int kSquareY = 100, kSide = 64;

class PictureChangeGame : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        const std::string room = "data/locations/misc/2logo/";
        Stage(room + "scene.xml", "<Scene uid=\"5e000000-0000-0000-0000-000000000001\"/>");
        const struct {
            const std::string& uid;
            const char* file;
            uint32_t side;
            irr::video::SColor colour;
        } pictures[] = {{kRed, "red", 64, irr::video::SColor(255, 255, 0, 0)},
                        {kGreen, "green", 64, irr::video::SColor(255, 0, 255, 0)},
                        {kYellow, "yellow", 64, irr::video::SColor(255, 255, 255, 0)},
                        {kBlue, "blue", 300, irr::video::SColor(255, 0, 0, 255)}};
        std::string textures;
        for (const auto& picture : pictures) {
            const std::string side = std::to_string(picture.side);
            textures += "<Texture uid=\"" + picture.uid + "\" file=\"" + picture.file + "\" rawsz=\"" + side + ";" +
                        side + "\" format=\"dxt5\"/>";
            StagePicture(room + "tex/" + picture.file + ".png", picture.colour, picture.side, picture.side);
        }
        Stage(room + "tex/textures.xml", "<Scene>" + textures + "</Scene>");
        std::string widgets, changes;
        int n = 1;
        for (const TSquare& square : kSquares) {
            std::string pictured = "rgba=\"255;255;255;255\" cli=\"true\"";
            if (!square.img.empty()) pictured += " img=\"" + square.img + "\"";
            if (!square.rollimg.empty()) pictured += " rollimg=\"" + square.rollimg + "\"";
            widgets += Widget(n++, square.id, square.x, kSquareY, kSide, kSide, pictured);
            changes += "        scenery.QueryWidget(self.layer, '" + std::string(square.id) + "').SetTexture('" +
                       square.texture + "')\n";
        }
        Stage(room + "widgets.xml", "<Scene>" + widgets + Widget(n, "change", 450, 450, 120, 80, Clickable("Change")) +
                                        "</Scene>");
        WriteScript("MISC_2LOGO", Module("MISC_2LOGO", kSaysWhenItTakesInput + "    def Change(self):\n"
                                                                              "        import scenery\n" +
                                                           changes +
                                                           "        print('pictures changed')\n"
                                                           "        return True\n"));
        FinishOneRoomGame();
    }
    // Until every square shows its colour (the one before the change, or after) at its middle
    // and near two corners; on failure the squares that do not.
    ::testing::AssertionResult SquaresShow(bool changed) const {
        const auto shows = [&](const TSquare& square) {
            for (const int d : {4, kSide / 2, kSide - 5})
                if (!NearColour(PixelAt(square.x + d, kSquareY + d), changed ? square.after : square.before)) return false;
            return true;
        };
        const auto all = [&] { return std::all_of(std::begin(kSquares), std::end(kSquares), shows); };
        if (WaitFor(all, 30s)) return ::testing::AssertionSuccess();
        ::testing::AssertionResult failure = ::testing::AssertionFailure();
        failure << (changed ? "after" : "before") << " the change:";
        for (const TSquare& square : kSquares) {
            if (shows(square)) continue;
            const TPixel p = PixelAt(square.x + kSide / 2, kSquareY + kSide / 2);
            failure << " " << square.id << " shows " << p.red << ", " << p.green << ", " << p.blue << ";";
        }
        return failure;
    }
    // Until the pixel at the middle of the square under the pointer has the colour.
    bool ShowsUnderPointer(const TSquare& square, int pointerX, const TPixel& colour) const {
        return WaitFor(
            [&] {
                MovePointer(pointerX, kSquareY + kSide / 2);
                return NearColour(PixelAt(square.x + kSide / 2, kSquareY + kSide / 2), colour);
            },
            10s);
    }
};

}  // namespace

TEST_F(PictureChangeGame, ScriptsChangeOfPictureShowsAtTheNextFrames) {
    Start();
    ASSERT_TRUE(FindWindow());
    ASSERT_EQ(WindowSize(), std::make_pair(1024, 768));
    ASSERT_TRUE(WaitFor([&] { return Logged({false, "takes input"}) && WindowActive(); }, 60s));
    ASSERT_TRUE(SquaresShow(false));

    Click(510, 490);
    ASSERT_TRUE(WaitFor([&] { return Logged({false, "pictures changed"}); }, 60s));
    EXPECT_TRUE(SquaresShow(true));
    // The roll-over picture under the pointer, the new picture once it has gone.
    const TSquare& rolled = kSquares[6];
    EXPECT_TRUE(ShowsUnderPointer(rolled, rolled.x + 10, kYellowPixel)) << "the roll-over picture never showed";
    EXPECT_TRUE(ShowsUnderPointer(rolled, 900, kBluePixel)) << "the new picture never came back";

    CloseWindow();
    EXPECT_EQ(WaitForExit(), std::optional<int>(0));
    for (const LogEntry& entry : AppLog()) EXPECT_EQ(entry.text.find("Script error"), std::string::npos) << entry;
}
