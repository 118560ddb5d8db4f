# The library's shelf: a single-widget hidden-object scene in the same room. The pairs found in
# the library stay found here; the quill, the ring and the letter are to be found one by one.
import common


class MANOR_SHELF(common.HudScene):
    def OnReading(self):
        return common.walk_to("MANOR/READING")
