# The shed's broken mosaic, a minigame: three tiles have fallen out onto the workbench. The
# script carries them itself: a press lifts a tile, which follows the pointer, and the next
# press sets it down, into its socket when more than half of it lies there, else back onto the
# bench. While a tile is in hand the engine is told of the carry, so that a right press (or
# any cancel of the engine's) comes back as CANCEL_DRAG, which puts the tile back. The last tile
# in place completes the scene: its "mg" quest completes and the engine leads back into the shed.
import common
import ve

MOSAIC = "754bfa47-03c1-4942-b351-473301d841b2"
# Each tile and the socket it belongs in.
SOCKETS = {"tile_moon": "socket_moon", "tile_roof": "socket_roof", "tile_hill": "socket_hill"}


class GROUNDS_MOSAIC:
    def __init__(self, layer):
        self.layer = layer
        self.carried = None  # the id of the tile in hand
        self.grip = None  # where the pointer holds it, from its upper left corner
        self.homes = {}  # where each tile lies on the bench

    def Widget(self, name):
        return common.widget(self.layer, name)

    # A player who has mended the mosaic and is shown it again (after a change of player) sees
    # it whole.
    def SCENE_SETUP(self):
        common.show_hud(True)
        for tile in SOCKETS:
            self.homes[tile] = self.Widget(tile).GetPosition()
        if ve.IsSceneCompleted(MOSAIC):
            for tile in SOCKETS:
                self.Fit(tile)

    def LMOUSE_DOWN(self, position):
        if self.carried:
            self.SetDown()
            return True
        # An item carried from the HUD's bar keeps the hand busy.
        if ve.GetExternalDragActive():
            return False
        for tile in SOCKETS:
            widget = self.Widget(tile)
            if widget.GetClickable() and widget.InScreenArea(position.x, position.y, False):
                self.Lift(tile, position)
                return True
        return False

    def Lift(self, tile, position):
        widget = self.Widget(tile)
        self.carried = tile
        self.grip = position - widget.GetPosition()
        widget.BringToFront()
        widget.SetRenderAfterUi(True)  # over the HUD's bar too
        ve.SetExternalDragActive(True)
        common.sound("tile_lift")

    def MOUSE_MOVE(self, position):
        if self.carried:
            self.Widget(self.carried).SetPosition(position - self.grip)

    def SetDown(self):
        tile = self.carried
        widget = self.Widget(tile)
        if not ve.WidgetIntersection(widget, self.Widget(SOCKETS[tile]), 0.5):
            self.PutBack()
            return
        self.EndCarry()
        self.Fit(tile)
        common.sound("tile_set")
        if not any(self.Widget(other).GetClickable() for other in SOCKETS):
            ve.EventSceneCompleted(MOSAIC)

    # The engine cancels the carry: a right press, or every carry ended at once.
    def CANCEL_DRAG(self, position):
        if self.carried:
            self.PutBack()

    def PutBack(self):
        tile = self.carried
        self.EndCarry()
        self.Widget(tile).SetPosition(self.homes[tile])
        common.sound("tile_back")

    def EndCarry(self):
        self.Widget(self.carried).SetRenderAfterUi(False)
        self.carried = None
        ve.SetExternalDragActive(False)

    def Fit(self, tile):
        widget = self.Widget(tile)
        widget.SetPosition(self.Widget(SOCKETS[tile]).GetPosition())
        widget.SetClickable(False)

    # The HUD's "Skip": the tiles still out go into place.
    def BUTTON_SKIP(self):
        if self.carried:
            self.EndCarry()
        for tile in SOCKETS:
            self.Fit(tile)
        ve.EventSceneCompleted(MOSAIC)
