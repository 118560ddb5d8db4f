#!/usr/bin/env python3
"""Checks the direction of dependencies between the engine's libraries.

Every folder of the layer table in README.md is one static library and may include only
folders on rows above its own, plus the header-only interfaces listed under the table. The
interfaces themselves include only the bottom rows and each other. The libraries that
CMake links must point the same way, so no two libraries can form a cycle.

Run from anywhere; exits 1 with one line per fault, 0 when the house is in order.
"""

import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Lowest first: (row name, folder relative to the repository). A library's row is the row
# of the folder its ve_add_module call names.
LAYERS = [
    ("platform", "src/platform"),
    ("core", "src/core"),
    ("engine_ext", "src/engine_ext"),
    ("resources", "src/resources"),
    ("xml", "src/xml"),
    ("generated", "src/generated"),
    ("data", "src/core/data"),
    ("script", "src/script"),
    ("sound/kit", "src/sound/kit"),
    ("sound", "src/sound"),
    ("particles/engine", "src/particles/engine"),
    ("particles", "src/particles"),
    ("scenery/animator", "src/scenery/animator"),
    ("scenery", "src/scenery"),
    ("game", "src/game"),
    ("mdump", "src/mdump"),
    ("app", "src/app"),
    ("scriptapi", "src/scriptapi"),
    ("game layer", "app"),
]

# Header-only interfaces any folder may include; they include only these rows and each other.
INTERFACES = {
    "src/app/IApplication.h",
    "src/app/SceneLayer.h",
    "src/app/Services.h",
    "src/game/ISavedGame.h",
    "src/resources/IResourcePack.h",
    "src/resources/ISprite.h",
    "src/scenery/IScene.h",
    "src/scenery/IWidget.h",
    "src/scenery/animator/IWidgetAnimator.h",
}
INTERFACE_ROWS = {"platform", "core", "generated"}

ROW = {folder: index for index, (_, folder) in enumerate(LAYERS)}
NAME = {folder: name for name, folder in LAYERS}
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".c")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def folder_of(path):
    """The layer folder a repository-relative path belongs to (deepest match), or None."""
    best = None
    for folder in ROW:
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def resolve(including_file, name):
    """The repository-relative path an include names: beside the including file, else below src/."""
    beside = os.path.normpath(os.path.join(os.path.dirname(including_file), name))
    if os.path.exists(os.path.join(ROOT, beside)):
        return beside
    return os.path.normpath(os.path.join("src", name))


def check_includes(faults):
    for _, top in LAYERS:
        if "/" in top.replace("src/", "", 1):
            continue  # sub-folders are walked with their parents
        base = os.path.join(ROOT, top)
        for directory, _, files in os.walk(base):
            for file_name in sorted(files):
                if not file_name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.relpath(os.path.join(directory, file_name), ROOT)
                own = folder_of(path)
                with open(os.path.join(ROOT, path), encoding="utf-8", errors="replace") as source:
                    text = source.read()
                for name in INCLUDE.findall(text):
                    target = resolve(path, name)
                    other = folder_of(target)
                    if other is None:
                        faults.append(f'{path}: includes "{name}", which is in no folder of the layer table')
                        continue
                    if path in INTERFACES:
                        if target not in INTERFACES and NAME[other] not in INTERFACE_ROWS:
                            faults.append(f'{path}: an interface includes "{name}" ({NAME[other]}); '
                                          f'interfaces include only {", ".join(sorted(INTERFACE_ROWS))} and each other')
                        continue
                    if ROW[other] > ROW[own] and target not in INTERFACES:
                        faults.append(f'{path}: {NAME[own]} includes "{name}" of {NAME[other]}, a row above it')


def cmake_calls(text, command):
    """The argument lists of every call of the command (comments dropped)."""
    text = re.sub(r"#[^\n]*", "", text)
    for match in re.finditer(command + r"\s*\(([^)]*)\)", text):
        yield match.group(1).split()


def keyword_values(args, keyword):
    """The arguments after the keyword up to the next keyword (an all-capitals word)."""
    if keyword not in args:
        return []
    values = []
    for arg in args[args.index(keyword) + 1:]:
        if re.fullmatch(r"[A-Z_]+", arg):
            break
        values.append(arg)
    return values


def check_links(faults):
    links = {}
    target_row = {}
    texts = []
    for directory, folders, files in os.walk(ROOT):
        folders[:] = [f for f in folders if not f.startswith((".", "build"))]
        if "CMakeLists.txt" in files:
            with open(os.path.join(directory, "CMakeLists.txt"), encoding="utf-8") as cmake:
                texts.append(cmake.read())
    for text in texts:
        for args in cmake_calls(text, "ve_add_module"):
            folder = folder_of("src/" + args[1])
            if folder is None:
                faults.append(f"CMake: {args[0]} is made from src/{args[1]}, a folder the layer table lacks")
                continue
            target_row[args[0]] = ROW[folder]
            links.setdefault(args[0], set()).update(keyword_values(args, "LIBS"))
    for text in texts:
        for args in cmake_calls(text, "target_link_libraries"):
            if args and args[0] in target_row:
                links[args[0]].update(a for a in args[1:] if a not in ("PUBLIC", "PRIVATE", "INTERFACE"))
    for target, libs in sorted(links.items()):
        if target not in target_row:
            continue
        for lib in sorted(libs):
            if lib in target_row and target_row[lib] >= target_row[target]:
                faults.append(f"CMake: {target} links {lib}, which is not on a row below it")
    # A cycle needs an edge that does not point down, so the check above already excludes
    # one; the walk names it plainly all the same.
    state = {}

    def visit(node, trail):
        state[node] = "open"
        for lib in sorted(links.get(node, ())):
            if lib not in links:
                continue
            if state.get(lib) == "open":
                faults.append("CMake: library cycle " + " -> ".join(trail[trail.index(lib):] + [lib]))
            elif lib not in state:
                visit(lib, trail + [lib])
        state[node] = "done"

    for target in sorted(links):
        if target not in state:
            visit(target, [target])


def main():
    faults = []
    check_includes(faults)
    check_links(faults)
    for fault in faults:
        print(fault)
    if faults:
        print(f"check-layers: {len(faults)} fault(s); the layer table is in README.md", file=sys.stderr)
        return 1
    print("check-layers: every include and link points down the layer table")
    return 0


if __name__ == "__main__":
    sys.exit(main())
