# The tutorial hint: a panel over the top of the screen; a press anywhere closes it and
# goes on to the scene below. The engine places no text in it: whoever shows the box hands
# over the owner of its "TUTORIAL" text in the tutorial parameters (common.tutorial_hint).
import scenery
import ve

FONT = "arial20_en"


class UI_TUTORIAL_MSG_BOX:
    def __init__(self, layer):
        self.layer = layer

    def SCENE_SETUP(self):
        owner = ve.UI_GetTutorialParams().get("owner", "")
        text = scenery.QueryWidget(self.layer, "text_place")
        if text is not None:
            text.SetText(ve.GetStrByGuid(owner, "TUTORIAL"), FONT)
