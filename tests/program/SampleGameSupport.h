#pragma once
// The sample game as the build makes it, played as a process: places of its window whose
// colours tell its scenes apart, and the waits and clicks that walk through them.

#include "ProgramTestSupport.h"

#include <cstdlib>
#include <string>

namespace VE::Test {

// The sample game as the build makes it (bash scripts/run.sh plays the same folder).
inline const std::string kSampleFolder = std::string(VE_BINARY_DIR) + "/sample";

// A place of the window whose colour tells a scene or its state.
struct TPlace {
    int x, y;
    bool (*looks)(const TPixel&);
    const char* what;
};

// Its full colour: the title has faded in completely and takes clicks.
inline const TPlace kManorWindow{456, 420,
                                 [](const TPixel& p) {
                                     return std::abs(p.red - 241) < 8 && std::abs(p.green - 185) < 8 &&
                                            std::abs(p.blue - 100) < 8;
                                 },
                                 "a lit window of the manor on the title screen at full colour"};
inline const TPlace kCurtain{590, 250, [](const TPixel& p) { return p.red > 70 && p.green < 40 && p.blue < 50; },
                             "the hall's red curtain"};
inline const TPlace kFountain{512, 492, [](const TPixel& p) { return p.blue > 70 && p.blue > p.red + 40; },
                              "the garden fountain's water"};

class SampleGameTest : public ProgramTest {
protected:
    bool Shows(const TPlace& place) const { return place.looks(PixelAt(place.x, place.y)); }
    // Until the place shows (or, with shown false, stops showing) what it names.
    ::testing::AssertionResult WaitUntilShown(const TPlace& place, bool shown = true) const {
        if (WaitFor([&] { return Shows(place) == shown; }, std::chrono::seconds(30))) return ::testing::AssertionSuccess();
        const TPixel p = PixelAt(place.x, place.y);
        return ::testing::AssertionFailure() << (shown ? "never showed " : "never stopped showing ") << place.what
                                             << "; (" << place.x << ", " << place.y << ") is " << p.red << ", "
                                             << p.green << ", " << p.blue;
    }
    // A click on a way out of the bottom scene fades the place out to black and the next scene
    // in. Clicks while the scene itself still fades in are not taken: the click is repeated,
    // a bounded number of times, until the fade-out shows.
    ::testing::AssertionResult ClickFadesThroughBlack(int x, int y, const TPlace& from) const {
        const auto black = [&] {
            const TPixel p = PixelAt(from.x, from.y);
            return p.red < 25 && p.green < 25 && p.blue < 25;
        };
        for (int attempt = 0; attempt < 15; ++attempt) {
            Click(x, y);
            if (WaitFor(black, std::chrono::seconds(2))) return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << from.what << " never faded to black";
    }
    // Clicks the way out until the next scene shows. Another test's window opening over the
    // game's can pass for the fade's black: while the place left still shows, the click is
    // repeated (a bounded number of times).
    ::testing::AssertionResult WalkThrough(int x, int y, const TPlace& from, const TPlace& to) const {
        for (int attempt = 0; attempt < 10; ++attempt) {
            if (Shows(from)) Click(x, y);
            if (WaitFor([&] { return Shows(to); }, std::chrono::seconds(3))) return ::testing::AssertionSuccess();
        }
        return WaitUntilShown(to);
    }
    bool QuestLogged(const std::string& text) const {
        return ReadFileBytes(home.File("VisualEngine/lnfw3/QuestLog.html")).find(text) != std::string::npos;
    }
    // The game's own first start would go full screen; the sample's configuration plays in a
    // window.
    void UseWindowedConfiguration() const {
        home.Write("VisualEngine/lnfw3/lnfw3.ini", ReadFileBytes(std::string(VE_SOURCE_DIR) + "/sample/lnfw3.ini"));
    }
    // The title shows at full colour, and "Play" leads into the hall through the fade.
    ::testing::AssertionResult EnterTheHall() const {
        if (const ::testing::AssertionResult title = WaitUntilShown(kManorWindow); !title) return title;
        if (const ::testing::AssertionResult play = ClickFadesThroughBlack(512, 552, kManorWindow); !play) return play;
        return WaitUntilShown(kCurtain);
    }
    // The error entries of the application log.
    std::vector<LogEntry> LoggedErrors() const {
        std::vector<LogEntry> errors = AppLog();
        errors.erase(std::remove_if(errors.begin(), errors.end(), [](const LogEntry& entry) { return !entry.error; }),
                     errors.end());
        return errors;
    }
};

}  // namespace VE::Test
