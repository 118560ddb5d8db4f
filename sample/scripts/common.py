# What the sample's scenes share: widgets by name, the HUD, sound events and particle
# effects. A widget's click text returns its handler's answer, True when it takes the click;
# a click not taken falls to the layers below and, on a scene, plays the misclick sound.
import scenery
import ve


def widget(layer, name):
    return scenery.QueryWidget(layer, name)


def show_hud(shown):
    bar = scenery.QueryWidget(ve.SCENELAYER.UI, "hud")
    if bar is not None:
        bar.SetVisible(shown)


def sound(code):
    ve.SoundEvent(code)


# The effect at the widget's centre, from now on, with no end of its own.
def particles(scene, target, effect, prewarm):
    scenery.AddParticles(scene, target, effect, target.GetWidth() / 2, target.GetHeight() / 2, 0, 0, False, prewarm)


# A scene that shows the HUD.
class HudScene:
    def __init__(self, layer):
        self.layer = layer

    def SCENE_SETUP(self):
        show_hud(True)


# Goes on to the scene on the bottom layer; the click is taken.
def walk_to(scene):
    ve.ChangeScene(ve.SCENELAYER.SCENE, scene)
    return True


# The owner's "TUTORIAL" text in the tutorial box, which reads the owner from the tutorial
# parameters.
def tutorial_hint(owner):
    ve.UI_SetTutorialParams({"owner": owner})
    ve.ShowTutMsgByGuid(owner)
