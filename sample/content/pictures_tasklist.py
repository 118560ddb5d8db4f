"""Pictures of the HUD's task list: the parchment its tasks are written on, the bullet before
each task and the two scroll arrows."""

from magick import Picture
from shapes import circle, polygon, rect, rgba

# The widget's picture: the tasks start 150 right of and 110 below its corner and wrap at 250.
PANEL_W, PANEL_H = 420, 380


def panel():
    p = Picture(PANEL_W, PANEL_H)
    p.soft(rect(rgba(0, 0, 0, 0.5), 128, 102, 416, 376), blur=4)
    p.layer("fill '#e8d9b0' roundrectangle 124,98 410,370 10,10 " + rect("'#c9b27c'", 132, 104, 402, 106))
    return p


def bullet():
    p = Picture(10, 10)
    p.layer(circle("'#6b1010'", 5, 5, 4) + circle("'#b0392b'", 4, 4, 2))
    return p


def arrow(up):
    p = Picture(20, 14)
    points = [(2, 12), (10, 2), (18, 12)] if up else [(2, 2), (10, 12), (18, 2)]
    p.layer(f"stroke '#2b1605' stroke-width 1.5 " + polygon("'#d9a441'", points))
    return p
