# The item-found box: its OK button closes it.
import ve


class UI_ITEM_MSG_BOX:
    def __init__(self, layer):
        self.layer = layer

    def OnOk(self):
        ve.DestroyScene(ve.SCENELAYER.POPUPS)
        return True
