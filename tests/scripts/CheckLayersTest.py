#!/usr/bin/env python3
"""The layer checker on a small tree of its own: the tree passes, and each fault planted in it
is named."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-layers.py")

README = """# A tree

## Layers

| row | folder | what |
| --- | --- | --- |
| 1 | `src/platform` | services |
| 2 | `src/core` | basics |
| 3 | `src/interfaces` | header-only: the application's interface |
| 4 | `src/scene_interfaces` | header-only interfaces of scenes |
| 5 | `src/scenery` | scenes |
| 6 | `src/app` | the application |
| 7 | `app/` | the program |

## Next
"""

CLEAN = {
    "README.md": README,
    "src/CMakeLists.txt": "ve_add_module(ve_platform platform)\nve_add_module(ve_core core LIBS ve_platform)\n"
                          "ve_add_module(ve_scenery scenery LIBS ve_core)\nve_add_module(ve_app app LIBS ve_scenery)\n",
    "src/platform/Clock.h": "#pragma once\n#include <cstdint>\n",
    "src/core/Log.h": '#pragma once\n#include "platform/Clock.h"\n',
    "src/interfaces/Services.h": '#pragma once\n#include "core/Log.h"\n',
    "src/scene_interfaces/IScene.h": '#pragma once\n#include "interfaces/Services.h"\n',
    "src/scenery/Scene.cpp": '#include <interfaces/Services.h>\n#include "scene_interfaces/IScene.h"\n',
    # A circle of three files (a source and its header are one) is allowed.
    "src/scenery/Widget.h": '#pragma once\n#include "WidgetTree.h"\n',
    "src/scenery/Widget.cpp": '#include "Widget.h"\n#include "scenery/Kinds.h"\n',
    "src/scenery/WidgetTree.h": '#pragma once\n#include "Kinds.h"\n',
    "src/scenery/Kinds.h": '#pragma once\n',
    "src/scenery/Kinds.cpp": '#include "Kinds.h"\n#include "Widget.h"\n',
    "src/app/Application.h": "#pragma once\n",
    "src/app/Application.cpp": '#include "app/Application.h"\n#include "scene_interfaces/IScene.h"\n'
                               "// Nothing here may exit(1); the log says \"abort()\".\n"
                               'const char* k = "exit(1)";\nvoid Stop(Game& g) { g.exit(); g->abort(); }\n',
    "app/main.cpp": '#include "app/Application.h"\n#include <cstdlib>\nint main() { std::exit(0); }\n',
}

# Name, files planted over the clean tree, the fault line (or lines) the checker prints.
PLANTED = [
    ("AngleBracketIncludeUp", {"src/core/Bad.cpp": "#include <app/Application.h>\n"},
     ["src/core/Bad.cpp: src/core includes <app/Application.h> of src/app, a row above it",
      "folders that include one another: src/app, src/core, src/interfaces, src/scene_interfaces"]),
    ("QuotedIncludeUp", {"src/scenery/Bad.cpp": '#include "app/Application.h"\n'},
     ['src/scenery/Bad.cpp: src/scenery includes "app/Application.h" of src/app, a row above it']),
    ("InterfaceIncludesUp", {"src/interfaces/Services.h": '#include "scenery/Scene.h"\n', "src/scenery/Scene.h": ""},
     ['src/interfaces/Services.h: src/interfaces includes "scenery/Scene.h" of src/scenery, a row above it',
      "folders that include one another: src/interfaces, src/scene_interfaces, src/scenery"]),
    # The circle the lower row closes through an interface of a later row.
    ("FoldersInACircle", {"src/core/Log.h": '#pragma once\n#include "scene_interfaces/IScene.h"\n'},
     ['src/core/Log.h: src/core includes "scene_interfaces/IScene.h" of src/scene_interfaces, a row above it',
      "folders that include one another: src/core, src/interfaces, src/scene_interfaces"]),
    ("IncludeOfNoRow", {"src/core/Bad.cpp": '#include "tools/Tool.h"\n', "src/tools/Tool.h": ""},
     ['src/core/Bad.cpp: includes "tools/Tool.h", which is in no row of the layer table',
      "src/tools: a folder of sources that the layer table lacks"]),
    ("FolderMissingFromTheTable", {"src/hud/Hud.cpp": '#include "app/Application.h"\n'},
     ["src/hud: a folder of sources that the layer table lacks"]),
    ("SubFolderMissingFromTheTable", {"src/scenery/hud/Hud.h": "#pragma once\n"},
     ["src/scenery/hud: a folder of sources that the layer table lacks"]),
    ("SourceInAFolderOfInterfaces", {"src/scene_interfaces/IScene.cpp": '#include "scene_interfaces/IScene.h"\n'},
     ["src/scene_interfaces/IScene.cpp: a source file in src/scene_interfaces, a folder of header-only interfaces"]),
    ("IncludeCircleOfFour", {"src/scenery/WidgetTree.h": '#pragma once\n#include "Hud.h"\n',
                             "src/scenery/Hud.h": '#pragma once\n#include "Kinds.h"\n'},
     ["src/scenery: an include circle of 4 files (Hud, Kinds, Widget, WidgetTree); no folder holds one of more than 3"]),
    ("FolderInsideALowerRow", {"README.md": README.replace("| 6 | `src/app` | the application |\n| 7 | `app/` |",
                                                          "| 6 | `src/core/data` | records |\n"
                                                          "| 7 | `src/app` | the application |\n| 8 | `app/` |"),
                               "src/core/data/Records.h": "#pragma once\n"},
     ["src/core/data: a folder of row 6 inside src/core, a folder of the lower row 2"]),
    ("StdExit", {"src/app/Startup.cpp": "void Fail() { std::exit(1); }\n"},
     ["src/app/Startup.cpp: calls exit(); only the program's entry (app/main.cpp) ends the process"]),
    ("GlobalUnderscoreExit", {"src/platform/Fork.cpp": "void Child() { ::_exit(2); }\n"},
     ["src/platform/Fork.cpp: calls _exit(); only the program's entry (app/main.cpp) ends the process"]),
    ("Abort", {"src/core/Check.cpp": "void Check(bool ok) { if (!ok) abort (); }\n"},
     ["src/core/Check.cpp: calls abort(); only the program's entry (app/main.cpp) ends the process"]),
    ("QuickExit", {"app/Game.cpp": "void Quit() { std::quick_exit(0); }\n"},
     ["app/Game.cpp: calls quick_exit(); only the program's entry (app/main.cpp) ends the process"]),
    ("LinkUp", {"src/CMakeLists.txt": CLEAN["src/CMakeLists.txt"] + "target_link_libraries(ve_core PUBLIC ve_app)\n"},
     ["CMake: ve_core links ve_app, which is not on a row below it",
      "CMake: library cycle ve_app -> ve_scenery -> ve_core -> ve_app"]),
]


def write_tree(root, files):
    """The files of the tree; a file planted as None is left out."""
    for path, text in files.items():
        if text is None:
            continue
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as out:
            out.write(text)


def check(files):
    with tempfile.TemporaryDirectory() as root:
        write_tree(root, files)
        run = subprocess.run([sys.executable, CHECKER, "--root", root], capture_output=True, text=True, timeout=60)
        return run.returncode, run.stdout.splitlines()


class CheckLayersTest(unittest.TestCase):
    def test_clean_tree_passes(self):
        code, lines = check(CLEAN)
        self.assertEqual((code, lines), (0, ["check-layers: every include and link points down the layer table"]))

    def test_each_planted_fault_is_named(self):
        for name, planted, fault in PLANTED:
            with self.subTest(name):
                code, lines = check({**CLEAN, **planted})
                self.assertEqual((code, lines), (1, fault))

    def test_readme_without_a_table_fails(self):
        code, _ = check({**CLEAN, "README.md": "# A tree\n"})
        self.assertEqual(code, 1)


if __name__ == "__main__":
    unittest.main()
