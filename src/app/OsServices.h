#pragma once
// The operating-system services that scripts and the application ask for, with their log
// lines: the system cursor by name, web links, the desktop wallpaper, screensaver and
// program installation. The programs they start are named by absolute paths and get their
// arguments as a vector, never through a shell.

#include <string>

namespace VE {

enum class ESystemCursor { Arrow, UpArrow, Help, Hand, Hidden };

// "arrow"; "arrow_" + anything: up arrow; "zoom", "think": help; "gears", "hand": hand; an
// empty name with the custom cursor off: arrow; anything else: no cursor. Case-sensitive.
ESystemCursor SystemCursorForName(const std::string& name, bool customCursor);
// Shows that cursor over the game window (nothing without a device).
void SetSystemCursorByName(const std::string& name);

// The programs the services start; tests point them elsewhere. A name without a folder is
// looked up in PATH's absolute folders when it is started, as the desktop's own is.
struct TDesktopTools {
    std::string urlOpener = "xdg-open";
    std::string desktopSettings = "/usr/bin/gsettings";
};
void SetDesktopTools(const TDesktopTools& tools);

// Opens the web link that the file (a name below the base folder, neither absolute nor with
// "..") starts with: its first word, when it begins "http://" or "https://" and holds no
// control character, is handed to the URL opener; then the game window is minimised. Any
// other content opens nothing. Does I/O.
void OpenUrlFromFile(const std::string& name);

// Copies the colour picture of the texture (resource texture + ".j") to "wallpaper.bmp" in
// the user-data folder and makes it the desktop's stretched wallpaper through the desktop
// settings tool. "Set wallpaper. Successfull." only once the tool has taken it; without a
// tool the message "I can not change desktop settings." and the copy stays. Does I/O.
void SetWallpaper(const std::string& texture);

// Installing a screensaver (".scr") or starting a program (".exe") has no counterpart here:
// logged and refused, whatever the path.
void ShellOpen(const std::string& path);

}  // namespace VE
