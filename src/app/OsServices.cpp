/*
 * Carries out the game's requests to the desktop: the pointer's shape, opening a web link and
 * setting the wallpaper. A game cursor name is mapped to a system shape and applied to the
 * device's cursor control. Links and wallpaper are handed to outside programs named in g_tools,
 * which SetDesktopTools replaces as a whole. Callers get no result; reported failures go to the
 * log or a message box.
 */
#include "app/OsServices.h"

#include "app/Application.h"
#include "interfaces/Services.h"
#include "core/LogWriter.h"
#include "core/MessageBox.h"
#include "core/PathTemplate.h"
#include "core/TextAffixes.h"
#include "platform/AtomicFile.h"
#include "platform/Process.h"
#include "interfaces/IResourcePack.h"
#include "scenery/CursorNames.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <fstream>

namespace VE {

namespace {

TDesktopTools g_tools;

constexpr size_t kLinkFileReadLimit = 4096;

// Only a whole component counts, with either slash as separator: "a/../b" matches, "a..b" and
// "..." do not.
bool HasDotDotComponent(const std::string& path) {
    for (size_t start = 0; start <= path.size();) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0 && end - start == 2) return true;
        start = end + 1;
    }
    return false;
}

// The first whitespace-delimited word of the text.
std::string FirstWord(const std::string& text) {
    static const char* const kBlanks = " \t\r\n\v\f";
    const size_t start = text.find_first_not_of(kBlanks);
    if (start == std::string::npos) return {};
    // When the word runs to the end of the text the search gives npos, and the oversized length
    // makes substr take the rest.
    return text.substr(start, text.find_first_of(kBlanks, start) - start);
}

bool IsWebLink(const std::string& word) {
    if (word.rfind("http://", 0) != 0 && word.rfind("https://", 0) != 0) return false;
    // Unsigned, because a signed char would turn bytes from 0x80 up negative and have them refused
    // as control characters.
    for (const unsigned char c : word)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

// A file URI of the absolute path, bytes outside the unreserved set and "/" percent-encoded.
std::string FileUri(const std::string& path) {
    std::string uri = "file://";
    for (const unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += char(c);
        } else {
            // Room for the percent sign, two hex digits and the terminating zero.
            char escaped[4];
            std::snprintf(escaped, sizeof(escaped), "%%%02X", c);
            uri += escaped;
        }
    }
    return uri;
}

}  // namespace

ESystemCursor SystemCursorForName(const std::string& name, bool customCursor) {
    if (name == CursorName::kArrow) return ESystemCursor::Arrow;
    if (StartsWith(name, "arrow_")) return ESystemCursor::UpArrow;
    if (name == CursorName::kZoom || name == "think") return ESystemCursor::Help;
    if (name == CursorName::kGears || name == CursorName::kHand) return ESystemCursor::Hand;
    // An empty name depends on the configuration: the arrow without a custom cursor, otherwise it
    // falls through to Hidden.
    if (name.empty() && !customCursor) return ESystemCursor::Arrow;
    return ESystemCursor::Hidden;
}

void SetSystemCursorByName(const std::string& name) {
    CApplication* application = GetCApplication();
    irr::IrrlichtDevice* device = application ? application->GetDevice() : nullptr;
    if (!device) return;
    irr::gui::ICursorControl* cursor = device->getCursorControl();
    const ESystemCursor shape = SystemCursorForName(name, application->GetConfig().customcursor);
    // Hidden has no icon of its own, so the active icon stays as it was.
    if (shape == ESystemCursor::Hidden) {
        cursor->setVisible(false);
        return;
    }
    cursor->setVisible(true);
    switch (shape) {
        case ESystemCursor::UpArrow: cursor->setActiveIcon(irr::gui::ECI_UP); break;
        case ESystemCursor::Help: cursor->setActiveIcon(irr::gui::ECI_HELP); break;
        case ESystemCursor::Hand: cursor->setActiveIcon(irr::gui::ECI_HAND); break;
        default: cursor->setActiveIcon(irr::gui::ECI_NORMAL); break;
    }
}

void SetDesktopTools(const TDesktopTools& tools) { g_tools = tools; }

void OpenUrlFromFile(const std::string& name) {
    CApplication* application = GetCApplication();
    if (!application) return;
    // The name must stay relative to the base directory, so absolute paths, parent steps and empty
    // names are turned away.
    if (name.empty() || name[0] == '/' || HasDotDotComponent(name)) {
        GetAppLog() << "OS_OpenUrlFromFile: refused link file name " << name;
        return;
    }
    std::ifstream file(application->GetBaseDirectory() + "/" + name, std::ios::binary);
    std::string text(kLinkFileReadLimit, '\0');
    file.read(text.data(), std::streamsize(text.size()));
    // Cut to what was really read. A file that can't be opened leaves the text empty, so it ends
    // below as having no web link.
    text.resize(size_t(file.gcount()));
    const std::string word = FirstWord(text);
    if (!IsWebLink(word)) {
        GetAppLog() << "OS_OpenUrlFromFile: no web link in " << name;
        return;
    }
    std::string reason;
    const std::string& opener = g_tools.urlOpener;
    // A bare program name is searched on the path; one with a slash is used as it stands. If the
    // search finds nothing, the bare name is still passed on, and the start below decides.
    const std::string program = opener.find('/') == std::string::npos ? Platform::FindProgramOnPath(opener) : opener;
    if (!Platform::StartDetachedProcess({program.empty() ? opener : program, word}, reason)) {
        GetAppLog().BeginError() << "OS_OpenUrlFromFile: " << reason;
        return;
    }
    // Only after a successful start: on failure the game window stays in front.
    if (irr::IrrlichtDevice* device = application->GetDevice()) device->minimizeWindow();
}

void SetWallpaper(const std::string& texture) {
    IApplication* application = GetApplication();
    IResourcePack* pack = GetResourcePack();
    // Pack entries for these pictures carry the suffix ".j", so "x" is looked up as "x.j".
    const std::string picture = texture + ".j";
    if (!application || !pack || !pack->FileExists(picture)) {
        GetAppLog() << "Set wallpaper. Can't find texture " << picture;
        return;
    }
    TResourceBuffer bytes;
    uint32_t size = 0;
    pack->GetResource(picture, bytes, size);
    // JPEG bytes under that name, as the desktop has always been given them.
    const std::string file = JoinPathStrings(application->GetUserDataFolder(), "wallpaper.bmp");
    // The copy must be in place before the settings are touched, since they point the desktop at
    // this file. A failed write ends the request here.
    const Platform::TWriteResult written =
        Platform::WriteFileAtomically(file, std::string_view(reinterpret_cast<const char*>(bytes.get()), size));
    if (!written.ok) {
        GetAppLog().BeginError() << "Set wallpaper. " << written.error;
        return;
    }
    GetAppLog() << "Set wallpaper. Wallpaper copied to " << file;

    const std::string& tool = g_tools.desktopSettings;
    // access does not search the path, so the tool has to be given with its location. Without it
    // the copied picture stays in the user data folder and the player gets a message.
    if (access(tool.c_str(), X_OK) != 0) {
        ShowMessageBox("I can not change desktop settings.", "Set wallpaper");
        return;
    }
    std::string reason;
    // The second call runs only if the first succeeded, so the reason logged below belongs to the
    // call that failed. A failure of the second leaves the "stretched" option set.
    const bool set =
        Platform::RunProcess({tool, "set", "org.gnome.desktop.background", "picture-options", "stretched"}, reason) &&
        Platform::RunProcess({tool, "set", "org.gnome.desktop.background", "picture-uri", FileUri(file)}, reason);
    if (set)
        GetAppLog() << "Set wallpaper. Successfull.";
    else
        GetAppLog().BeginError() << "Set wallpaper. " << reason;
}

// Starts nothing; the request only leaves a log line.
void ShellOpen(const std::string& path) {
    GetAppLog() << "ShellOpen: screensaver installation and program start are not supported here: " << path;
}

}  // namespace VE
