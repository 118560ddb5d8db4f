# What the sample's scenes share: widgets by name, the HUD bar, sound events and particle
# effects.
import scenery
import ve


def widget(layer, name):
    return scenery.QueryWidget(layer, name)


def show_hud(shown):
    bar = scenery.QueryWidget(ve.SCENELAYER.UI, "hud")
    if bar is not None:
        bar.SetVisible(shown)


# An engine built without sound or particles runs the scenes silent and still.
def sound(code):
    if hasattr(ve, "SoundEvent"):
        ve.SoundEvent(code)


def particles(scene, target, effect, prewarm):
    if hasattr(scenery, "AddParticles"):
        scenery.AddParticles(scene, target, effect, target.GetWidth() / 2, target.GetHeight() / 2, 0, 0, False, prewarm)
