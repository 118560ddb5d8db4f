"""Pictures of the HUD's task list: the parchment its tasks are written on, the bullet before
each task and the two scroll arrows."""

from magick import Picture
from shapes import circle, polygon, rect, rgba

# The widget's picture. The engine writes the tasks 150 right of and 110 below its corner,
# dark blue, wrapped at 250 pixels; the parchment around them holds three lines below the
# HUD's "Tasks" tab, which lies over its top left corner (the "script" font's lines are 33
# apart in the list): as many as the sample's tasks take at once.
PANEL_W, PANEL_H = 420, 236
LEFT, TOP, RIGHT, BOTTOM = 130, 70, 414, 224


def panel():
    p = Picture(PANEL_W, PANEL_H)
    p.soft(rect(rgba(0, 0, 0, 0.55), LEFT + 4, TOP + 5, RIGHT + 4, BOTTOM + 6), blur=4)
    p.layer(f"stroke '#8a5a22' stroke-width 2 fill '#efe3c0' roundrectangle {LEFT},{TOP} {RIGHT},{BOTTOM} 8,8 "
            + rect("'#c9b27c'", LEFT + 118, TOP + 22, RIGHT - 10, TOP + 23))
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
