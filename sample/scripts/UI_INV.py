# The HUD: a bar along the bottom of the manor's scenes with the way back to the title.
import ve


class UI_INV:
    def __init__(self, layer):
        self.layer = layer

    def OnMenu(self):
        ve.ChangeScene(ve.SCENELAYER.SCENE, "MENU/TITLE")
        return True
