# The HUD: a bar along the bottom of the manor's scenes with the way back to the title.
import scenery
import ve


class UI_INV:
    def __init__(self, layer):
        self.layer = layer

    # The hidden-object list's strike lines start undrawn.
    def SCENE_SETUP(self):
        for i in range(1, 13):
            marker = scenery.QueryWidget(self.layer, "marker_%d" % i)
            if marker is not None:
                marker.SetScaleX(0.0)

    def OnMenu(self):
        ve.ChangeScene(ve.SCENELAYER.SCENE, "MENU/TITLE")
        return True

    # The inventory bar's scroll arrows, which the engine shows while the bar can scroll.
    def OnScrollLeft(self):
        return scenery.QueryWidget(self.layer, "Inventory").ScrollLeft(True)

    def OnScrollRight(self):
        return scenery.QueryWidget(self.layer, "Inventory").ScrollRight(True)

    # The task list's scroll arrows.
    def OnTaskUp(self):
        return scenery.QueryWidget(self.layer, "tasklist").TaskUp()

    def OnTaskDown(self):
        return scenery.QueryWidget(self.layer, "tasklist").TaskDown()

    # The hint goes to the close-up or scene the player looks at, the skip to the scene.
    def OnHint(self):
        ve.PlayerClickHint()
        return True

    def OnSkip(self):
        ve.GetScene(self.layer).PlayerClickSkip()
        return True

    def OnStrategy(self):
        ve.ChangeScene(ve.SCENELAYER.SCENE, "MISC/STRATEGYGUIDE")
        return True
