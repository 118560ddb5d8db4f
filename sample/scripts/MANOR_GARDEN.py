# The moonlit garden: the fountain glitters, fireflies drift, and the owl hoots when touched.
# The magic mirror plays a video, the wishing stone sends up a shower of wishes and the pond
# ripples where it is touched.
import common
import scenery
import ve


class MANOR_GARDEN:
    def __init__(self, layer):
        self.layer = layer

    def SCENE_SETUP(self):
        self.scene = ve.GetScene(self.layer)
        common.show_hud(True)
        common.widget(self.layer, "shine").AddAnimatorById("shimmer")
        common.widget(self.layer, "moon_glow").AddAnimatorById("moon_pulse")
        common.particles(self.scene, common.widget(self.layer, "fireflies"), "fireflies", 8)
        common.sound("fountain")

    def OnOwl(self):
        owl = common.widget(self.layer, "owl")
        owl.ClearAnimatorsById("hop")
        scenery.AddEnvelopeAnimator(widget=owl, field=scenery.ANIMATORFIELD.SCALE, name="hop",
                                    from_=0.9, to=1.1, envelope=1, duration=400)
        common.sound("owl")
        return True

    def OnMirror(self):
        common.widget(self.layer, "mirror").PlayVideo("lantern")
        return True

    def OnWishingStone(self):
        common.particles(self.scene, common.widget(self.layer, "wishing_stone"), "wishes", 0)
        return True

    # Waves run from the pond's left edge: frozen in time, they push the picture 40 pixels away.
    def OnPond(self):
        ripple = scenery.AddDistortAnimator(common.widget(self.layer, "pond"), 7, 11)
        ripple.AddEmitter(0, 60, 0, 40, 1, 0)
        return True

    def OnShed(self):
        return common.walk_to("GROUNDS/SHED")

    def OnStudy(self):
        ve.ChangeScene(ve.SCENELAYER.SCENE, "MANOR/STUDY")
        return True
