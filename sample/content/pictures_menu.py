"""Pictures of the logo and title scenes, the HUD and the cursor."""

import math
import random

from magick import Picture
from shapes import (DISPLAY_BOLD, GOLD, SERIF_BOLD, SERIF_ITALIC, bright_stars, circle, ellipse, grass,
                    lit_window, pine, polygon, rect, rgba, shaded, stars, text, tree)

W, H = 1024, 768


# ---- logo scene

def logo_background():
    p = Picture(W, H, "xc:#050406")
    p.soft(ellipse(rgba(120, 70, 25, 0.45), 512, 360, 330, 250), blur=90)
    p.image(["-size", f"{W}x{H}", "radial-gradient:none-rgba(0,0,0,0.7)"])
    return p


def lantern(cx, top, scale):
    """A hanging lantern: ring, cap, glass with its flame, frame and foot."""
    s = scale
    body_top, body_bottom = top + 70 * s, top + 210 * s
    half = 48 * s
    out = f"stroke '#d9a441' stroke-width {5 * s:.1f} fill none "
    out += f"circle {cx},{top + 14 * s:.1f} {cx + 14 * s:.1f},{top + 14 * s:.1f} stroke none "
    out += shaded((0, top + 28 * s), (0, body_top), [("#f7d884", 0), ("#a8691d", 1)],
                  polygon("SHADE", [(cx - 18 * s, top + 28 * s), (cx + 18 * s, top + 28 * s),
                                    (cx + 62 * s, body_top), (cx - 62 * s, body_top)]))
    out += shaded((0, body_top), (0, body_bottom), [("#9a4a10", 0), ("#ffb640", 0.55), ("#ffe7a0", 1)],
                  polygon("SHADE", [(cx - half, body_top), (cx + half, body_top),
                                    (cx + half * 0.86, body_bottom), (cx - half * 0.86, body_bottom)]))
    fy = body_bottom - 30 * s
    out += polygon("'#fffbe6'", [(cx, fy - 58 * s), (cx + 13 * s, fy - 16 * s), (cx + 9 * s, fy),
                                 (cx - 9 * s, fy), (cx - 13 * s, fy - 16 * s)])
    out += rect("'#f4e4c0'", cx - 5 * s, fy, cx + 5 * s, body_bottom - 6 * s)
    for fx in (-half, -half / 3, half / 3, half):
        out += polygon("'#6b3d12'", [(cx + fx - 3 * s, body_top), (cx + fx + 3 * s, body_top),
                                     (cx + fx * 0.86 + 3 * s, body_bottom), (cx + fx * 0.86 - 3 * s, body_bottom)])
    out += rect("'#c48a30'", cx - 64 * s, body_top - 4 * s, cx + 64 * s, body_top + 6 * s)
    out += polygon("'#c48a30'", [(cx - 52 * s, body_bottom - 4 * s), (cx + 52 * s, body_bottom - 4 * s),
                                 (cx + 66 * s, body_bottom + 20 * s), (cx - 66 * s, body_bottom + 20 * s)])
    out += rect("'#7a4716'", cx - 66 * s, body_bottom + 20 * s, cx + 66 * s, body_bottom + 28 * s)
    return out


def gold_text(font, size, x, y, words, top, bottom, kerning=0, rim=None):
    """Lettering in a gold gradient from the height top to the height bottom."""
    stops = [(GOLD[0], 0), (GOLD[1], 0.45), (GOLD[2], 0.6), (GOLD[1], 1)]
    return shaded((0, top), (0, bottom), stops,
                  text(font, size, x, y, words, fill="SHADE", stroke=rim, stroke_width=1.5 if rim else 0,
                       kerning=kerning))


def logo():
    p = Picture(512, 384)
    p.soft(circle(rgba(255, 170, 60, 0.7), 256, 170, 80), blur=30)
    p.layer(lantern(256, 36, 0.95), blur=0.5)
    p.soft(text(DISPLAY_BOLD, 36, 44, 322, "LANTERN WORKS", fill=rgba(255, 160, 50, 0.8), kerning=5), blur=10)
    p.layer(gold_text(DISPLAY_BOLD, 36, 44, 322, "LANTERN WORKS", 292, 324, kerning=5))
    p.layer(text(SERIF_ITALIC, 24, 218, 358, "presents", fill="'#d8c8a8'"))
    return p


# ---- title scene

def manor(x, y, colour):
    """The manor on its hill: a tower with a spire, the hall, a gabled wing and chimneys."""
    out = polygon(colour, [(x, y), (x, y - 95), (x + 45, y - 140), (x + 90, y - 95), (x + 90, y)])
    out += rect(colour, x + 88, y - 80, x + 230, y)
    out += polygon(colour, [(x + 80, y - 80), (x + 159, y - 128), (x + 238, y - 80)])
    out += rect(colour, x + 228, y - 112, x + 276, y)
    out += polygon(colour, [(x + 222, y - 112), (x + 252, y - 175), (x + 282, y - 112)])
    out += rect(colour, x + 120, y - 140, x + 133, y - 100)
    out += rect(colour, x + 188, y - 132, x + 200, y - 95)
    out += rect(colour, x + 276, y - 60, x + 340, y)
    out += polygon(colour, [(x + 270, y - 60), (x + 308, y - 88), (x + 346, y - 60)])
    return out


def manor_windows(x, y):
    spots = [(x + 22, y - 70, 10, 15), (x + 56, y - 70, 10, 15), (x + 38, y - 112, 9, 14),
             (x + 105, y - 60, 11, 16), (x + 140, y - 60, 11, 16), (x + 175, y - 60, 11, 16),
             (x + 105, y - 28, 11, 16), (x + 175, y - 28, 11, 16), (x + 244, y - 88, 10, 15),
             (x + 244, y - 50, 10, 15), (x + 300, y - 40, 10, 14)]
    return "".join(lit_window(*s, bars=False) for s in spots)


def night_sky(rng, moon_x, moon_y, moon_r, top="#05071a", bottom="#2c2453"):
    """Sky, haze, stars and the moon with its halo."""
    p = Picture(W, H, f"gradient:{top}-{bottom}")
    p.soft(ellipse(rgba(120, 105, 200, 0.35), moon_x, moon_y + 250, 520, 220), blur=60)
    p.layer(stars(rng, W, H * 0.65, 460), blur=0.3)
    p.soft(bright_stars(rng, W, H * 0.5, 16), blur=6)
    p.layer(bright_stars(rng, W, H * 0.5, 16), blur=0.6)
    p.soft(circle(rgba(255, 240, 205, 0.6), moon_x, moon_y, moon_r + 40), blur=45)
    moon = circle("'#eedfb3'", moon_x, moon_y, moon_r)
    for dx, dy, r in [(-22, -8, 12), (18, 22, 9), (14, -26, 7), (-8, 30, 5), (30, 2, 6), (-30, 18, 4)]:
        moon += circle(rgba(150, 125, 85, 0.3), moon_x + dx, moon_y + dy, r)
    moon += f"stroke {rgba(170, 140, 90, 0.45)} stroke-width 3 fill none "
    moon += f"circle {moon_x},{moon_y} {moon_x + moon_r - 1.5},{moon_y} stroke none "
    p.layer(moon, blur=0.7)
    p.soft(circle(rgba(255, 253, 240, 0.7), moon_x - moon_r * 0.25, moon_y - moon_r * 0.25, moon_r * 0.45),
           blur=moon_r * 0.35)
    p.layer(moon, blur=0.7)
    return p


def title_background():
    rng = random.Random(1801)
    p = night_sky(rng, 905, 215, 54)
    p.layer(polygon("'#1b1a3b'", [(0, 570), (140, 520), (300, 498), (420, 470), (540, 458), (660, 470),
                                  (800, 500), (930, 520), (1024, 508), (1024, 768), (0, 768)]), blur=1)
    p.layer(manor(346, 472, "'#080918'"), blur=0.5)
    p.soft(manor_windows(346, 472), blur=10)
    p.soft(manor_windows(346, 472), blur=24)
    p.layer(manor_windows(346, 472), blur=0.4)
    p.soft(rect(rgba(190, 190, 235, 0.22), 0, 520, W, 620), blur=30)
    p.layer(polygon("'#100f27'", [(0, 610), (160, 590), (320, 604), (450, 594), (600, 612), (760, 598),
                                  (900, 614), (1024, 600), (1024, 768), (0, 768)]), blur=1.5)
    silhouette = "'#04050e'"
    trees = tree(rng, silhouette, 70, 720, 470, 130) + tree(rng, silhouette, 190, 730, 270, 70)
    trees += pine(silhouette, 960, 715, 420, 150) + pine(silhouette, 870, 725, 230, 90)
    p.layer(trees, blur=0.6)
    p.layer(grass(rng, silhouette, W, 690, H, 320, 34), blur=0.5)
    p.image(["-size", f"{W}x{H}", "radial-gradient:none-rgba(0,0,0,0.5)"])
    return p


def clouds():
    p = Picture(W, 200)
    puffs = ""
    rng = random.Random(44)
    for cx, cy, n in [(250, 90, 9), (640, 70, 11), (900, 120, 7)]:
        for _ in range(n):
            puffs += ellipse(rgba(205, 205, 240, 0.3), cx + rng.uniform(-110, 110), cy + rng.uniform(-12, 14),
                             rng.uniform(40, 90), rng.uniform(10, 22))
    p.soft(puffs, blur=14)
    return p


TITLE_WORDS = "The Lantern Manor"


def title_text():
    p = Picture(700, 170)
    p.layer(text(SERIF_BOLD, 72, 43, 120, TITLE_WORDS, fill=rgba(15, 8, 0, 0.8)), blur=3)
    p.layer(gold_text(SERIF_BOLD, 72, 40, 116, TITLE_WORDS, 62, 118, rim="'#4e2d0c'"))
    p.layer(text(SERIF_ITALIC, 28, 232, 158, "~ a midnight mystery ~", fill="'#eadcc0'"))
    return p


def title_glow():
    p = Picture(760, 230)
    p.soft(text(SERIF_BOLD, 72, 70, 146, TITLE_WORDS, fill=rgba(255, 185, 80, 0.95)), blur=18)
    return p


def plaque(width, height, words, lit):
    """A button: a dark lacquered plaque with a gold rim and gold lettering; lit, it glows."""
    p = Picture(width, height)
    top, bottom = ("#5a3514", "#2a1506") if lit else ("#2e1a0b", "#120803")
    if lit:
        p.soft(f"fill {rgba(255, 190, 90, 0.8)} roundrectangle 8,8 {width - 8},{height - 8} 18,18", blur=8)
    face = f"fill SHADE stroke '#d9a441' stroke-width 2.5 roundrectangle 6,6 {width - 6},{height - 6} 16,16 "
    p.layer(shaded((0, 4), (0, height - 4), [(top, 0), (bottom, 1)], face) +
            f"stroke '#7a4b17' stroke-width 1 fill none roundrectangle 11,11 {width - 11},{height - 11} 12,12")
    ink = "'#fff0c0'" if lit else "'#e8bd5c'"
    size = int(height * 0.48)
    p.args += ["-gravity", "center", "-font", SERIF_BOLD, "-pointsize", str(size), "-fill", "black",
               "-annotate", "+1+3", words, "-fill", ink.strip("'"), "-annotate", "+0+1", words,
               "-gravity", "northwest"]
    return p


def version_label(words, colour):
    p = Picture(240, 26)
    p.args += ["-gravity", "east", "-font", SERIF_ITALIC, "-pointsize", "18", "-fill", "black",
               "-annotate", "+7+1", words, "-fill", colour, "-annotate", "+8+0", words, "-gravity", "northwest"]
    return p


def particle_glow():
    p = Picture(32, 32)
    p.image(["-size", "32x32", "radial-gradient:white-none"])
    return p


# ---- HUD and cursor

# The inventory bar along the bottom of the walk-through scenes: wood with a parchment inlay
# under the items, tall enough for the group items' count labels above them.
BAR_H = 96


def hud_bar():
    p = Picture(W, BAR_H)
    wood = shaded((0, 6), (0, BAR_H), [("#3d2410", 0), ("#1a0d05", 1)], rect("SHADE", 0, 6, W, BAR_H))
    p.layer(wood + rect("'#d9a441'", 0, 6, W, 8) + rect("'#6b4216'", 0, 9, W, 10))
    p.soft(rect(rgba(0, 0, 0, 0.6), 0, 0, W, 8), blur=4)
    inlay = f"stroke '#8a5a22' stroke-width 2 fill SHADE roundrectangle 134,11 1016,{BAR_H - 1} 5,5 "
    p.layer(shaded((0, 11), (0, BAR_H - 1), [("#efe2bd", 0), ("#e2cf9c", 1)], inlay))
    p.soft(f"stroke {rgba(120, 80, 30, 0.35)} stroke-width 6 fill none roundrectangle 136,13 1014,{BAR_H - 3} 4,4 ",
           blur=3)
    return p


# The hidden-object list's band along the top of the hidden-object scenes, left of the HUD's
# buttons: the same wood and parchment, where the list's dark and orange names read well.
LIST_W, LIST_H = 880, 68


def list_band():
    p = Picture(LIST_W, LIST_H)
    p.soft(rect(rgba(0, 0, 0, 0.6), 0, 56, LIST_W - 4, 66), blur=4)
    wood = shaded((0, 0), (0, 60), [("#1a0d05", 0), ("#3d2410", 1)], rect("SHADE", 0, 0, LIST_W - 6, 60))
    p.layer(wood + rect("'#6b4216'", 0, 56, LIST_W - 6, 57) + rect("'#d9a441'", 0, 58, LIST_W - 6, 60)
            + rect("'#d9a441'", LIST_W - 8, 0, LIST_W - 6, 60))
    inlay = "stroke '#8a5a22' stroke-width 2 fill SHADE roundrectangle 6,4 868,54 5,5 "
    p.layer(shaded((0, 4), (0, 54), [("#efe2bd", 0), ("#e2cf9c", 1)], inlay))
    p.soft(f"stroke {rgba(120, 80, 30, 0.35)} stroke-width 6 fill none roundrectangle 8,6 866,52 4,4 ", blur=3)
    return p


# The HUD's scroll arrows beside the inventory bar, pointing left or right.
def bar_arrow(left):
    p = Picture(14, 40)
    points = [(12, 4), (2, 20), (12, 36)] if left else [(2, 4), (12, 20), (2, 36)]
    p.layer("stroke '#2b1605' stroke-width 1.5 " + polygon("'#d9a441'", points))
    return p


def arrow(size, fill):
    """The pointer's arrow, its tip at the top left corner."""
    p = Picture(size, size)
    k = size / 32
    shape = [(x * k, y * k) for x, y in [(2, 2), (2, 24), (8, 18.5), (12.5, 28), (16.5, 26), (12, 17), (20, 17)]]
    p.layer(polygon(rgba(0, 0, 0, 0.6), [(x + 1.5, y + 1.5) for x, y in shape]), blur=1)
    p.layer(f"stroke '#2b1605' stroke-width 1.5 " + polygon(fill, shape))
    return p


def cursor_arrow():
    return arrow(32, "'#f2c65a'")


# The misclick punishment's arrow: a large red one at the pointer.
def punish_arrow():
    return arrow(48, "'#d8261c'")


def cursor_zoom():
    """A magnifying glass, its lens centred at (13, 13)."""
    p = Picture(32, 32)
    p.layer(f"stroke '#2b1605' stroke-width 1.5 " + polygon("'#8a5a22'", [(18, 21), (21, 18), (30, 27), (27, 30)]))
    p.layer(f"stroke '#2b1605' stroke-width 4.5 fill {rgba(200, 225, 255, 0.45)} circle 13,13 22,13 "
            "stroke '#f2c65a' stroke-width 2.5 fill none circle 13,13 22,13 "
            f"stroke none fill {rgba(255, 255, 255, 0.8)} ellipse 10,10 3,2 0,360")
    return p


def gear(cx, cy, radius, teeth):
    """A toothed wheel with its hub, as MVG."""
    points = []
    for i in range(teeth * 4):
        angle = 2 * math.pi * (i - 0.5) / (teeth * 4)
        r = radius if (i % 4) in (1, 2) else radius * 0.72
        points.append((cx + r * math.cos(angle), cy + r * math.sin(angle)))
    return (f"stroke '#2b1605' stroke-width 1.2 " + polygon("'#f2c65a'", points)
            + f"fill '#2b1605' circle {cx:.1f},{cy:.1f} {cx + radius * 0.25:.1f},{cy:.1f} ")


def cursor_gears():
    """Two wheels in mesh, centred on (16, 16)."""
    p = Picture(32, 32)
    p.layer(gear(20.5, 21.5, 9, 7))
    p.layer(gear(11, 11, 9.5, 8))
    return p


# The exit arrows by name, each the angle its arrow points at, clockwise from up.
EXIT_ARROWS = {"arrow_u": 0, "arrow_ur": 45, "arrow_r": 90, "arrow_dr": 135, "arrow_d": 180, "arrow_dl": 225,
               "arrow_l": 270, "arrow_ul": 315}


def exit_arrow(degrees):
    """A broad arrow through the middle of the picture, pointing the way out."""
    p = Picture(32, 32)
    turn = math.radians(degrees)
    up = [(16, 2), (29, 15), (21, 15), (21, 29), (11, 29), (11, 15), (3, 15)]
    shape = [(16 + (x - 16) * math.cos(turn) - (y - 16) * math.sin(turn),
              16 + (x - 16) * math.sin(turn) + (y - 16) * math.cos(turn)) for x, y in up]
    p.layer(polygon(rgba(0, 0, 0, 0.6), [(x + 1.5, y + 1.5) for x, y in shape]), blur=1)
    p.layer(f"stroke '#2b1605' stroke-width 1.5 " + polygon("'#f2c65a'", shape))
    return p


def cursor_hand():
    p = Picture(32, 32)
    palm = f"stroke '#2b1605' stroke-width 1.5 fill '#f2c65a' roundrectangle 9,2 15,18 3,3 "
    palm += "roundrectangle 15,9 20,21 2,2 roundrectangle 20,10 25,22 2,2 roundrectangle 25,12 29,23 2,2 "
    palm += "roundrectangle 4,15 10,24 2,2 roundrectangle 8,14 29,29 6,6 "
    p.layer(palm)
    return p
