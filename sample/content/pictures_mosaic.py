"""Pictures of the shed's broken mosaic, the minigame: the manor's night set in small stones on
nine tiles, three of which have fallen out onto the workbench below it; the workbench with the
mosaic on the wall above; the tiles; and the mosaic as the shed's wall shows it, broken and
mended."""

import math
import random

from magick import Picture
from pictures_menu import plaque
from shapes import SERIF_ITALIC, circle, polygon, rect, rgba, shaded

W, H = 1024, 768
MOSAIC = "GROUNDS/MOSAIC"
TILE = 100  # the mosaic is three tiles a side
SIDE = 3 * TILE
STONE = 10  # the small stones the tiles are set with
ORIGIN = (362, 92)  # the mosaic's upper left corner on the workbench
# The fallen tiles: their column and row in the mosaic. The tests find them by these colours:
# the moon's gold, the roof's red, the hill's green.
LOOSE = {"moon": (2, 0), "roof": (1, 1), "hill": (0, 2)}
ROOF = [(96, 166), (124, 100), (176, 100), (204, 166)]  # a mansard roof


def inside(points, x, y):
    """Whether the point lies in the convex polygon, its corners clockwise on the screen."""
    for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
        if (bx - ax) * (y - ay) - (by - ay) * (x - ax) < 0:
            return False
    return True


def stone(rng, x, y):
    """The colour of the stone whose middle is (x, y): the full moon, the manor's red roof, its
    wall and lit window, the hill or the starry sky."""
    def vary(colour, spread):
        return "'#%02x%02x%02x'" % tuple(max(0, min(255, c + rng.randint(-spread, spread))) for c in colour)
    hill = 192 + 14 * math.sin(x / SIDE * 2 * math.pi)
    if math.hypot(x - 250, y - 50) < 42:
        return vary((242, 194, 86), 10)
    if inside(ROOF, x, y):
        return vary((184, 46, 40), 12)
    if 138 <= x <= 162 and 172 <= y <= 204:
        return vary((255, 204, 112), 8)
    if 112 <= x <= 188 and 160 <= y <= 246:
        return vary((104, 86, 70), 10)
    if y > hill:
        return vary((58, 142, 56), 12)
    if rng.random() < 0.025:
        return vary((236, 228, 192), 10)
    depth = y / SIDE
    return vary((int(26 + 18 * depth), int(36 + 30 * depth), int(84 + 44 * depth)), 8)


def mosaic(sockets):
    """The mosaic, 300 x 300; with sockets, the fallen tiles' places are bare mortar."""
    rng = random.Random(11)
    p = Picture(SIDE, SIDE, "xc:#2b2620")
    stones = ""
    for row in range(SIDE // STONE):
        for column in range(SIDE // STONE):
            x, y = column * STONE, row * STONE
            stones += f"fill {stone(rng, x + STONE / 2, y + STONE / 2)} roundrectangle {x + 1},{y + 1} {x + STONE - 1},{y + STONE - 1} 1,1 "
    # Each tile stands a little proud of the wall: lit along its top and left edges, shaded
    # along the others.
    edges = ""
    for row in range(3):
        for column in range(3):
            x, y = column * TILE, row * TILE
            edges += rect(rgba(255, 255, 255, 0.14), x, y, x + TILE - 1, y + 1) + rect(rgba(255, 255, 255, 0.14), x, y, x + 1, y + TILE - 1)
            edges += rect(rgba(0, 0, 0, 0.5), x, y + TILE - 2, x + TILE - 1, y + TILE - 1) + rect(rgba(0, 0, 0, 0.5), x + TILE - 2, y, x + TILE - 1, y + TILE - 1)
    p.layer(stones + edges)
    if sockets:
        mortar = ""
        for column, row in LOOSE.values():
            x, y = column * TILE, row * TILE
            mortar += rect("'#3a3128'", x, y, x + TILE - 1, y + TILE - 1)
            mortar += "".join(circle(rgba(20, 16, 12, 0.6), x + rng.uniform(4, 96), y + rng.uniform(4, 96), rng.uniform(1, 2.5))
                              for _ in range(40))
            mortar += rect(rgba(0, 0, 0, 0.45), x, y, x + TILE - 1, y + 6) + rect(rgba(0, 0, 0, 0.45), x, y, x + 6, y + TILE - 1)
        p.layer(mortar, blur=0.6)
    return p


def tile(name):
    """A fallen tile: its square of the whole mosaic."""
    column, row = LOOSE[name]
    p = mosaic(False)
    p.args += ["-crop", f"{TILE}x{TILE}+{column * TILE}+{row * TILE}", "+repage"]
    p.width, p.height = TILE, TILE
    return p


def placed(picture, width, height, x, y):
    """The picture as an image sequence of the given size with the picture at (x, y)."""
    return picture.args + ["-repage", f"{width}x{height}+{x}+{y}", "-background", "none", "-flatten"]


def frame(x0, y0, x1, y1, border):
    """A dark wooden frame with a gold rim inside it."""
    wood = shaded((x0, y0), (x1, y1), [("#6b4a2a", 0), ("#3a2412", 1)],
                  polygon("SHADE", [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]))
    rim = f"fill none stroke '#d9a441' stroke-width 2 rectangle {x0 + border - 3},{y0 + border - 3} {x1 - border + 3},{y1 - border + 3} stroke none "
    return wood + rim


def workbench():
    """The shed's plank wall with the framed mosaic, its three sockets bare, and the workbench
    below, where the fallen tiles lie; the words of what to do between them."""
    rng = random.Random(5)
    p = Picture(W, H, "xc:#2f3d33")
    planks = "".join(rect("'#26322a'", x, 0, x + 3, 490) for x in range(0, W, 64))
    top = shaded((0, 490), (0, H), [("#8a6038", 0), ("#4a3018", 1)], rect("SHADE", 0, 490, W, H))
    grain = "".join(rect(rgba(40, 24, 10, 0.35), x, y, x + rng.uniform(80, 260), y + 1)
                    for x, y in ((rng.uniform(-40, W), rng.uniform(500, H)) for _ in range(40)))
    edge = rect("'#a37448'", 0, 490, W, 497)
    p.layer(planks + top + grain + edge)
    x, y = ORIGIN
    p.soft(rect(rgba(0, 0, 0, 0.7), x - 16, y - 12, x + SIDE + 30, y + SIDE + 34), blur=14)
    p.layer(frame(x - 22, y - 22, x + SIDE + 22, y + SIDE + 22, 22))
    p.image(placed(mosaic(True), W, H, x, y))
    words = "Carry each tile to its place; a right press puts a lifted tile back."
    p.args += ["-gravity", "north", "-font", SERIF_ITALIC, "-pointsize", "22", "-fill", "black",
               "-annotate", "+1+447", words, "-fill", "#e8d7a8", "-annotate", "+0+446", words, "-gravity", "northwest"]
    return p


def wall_panel(sockets):
    """The mosaic in its frame as the shed's wall shows it, 150 x 150."""
    p = Picture(150, 150)
    p.layer(frame(0, 0, 149, 149, 8))
    small = mosaic(sockets)
    small.args += ["-resize", "134x134!"]
    p.image(placed(small, 150, 150, 8, 8))
    return p


PICTURES = [
    (f"{MOSAIC}/tex/workbench", "j", workbench),
    (f"{MOSAIC}/tex/shed_sign", "png", lambda: plaque(110, 44, "Shed", False)),
    (f"{MOSAIC}/tex/shed_sign_lit", "png", lambda: plaque(110, 44, "Shed", True)),
    ("GROUNDS/SHED/tex/mosaic", "png", lambda: wall_panel(True)),
    ("GROUNDS/SHED/tex/mosaic_mended", "png", lambda: wall_panel(False)),
]
PICTURES += [(f"{MOSAIC}/tex/tile_{name}", "png", lambda name=name: tile(name)) for name in LOOSE]
# Sound events of the minigame: the folder and the file name.
SOUNDS = [(MOSAIC, "key"), (MOSAIC, "chime"), (MOSAIC, "miss")]
