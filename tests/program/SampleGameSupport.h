#pragma once
// The sample game as the build makes it, played as a process: places of its window whose
// colours tell its scenes apart, and the waits and clicks that walk through them.

#include "ProgramTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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
inline const TPlace kShedWall{600, 100,
                              [](const TPixel& p) {
                                  return p.green > 40 && p.green < 85 && p.green > p.red && p.green > p.blue + 4;
                              },
                              "the shed's green plank wall"};
// The study's panelled wall near the top, a dark warm brown.
inline const TPlace kStudyWall{300, 60,
                               [](const TPixel& p) {
                                   return p.red > 40 && p.red < 75 && p.green > 25 && p.green < 55 && p.blue < 40 &&
                                          p.red > p.green && p.green > p.blue;
                               },
                               "the study's wall"};
// The flames of the library's first candle and of the reading corner's candle, and the shelf's
// letter (light parchment).
inline bool LooksLikeAFlame(const TPixel& p) { return p.red > 220 && p.green > 170 && p.blue < 170; }
inline const TPlace kLibraryCandle{240, 172, LooksLikeAFlame, "the flame of the library's first candle"};
inline const TPlace kReadingCandle{540, 202, LooksLikeAFlame, "the flame of the reading corner's candle"};
inline const TPlace kLetter{140, 505, [](const TPixel& p) { return p.red > 200 && p.green > 190 && p.blue > 150; },
                            "the shelf's letter"};
// The medal's gold in the cabinet's close-up, once it has grown to its place.
inline const TPlace kMedal{512, 392, [](const TPixel& p) { return p.red > 200 && p.green > 160 && p.blue < 140; },
                           "the medal in the cabinet"};
// The paper of the note read close up in the hall.
inline const TPlace kNotePaper{590, 354, [](const TPixel& p) { return p.red > 200 && p.green > 190 && p.blue > 150; },
                               "the note's paper"};
// The upper gold of the frame's close button below the note.
inline const TPlace kCloseButton{511, 541, [](const TPixel& p) { return p.red > 200 && p.green > 150 && p.blue < 200; },
                                 "the close button on the note's frame"};
// The guide's parchment on the right-hand page, beyond the thumbnail column.
inline const TPlace kParchment{960, 300,
                               [](const TPixel& p) { return p.red > 210 && p.green > 185 && p.blue > 130 && p.blue < 215; },
                               "the guide's parchment"};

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
    // Clicks while a scene or a box still fades in or opens are not taken: the click is
    // repeated, a bounded number of times, until its effect shows.
    ::testing::AssertionResult ClickUntil(int x, int y, const std::function<bool()>& effect, const std::string& what,
                                          std::chrono::milliseconds wait = std::chrono::seconds(2),
                                          int attempts = 15) const {
        for (int attempt = 0; attempt < attempts; ++attempt) {
            Click(x, y);
            if (WaitFor(effect, wait)) return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << what;
    }
    // A click on a way out of the bottom scene fades the place out to black and the next scene
    // in.
    ::testing::AssertionResult ClickFadesThroughBlack(int x, int y, const TPlace& from) const {
        const auto black = [&] {
            const TPixel p = PixelAt(from.x, from.y);
            return p.red < 25 && p.green < 25 && p.blue < 25;
        };
        return ClickUntil(x, y, black, std::string(from.what) + " never faded to black");
    }
    size_t Count(const LogEntry& entry) const {
        const std::vector<LogEntry> log = AppLog();
        return size_t(std::count(log.begin(), log.end(), entry));
    }
    // Clicks at the point until the log holds one more of the entry: presses in the scene's
    // first second, or while a punishment blocks input, are not taken.
    ::testing::AssertionResult ClickUntilLogged(int x, int y, const LogEntry& entry) const {
        const size_t before = Count(entry);
        return ClickUntil(
            x, y, [&] { return Count(entry) > before; },
            "a click at (" + std::to_string(x) + ", " + std::to_string(y) + ") never logged " + entry.text,
            std::chrono::milliseconds(700), 20);
    }
    // A hidden object found by a click at the point.
    ::testing::AssertionResult Find(int x, int y) const {
        return ClickUntilLogged(x, y, {false, "SOUND_EVENT: 'find_clue'"});
    }
    bool QuestLogged(const std::string& text) const {
        return ReadFileBytes(home.File("VisualEngine/lnfw3/QuestLog.html")).find(text) != std::string::npos;
    }
    // Repeats the clicks until the quest log tells the quest completed.
    ::testing::AssertionResult UntilQuestCompleted(const std::function<void()>& clicks, const std::string& quest) const {
        for (int attempt = 0; attempt < 15; ++attempt) {
            clicks();
            if (WaitFor([&] { return QuestLogged("Quest completed: " + quest); }, std::chrono::seconds(1)))
                return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "the quest " << quest << " never completed";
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
    // A click that the scene in its fade-in does not take yet is repeated, a bounded number of
    // times, until the game has ended.
    std::optional<int> ClickUntilExit(int x, int y) {
        for (int attempt = 0; attempt < 15; ++attempt) {
            Click(x, y);
            if (const std::optional<int> code = WaitForExit(std::chrono::seconds(2))) return code;
        }
        return std::nullopt;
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
    // From the title through the hall's door and the garden's "Shed" sign into the shed.
    ::testing::AssertionResult EnterTheShed() const {
        if (const ::testing::AssertionResult hall = EnterTheHall(); !hall) return hall;
        if (const ::testing::AssertionResult garden = WalkThrough(920, 330, kCurtain, kFountain); !garden) return garden;
        return WalkThrough(425, 642, kFountain, kShedWall);
    }
    // With the pointer held at (x, y), the game's own pointer picture shows its gold at
    // (x + dx, y + dy): above or left of the pointer's spot, where the plain arrow never
    // reaches, the picture of another cursor.
    ::testing::AssertionResult PointerGoldAt(int x, int y, int dx, int dy, const std::string& what) const {
        const auto gold = [&] {
            MovePointer(x, y);
            const TPixel p = PixelAt(x + dx, y + dy);
            return p.red > 200 && p.green > 160 && p.green < 225 && p.blue < 130;
        };
        if (WaitFor(gold, std::chrono::seconds(10))) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "no " << what << " at (" << x << ", " << y << ")";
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
