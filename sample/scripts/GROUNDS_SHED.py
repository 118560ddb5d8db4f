# The garden shed: the oil can on the shelf goes into the inventory when clicked (a click
# quest), and carried from the bar onto the lantern by the door it fills and lights it (a
# use-item quest, the rule of info_itemdrop.xml). The broken mosaic on the wall leads into its
# minigame (a navigation link) and shows whole once that is played.
import common
import ve

OIL_CAN_TAKEN = "c1118724-33f3-427c-916b-2aeb87ed91ec"
LANTERN_FILLED = "a1b1d8bf-6470-4b1d-ac38-c94780c1c981"
MOSAIC = "754bfa47-03c1-4942-b351-473301d841b2"


class GROUNDS_SHED:
    def __init__(self, layer):
        self.layer = layer

    def SCENE_SETUP(self):
        common.show_hud(True)
        if ve.IsQuestCompleted(OIL_CAN_TAKEN):
            common.widget(self.layer, "oil_can").SetVisible(False)
        if ve.IsQuestCompleted(LANTERN_FILLED):
            self.Light()
        if ve.IsSceneCompleted(MOSAIC):
            common.widget(self.layer, "mosaic").SetVisible(False)
            common.widget(self.layer, "mosaic_mended").SetVisible(True)

    def Light(self):
        common.widget(self.layer, "lantern").SetVisible(False)
        common.widget(self.layer, "lantern_lit").SetVisible(True)

    def OnLanternFilled(self):
        self.Light()
        common.sound("lamp")

    def OnOilSpilt(self):
        print("The oil can goes back to the bar")

    def OnGarden(self):
        return common.walk_to("MANOR/GARDEN")
