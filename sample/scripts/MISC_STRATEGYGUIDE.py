# The strategy guide: its widget does the reading; the HUD stays hidden while the book is open.
import common


class MISC_STRATEGYGUIDE:
    def __init__(self, layer):
        self.layer = layer

    def SCENE_SETUP(self):
        common.show_hud(False)
