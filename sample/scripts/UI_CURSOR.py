# The game's own mouse cursor: its picture follows every move.
import common


class UI_CURSOR:
    def __init__(self, layer):
        self.layer = layer

    def SCENE_SETUP(self):
        self.cursor = common.widget(self.layer, "cursor")

    def MOUSE_MOVE(self, position):
        self.cursor.SetPosition(position)
