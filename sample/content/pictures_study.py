"""Pictures of the study, the list hidden-object scene: the room and the objects hidden in it,
and the HUD's strike line for found entries."""

import random

from magick import Picture
from shapes import circle, ellipse, polygon, rect, rgba, shaded

W, H = 1024, 768


def room():
    rng = random.Random(7)
    p = Picture(W, H, "xc:#1d1410")
    wall = shaded((0, 0), (0, 520), [("#3b2a1c", 0), ("#21160e", 1)], rect("SHADE", 0, 0, W, 520))
    shelves = ""
    for y in (120, 260, 400):
        shelves += rect("'#4a2c14'", 560, y, 1000, y + 14)
        x = 570
        while x < 990:
            width = rng.uniform(14, 26)
            shade = rng.randint(40, 110)
            shelves += rect(f"'rgb({shade},{shade // 2},{shade // 3})'", x, y - rng.uniform(70, 100), x + width, y)
            x += width + 3
    desk = rect("'#51301a'", 40, 470, 520, 500) + rect("'#3a2010'", 60, 500, 90, 700) + rect("'#3a2010'", 470, 500, 500, 700)
    floor = rect("'#2a1a0e'", 0, 520, W, H)
    rug = ellipse(rgba(120, 30, 30, 0.55), 560, 650, 300, 70)
    p.layer(wall + floor + rug + shelves + desk)
    return p


def coin():
    p = Picture(48, 48)
    p.layer(circle("'#8c8c8c'", 24, 24, 21) + circle("'#d8d8d8'", 24, 24, 17) + circle("'#b0b0b0'", 24, 24, 11))
    return p


def candle():
    p = Picture(40, 96)
    p.soft(ellipse(rgba(255, 210, 120, 0.9), 20, 18, 14, 18), blur=6)
    p.layer(ellipse("'#ffd36b'", 20, 20, 5, 11) + rect("'#efe6cf'", 11, 34, 29, 90) + rect("'#a57a3c'", 4, 88, 36, 95))
    return p


def book():
    p = Picture(96, 64)
    p.layer(polygon("'#6b1d1d'", [(4, 10), (90, 4), (92, 56), (6, 60)]) +
            polygon("'#e8dcc0'", [(10, 14), (86, 9), (87, 50), (12, 54)]) +
            rect("'#d9a441'", 44, 8, 50, 58))
    return p


def quill():
    p = Picture(80, 80)
    p.layer(polygon("'#f4f0e6'", [(8, 72), (60, 8), (74, 6), (70, 20), (14, 74)]) +
            polygon("'#c8c0b0'", [(10, 72), (62, 14), (66, 16), (14, 72)]) + rect("'#2a2a2a'", 4, 72, 12, 78))
    return p


def small_key():
    p = Picture(64, 28)
    p.layer(circle("'#c99a3a'", 12, 14, 10) + circle("'#21160e'", 12, 14, 4) + rect("'#c99a3a'", 20, 11, 60, 17) +
            rect("'#c99a3a'", 50, 17, 54, 25) + rect("'#c99a3a'", 42, 17, 45, 23))
    return p


def box():
    p = Picture(130, 90)
    p.layer(rect("'#5a3414'", 2, 20, 128, 88) + rect("'#7a4a1e'", 2, 8, 128, 30) + rect("'#d9a441'", 58, 30, 72, 48) +
            circle("'#21160e'", 65, 38, 3))
    return p


def ring():
    p = Picture(40, 40)
    p.layer("fill none stroke '#f2c65a' stroke-width 5 circle 20,22 20,10 " + circle("'#8fd3ff'", 20, 9, 6))
    return p


def drawer():
    p = Picture(150, 50)
    p.layer(rect("'#4a2a12'", 0, 0, 150, 50) + rect("'#5e3a1f'", 6, 6, 144, 44) + circle("'#d9a441'", 75, 25, 6))
    return p


def letter():
    p = Picture(70, 46)
    p.layer(rect("'#efe3c2'", 2, 2, 68, 44) + polygon("'#d8c8a0'", [(2, 2), (35, 26), (68, 2)]) +
            circle("'#9b1c1c'", 35, 26, 6))
    return p


def strike():
    p = Picture(140, 4)
    p.layer(rect("'#6b1010'", 0, 0, 140, 4))
    return p
