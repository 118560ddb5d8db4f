# The yes/no box: a button writes the answer into the scene string "dialog_result" and
# closes the box, whose closing acts on the answer.
import ve


class UI_YES_NO_BOX:
    def __init__(self, layer):
        self.layer = layer

    def OnAnswer(self, answer):
        ve.GetScene(self.layer).SetString("dialog_result", answer)
        ve.DestroyScene(ve.SCENELAYER.POPUPS)
        return True
