"""Pictures of the greenhouse behind the shed: its glass panes and potting bench, the seed
packet lying about (and as an inventory item), the seed box that the packets fold into, and
the signs between the shed and the greenhouse; and the names of its sounds."""

from magick import Picture
from pictures_menu import plaque
from shapes import circle, ellipse, polygon, rect, shaded

W, H = 1024, 768
GREENHOUSE = "GROUNDS/GREENHOUSE"


def greenhouse():
    """Moonlit glass panes in white frames over a brick floor and a long potting bench."""
    p = Picture(W, H, "xc:#1d2c3a")
    glass = shaded((0, 0), (0, 520), [("#35506a", 0), ("#1f3346", 1)], rect("SHADE", 0, 0, W, 520))
    frames = "".join(rect("'#c8cfd4'", x, 0, x + 6, 520) for x in range(0, W, 128))
    frames += "".join(rect("'#c8cfd4'", 0, y, W, y + 6) for y in (0, 170, 340, 514))
    floor = shaded((0, 520), (0, H), [("#6a3a28", 0), ("#2c160e", 1)], rect("SHADE", 0, 520, W, H))
    bench = rect("'#7a5632'", 120, 470, 940, 490) + rect("'#553a1e'", 140, 490, 156, 600) + rect("'#553a1e'", 900, 490, 916, 600)
    pots = "".join(polygon("'#b5603a'", [(x, 430), (x + 50, 430), (x + 42, 470), (x + 8, 470)]) + ellipse("'#2a1a10'", x + 25, 432, 24, 5)
                   for x in (300, 420, 640))
    p.layer(glass + frames + floor + bench + pots, blur=0.4)
    return p


def seed_packet(width, height):
    """A paper packet with a green sprout drawn on it."""
    p = Picture(width, height)
    sx, sy = width / 60.0, height / 80.0
    paper = rect("'#e8dcb8'", 4 * sx, 8 * sy, 56 * sx, 76 * sy) + polygon("'#d2c49c'", [(4 * sx, 8 * sy), (30 * sx, 2 * sy), (56 * sx, 8 * sy)])
    sprout = rect("'#3f7a2c'", 28 * sx, 36 * sy, 32 * sx, 64 * sy) + ellipse("'#5aa03a'", 22 * sx, 38 * sy, 8 * sx, 4 * sy) + ellipse("'#5aa03a'", 38 * sx, 32 * sy, 8 * sx, 4 * sy)
    soil = ellipse("'#5a3a22'", 30 * sx, 64 * sy, 16 * sx, 4 * sy)
    p.layer(paper + soil + sprout, blur=0.3)
    return p


def seed_box():
    """A small wooden box with three packets standing in it."""
    p = Picture(70, 70)
    packets = "".join(rect(colour, x, 14, x + 16, 44) for x, colour in ((12, "'#e8dcb8'"), (27, "'#d8e8b8'"), (42, "'#e8c8b8'")))
    box = shaded((0, 36), (0, 64), [("#8a5e34", 0), ("#4a2e14", 1)], rect("SHADE", 8, 36, 62, 64))
    sprout = circle("'#5aa03a'", 35, 24, 4)
    p.layer(packets + sprout + box, blur=0.3)
    return p


PICTURES = [
    (f"{GREENHOUSE}/tex/greenhouse_bg", "j", greenhouse),
    (f"{GREENHOUSE}/tex/seed_packet", "png", lambda: seed_packet(60, 80)),
    (f"{GREENHOUSE}/tex/shed_sign", "png", lambda: plaque(110, 44, "Shed", False)),
    (f"{GREENHOUSE}/tex/shed_sign_lit", "png", lambda: plaque(110, 44, "Shed", True)),
    ("GROUNDS/SHED/tex/greenhouse_sign", "png", lambda: plaque(110, 44, "Glass", False)),
    ("GROUNDS/SHED/tex/greenhouse_sign_lit", "png", lambda: plaque(110, 44, "Glass", True)),
    ("GROUNDS/items/tex/seed_packet_item", "png", lambda: seed_packet(70, 70)),
    ("GROUNDS/items/tex/seed_packets_item", "png", seed_box),
]
