"""Pictures of the close-ups: the shadow laid under every close-up, the game's frame of nine
carved pieces with its close button and branch, the note on the hall's table seen close, and
the study's display cabinet with the medal in it."""

from magick import Picture
from shapes import GOLD, SERIF_ITALIC, circle, polygon, rect, rgba, shaded, text

WOOD = [("#7a4a22", 0), ("#4a2a12", 1)]


def shadow():
    return Picture(1024, 768, "xc:rgba(0,0,0,0.6)")


def plank(width, height, vertical):
    """A carved wooden bar with a gold inlay along its length."""
    p = Picture(width, height)
    end = (width, 0) if vertical else (0, height)
    body = shaded((0, 0), end, WOOD, rect("SHADE", 0, 0, width - 1, height - 1))
    inlay = rect("'#d9a441'", width / 2 - 2, 6, width / 2 + 2, height - 6) if vertical else \
        rect("'#d9a441'", 6, height / 2 - 2, width - 6, height / 2 + 2)
    p.layer(body + inlay)
    return p


def corner(width, height):
    """A carved rosette closing a corner of the frame."""
    p = Picture(width, height)
    r = min(width, height) / 2 - 4
    p.layer(circle("'#4a2a12'", width / 2, height / 2, r) + circle("'#7a4a22'", width / 2, height / 2, r - 6) +
            circle("'#d9a441'", width / 2, height / 2, r / 3))
    return p


def crest(width, height):
    """The ornament over the frame's top."""
    p = Picture(width, height)
    p.layer(polygon("'#7a4a22'", [(0, height), (width / 2, 0), (width, height)]) +
            circle("'#d9a441'", width / 2, height * 0.6, height / 5))
    return p


def close_button(lit):
    p = Picture(64, 64)
    gold = GOLD[0] if lit else GOLD[1]
    p.layer(circle("'#4a2a12'", 32, 32, 30) + circle(f"'{gold}'", 32, 32, 25) +
            f"stroke '#4a2a12' stroke-width 7 line 20,20 44,44 line 44,20 20,44 stroke none ")
    return p


def branch():
    p = Picture(200, 40)
    p.layer("fill none stroke '#4a2a12' stroke-width 6 path 'M 4,30 C 60,4 120,36 196,14' stroke none " +
            circle("'#5f8f3a'", 60, 16, 9) + circle("'#5f8f3a'", 130, 26, 8))
    return p


def note():
    p = Picture(420, 300, "xc:#efe3c2")
    lines = "".join(rect(rgba(90, 60, 30, 0.55), 40, y, 380, y + 2) for y in range(60, 260, 28))
    p.layer(lines + text(SERIF_ITALIC, 30, 40, 44, "Meet me in the study", fill="'#6b1d1d'"))
    return p


def note_small():
    p = Picture(84, 60)
    p.layer(polygon("'#efe3c2'", [(4, 8), (80, 2), (82, 52), (6, 58)]) +
            "".join(rect(rgba(90, 60, 30, 0.55), 14, y, 70, y + 1) for y in range(16, 50, 8)))
    return p


def cabinet():
    p = Picture(360, 260)
    glass = rect(rgba(170, 210, 230, 0.25), 20, 20, 340, 240)
    p.layer(rect("'#4a2a12'", 0, 0, 359, 259) + rect("'#2a1a0e'", 12, 12, 348, 248) + glass +
            rect("'#7a4a22'", 12, 170, 348, 180))
    return p


def cabinet_closed():
    p = Picture(90, 120)
    p.layer(rect("'#4a2a12'", 0, 0, 89, 119) + rect(rgba(170, 210, 230, 0.35), 8, 8, 81, 111) +
            rect("'#7a4a22'", 8, 70, 81, 76))
    return p


def medal():
    p = Picture(56, 80)
    p.layer(polygon("'#8b1e1e'", [(14, 0), (42, 0), (34, 34), (22, 34)]) + circle("'#b97a1e'", 28, 52, 24) +
            circle("'#f2c65a'", 28, 52, 18))
    return p


FRAME = "UI/POCKET_FRAME/tex/"
PICTURES = [
    (FRAME + "shadow", "png", shadow),
    (FRAME + "frame_left", "png", lambda: plank(24, 300, True)),
    (FRAME + "frame_right", "png", lambda: plank(24, 265, True)),
    (FRAME + "frame_up", "png", lambda: plank(514, 40, False)),
    (FRAME + "frame_bg_upper1", "png", lambda: crest(120, 40)),
    (FRAME + "frame_left_up", "png", lambda: corner(90, 90)),
    (FRAME + "frame_right_up", "png", lambda: corner(90, 90)),
    (FRAME + "frame_down", "png", lambda: plank(330, 50, False)),
    (FRAME + "frame_right_down", "png", lambda: corner(90, 170)),
    (FRAME + "frame_left_down", "png", lambda: corner(90, 170)),
    (FRAME + "close", "png", lambda: close_button(False)),
    (FRAME + "close_lit", "png", lambda: close_button(True)),
    (FRAME + "branch", "png", branch),
    ("MANOR/HALL_NOTE/tex/note", "png", note),
    ("MANOR/HALL/tex/note_small", "png", note_small),
    ("MANOR/STUDY_CABINET/tex/cabinet", "png", cabinet),
    ("MANOR/STUDY_CABINET/tex/medal", "png", medal),
    ("MANOR/STUDY/tex/cabinet", "png", cabinet_closed),
]
