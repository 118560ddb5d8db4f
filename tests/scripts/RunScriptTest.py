#!/usr/bin/env python3
"""run.sh without a display, on a game of one's own whose program is built: it starts at once,
the arguments after the game folder reach the program, and the game's first start leaves its
configuration windowed for the starts on the player's own display.

The program and the game folder are this build's (VE_PROGRAM, VE_GAME); the run happens in a
checkout of the test's own, in a temporary folder: run.sh and what it reads, with the program
where the build puts it."""

import os
import subprocess
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def read(path):
    with open(path, encoding="utf-8", errors="replace") as file:
        return file.read()


def checkout_with_program(folder):
    """run.sh, the scripts it sources and the sample's configuration, linked from this tree,
    beside a build that holds the program and nothing of the build's inputs newer than it."""
    for sub in ("scripts", "sample", "cmake", "src", "app", "build/app"):
        os.makedirs(os.path.join(folder, sub))
    for name in ("scripts/run.sh", "scripts/common.sh", "sample/lnfw3.ini"):
        os.symlink(os.path.join(ROOT, name), os.path.join(folder, name))
    for name in ("CMakeLists.txt", "build/CMakeCache.txt"):
        open(os.path.join(folder, name), "w").close()
    os.symlink(os.environ["VE_PROGRAM"], os.path.join(folder, "build", "app", "lnfw3"))


class RunScript(unittest.TestCase):
    def test_first_run_without_display_keeps_the_window_and_passes_the_arguments(self):
        with tempfile.TemporaryDirectory() as temp:
            checkout = os.path.join(temp, "checkout")
            checkout_with_program(checkout)
            game = os.path.join(temp, "game")
            os.symlink(os.environ["VE_GAME"], game)
            environment = {key: value for key, value in os.environ.items() if key != "DISPLAY"}
            environment["VE_GAME_HOME"] = os.path.join(temp, "home")
            run = subprocess.run(["bash", os.path.join(checkout, "scripts", "run.sh"), game, "--console"],
                                 env=environment, capture_output=True, text=True, timeout=240)
            said = run.stdout + run.stderr
            self.assertEqual(run.returncode, 0, said)
            self.assertNotIn("run.sh: building", said)
            self.assertTrue(os.path.isfile(os.path.join(checkout, "build", "game-screenshot.png")), said)

            user_data = os.path.join(temp, "home", "VisualEngine", "lnfw3")
            config = read(os.path.join(user_data, "lnfw3.ini"))
            self.assertIn('_restartoptions="False"', config, "the game did not save its configuration")
            self.assertIn('fullscreen="False"', config)
            # "--console" mirrors the log to standard output, which run.sh keeps beside it.
            self.assertIn("INITIAL PATH ", read(os.path.join(user_data, "output.txt")))


if __name__ == "__main__":
    unittest.main()
