# The library: a pair hidden-object scene. Two candles, two coins and two books belong
# together; a click on one and then on its partner finds the pair. The HUD counts the pairs left.
import common


class MANOR_LIBRARY(common.HudScene):
    def OnShelf(self):
        return common.walk_to("MANOR/SHELF")
