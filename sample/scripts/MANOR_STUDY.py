# The study: a list hidden-object scene. The objects on the HUD's list are found by clicking
# them; the ring lies in the box that the small key opens, the letter in the drawer, the
# medal in the display cabinet, which opens close up. Its way back into the garden is the
# widget "back", which the navigation link "study_way_back" stretches along its bottom edge.
import common
import scenery
import ve


class MANOR_STUDY:
    def __init__(self, layer):
        self.layer = layer

    def SCENE_SETUP(self):
        self.scene = ve.GetScene(self.layer)
        common.show_hud(True)

    # Run when the key opens the box, and again whenever the opened box is restored.
    def OnBoxOpened(self):
        common.widget(self.layer, "ring").SetVisible(True)
        common.sound("box_open")

    def OnDrawerOpened(self):
        common.widget(self.layer, "letter").SetVisible(True)
        common.sound("drawer")

    # The hint button points at an object still to be found: a burst of the HUD's sparks there.
    def BUTTON_HINT(self, point, second):
        if point.x == 0 and point.y == 0:
            return
        print("Hint at %d;%d" % (point.x, point.y))
        bar = common.widget(ve.SCENELAYER.UI, "hud")
        if bar is not None:
            scenery.AddParticles(ve.GetScene(ve.SCENELAYER.UI), bar, "ItemFly", point.x - bar.GetX(),
                                 point.y - bar.GetY(), 0, 1500, False, 0)

    def OnLibrary(self):
        ve.ChangeScene(ve.SCENELAYER.SCENE, "MANOR/LIBRARY")
        return True
