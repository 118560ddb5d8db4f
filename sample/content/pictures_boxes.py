"""Pictures of the modal boxes (message, item, yes/no and tutorial) and the hall's bell rope."""

from magick import Picture
from shapes import rect, rgba, shaded

INK_RIM = "'#d9a441'"


def _wood(width, y0, y1):
    return shaded((0, y0), (0, y1), [("#3d2410", 0), ("#1f1006", 1)], rect("SHADE", 0, y0, width, y1))


def panel(width, height):
    """A dark wooden board with a gold rim."""
    p = Picture(width, height)
    p.layer(_wood(width, 0, height) + f"fill none stroke {INK_RIM} stroke-width 3 "
            f"roundrectangle 3,3 {width - 3},{height - 3} 14,14")
    return p


def frame_top(width=560, height=40):
    """The message box's top piece: the board's rounded upper edge."""
    p = Picture(width, height)
    p.layer(_wood(width, 0, height) + rect(INK_RIM, 0, 0, width, 3) + rect("'#6b4216'", 0, 4, width, 6))
    return p


def frame_middle(width=560, height=200):
    """The stretchable middle piece: plain board, so any height looks the same."""
    p = Picture(width, height)
    p.layer(shaded((0, 0), (width, 0), [("#2e1a0b", 0), ("#3d2410", 0.5), ("#2e1a0b", 1)],
                   rect("SHADE", 0, 0, width, height)))
    return p


def frame_bottom(width=560, height=80):
    p = Picture(width, height)
    p.layer(_wood(width, 0, height) + rect("'#6b4216'", 0, height - 6, width, height - 4) +
            rect(INK_RIM, 0, height - 3, width, height))
    return p


def bell_rope():
    """A red bell pull with a gold tassel, hanging from the ceiling."""
    p = Picture(24, 260)
    p.layer(shaded((6, 0), (18, 0), [("#5a0c0c", 0), ("#b02a2a", 0.5), ("#5a0c0c", 1)], rect("SHADE", 7, 0, 17, 214)))
    p.layer(rect(rgba(240, 200, 110, 1), 4, 214, 20, 222) +
            shaded((0, 222), (0, 260), [("#f2cc6a", 0), ("#8a5a18", 1)], rect("SHADE", 5, 222, 19, 258)))
    return p
