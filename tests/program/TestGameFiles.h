#pragma once
// The files of small games of a test's own: widget rows, click texts and scene modules.

#include <cstdio>
#include <string>

namespace VE::Test {

// The uid n-th of the test game's widgets and records.
inline std::string Uid(int n) {
    char text[40];
    std::snprintf(text, sizeof text, "00000000-0000-0000-0000-%012d", n);
    return text;
}

inline std::string Widget(int n, const std::string& id, int x, int y, int width, int height,
                          const std::string& extra = "") {
    return "<Widget uid=\"" + Uid(n) + "\" id=\"" + id + "\" xy=\"" + std::to_string(x) + ";" + std::to_string(y) +
           "\" size=\"" + std::to_string(width) + ";" + std::to_string(height) + "\" " + extra + "/>";
}
inline std::string Clickable(const std::string& call) { return "cli=\"true\" s_click=\"return self." + call + "()\""; }
// Close-ups are centred by their opaque content.
inline std::string OpaqueClickable(const std::string& call) { return "rgba=\"255;255;255;255\" " + Clickable(call); }

// A scene's module: its class, made with the layer number, and the given methods.
inline std::string Module(const std::string& name, const std::string& methods) {
    return "import ve\nclass " + name + ":\n    def __init__(self, layer):\n        self.layer = layer\n" + methods;
}

// A start-up module whose KeepCheckpoint(name) keeps a checkpoint as the script reference tells
// (the player's file saved, then copied under the name) and says whose game it kept.
inline const std::string kKeepsCheckpoints =
    "import os, shutil\n"
    "import ve\n"
    "from ve import *\n"
    "def KeepCheckpoint(name):\n"
    "    ve.SaveGame()\n"
    "    folder = os.path.join(os.environ.get('XDG_DATA_HOME') or os.path.expanduser('~/.local/share'), "
    "'VisualEngine', 'lnfw3')\n"
    "    shutil.copyfile(os.path.join(folder, ve.GetConfigPlayer() + '.save'), os.path.join(folder, name))\n"
    "    print('checkpoint kept for ' + ve.GetConfigPlayer())\n";

// Methods that print the Python expression once the scene's fade-in is over (input waits
// for it); `setup`, lines of SCENE_SETUP's body, runs first.
inline std::string SaysWhenItTakesInput(const std::string& expression, const std::string& setup = "") {
    return "    def SCENE_SETUP(self):\n" + setup +
           "        self.Wait()\n"
           "    def Wait(self):\n"
           "        if ve.IsInCrossfadeState():\n"
           "            ve.GetScene(self.layer).CallLater(50, self.Wait)\n"
           "        else:\n"
           "            print(" +
           expression + ")\n";
}
// Methods that say "takes input" then.
inline const std::string kSaysWhenItTakesInput = SaysWhenItTakesInput("'takes input'");

// The HUD's methods that change the player by a key: B makes "Bob" the player, T "Tester";
// `more`, lines of KEY_DOWN's body, answers other keys. The key codes are the engine's (the
// capital letter's code).
inline std::string ChangesPlayerByKey(const std::string& more = "") {
    return "    def KEY_DOWN(self, key, character):\n"
           "        player = {66: 'Bob', 84: 'Tester'}.get(key)\n"
           "        if player:\n"
           "            ve.ChangePlayer(player, ve.DIFFICULTY.NORMAL)\n"
           "            print('player ' + player)\n" +
           more;
}
inline const std::string kChangesPlayerByKey = ChangesPlayerByKey();

}  // namespace VE::Test
