# The garden shed: the oil can on the shelf goes into the inventory when clicked (a click
# quest), and carried from the bar onto the lantern by the door it fills and lights it (a
# use-item quest, the rule of info_itemdrop.xml).
import common
import ve

OIL_CAN_TAKEN = "c1118724-33f3-427c-916b-2aeb87ed91ec"
LANTERN_FILLED = "a1b1d8bf-6470-4b1d-ac38-c94780c1c981"


class GROUNDS_SHED:
    def __init__(self, layer):
        self.layer = layer

    def SCENE_SETUP(self):
        common.show_hud(True)
        if ve.IsQuestCompleted(OIL_CAN_TAKEN):
            common.widget(self.layer, "oil_can").SetVisible(False)
        if ve.IsQuestCompleted(LANTERN_FILLED):
            self.Light()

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
