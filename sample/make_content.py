#!/usr/bin/env python3
"""Builds the sample game's content from the sources in this folder.

    make_content.py PACK_TREE BASE_FOLDER

PACK_TREE receives everything the pack tool packs into "data/resources.bin": the XML files
of sample/data as written, the pictures drawn here, the sounds, the music and the video. BASE_FOLDER
is the game's base folder: it receives the loose files, the scripts package and a loose copy
of one packed picture, the title's version label: a loose file wins over its packed copy, and
this one is the packed picture itself, so the pack, its tree and the game show the same title
until an author draws over the copy. Every texture definition
is checked against the picture drawn for it: its file must exist and its "rawsz" must be the
picture's size."""

import concurrent.futures
import os
import shutil
import sys
import xml.etree.ElementTree as ElementTree

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "content"))

import pictures_boxes as boxes  # noqa: E402
import pictures_greenhouse as greenhouse  # noqa: E402
import pictures_guide as guide  # noqa: E402
import pictures_manor as manor  # noqa: E402
import pictures_menu as menu  # noqa: E402
import pictures_mosaic as mosaic  # noqa: E402
import pictures_pockets as pockets  # noqa: E402
import pictures_shed as shed  # noqa: E402
import pictures_study as study  # noqa: E402
import pictures_tasklist as tasklist  # noqa: E402
import sounds  # noqa: E402
import video  # noqa: E402

LOCATIONS = "data/locations"

# Pictures: resource path without extension, the kind of file, and the drawing.
# "j" is a JFIF colour file, "pair" a colour file with its grey alpha file (".j" and ".aj"),
# "png" and "dds" are what they say.
PICTURES = [
    ("MISC/2LOGO/tex/logo_bg", "j", menu.logo_background),
    ("MISC/2LOGO/tex/logo", "png", menu.logo),
    ("MENU/TITLE/tex/title_bg", "j", menu.title_background),
    ("MENU/TITLE/tex/clouds", "png", menu.clouds),
    ("MENU/TITLE/tex/title_glow", "png", menu.title_glow),
    ("MENU/TITLE/tex/title", "png", menu.title_text),
    ("MENU/TITLE/tex/play", "png", lambda: menu.plaque(260, 64, "Play", False)),
    ("MENU/TITLE/tex/play_lit", "png", lambda: menu.plaque(260, 64, "Play", True)),
    ("MENU/TITLE/tex/quit", "png", lambda: menu.plaque(260, 64, "Quit", False)),
    ("MENU/TITLE/tex/quit_lit", "png", lambda: menu.plaque(260, 64, "Quit", True)),
    ("MENU/TITLE/tex/version", "png", lambda: menu.version_label("Version 1.0", "#e8bd5c")),
    ("MENU/TITLE/particles/glow", "png", menu.particle_glow),
    ("MANOR/HALL/tex/hall_bg", "j", manor.room),
    ("MANOR/HALL/tex/fire_glow", "png", manor.fire_glow),
    ("MANOR/HALL/tex/painting", "pair", manor.painting),
    ("MANOR/HALL/tex/door", "png", lambda: manor.door(False)),
    ("MANOR/HALL/tex/door_lit", "png", lambda: manor.door(True)),
    ("MANOR/HALL/tex/lamp", "png", lambda: manor.lamp(False)),
    ("MANOR/HALL/tex/lamp_lit", "png", lambda: manor.lamp(True)),
    ("MANOR/HALL/tex/lamp_light", "png", manor.lamp_light),
    ("MANOR/HALL/tex/chest", "dds", lambda: manor.chest(False)),
    ("MANOR/HALL/tex/chest_open", "png", lambda: manor.chest(True)),
    ("MANOR/HALL/tex/key", "dds", manor.key),
    ("MANOR/HALL/tex/glint", "png", manor.glint),
    ("MANOR/HALL/particles/glow", "png", menu.particle_glow),
    ("MANOR/GARDEN/tex/garden_bg", "j", manor.garden),
    ("MANOR/GARDEN/tex/moon_glow", "png", manor.moon_glow),
    ("MANOR/GARDEN/tex/shine", "png", manor.water_shine),
    ("MANOR/GARDEN/tex/garden_door", "png", lambda: manor.garden_door(False)),
    ("MANOR/GARDEN/tex/garden_door_lit", "png", lambda: manor.garden_door(True)),
    ("MANOR/GARDEN/tex/owl", "pair", manor.owl),
    ("MANOR/GARDEN/particles/glow", "png", menu.particle_glow),
    ("MANOR/GARDEN/tex/pond", "png", manor.pond),
    ("MANOR/items/tex/key_item", "png", manor.key_item),
    ("UI/INV/tex/hud_bar", "png", menu.hud_bar),
    ("UI/INV/tex/list_band", "png", menu.list_band),
    ("UI/INV/tex/scroll_left", "png", lambda: menu.bar_arrow(True)),
    ("UI/INV/tex/scroll_right", "png", lambda: menu.bar_arrow(False)),
    ("UI/INV/tex/strike", "png", study.strike),
    ("UI/INV/particles/glow", "png", menu.particle_glow),
    ("UI/INV/particles/test-texture", "png", menu.particle_glow),  # the built-in sparkles' spark
    ("UI/INV/tex/tasklist", "png", tasklist.panel),
    ("UI/INV/tex/tasks_tab", "png", lambda: menu.plaque(110, 36, "Tasks", False)),
    ("UI/INV/tex/tasks_tab_lit", "png", lambda: menu.plaque(110, 36, "Tasks", True)),
    ("UI/INV/tex/task_bullet", "png", tasklist.bullet),
    ("UI/INV/tex/tasklist_up", "png", lambda: tasklist.arrow(True)),
    ("UI/INV/tex/tasklist_down", "png", lambda: tasklist.arrow(False)),
    ("MANOR/GARDEN/tex/study_sign", "png", lambda: menu.plaque(110, 44, "Study", False)),
    ("MANOR/GARDEN/tex/study_sign_lit", "png", lambda: menu.plaque(110, 44, "Study", True)),
    ("MANOR/STUDY/tex/study_bg", "j", study.room),
    ("MANOR/STUDY/tex/coin", "png", study.coin),
    ("MANOR/STUDY/tex/candle", "png", study.candle),
    ("MANOR/STUDY/tex/book", "png", study.book),
    ("MANOR/STUDY/tex/quill", "png", study.quill),
    ("MANOR/STUDY/tex/small_key", "png", study.small_key),
    ("MANOR/STUDY/tex/box", "png", study.box),
    ("MANOR/STUDY/tex/ring", "png", study.ring),
    ("MANOR/STUDY/tex/drawer", "png", study.drawer),
    ("MANOR/STUDY/tex/letter", "png", study.letter),
    ("MANOR/STUDY/tex/library_sign", "png", lambda: menu.plaque(110, 44, "Library", False)),
    ("MANOR/STUDY/tex/library_sign_lit", "png", lambda: menu.plaque(110, 44, "Library", True)),
    ("UI/INV/tex/menu", "png", lambda: menu.plaque(110, 44, "Menu", False)),
    ("UI/INV/tex/menu_lit", "png", lambda: menu.plaque(110, 44, "Menu", True)),
    ("UI/INV/tex/hint", "png", lambda: menu.plaque(110, 44, "Hint", False)),
    ("UI/INV/tex/hint_lit", "png", lambda: menu.plaque(110, 44, "Hint", True)),
    ("UI/INV/tex/skip", "png", lambda: menu.plaque(110, 44, "Skip", False)),
    ("UI/INV/tex/skip_lit", "png", lambda: menu.plaque(110, 44, "Skip", True)),
    ("UI/INV/tex/punish_arrow", "png", menu.punish_arrow),
    ("UI/CURSOR/tex/arrow", "png", menu.cursor_arrow),
    ("UI/CURSOR/tex/hand", "png", menu.cursor_hand),
    ("UI/CURSOR/tex/zoom", "png", menu.cursor_zoom),
    ("UI/CURSOR/tex/gears", "png", menu.cursor_gears),
    ("UI/MSGBOX/tex/top", "png", boxes.frame_top),
    ("UI/MSGBOX/tex/middle", "png", boxes.frame_middle),
    ("UI/MSGBOX/tex/bottom", "png", boxes.frame_bottom),
    ("UI/MSGBOX/tex/ok", "png", lambda: menu.plaque(140, 48, "OK", False)),
    ("UI/MSGBOX/tex/ok_lit", "png", lambda: menu.plaque(140, 48, "OK", True)),
    ("UI/YES_NO_BOX/tex/panel", "png", lambda: boxes.panel(520, 300)),
    ("UI/YES_NO_BOX/tex/yes", "png", lambda: menu.plaque(140, 48, "Yes", False)),
    ("UI/YES_NO_BOX/tex/yes_lit", "png", lambda: menu.plaque(140, 48, "Yes", True)),
    ("UI/YES_NO_BOX/tex/no", "png", lambda: menu.plaque(140, 48, "No", False)),
    ("UI/YES_NO_BOX/tex/no_lit", "png", lambda: menu.plaque(140, 48, "No", True)),
    ("UI/ITEM_MSG_BOX/tex/panel", "png", lambda: boxes.panel(480, 320)),
    ("UI/ITEM_MSG_BOX/tex/ok", "png", lambda: menu.plaque(140, 48, "OK", False)),
    ("UI/ITEM_MSG_BOX/tex/ok_lit", "png", lambda: menu.plaque(140, 48, "OK", True)),
    ("UI/TUTORIAL_MSG_BOX/tex/panel", "png", lambda: boxes.panel(420, 120)),
    ("MANOR/HALL/tex/bell_rope", "png", boxes.bell_rope),
]
# The library's pair scene, its shelf's single-widget scene and the reading corner's list scene
# show the one room and its things.
LIBRARY_THINGS = {"study_bg": ("j", study.room), "candle": ("png", study.candle), "coin": ("png", study.coin),
                  "book": ("png", study.book), "quill": ("png", study.quill), "ring": ("png", study.ring),
                  "letter": ("png", study.letter), "small_key": ("png", study.small_key)}
LIBRARY_SCENES = {
    "LIBRARY": (["study_bg", "candle", "coin", "book"], "shelf_sign", "Shelf"),
    "SHELF": (["study_bg", "candle", "coin", "book", "quill", "ring", "letter"], "reading_sign", "Reading"),
    "READING": (["study_bg", "quill", "ring", "letter", "candle", "small_key"], "garden_sign", "Garden"),
}
for folder, (things, sign, label) in LIBRARY_SCENES.items():
    PICTURES += [(f"MANOR/{folder}/tex/{thing}", *LIBRARY_THINGS[thing]) for thing in things]
    PICTURES += [(f"MANOR/{folder}/tex/{sign}{lit}", "png", lambda label=label, on=bool(lit): menu.plaque(110, 44, label, on))
                 for lit in ("", "_lit")]
PICTURES += [(f"UI/CURSOR/tex/{name}", "png", lambda degrees=degrees: menu.exit_arrow(degrees))
             for name, degrees in menu.EXIT_ARROWS.items()]
PICTURES += pockets.PICTURES
PICTURES += [(f"MANOR/HALL/tex/fire{i + 1:02d}", "png", lambda i=i: manor.fire_frame(i)) for i in range(8)]
PICTURES += guide.PICTURES
PICTURES += shed.PICTURES
PICTURES += greenhouse.PICTURES
PICTURES += mosaic.PICTURES

# Packed pictures the base folder also keeps loose, as copies of the files packed.
LOOSE_COPIES = ["MENU/TITLE/tex/version.png"]

# Sound events: the scene folder's "sound" folder and the file name; music: "data/music".
# The sounds the engine plays itself are the HUD's, which every scene hears.
SOUNDS = [
    ("MISC/2LOGO", "chime"), ("MENU/TITLE", "button"), ("MANOR/HALL", "fire"), ("MANOR/HALL", "creak"),
    ("MANOR/HALL", "key"), ("MANOR/HALL", "chest_open"), ("MANOR/HALL", "miss"), ("MANOR/HALL", "lamp"),
    ("MANOR/GARDEN", "fountain"), ("MANOR/GARDEN", "owl"), ("MANOR/STUDY", "creak"), ("MANOR/STUDY", "chest_open"),
    ("UI/INV", "misclick"), ("UI/INV", "find_clue"), ("UI/INV", "ho_punish"), ("UI/INV", "miss"),
]
SOUNDS += shed.SOUNDS
SOUNDS += mosaic.SOUNDS

EXTENSIONS = {"j": ".j", "pair": ".j", "png": ".png", "dds": ".dds"}


def draw(root, stem, kind, drawing):
    """Draws one picture below root; its size."""
    picture = drawing()
    path = os.path.join(root, LOCATIONS, stem)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if kind == "j":
        picture.save_jpeg(path + ".j")
    elif kind == "pair":
        picture.save_jpeg_pair(path + ".j", path + ".aj")
    elif kind == "dds":
        picture.save_dds(path + ".dds")
    else:
        picture.save_png(path + ".png")
    return picture.width, picture.height


def check_textures(tree, sizes):
    """Every definition of every "textures.xml" names a drawn picture of its size."""
    problems = []
    for folder, _, files in os.walk(os.path.join(tree, LOCATIONS)):
        if "textures.xml" not in files:
            continue
        relative = os.path.relpath(folder, os.path.join(tree, LOCATIONS))
        for texture in ElementTree.parse(os.path.join(folder, "textures.xml")).getroot().iter("Texture"):
            stem = relative + "/" + texture.get("file")
            width, height = (int(v) for v in texture.get("rawsz").split(";"))
            if stem not in sizes:
                problems.append(f"{stem}: no picture drawn")
            elif sizes[stem] != (width, height):
                problems.append(f"{stem}: rawsz {width}x{height}, picture {sizes[stem][0]}x{sizes[stem][1]}")
    return problems


def report_progress(pictures, sounds):
    """Says what it makes and, at every quarter, how far it has got: the whole takes a while."""
    print(f"make_content.py: drawing {len(pictures)} pictures, making {len(sounds)} sounds, tracks "
          "and the video", flush=True)
    jobs = pictures + sounds
    quarters = {len(jobs) * quarter // 4 for quarter in (1, 2, 3)}
    for done, _ in enumerate(concurrent.futures.as_completed(jobs), 1):
        if done in quarters:
            print(f"make_content.py: {done} of {len(jobs)} made", flush=True)


def main(tree, base):
    for folder in (tree, os.path.join(base, "scripts")):
        shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(os.path.join(HERE, "data"), os.path.join(tree, "data"))
    shutil.copytree(os.path.join(HERE, "scripts"), os.path.join(base, "scripts"))
    for name, address in guide.LINK_FILES.items():
        os.makedirs(os.path.dirname(os.path.join(base, name)), exist_ok=True)
        with open(os.path.join(base, name), "w") as link:
            link.write(address)

    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        drawn = {stem: pool.submit(draw, tree, stem, kind, drawing) for stem, kind, drawing in PICTURES}
        made = [pool.submit(sounds.make, os.path.join(tree, LOCATIONS, scene, "sound", name + ".ogg"),
                            sounds.EFFECTS[name]) for scene, name in SOUNDS]
        made += [pool.submit(sounds.make, os.path.join(tree, "data", "music", name + ".ogg"), build)
                 for name, build in sounds.MUSIC.items()]
        made.append(pool.submit(video.make, os.path.join(tree, "data", "video", "lantern.ogv")))
        report_progress(list(drawn.values()), made)
        sizes = {stem: job.result() for stem, job in drawn.items()}
        for job in made:
            job.result()
    for name in LOOSE_COPIES:
        copy = os.path.join(base, LOCATIONS, name)
        os.makedirs(os.path.dirname(copy), exist_ok=True)
        shutil.copyfile(os.path.join(tree, LOCATIONS, name), copy)

    problems = check_textures(tree, sizes)
    for problem in problems:
        print("make_content.py: " + problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1], sys.argv[2]))
