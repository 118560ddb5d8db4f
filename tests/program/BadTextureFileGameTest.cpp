// A game whose first location holds a scene with a bad texture definition (format "png"): the
// game opens all the same and its room draws its own picture and the one that file defines
// before the bad definition, while the one after it is not read; the log names the bad file by
// its path under data/locations, with the reason on the next line.

#include "SmallGameSupport.h"

#include <string>

using namespace VE;
using namespace VE::Test;

namespace {

const std::string kRed = "7e000000-0000-0000-0000-000000000021";    // the room's own
const std::string kGreen = "7e000000-0000-0000-0000-000000000022";  // the cabinet's, before the bad one
const std::string kBlue = "7e000000-0000-0000-0000-000000000023";   // the cabinet's, after it

std::string Texture(const std::string& uid, const std::string& file, const std::string& format) {
    return "<Texture uid=\"" + uid + "\" file=\"" + file + "\" rawsz=\"64;64\" format=\"" + format + "\"/>";
}

const TPlace kOwnPicture{132, 132, [](const TPixel& p) { return NearColour(p, {255, 0, 0}); },
                         "the room's own red picture"};
const TPlace kBeforePicture{232, 132, [](const TPixel& p) { return NearColour(p, {0, 255, 0}); },
                            "the cabinet's green picture, defined before the bad one"};
const TPlace kAfterPicture{332, 132, [](const TPixel& p) { return NearColour(p, {0, 0, 0}); },
                           "nothing where the cabinet's blue picture, defined after the bad one, would be"};

class BadTextureFileGame : public SmallGameTest {
protected:
    void SetUp() override {
        SmallGameTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // "attic" comes before every other location, so its texture file is read first.
        const std::string cabinet = "data/locations/attic/cabinet/";
        Stage(cabinet + "scene.xml", "<Scene uid=\"5e000000-0000-0000-0000-000000000021\"/>");
        Stage(cabinet + "tex/textures.xml",
              "<Scene>" + Texture(kGreen, "green", "dxt5") +
                  Texture("7e000000-0000-0000-0000-000000000024", "bad", "png") + Texture(kBlue, "blue", "dxt5") +
                  "</Scene>");
        StagePicture(cabinet + "tex/green.png", irr::video::SColor(255, 0, 255, 0), 64, 64);
        StagePicture(cabinet + "tex/blue.png", irr::video::SColor(255, 0, 0, 255), 64, 64);

        const std::string room = "data/locations/misc/2logo/";
        Stage(room + "scene.xml", "<Scene uid=\"5e000000-0000-0000-0000-000000000022\"/>");
        Stage(room + "tex/textures.xml", "<Scene>" + Texture(kRed, "red", "dxt5") + "</Scene>");
        StagePicture(room + "tex/red.png", irr::video::SColor(255, 255, 0, 0), 64, 64);
        const std::string shown = "rgba=\"255;255;255;255\" img=\"";
        Stage(room + "widgets.xml", "<Scene>" + Widget(1, "own", 100, 100, 64, 64, shown + kRed + "\"") +
                                        Widget(2, "before", 200, 100, 64, 64, shown + kGreen + "\"") +
                                        Widget(3, "after", 300, 100, 64, 64, shown + kBlue + "\"") + "</Scene>");
        WriteScript("MISC_2LOGO", Module("MISC_2LOGO", kSaysWhenItTakesInput));
        FinishOneRoomGame();
    }
};

}  // namespace

TEST_F(BadTextureFileGame, OtherTextureFilesAreReadAndTheLogNamesTheBadOne) {
    Start();
    ASSERT_TRUE(FindWindow());
    ASSERT_TRUE(LoggedSoon("takes input"));
    EXPECT_TRUE(WaitUntilShown(kOwnPicture));
    EXPECT_TRUE(WaitUntilShown(kBeforePicture));
    EXPECT_TRUE(Shows(kAfterPicture)) << kAfterPicture.what;

    EXPECT_EQ(Lines("attic/cabinet/tex/textures.xml load error:"), 1u);
    EXPECT_NE(ReadFileBytes(home.File("VisualEngine/lnfw3/AppLog.html"))
                  .find("attic/cabinet/tex/textures.xml load error:\nBad value 'png' for property 'Format'"),
              std::string::npos);
    EXPECT_EQ(Lines("TexCache XML: Loaded 2 texture definitions"), 1u);
    QuitGame();
}
