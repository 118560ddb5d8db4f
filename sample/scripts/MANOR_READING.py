# The reading corner: a list hidden-object scene in the same room, continuing the shelf: what
# was found there stays found, and the HUD lists the candle and the key.
import common


class MANOR_READING(common.HudScene):
    def OnGarden(self):
        return common.walk_to("MANOR/GARDEN")
