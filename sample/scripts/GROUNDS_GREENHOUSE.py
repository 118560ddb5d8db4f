# The greenhouse behind the shed: three seed packets lie about, each a click quest that gives
# one part of the group item "Seed packets"; the bar shows the group with the count of the
# packets found, the packets themselves folding into it. Its sign leads back to the shed (a
# navigation link).
import common


class GROUNDS_GREENHOUSE:
    def __init__(self, layer):
        self.layer = layer

    def SCENE_SETUP(self):
        common.show_hud(True)
