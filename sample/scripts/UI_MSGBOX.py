# The message box: its OK button closes it (the engine lays out the text and completes the
# box's quest when it closes).
import ve


class UI_MSGBOX:
    def __init__(self, layer):
        self.layer = layer

    def OnOk(self):
        ve.DestroyScene(ve.SCENELAYER.POPUPS)
        return True
