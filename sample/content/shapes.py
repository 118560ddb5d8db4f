"""Drawing pieces shared by the sample's pictures, as MVG text: night skies, trees, grass,
lit windows and gold lettering. Every random choice goes through a seeded generator, so a
build draws the same pictures every time."""

import math

SERIF_BOLD = "/usr/share/fonts/truetype/liberation/LiberationSerif-Bold.ttf"
SERIF_ITALIC = "/usr/share/fonts/truetype/liberation/LiberationSerif-Italic.ttf"
SERIF_BOLD_ITALIC = "/usr/share/fonts/truetype/liberation/LiberationSerif-BoldItalic.ttf"
DISPLAY_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"
SANS_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

GOLD = ["#fff3c4", "#f2c65a", "#b97a1e"]


def shaded(start, end, stops, shapes):
    """Shapes filled with a linear gradient from one point to another; stops are (colour,
    offset) pairs and the shapes' fill is the placeholder SHADE. The gradient's fill stays
    inside its own graphic context: ImageMagick 6 would keep it for every later shape."""
    text = "push graphic-context push defs push gradient 'shade' linear "
    text += f"{start[0]:.1f},{start[1]:.1f} {end[0]:.1f},{end[1]:.1f} "
    text += " ".join(f"stop-color '{colour}' {offset}" for colour, offset in stops)
    return text + " pop gradient pop defs " + shapes.replace("SHADE", "'url(#shade)'") + "pop graphic-context "


def polygon(fill, points):
    return f"fill {fill} polygon " + " ".join(f"{x:.1f},{y:.1f}" for x, y in points) + " "


def circle(fill, x, y, r):
    return f"fill {fill} circle {x:.1f},{y:.1f} {x + r:.1f},{y:.1f} "


def ellipse(fill, x, y, rx, ry):
    return f"fill {fill} ellipse {x:.1f},{y:.1f} {rx:.1f},{ry:.1f} 0,360 "


def rect(fill, x0, y0, x1, y1):
    return f"fill {fill} rectangle {x0:.1f},{y0:.1f} {x1:.1f},{y1:.1f} "


def rgba(r, g, b, a):
    return f"'rgba({r},{g},{b},{a:.3f})'"


def stars(rng, width, height, count):
    """Faint and middling stars, denser towards the top."""
    out = ""
    for _ in range(count):
        x = rng.uniform(0, width)
        y = height * rng.random() ** 1.6
        r = rng.choice([0.5, 0.6, 0.7, 0.9, 1.2])
        out += circle(rgba(255, 248, 230, rng.uniform(0.3, 0.95)), x, y, r)
    return out


def bright_stars(rng, width, height, count):
    out = ""
    for _ in range(count):
        x = rng.uniform(0, width)
        y = height * rng.random() ** 1.4
        out += circle(rgba(255, 244, 220, 0.9), x, y, rng.uniform(1.5, 2.5))
    return out


def tree(rng, colour, x, base, height, spread):
    """A broad-leaved tree in silhouette: a tapering trunk with branches and a crown of
    many overlapping leaf clusters, ragged at the edge."""
    out = polygon(colour, [(x - spread * 0.13, base), (x - spread * 0.05, base - height * 0.55),
                           (x + spread * 0.05, base - height * 0.55), (x + spread * 0.13, base)])
    for side in (-1, 1):
        out += polygon(colour, [(x, base - height * 0.45), (x + side * spread * 0.55, base - height * 0.72),
                                (x + side * spread * 0.5, base - height * 0.76), (x, base - height * 0.52)])
    cy = base - height * 0.7
    clumps = [(0.0, 0.0, 0.62)] + [(rng.uniform(-0.6, 0.6), rng.uniform(-0.8, 0.5), rng.uniform(0.3, 0.45))
                                   for _ in range(6)]
    for ox, oy, size in clumps:
        kx, ky = x + ox * spread, cy + oy * height * 0.22
        rx, ry = spread * size, height * 0.16 * size / 0.45
        out += ellipse(colour, kx, ky, rx * 0.7, ry * 0.7)
        for _ in range(45):
            a = rng.uniform(0, 2 * math.pi)
            d = rng.uniform(0.6, 1.0)
            r = rng.uniform(spread * 0.03, spread * 0.07)
            out += circle(colour, kx + math.cos(a) * d * rx, ky + math.sin(a) * d * ry, r)
    return out


def pine(colour, x, base, height, width):
    """A fir in silhouette: stacked jagged tiers."""
    out = rect(colour, x - width * 0.05, base - height * 0.15, x + width * 0.05, base)
    tiers = 6
    for i in range(tiers):
        top = base - height * (0.15 + 0.85 * (i + 1) / tiers) - height * 0.08
        bottom = base - height * (0.12 + 0.85 * i / tiers)
        half = width * 0.5 * (1 - i / (tiers + 1))
        out += polygon(colour, [(x - half, bottom), (x - half * 0.55, bottom - height * 0.03), (x, top),
                                (x + half * 0.55, bottom - height * 0.03), (x + half, bottom)])
    return out


def grass(rng, colour, width, y0, y1, count, tallest):
    """A dark ground strip with blades along its top edge."""
    out = polygon(colour, [(0, y1), (0, y0), (width, y0), (width, y1)])
    for _ in range(count):
        x = rng.uniform(-5, width + 5)
        h = rng.uniform(tallest * 0.3, tallest)
        lean = rng.uniform(-0.4, 0.4) * h
        out += polygon(colour, [(x - 2.2, y0 + 3), (x + lean, y0 - h), (x + 2.2, y0 + 3)])
    return out


def lit_window(x, y, w, h, bars=True):
    """A warm window with its mullion and transom."""
    out = rect("'#ffc766'", x, y, x + w, y + h)
    if bars:
        out += rect("'#2a1a10'", x + w / 2 - 0.8, y, x + w / 2 + 0.8, y + h)
        out += rect("'#2a1a10'", x, y + h * 0.45 - 0.8, x + w, y + h * 0.45 + 0.8)
    return out


def text(font, size, x, y, words, fill="white", stroke=None, stroke_width=0, kerning=0):
    """Lettering placed by its baseline's left end."""
    out = f"font '{font}' font-size {size} kerning {kerning} fill {fill} "
    out += f"stroke {stroke} stroke-width {stroke_width} " if stroke else "stroke none "
    safe = words.replace("'", "\\'")
    return out + f"text {x},{y} '{safe}' stroke none "
