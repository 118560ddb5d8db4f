# The studio logo: it fades in with a chime and gives way to the title after a few seconds,
# or at once on a click.
import common
import ve

LOGO_TIME = 3500


class MISC_2LOGO:
    def __init__(self, layer):
        self.layer = layer
        self.leaving = False

    def SCENE_SETUP(self):
        self.scene = ve.GetScene(self.layer)
        common.show_hud(False)
        common.widget(self.layer, "logo").AddAnimatorById("logo_fade")
        common.sound("chime")
        self.scene.CallLater(LOGO_TIME, self.ShowTitle)

    def LMOUSE_DOWN(self, position):
        self.ShowTitle()
        return True

    def ShowTitle(self):
        if not self.leaving:
            self.leaving = True
            ve.ChangeScene(ve.SCENELAYER.SCENE, "MENU/TITLE")
