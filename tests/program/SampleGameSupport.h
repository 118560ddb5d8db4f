#pragma once
// The sample game as the build makes it, played as a process: places of its window whose
// colours tell its scenes apart, and the waits and clicks that walk through them. A click is
// sent once the scene under it takes clicks, and sent again only when the game has answered
// that it did not take it (the misclick sound): never while it may still be on its way, where
// a second press could undo what the first did.

#include "ProgramTestSupport.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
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

// Near its full colour: the title shows (whether it takes clicks yet, kSettledPlaces tell).
inline const TPlace kManorWindow{456, 420,
                                 [](const TPixel& p) {
                                     return std::abs(p.red - 241) < 8 && std::abs(p.green - 185) < 8 &&
                                            std::abs(p.blue - 100) < 8;
                                 },
                                 "a lit window of the manor on the title screen"};
inline const TPlace kCurtain{590, 250, [](const TPixel& p) { return p.red > 70 && p.green < 40 && p.blue < 50; },
                             "the hall's red curtain"};
inline const TPlace kFountain{512, 492, [](const TPixel& p) { return p.blue > 70 && p.blue > p.red + 40; },
                              "the garden fountain's water"};
inline const TPlace kShedWall{600, 100,
                              [](const TPixel& p) {
                                  return p.green > 40 && p.green < 85 && p.green > p.red && p.green > p.blue + 4;
                              },
                              "the shed's green plank wall"};
// The study's panelled wall below the HUD's list, a dark warm brown.
inline const TPlace kStudyWall{300, 100,
                               [](const TPixel& p) {
                                   return p.red > 40 && p.red < 75 && p.green > 25 && p.green < 55 && p.blue < 40 &&
                                          p.red > p.green && p.green > p.blue;
                               },
                               "the study's wall"};
// The moonlit blue of the greenhouse's glass.
inline const TPlace kGreenhouseGlass{600, 100,
                                     [](const TPixel& p) { return p.blue > 70 && p.blue > p.red + 30 && p.green > 50; },
                                     "the greenhouse's glass"};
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

// A place whose exact colour shows that the bottom scene's fade through black is over: its
// last frames darken every colour by 2/255 at least (the fade runs while its level is above
// 0.01), which moves each of these bright colours by 4 or more in all.
struct TSettledPlace {
    int x, y;
    TPixel colour;
};
inline const TSettledPlace kSettledPlaces[] = {
    {456, 420, {241, 185, 100}},   // the title's lit manor window
    {1005, 740, {229, 211, 164}},  // the right end of the HUD's inventory bar, in the scenes to walk through
    {863, 30, {214, 194, 149}},    // the right end of the HUD's list band, in the hidden-object scenes
    {960, 300, {238, 220, 182}},   // the guide's parchment
};

class SampleGameTest : public ProgramTest {
protected:
    static constexpr std::chrono::seconds kClickTime{60};  // for what a click does, on a loaded machine
    inline static const LogEntry kMisclick{false, "SOUND_EVENT: 'mouse_misclick'"};

    bool Shows(const TPlace& place) const { return place.looks(PixelAt(place.x, place.y)); }
    // Until the place shows (or, with shown false, stops showing) what it names, in the game's
    // own pixels.
    ::testing::AssertionResult WaitUntilShown(const TPlace& place, bool shown = true) const {
        const auto answers = [&] {
            const std::optional<TPixel> pixel = VisiblePixelAt(place.x, place.y);
            return pixel && place.looks(*pixel) == shown;
        };
        if (WaitFor(answers, std::chrono::seconds(30))) return ::testing::AssertionSuccess();
        const TPixel p = PixelAt(place.x, place.y);
        return ::testing::AssertionFailure() << (shown ? "never showed " : "never stopped showing ") << place.what
                                             << "; (" << place.x << ", " << place.y << ") is " << p.red << ", "
                                             << p.green << ", " << p.blue;
    }
    // Until a bottom scene has replaced another (its line in the log after the first `mark`
    // entries), its fade-in is over and the window has the focus: from then on it takes clicks.
    ::testing::AssertionResult WaitUntilFadedIn(size_t mark = 0) const {
        const auto changed = [](const std::string& text) {
            return text.rfind("Change scene ", 0) == 0 && text.find(" -> ") != std::string::npos &&
                   text.find(" requested") == std::string::npos;
        };
        if (!WaitFor([&] { return LoggedSince(mark, changed); }, kClickTime))
            return ::testing::AssertionFailure() << "no bottom scene replaced the one before";
        const auto settled = [&] {
            return std::any_of(std::begin(kSettledPlaces), std::end(kSettledPlaces), [&](const TSettledPlace& place) {
                const std::optional<TPixel> p = VisiblePixelAt(place.x, place.y);
                return p && std::abs(p->red - place.colour.red) + std::abs(p->green - place.colour.green) +
                                    std::abs(p->blue - place.colour.blue) <= 2;
            });
        };
        if (WaitFor([&] { return WindowActive() && settled(); }, std::chrono::seconds(30)))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the scene never faded in completely with the window active";
    }
    // Clicks at the point until the effect shows. A press that the scenes under the point do
    // not take is answered with the misclick sound (presses on a hidden-object scene in its
    // first second, say): only then is the click sent again.
    ::testing::AssertionResult ClickUntil(int x, int y, const std::function<bool()>& effect,
                                          const std::string& what) const {
        const auto end = std::chrono::steady_clock::now() + kClickTime;
        for (;;) {
            const size_t misses = Count(kMisclick);
            Click(x, y);
            bool missed = false;
            // The misclick is read before the effect: an effect logged before it is seen.
            WaitFor([&] { return (missed = Count(kMisclick) > misses) || effect(); },
                    std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()));
            if (effect()) return ::testing::AssertionSuccess();
            if (!missed || std::chrono::steady_clock::now() >= end)
                return ::testing::AssertionFailure() << "a click at (" << x << ", " << y << ") "
                                                     << (missed ? "was never taken: " : "did nothing: ") << what;
        }
    }
    // A click on a way out of the bottom scene, once it takes clicks: asked for, the place
    // fades out through black and the next scene in, which then takes clicks.
    ::testing::AssertionResult ClickFadesThroughBlack(int x, int y, const TPlace& from) const {
        if (const ::testing::AssertionResult ready = WaitUntilFadedIn(); !ready) return ready;
        if (const ::testing::AssertionResult here = WaitUntilShown(from); !here) return here;
        const size_t mark = AppLog().size();
        const auto requested = [](const std::string& text) {
            return text.rfind("Change scene ", 0) == 0 && text.find(" -> ") != std::string::npos &&
                   text.size() > 10 && text.compare(text.size() - 10, 10, " requested") == 0;
        };
        if (const ::testing::AssertionResult asked = ClickUntil(x, y, [&] { return LoggedSince(mark, requested); },
                                                                std::string(from.what) + " led nowhere");
            !asked)
            return asked;
        return WaitUntilFadedIn(mark);
    }
    // Clicks at the point until the log holds one more of the entry.
    ::testing::AssertionResult ClickUntilLogged(int x, int y, const LogEntry& entry) const {
        const size_t before = Count(entry);
        return ClickUntil(x, y, [&] { return Count(entry) > before; }, "never logged " + entry.text);
    }
    // A test game's HUD key that changes the player (kChangesPlayerByKey), pressed once the
    // game takes input: the HUD says so, and the scene that shows the player's progress has
    // come back and faded in (one more "takes input", kSaysWhenItTakesInput).
    ::testing::AssertionResult ChangePlayerByKey(KeySym key, const std::string& player) const {
        const LogEntry takesInput{false, "takes input"};
        const size_t inputs = Count(takesInput);
        if (const ::testing::AssertionResult changed = PressKeyUntilLogged(key, {false, "player " + player}); !changed)
            return changed;
        if (!WaitFor([&] { return Count(takesInput) > inputs && WindowActive(); }, kClickTime))
            return ::testing::AssertionFailure() << "the scene never came back for " << player;
        return ::testing::AssertionSuccess();
    }
    // A key pressed once, then a wait until the log holds one more of the entry.
    ::testing::AssertionResult PressKeyUntilLogged(KeySym key, const LogEntry& entry) const {
        const size_t before = Count(entry);
        PressKey(key);
        if (WaitFor([&] { return Count(entry) > before; }, kClickTime)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the key never logged " << entry.text;
    }
    // A hidden object found by a click at the point.
    ::testing::AssertionResult Find(int x, int y) const {
        return ClickUntilLogged(x, y, {false, "SOUND_EVENT: 'find_clue'"});
    }
    bool QuestLogged(const std::string& text) const {
        return ReadFileBytes(home.File("VisualEngine/lnfw3/QuestLog.html")).find(text) != std::string::npos;
    }
    // A click at the point that completes the quest.
    ::testing::AssertionResult ClickCompletes(int x, int y, const std::string& quest) const {
        return ClickUntil(x, y, [&] { return QuestLogged("Quest completed: " + quest); },
                          "the quest " + quest + " never completed");
    }
    // Moves the pointer onto the widget (named "<scene title>.<id>") until the game says the
    // pointer entered it: the game has taken the move, and a press there now reaches that
    // widget, drawn in full. A widget entered while it fades in or out hears nothing: then
    // the pointer leaves it and comes back.
    ::testing::AssertionResult Hover(int x, int y, const std::string& widget) const {
        const LogEntry entered{false, widget + ".OnMouseEnter"}, left{false, widget + ".OnMouseLeave"};
        const size_t before = Count(entered);
        const bool inside = WaitFor(
            [&] {
                MovePointer(x, y);
                if (WaitFor([&] { return Count(entered) > before; }, std::chrono::seconds(2))) return true;
                const size_t leaves = Count(left);
                MovePointer(1, 1);
                WaitFor([&] { return Count(left) > leaves; }, std::chrono::seconds(1));
                return false;
            },
            kClickTime);
        if (inside) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the pointer at (" << x << ", " << y << ") never entered " << widget;
    }
    // From the place left to the next scene through the fade.
    ::testing::AssertionResult WalkThrough(int x, int y, const TPlace& from, const TPlace& to) const {
        if (const ::testing::AssertionResult walked = ClickFadesThroughBlack(x, y, from); !walked) return walked;
        return WaitUntilShown(to);
    }
    // "Quit" on the title, once it takes clicks: the game ends; its exit code.
    std::optional<int> ClickToQuit() {
        std::optional<int> code;
        EXPECT_TRUE(WaitUntilFadedIn());
        const ::testing::AssertionResult quit = ClickUntil(
            512, 632, [&] { return code || (code = WaitForExit(std::chrono::milliseconds(0))).has_value(); },
            "\"Quit\" never ended the game");
        EXPECT_TRUE(quit);
        return code;
    }
    // The game's own first start would go full screen; the sample's configuration plays in a
    // window. With a player named, the game starts as that player (the title's "Play" makes
    // none of its own).
    void UseWindowedConfiguration(const std::string& player = "") const {
        std::string config = ReadFileBytes(std::string(VE_SOURCE_DIR) + "/sample/lnfw3.ini");
        if (!player.empty()) config.insert(config.rfind("/>"), "last_player=\"" + player + "\" ");
        home.Write("VisualEngine/lnfw3/lnfw3.ini", config);
    }
    // The sample game copied into the base folder (Start plays it), the class of each named
    // scene module given the methods: a subclass of the same name after the sample's own,
    // which the scene makes. For input and prints of the test's own over the sample's content.
    void StageSampleWithMethods(const std::map<std::string, std::string>& methods) const {
        std::filesystem::copy(kSampleFolder, base.Path(), std::filesystem::copy_options::recursive);
        for (const auto& [module, text] : methods)
            WriteScript(module, ReadFileBytes(base.File("scripts/" + module + ".py")) + "\n\nclass " + module + "(" +
                                    module + "):\n" + text);
    }
    // "Play" on the title leads into the hall through the fade.
    ::testing::AssertionResult EnterTheHall() const { return WalkThrough(512, 552, kManorWindow, kCurtain); }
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
