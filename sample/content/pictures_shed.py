"""Pictures of the garden shed: its plank walls and shelf, the oil can on the shelf (and the
same can as an inventory item with its shadow), the lantern by the door, dry and lit, and the
signs between the shed and the garden."""

from magick import Picture
from pictures_menu import plaque
from shapes import circle, ellipse, polygon, rect, rgba, shaded

W, H = 1024, 768
SHED = "GROUNDS/SHED"


def shed():
    """Green-grey planks, a dark floor and a shelf under the oil can."""
    p = Picture(W, H, "xc:#2f3d33")
    planks = "".join(rect("'#26322a'", x, 0, x + 3, 560) for x in range(0, W, 64))
    floor = shaded((0, 560), (0, H), [("#3a2a1c", 0), ("#1c130c", 1)], rect("SHADE", 0, 560, W, H))
    shelf = rect("'#6b4a2a'", 180, 440, 420, 456) + rect("'#4a3018'", 196, 456, 206, 500) + rect("'#4a3018'", 394, 456, 404, 500)
    p.layer(planks + floor + shelf)
    return p


def oil_can(side):
    """A red can with a long spout."""
    p = Picture(side, side)
    s = side / 110.0
    body = shaded((20 * s, 0), (80 * s, 0), [("#7a1410", 0), ("#d8442c", 0.45), ("#6a0e0a", 1)],
                  rect("SHADE", 20 * s, 40 * s, 80 * s, 105 * s) + ellipse("SHADE", 50 * s, 40 * s, 30 * s, 8 * s))
    spout = polygon("'#b8b0a0'", [(70 * s, 44 * s), (104 * s, 8 * s), (108 * s, 12 * s), (76 * s, 50 * s)])
    cap = circle("'#d9a441'", 50 * s, 32 * s, 8 * s)
    p.layer(body + spout + cap, blur=0.3)
    return p


def oil_can_shadow():
    p = Picture(70, 70)
    p.soft(ellipse(rgba(0, 0, 0, 0.7), 34, 64, 26, 5), blur=3)
    return p


def lantern(lit):
    """An iron lantern with glass sides; lit, its flame and a warm glow."""
    p = Picture(120, 180)
    if lit:
        p.soft(circle(rgba(255, 200, 90, 0.9), 60, 100, 48), blur=16)
    iron = "'#1e1e22'"
    frame = rect(iron, 22, 40, 98, 48) + rect(iron, 22, 160, 98, 170) + rect(iron, 22, 40, 30, 170) + rect(iron, 90, 40, 98, 170)
    top = polygon(iron, [(22, 40), (60, 10), (98, 40)]) + circle(iron, 60, 8, 7)
    glass = rect(rgba(255, 230, 160, 0.75) if lit else rgba(150, 170, 180, 0.25), 30, 48, 90, 160)
    flame = polygon("'#fff2c0'", [(60, 70), (70, 100), (60, 120), (50, 100)]) if lit else ""
    p.layer(glass + flame + frame + top, blur=0.3)
    return p


PICTURES = [
    (f"{SHED}/tex/shed_bg", "j", shed),
    (f"{SHED}/tex/oil_can", "png", lambda: oil_can(110)),
    (f"{SHED}/tex/lantern", "png", lambda: lantern(False)),
    (f"{SHED}/tex/lantern_lit", "png", lambda: lantern(True)),
    (f"{SHED}/tex/garden_sign", "png", lambda: plaque(110, 44, "Garden", False)),
    (f"{SHED}/tex/garden_sign_lit", "png", lambda: plaque(110, 44, "Garden", True)),
    (f"{SHED}/tex/shed_sign", "png", lambda: plaque(110, 44, "Shed", False)),
    (f"{SHED}/tex/shed_sign_lit", "png", lambda: plaque(110, 44, "Shed", True)),
    ("GROUNDS/items/tex/oil_can_item", "png", lambda: oil_can(70)),
    ("GROUNDS/items/tex/oil_can_item_sh", "png", oil_can_shadow),
]
# Sound events of the shed: the folder and the file name.
SOUNDS = [(SHED, "lamp")]
