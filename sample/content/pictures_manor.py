"""Pictures of the manor's hall and garden, their props, the fire's frames and the key item."""

import math
import random

from magick import Picture
from pictures_menu import night_sky
from shapes import circle, ellipse, pine, polygon, rect, rgba, shaded, tree

W, H = 1024, 768

# The hall's layout, shared by the room and the props that sit in it.
WALL_BOTTOM = 540           # where the wainscot meets the floor
RAIL = 400                  # the chair rail
FIREBOX = (215, 392, 385, 540)
WINDOW = (610, 90, 790, 370)
DOOR = (858, 128, 998, 540)


def damask(rng, x0, y0, x1, y1):
    """Wallpaper: a dark green ground with a repeat of pale lozenges and dots."""
    out = shaded((0, y0), (0, y1), [("#24463a", 0), ("#173027", 1)], rect("SHADE", x0, y0, x1, y1))
    motif = rgba(120, 170, 130, 0.13)
    for row, y in enumerate(range(int(y0) + 20, int(y1), 56)):
        for x in range(int(x0) + (28 if row % 2 else 0), int(x1) + 30, 56):
            out += polygon(motif, [(x, y - 16), (x + 9, y), (x, y + 16), (x - 9, y)])
            out += circle(motif, x + 28, y, 2.2)
            out += circle(motif, x, y - 22, 1.6)
    return out


def panels(x0, x1, y0, y1, count):
    """Wainscot: raised wooden panels between stiles."""
    out = shaded((0, y0), (0, y1), [("#4f2e17", 0), ("#3a2010", 1)], rect("SHADE", x0, y0, x1, y1))
    width = (x1 - x0) / count
    for i in range(count):
        px0, px1 = x0 + i * width + 14, x0 + (i + 1) * width - 14
        out += rect("'#2c180b'", px0, y0 + 18, px1, y1 - 16)
        out += rect("'#5e3a1f'", px0 + 3, y0 + 21, px1 - 3, y1 - 19)
        out += rect("'#4a2a14'", px0 + 9, y0 + 27, px1 - 9, y1 - 25)
    return out


def floor(rng):
    out = rect("'#2b170b'", 0, WALL_BOTTOM, W, H)
    y = WALL_BOTTOM
    height = 14.0
    while y < H:
        offset = rng.uniform(0, 200)
        shade = rng.randint(-10, 10)
        colour = f"'rgb({70 + shade},{40 + shade // 2},{20})'"
        out += rect(colour, 0, y, W, y + height - 1.5)
        x = -offset
        while x < W:
            x += rng.uniform(180, 320)
            out += rect("'#1c0e05'", x, y, x + 1.5, y + height - 1.5)
        y += height
        height *= 1.09
    return out


def rug():
    out = polygon("'#5a1616'", [(380, 600), (760, 600), (820, 720), (320, 720)])
    out += f"fill none stroke '#c99a3c' stroke-width 3 polygon 392,608 748,608 804,712 336,712 stroke none "
    out += f"fill none stroke '#7d2a20' stroke-width 8 polygon 405,618 735,618 784,703 356,703 stroke none "
    for i in range(9):
        x = 420 + i * 38
        out += polygon(rgba(210, 160, 70, 0.35), [(x, 650), (x + 10, 660), (x, 670), (x - 10, 660)])
    return out


def fireplace():
    x0, y0, x1, y1 = FIREBOX
    out = shaded((130, 0), (470, 0), [("#6d6a66", 0), ("#8c8984", 0.5), ("#5e5b57", 1)],
                 rect("SHADE", 150, 262, 450, WALL_BOTTOM))
    rng = random.Random(9)
    for row in range(9):
        y = 262 + row * 31
        for col in range(7):
            x = 150 + col * 46 + (23 if row % 2 else 0)
            out += f"fill none stroke {rgba(40, 38, 36, 0.45)} stroke-width 1.5 "
            out += f"rectangle {x:.0f},{y:.0f} {x + 44:.0f},{y + 29:.0f} stroke none "
            out += rect(rgba(255, 255, 255, rng.uniform(0.0, 0.06)), x + 2, y + 2, x + 42, y + 27)
    out += shaded((0, 240), (0, 266), [("#6b4121", 0), ("#3b200e", 1)], rect("SHADE", 124, 240, 476, 266))
    out += rect("'#2a160a'", 124, 264, 476, 268)
    # the firebox: an arch of shadow with a glowing floor of embers and logs
    out += polygon("'#0d0805'", [(x0, y1), (x0, y0 + 40), (x0 + 20, y0 + 12), ((x0 + x1) / 2, y0),
                                 (x1 - 20, y0 + 12), (x1, y0 + 40), (x1, y1)])
    out += rect("'#403c38'", 140, y1 - 8, 460, y1 + 6)
    out += ellipse("'#5b2a0c'", 300, 525, 72, 10)
    out += polygon("'#3a1f0e'", [(240, 528), (350, 506), (358, 516), (246, 538)])
    out += polygon("'#4a2811'", [(262, 510), (372, 528), (366, 538), (256, 520)])
    return out


def room():
    rng = random.Random(2024)
    p = Picture(W, H, "xc:#10201a")
    p.layer(damask(rng, 0, 0, W, RAIL))
    p.layer(shaded((0, 0), (0, 34), [("#4a2c16", 0), ("#24130a", 1)], rect("SHADE", 0, 0, W, 34)) +
            rect("'#b58a3a'", 0, 34, W, 37))
    p.layer(panels(0, W, RAIL, WALL_BOTTOM, 9))
    p.layer(rect("'#5e3a1f'", 0, RAIL - 6, W, RAIL + 4) + rect("'#2a160a'", 0, RAIL + 4, W, RAIL + 7))
    p.layer(floor(rng))
    # the window: night outside, moon, a tree, frame, panes and sill
    x0, y0, x1, y1 = WINDOW
    view = shaded((0, y0), (0, y1), [("#0a1030", 0), ("#303a78", 1)], rect("SHADE", x0, y0, x1, y1))
    p.layer(view)
    sky_stars = ""
    for _ in range(45):
        sky_stars += circle(rgba(255, 250, 230, rng.uniform(0.3, 0.9)), rng.uniform(x0, x1), rng.uniform(y0, y1 - 80),
                            rng.choice([0.6, 0.8, 1.1]))
    p.layer(sky_stars)
    p.soft(circle(rgba(255, 245, 215, 0.7), 735, 150, 48), blur=26)
    p.layer(circle("'#efe2b8'", 735, 150, 24) + circle(rgba(150, 125, 85, 0.3), 728, 146, 6) +
            circle(rgba(150, 125, 85, 0.3), 742, 158, 4))
    p.layer(pine("'#070a18'", 660, y1, 170, 90) + polygon("'#0b0e22'", [(x0, y1), (x0, y1 - 40), (700, y1 - 55),
                                                                         (x1, y1 - 30), (x1, y1)]))
    frame = rect("'#3b2312'", x0 - 14, y0 - 14, x1 + 14, y0) + rect("'#3b2312'", x0 - 14, y1, x1 + 14, y1 + 10)
    frame += rect("'#3b2312'", x0 - 14, y0, x0, y1) + rect("'#3b2312'", x1, y0, x1 + 14, y1)
    frame += rect("'#3b2312'", (x0 + x1) / 2 - 5, y0, (x0 + x1) / 2 + 5, y1)
    for y in (y0 + 95, y0 + 190):
        frame += rect("'#3b2312'", x0, y - 4, x1, y + 4)
    frame += rect("'#6b4527'", x0 - 24, y1 + 8, x1 + 24, y1 + 22) + rect("'#2a160a'", x0 - 24, y1 + 22, x1 + 24, y1 + 26)
    p.layer(frame, blur=0.4)
    # curtains: heavy folds gathered at the sides, a pelmet above
    folds = ""
    for side, start in ((-1, x0 - 6), (1, x1 + 6)):
        for i in range(5):
            fx = start + side * i * 14
            folds += polygon(f"'rgb({120 - i * 8},{22 + i},{30 + i})'",
                             [(fx, y0 - 24), (fx + side * 16, y0 - 24), (fx + side * 26, y1 + 70), (fx + side * 4, y1 + 70)])
            folds += polygon(rgba(0, 0, 0, 0.25), [(fx + side * 11, y0 - 24), (fx + side * 16, y0 - 24),
                                                   (fx + side * 26, y1 + 70), (fx + side * 20, y1 + 70)])
    folds += shaded((0, y0 - 44), (0, y0 - 14), [("#8c1f2a", 0), ("#4e0f16", 1)],
                    rect("SHADE", x0 - 80, y0 - 44, x1 + 80, y0 - 14))
    folds += rect("'#c99a3c'", x0 - 80, y0 - 16, x1 + 80, y0 - 12)
    p.layer(folds, blur=0.6)
    # moonlight falling through the window onto the floor
    p.soft(polygon(rgba(170, 190, 255, 0.16), [(x0, y1 + 26), (x1, y1 + 26), (x1 + 120, H), (x0 - 40, H)]), blur=20)
    # the door frame and architrave (the door itself is its own picture)
    dx0, dy0, dx1, dy1 = DOOR
    p.layer(rect("'#2a160a'", dx0 - 18, dy0 - 22, dx1 + 18, dy1) + rect("'#5e3a1f'", dx0 - 14, dy0 - 18, dx1 + 14, dy1) +
            rect("'#07050a'", dx0, dy0, dx1, dy1) + rect("'#b58a3a'", dx0 - 14, dy0 - 22, dx1 + 14, dy0 - 18))
    p.layer(fireplace(), blur=0.4)
    # the painting's shadow on the wall; the painting is its own picture
    p.soft(rect(rgba(0, 0, 0, 0.6), 222, 46, 392, 250), blur=10)
    p.layer(rug(), blur=0.5)
    # a side table for the lamp
    table = shaded((0, 420), (0, 436), [("#7a4a26", 0), ("#4a2a14", 1)], rect("SHADE", 18, 420, 142, 436))
    table += rect("'#3b2010'", 30, 436, 40, 560) + rect("'#3b2010'", 120, 436, 130, 560)
    table += rect("'#4a2a14'", 26, 440, 134, 452)
    p.layer(table, blur=0.4)
    p.soft(ellipse(rgba(0, 0, 0, 0.55), 80, 562, 70, 8), blur=4)
    # firelight on the floor and hearth, shadows in the corners
    p.soft(ellipse(rgba(255, 140, 50, 0.28), 300, 560, 240, 70), blur=40)
    p.image(["-size", f"{W}x{H}", "radial-gradient:none-rgba(0,0,0,0.6)"])
    return p


def fire_frame(index):
    """One of the fire's frames: tongues of flame whose heights sway from frame to frame."""
    rng = random.Random(500 + index)
    w, h = 150, 110
    p = Picture(w, h)
    phase = index / 8.0 * 2 * math.pi
    layers = [("'#b8290a'", 1.0, 0.9), ("'#f0701a'", 0.75, 0.95), ("'#ffc23a'", 0.5, 1.0), ("'#fff3c0'", 0.28, 1.0)]
    for colour, size, alpha in layers:
        tongues = ""
        for t in range(6):
            cx = 22 + t * 21 + rng.uniform(-4, 4)
            height = (46 + 34 * math.sin(phase + t * 1.7) ** 2 + rng.uniform(-6, 6)) * size * 1.5
            width = 16 * (size + 0.4)
            lean = 7 * math.sin(phase * 2 + t)
            base = h - 4
            tongues += polygon(colour, [(cx - width, base), (cx - width * 0.6, base - height * 0.45),
                                        (cx + lean, base - height), (cx + width * 0.6, base - height * 0.45),
                                        (cx + width, base)])
        p.layer(tongues, blur=2.2 if size > 0.6 else 1.2, opacity=alpha)
    return p


def fire_glow():
    p = Picture(420, 320)
    p.soft(ellipse(rgba(255, 150, 60, 0.55), 210, 190, 150, 100), blur=40)
    return p


def painting():
    """A portrait of the manor's founder in a gilt frame."""
    p = Picture(170, 204)
    frame = shaded((0, 0), (170, 204), [("#f0c866", 0), ("#9a6418", 0.5), ("#e8b84e", 1)],
                   rect("SHADE", 0, 0, 170, 204))
    frame += rect("'#5a3a12'", 14, 14, 156, 190)
    portrait = shaded((0, 18), (0, 186), [("#3a2f2a", 0), ("#1a1412", 1)], rect("SHADE", 18, 18, 152, 186))
    portrait += ellipse("'#0f0b0a'", 85, 180, 62, 52)              # shoulders
    portrait += rect("'#e8dcc0'", 78, 128, 92, 150)                 # collar
    portrait += ellipse("'#c99c78'", 85, 92, 26, 33)                # face
    portrait += ellipse("'#2a1c14'", 85, 66, 30, 16)                # hair
    portrait += circle("'#2a1c14'", 76, 92, 2.2) + circle("'#2a1c14'", 94, 92, 2.2)
    portrait += polygon("'#6a3a2a'", [(80, 112), (90, 112), (85, 115)])
    p.layer(frame + portrait, blur=0.5)
    p.soft(ellipse(rgba(255, 220, 170, 0.18), 70, 70, 40, 50), blur=16)
    p.layer(f"fill none stroke {rgba(255, 240, 200, 0.5)} stroke-width 1 rectangle 5,5 165,199")
    return p


def door(lit):
    """The door to the garden, ajar: moonlight shows along its open edge."""
    p = Picture(150, 420)
    if lit:
        p.soft(f"fill {rgba(255, 200, 110, 0.9)} rectangle 4,6 146,416", blur=8)
    wood = shaded((0, 0), (150, 0), [("#5b351a", 0), ("#7b4a26", 0.5), ("#4b2a14", 1)], rect("SHADE", 8, 10, 142, 412))
    for y0, y1 in ((34, 180), (210, 380)):
        wood += rect("'#3a2010'", 26, y0, 124, y1) + rect("'#6a4021'", 30, y0 + 4, 120, y1 - 4)
        wood += rect("'#573318'", 40, y0 + 14, 110, y1 - 14)
    wood += circle("'#e0b050'", 122, 226, 6) + circle("'#fff0b0'", 120, 224, 2)
    wood += rect("'#c8d4ff'", 140, 14, 145, 410)
    p.layer(wood, blur=0.4)
    p.soft(rect(rgba(170, 190, 255, 0.7), 140, 14, 148, 410), blur=6)
    return p


def lamp(lit):
    """A brass candlestick with a glass chimney; lit, a small flame and its halo."""
    p = Picture(70, 130)
    if lit:
        p.soft(circle(rgba(255, 190, 90, 0.9), 35, 44, 15), blur=6)
    brass = shaded((20, 0), (50, 0), [("#8a5a18", 0), ("#f2cc6a", 0.45), ("#7a4c12", 1)],
                   ellipse("SHADE", 35, 122, 26, 6) + rect("SHADE", 31, 70, 39, 120) + ellipse("SHADE", 35, 72, 16, 5))
    candle = rect("'#efe4cc'", 29, 42, 41, 70) + ellipse("'#f8f0dc'", 35, 42, 6, 2)
    glass = f"fill {rgba(220, 235, 255, 0.22)} stroke {rgba(240, 250, 255, 0.55)} stroke-width 1.2 "
    glass += "path 'M 24,70 C 18,55 22,40 27,30 L 27,14 L 43,14 L 43,30 C 48,40 52,55 46,70 Z' stroke none "
    flame = ""
    if lit:
        flame = polygon("'#ffb347'", [(35, 22), (40, 34), (37, 41), (33, 41), (30, 34)])
        flame += polygon("'#fff6d8'", [(35, 28), (37.5, 35), (35, 40), (32.5, 35)])
    p.layer(brass + candle + flame + glass, blur=0.3)
    return p


def lamp_light():
    p = Picture(320, 320)
    p.soft(circle(rgba(255, 190, 100, 0.55), 160, 160, 110), blur=50)
    return p


def chest(open_lid):
    """An iron-bound chest; opened, its lid stands up and gold shines inside."""
    w, h = 180, 160
    p = Picture(w, h)
    body_top = 60
    p.soft(ellipse(rgba(0, 0, 0, 0.6), 90, 152, 88, 8), blur=4)
    if open_lid:
        lid = shaded((0, 4), (0, body_top), [("#6e3f1c", 0), ("#3e200c", 1)],
                     polygon("SHADE", [(14, body_top), (24, 6), (156, 6), (166, body_top)]))
        lid += polygon("'#22120a'", [(24, body_top), (30, 16), (150, 16), (156, body_top)])
        p.layer(lid, blur=0.4)
        p.soft(ellipse(rgba(255, 210, 90, 0.85), 90, body_top + 8, 66, 18), blur=12)
        gold = ""
        rng = random.Random(77)
        for _ in range(26):
            gold += circle("'#f5c84c'", rng.uniform(28, 152), body_top + rng.uniform(0, 12), rng.uniform(4, 7))
        gold += circle("'#fff2b0'", 70, body_top + 2, 3) + circle("'#fff2b0'", 118, body_top + 5, 2.5)
        p.layer(gold, blur=0.5)
    body = shaded((0, body_top), (0, 148), [("#7a4621", 0), ("#3e200c", 1)], rect("SHADE", 10, body_top, 170, 148))
    for y in range(body_top + 14, 148, 18):
        body += rect(rgba(0, 0, 0, 0.25), 10, y, 170, y + 1.5)
    body += rect("'#4a4d52'", 10, body_top, 170, body_top + 8) + rect("'#4a4d52'", 10, 138, 170, 148)
    body += rect("'#4a4d52'", 30, body_top, 40, 148) + rect("'#4a4d52'", 140, body_top, 150, 148)
    for x in (35, 145):
        for y in (body_top + 4, 143):
            body += circle("'#9aa0a8'", x, y, 2)
    if not open_lid:
        body += shaded((0, 14), (0, body_top), [("#8a5229", 0), ("#4e2a12", 1)],
                       polygon("SHADE", [(10, body_top), (14, 24), (166, 24), (170, body_top)]))
        body += rect("'#4a4d52'", 30, 22, 40, body_top) + rect("'#4a4d52'", 140, 22, 150, body_top)
        body += rect("'#4a4d52'", 12, body_top - 6, 168, body_top)
    plate = shaded((78, 0), (102, 0), [("#b88a2c", 0), ("#f4d27a", 0.5), ("#9a6c1a", 1)],
                   f"fill SHADE roundrectangle 74,{body_top + 2} 106,{body_top + 38} 4,4 ")
    body += plate + circle("'#1a0f05'", 90, body_top + 18, 4) + rect("'#1a0f05'", 88.5, body_top + 18, 91.5, body_top + 30)
    p.layer(body, blur=0.4)
    return p


def key_picture(width, height):
    """The brass key, lying on its side: bow, shaft and bit."""
    s = height / 40.0
    p = Picture(width, height)
    p.soft(ellipse(rgba(0, 0, 0, 0.5), width * 0.52, height * 0.8, width * 0.45, height * 0.12), blur=3)
    brass = (f"fill SHADE stroke '#5a3a0c' stroke-width {1.2 * s:.1f} "
             f"circle {15 * s:.1f},{18 * s:.1f} {28 * s:.1f},{18 * s:.1f} "
             f"rectangle {26 * s:.1f},{15 * s:.1f} {width - 8 * s:.1f},{21 * s:.1f} "
             f"rectangle {width - 24 * s:.1f},{21 * s:.1f} {width - 18 * s:.1f},{31 * s:.1f} "
             f"rectangle {width - 14 * s:.1f},{21 * s:.1f} {width - 8 * s:.1f},{28 * s:.1f} stroke none ")
    art = shaded((0, 4 * s), (0, 32 * s), [("#fbe39a", 0), ("#d9a441", 0.5), ("#8a5a12", 1)], brass)
    art += circle("'#2a1a08'", 15 * s, 18 * s, 6 * s) + circle(rgba(255, 255, 255, 0.6), 11 * s, 12 * s, 2 * s)
    p.layer(art, blur=0.4)
    return p


def key():
    return key_picture(96, 40)


def key_item():
    p = Picture(64, 64)
    p.image(["-size", "64x64", "radial-gradient:rgba(255,220,140,0.45)-none"])
    k = key_picture(64, 27)
    p.image(k.args + ["-background", "none", "-gravity", "center", "-extent", "64x64", "-gravity", "northwest"])
    return p


def glint():
    """A four-pointed sparkle."""
    p = Picture(48, 48)
    star = polygon("'#fff8e0'", [(24, 2), (27, 21), (46, 24), (27, 27), (24, 46), (21, 27), (2, 24), (21, 21)])
    p.soft(circle(rgba(255, 230, 160, 0.9), 24, 24, 9), blur=6)
    p.layer(star, blur=0.6)
    return p


# ---- garden

def garden():
    rng = random.Random(77)
    p = night_sky(rng, 330, 105, 46, top="#04061a", bottom="#23305a")
    p.layer(polygon("'#121a36'", [(0, 360)] + [(x, 340 - 20 * math.sin(x / 90.0) - rng.uniform(0, 14))
                                              for x in range(0, W + 40, 40)] + [(W, 360), (W, 420), (0, 420)]), blur=1.5)
    lawn = shaded((0, 380), (0, H), [("#142a2a", 0), ("#0a1716", 1)], rect("SHADE", 0, 380, W, H))
    p.layer(lawn)
    path = shaded((0, 440), (0, H), [("#5c6478", 0), ("#3a4050", 1)],
                  polygon("SHADE", [(470, 450), (554, 450), (700, H), (324, H)]))
    gravel = ""
    for _ in range(500):
        t = rng.random()
        y = 450 + (H - 450) * t
        half = 42 + 146 * t
        gravel += circle(rgba(150, 160, 185, rng.uniform(0.15, 0.4)), 512 + rng.uniform(-half, half), y, 0.8 + t)
    p.layer(path + gravel)
    # hedges on both sides, clipped flat on top
    hedges = ""
    for x0, x1 in ((0, 330), (694, 830)):
        hedges += polygon("'#0f2a1e'", [(x0, 520), (x0, 350), (x1, 360), (x1, 520)])
        for _ in range(160):
            hedges += circle(rgba(40, 90, 60, rng.uniform(0.15, 0.4)), rng.uniform(x0, x1), rng.uniform(355, 515),
                             rng.uniform(3, 8))
    p.layer(hedges, blur=0.6)
    p.soft(rect(rgba(200, 210, 255, 0.12), 0, 345, W, 365), blur=12)
    # the fountain: a round basin, a pedestal and a bowl with jets
    stone = shaded((380, 0), (644, 0), [("#5e6270", 0), ("#9aa0b0", 0.45), ("#4e525e", 1)],
                   ellipse("SHADE", 512, 512, 132, 34) + rect("SHADE", 380, 470, 644, 512) +
                   rect("SHADE", 496, 380, 528, 470) + ellipse("SHADE", 512, 382, 58, 12))
    water = ellipse("'#1c3a66'", 512, 472, 120, 26) + ellipse("'#3a6aa8'", 512, 380, 48, 8)
    rim = f"fill none stroke '#b5bccb' stroke-width 2 ellipse 512,472 126,30 0,360 stroke none "
    p.layer(stone + water + rim, blur=0.5)
    jets = ""
    for angle in range(-60, 61, 20):
        a = math.radians(angle)
        x_end = 512 + 100 * math.sin(a)
        jets += (f"fill none stroke {rgba(200, 225, 255, 0.55)} stroke-width 2 "
                 f"path 'M 512,376 Q {512 + 60 * math.sin(a):.0f},{300:.0f} {x_end:.0f},{462 - 4 * abs(angle) / 20:.0f}' ")
    jets += "stroke none "
    p.layer(jets, blur=0.8)
    p.soft(ellipse(rgba(255, 250, 220, 0.5), 470, 470, 16, 4), blur=4)
    # the manor's wall on the right with its terrace door (the door is its own picture)
    wall = shaded((840, 0), (W, 0), [("#2e2a3a", 0), ("#3a3548", 1)], rect("SHADE", 846, 150, W, 560))
    for row in range(14):
        y = 150 + row * 30
        for col in range(5):
            x = 846 + col * 44 + (22 if row % 2 else 0)
            wall += f"fill none stroke {rgba(10, 8, 20, 0.5)} stroke-width 1.5 rectangle {x},{y} {x + 44},{y + 30} "
    wall += "stroke none " + polygon("'#1c1826'", [(830, 150), (W, 150), (W, 130), (846, 130)])
    wall += rect("'#15121d'", 868, 286, 996, 546) + rect("'#4e4660'", 860, 540, 1004, 560)
    p.layer(wall, blur=0.4)
    # a tree for the owl, on the left
    p.layer(tree(rng, "'#05080f'", 70, 560, 520, 150) +
            polygon("'#05080f'", [(70, 330), (230, 300), (232, 310), (75, 345)]), blur=0.6)
    p.layer(pine("'#05080f'", 330, 470, 180, 70) + pine("'#05080f'", 740, 440, 140, 60), blur=0.5)
    p.image(["-size", f"{W}x{H}", "radial-gradient:none-rgba(0,0,0,0.55)"])
    return p


def garden_door(lit):
    p = Picture(128, 260)
    if lit:
        p.soft(f"fill {rgba(255, 200, 110, 0.9)} rectangle 4,4 124,256", blur=8)
    art = f"fill '#ffc766' path 'M 8,256 L 8,70 A 56,56 0 0 1 120,70 L 120,256 Z' "
    art += f"fill '#3a2010' path 'M 14,256 L 14,74 A 50,50 0 0 1 114,74 L 114,256 Z' "
    art += f"fill {rgba(255, 199, 102, 0.85)} rectangle 30,70 56,140 rectangle 72,70 98,140 "
    art += rect("'#3a2010'", 42, 70, 44, 140) + rect("'#3a2010'", 84, 70, 86, 140)
    art += circle("'#e0b050'", 100, 170, 4)
    p.layer(art, blur=0.4)
    p.soft(rect(rgba(255, 190, 90, 0.5), 30, 70, 98, 140), blur=10)
    return p


def owl():
    """A barn owl perched on the branch, eyes catching the moonlight."""
    p = Picture(84, 104)
    body = shaded((0, 10), (0, 100), [("#c9a77a", 0), ("#8a6a44", 1)],
                  ellipse("SHADE", 42, 64, 30, 36) + ellipse("SHADE", 42, 30, 27, 24))
    body += polygon("'#6e5232'", [(18, 12), (24, 0), (30, 12)]) + polygon("'#6e5232'", [(54, 12), (60, 0), (66, 12)])
    body += ellipse("'#f4ead8'", 42, 32, 20, 17)
    body += ellipse("'#f0e2c4'", 42, 72, 18, 22)
    body += circle("'#1a1206'", 34, 30, 7) + circle("'#1a1206'", 50, 30, 7)
    body += circle("'#ffcf4a'", 34, 30, 4.5) + circle("'#ffcf4a'", 50, 30, 4.5)
    body += circle("'#000000'", 34, 30, 2.2) + circle("'#000000'", 50, 30, 2.2)
    body += circle("'#ffffff'", 32.5, 28.5, 1) + circle("'#ffffff'", 48.5, 28.5, 1)
    body += polygon("'#c08a3a'", [(40, 36), (44, 36), (42, 43)])
    body += ellipse("'#7a5a36'", 18, 66, 9, 26) + ellipse("'#7a5a36'", 66, 66, 9, 26)
    body += polygon("'#3a2a18'", [(34, 98), (38, 104), (42, 98), (46, 104), (50, 98)])
    p.layer(body, blur=0.5)
    return p


def water_shine():
    p = Picture(260, 80)
    rng = random.Random(5)
    sparkle = ""
    for _ in range(24):
        sparkle += ellipse(rgba(220, 235, 255, rng.uniform(0.3, 0.8)), rng.uniform(30, 230), rng.uniform(30, 50),
                           rng.uniform(4, 14), 1.5)
    p.layer(sparkle, blur=1)
    return p


def moon_glow():
    p = Picture(240, 240)
    p.soft(circle(rgba(255, 245, 215, 0.6), 120, 120, 70), blur=30)
    return p


def pond():
    """The pond's picture: reeds on the left, pale water on the right; the ripples move the
    line between them."""
    p = Picture(200, 120)
    p.layer(rect("'#30a050'", 0, 0, 100, 120) + rect("'#e0e0e0'", 100, 0, 200, 120))
    return p
