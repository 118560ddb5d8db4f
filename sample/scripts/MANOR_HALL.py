# The great hall: a fire burns, the lamp can be lit, the portrait swings when touched, and
# the brass key on the rug opens the chest; the note on the table is read close up. The chest
# stays open in the player's saved game.
import common
import scenery
import ve


class MANOR_HALL:
    def __init__(self, layer):
        self.layer = layer
        self.lamp_lit = False

    def Widget(self, name):
        return common.widget(self.layer, name)

    def SCENE_SETUP(self):
        self.scene = ve.GetScene(self.layer)
        common.show_hud(True)
        self.scene.AddAnimation({"widget": "fire", "path": "data/locations/MANOR/HALL/tex/fire##", "delays": 80,
                                 "framerate": 12.0, "loop": True, "forward": True, "pingpong": False, "start": 0,
                                 "smooth": True, "smooth_part": 0.6, "leave_last": False, "starttime": 0,
                                 "duration": 0})
        self.Widget("fire_glow").AddAnimatorById("flicker")
        self.Widget("key_glint").AddAnimatorById("glint")
        common.particles(self.scene, self.Widget("embers"), "embers", 4)
        common.sound("fire")
        if self.scene.GetFlag("chest_open"):
            self.ShowOpenChest()

    def OnLamp(self):
        self.lamp_lit = not self.lamp_lit
        picture = "lamp_lit" if self.lamp_lit else "lamp"
        self.Widget("lamp").SetTexture(scenery.GetTextureUid(picture, self.scene.GetUid()))
        self.Widget("lamp_light").SetVisible(self.lamp_lit)
        common.sound("lamp")
        return True

    # The note on the table opens close up, in the game's frame.
    def OnNote(self):
        ve.ChangeScene(ve.SCENELAYER.POCKET, "MANOR/HALL_NOTE")
        return True

    def OnPainting(self):
        painting = self.Widget("painting")
        painting.ClearAnimatorsById("swing")
        scenery.AddEnvelopeAnimator(widget=painting, field=scenery.ANIMATORFIELD.ANGLE, name="swing",
                                    from_=-5.0, to=5.0, envelope=1, speed=0.004, duration=1500)
        common.sound("creak")
        return True

    # Lifted for the first time, the key brings up the tutorial hint on carrying.
    def OnKeyLifted(self):
        common.sound("key")
        if not self.scene.GetFlag("carry_hint_shown"):
            self.scene.SetFlag("carry_hint_shown", True)
            common.tutorial_hint(self.scene.GetUid())

    def OnKeyMissed(self):
        common.sound("miss")

    def OnChestUnlocked(self):
        self.scene.SetFlag("chest_open", True)
        self.ShowOpenChest()
        common.sound("chest_open")

    def ShowOpenChest(self):
        self.Widget("key").SetVisible(False)
        self.Widget("chest").SetVisible(False)
        self.Widget("chest_open").SetVisible(True)
