#pragma once
// The cursor names the engine itself gives widgets and the application. A game's cursor scene
// needs a picture named after each of them, or the pointer vanishes where one is asked for;
// widget files and scripts may name further cursors of their own.

#include <array>

namespace VE::CursorName {

inline constexpr const char kArrow[] = "arrow";  // where nothing asks for another
inline constexpr const char kHand[] = "hand";    // things to click or to carry
inline constexpr const char kZoom[] = "zoom";    // ways into a closer look, widgets with a tooltip
inline constexpr const char kGears[] = "gears";  // where a use-item quest wants its item
// The exits to other scenes, by where on the screen they lie.
inline constexpr const char kArrowUpLeft[] = "arrow_ul";
inline constexpr const char kArrowUp[] = "arrow_u";
inline constexpr const char kArrowUpRight[] = "arrow_ur";
inline constexpr const char kArrowLeft[] = "arrow_l";
inline constexpr const char kArrowRight[] = "arrow_r";
inline constexpr const char kArrowDownLeft[] = "arrow_dl";
inline constexpr const char kArrowDown[] = "arrow_d";
inline constexpr const char kArrowDownRight[] = "arrow_dr";

inline constexpr std::array<const char*, 12> kAll = {
    kArrow,     kHand,        kZoom,      kGears,        kArrowUpLeft,  kArrowUp,
    kArrowUpRight, kArrowLeft, kArrowRight, kArrowDownLeft, kArrowDown, kArrowDownRight};

}  // namespace VE::CursorName
