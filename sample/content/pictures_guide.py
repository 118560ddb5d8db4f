"""The strategy guide's pictures: an open book, its contents sheet and title, the buttons, the
illustrations (the scenes' own pictures made small) and the HUD's button that opens the guide."""

import pictures_manor as manor
import pictures_menu as menu
import pictures_study as study
from magick import Picture
from shapes import SERIF_BOLD, rect, rgba, shaded, text

W, H = 1024, 768
FOLDER = "MISC/STRATEGYGUIDE/tex/"


def book():
    """Two parchment pages on a dark leather cover, the fold down the middle."""
    p = Picture(W, H, "xc:#2a1608")
    paper = shaded((0, 0), (0, H), [("#f3e6c4", 0), ("#e2cc9a", 1)], rect("SHADE", 24, 20, W - 24, H - 20))
    p.layer(paper)
    p.soft(rect(rgba(90, 60, 20, 0.45), 500, 20, 524, H - 20), blur=10)
    p.layer(rect("'#b08a4a'", 510, 20, 514, H - 20))
    return p


def contents_sheet():
    p = Picture(520, 520)
    p.layer(f"stroke '#8a6a30' stroke-width 3 fill none roundrectangle 6,6 514,514 20,20")
    p.layer(f"stroke '#c0a060' stroke-width 1 fill none roundrectangle 16,16 504,504 14,14")
    return p


def title():
    p = Picture(420, 60)
    p.layer(text(SERIF_BOLD, 44, 100, 46, "Contents", fill="'#5a3514'"))
    return p


def illustration(drawing):
    """A scene's picture made 320 x 240."""
    p = drawing()
    p.args += ["-resize", "320x240!"]
    p.width, p.height = 320, 240
    return p


BUTTONS = {"prev": "Back", "next": "Next", "up": "Up", "down": "Down", "contents": "Contents", "game": "Game",
           "website": "Website"}

PICTURES = [
    (FOLDER + "book", "j", book),
    (FOLDER + "contents_sheet", "png", contents_sheet),
    (FOLDER + "title", "png", title),
    (FOLDER + "hall", "png", lambda: illustration(manor.room)),
    (FOLDER + "chest", "png", lambda: illustration(lambda: manor.chest(True))),
    (FOLDER + "garden", "png", lambda: illustration(manor.garden)),
    (FOLDER + "pond", "png", lambda: illustration(manor.pond)),
    (FOLDER + "owl", "png", lambda: illustration(manor.owl)),
    (FOLDER + "study", "png", lambda: illustration(study.room)),
    (FOLDER + "ring", "png", lambda: illustration(study.ring)),
]
PICTURES += [("UI/INV/tex/strategy", "png", lambda: menu.plaque(110, 44, "Guide", False)),
             ("UI/INV/tex/strategy_lit", "png", lambda: menu.plaque(110, 44, "Guide", True))]
PICTURES += [(FOLDER + name, "png", lambda words=words: menu.plaque(130, 44, words, False))
             for name, words in BUTTONS.items()]

# Files of the base folder that the guide's references name: the address each opens.
LINK_FILES = {"guide/website.txt": "https://example.org/the-lantern-manor\n"}
