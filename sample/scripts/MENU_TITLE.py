# The title screen: drifting clouds, a glowing title, fireflies, and the two buttons.
import common
import ve

# The sample is played by one player, whose saved game keeps the progress between starts.
PLAYER = "Player"


class MENU_TITLE:
    def __init__(self, layer):
        self.layer = layer

    def SCENE_SETUP(self):
        self.scene = ve.GetScene(self.layer)
        common.show_hud(False)
        common.widget(self.layer, "clouds").AddAnimatorById("drift")
        common.widget(self.layer, "title_glow").AddAnimatorById("glow_pulse")
        common.particles(self.scene, common.widget(self.layer, "fireflies"), "fireflies", 8)

    def OnPlay(self):
        common.sound("button")
        # The first Play makes the player (a new player has no saved game yet, which the log
        # notes); later starts find it as the configuration's player, its saved game loaded.
        if not ve.GetConfigPlayer():
            ve.ChangePlayer(PLAYER, ve.DIFFICULTY.NORMAL)
        ve.ChangeScene(ve.SCENELAYER.SCENE, "MANOR/HALL")
        return True

    def OnQuit(self):
        ve.ExitGame()
        return True
