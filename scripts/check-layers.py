#!/usr/bin/env python3
"""Checks the house's rules on how the engine's libraries depend on each other.

The layer table is read from README.md (section "Layers"): each row is a folder, one static
library, or a few header files that stand together on a row of their own. A file may include
only rows up to its own, plus the header-only interfaces listed under the table, which
themselves include only the bottom rows and each other. The checker also finds:
- a folder holding sources that the table lacks (its includes would go unchecked); a folder
  holding only interfaces of a row of files belongs to that row;
- a folder whose files include one another in a circle of more than three files (a `.cpp`
  and its header count as one), which would have to be read as one;
- a folder of the table inside the folder of a lower row, and an interface of a row of files
  inside the folder of a later row: the folders show the table's order;
- a source file beside an interface with the interface's name (interfaces are header-only);
- a call that ends the process anywhere but in the program's entry, which alone ends it;
- a library link in CMake that does not point down the table, and any cycle of links.

Usage: check-layers.py [--root FOLDER] (default: this repository). Exits 1 with one line per
fault, 0 when the house is in order.
"""

import argparse
import os
import re
import sys

# The most files (a source and its header counted as one) that may include one another in a
# circle inside one folder.
MAX_CIRCLE = 3
# Rows the listed interfaces may include besides each other.
INTERFACE_ROWS = {"src/platform", "src/core", "src/generated"}
# The one file that may end the process: the program's entry returns start-up's verdict.
ENTRY_POINTS = {"app/main.cpp"}
SOURCE_FOLDERS = ("src", "app")
HEADER_SUFFIXES = (".h", ".hpp")
SOURCE_SUFFIXES = HEADER_SUFFIXES + (".cpp", ".cc", ".c")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]', re.MULTILINE)
ENDS_PROCESS = re.compile(r"(?<![\w.>])(?:std\s*::\s*|::\s*)?(exit|_exit|_Exit|quick_exit|abort|terminate)\s*\(")
COMMENT_OR_TEXT = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.DOTALL)


class Table:
    """The layer table of README.md: rows lowest first, and the listed interfaces."""

    def __init__(self, readme):
        self.rows = []  # (name, [folder or file, ...])
        self.numbers = []  # the row numbers as the table writes them
        self.interfaces = set()
        section = re.search(r"^## Layers\n(.*?)(?=^## )", readme, re.MULTILINE | re.DOTALL)
        if not section:
            raise ValueError('README.md has no section "## Layers"')
        for line in section.group(1).splitlines():
            cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
            if len(cells) >= 2 and cells[0].isdigit():
                entries = [entry.rstrip("/") for entry in re.findall(r"`([^`]+)`", cells[1])]
                if entries:
                    self.rows.append((entries[0], entries))
                    self.numbers.append(cells[0])
        after = section.group(1).split("Header-only interfaces", 1)
        if len(after) == 2:
            paragraph = after[1].split("\n\n", 1)[0]
            self.interfaces = {"src/" + name for name in re.findall(r"`([^`]+\.h)`", paragraph)}
        if not self.rows:
            raise ValueError('README.md\'s section "Layers" has no table rows')
        self.row = {}
        for index, (_, entries) in enumerate(self.rows):
            for entry in entries:
                self.row[entry] = index
        self.folders = {entry for entry in self.row if not entry.endswith(SOURCE_SUFFIXES)}
        self.files = {entry for entry in self.row if entry.endswith(SOURCE_SUFFIXES)}

    def entry_of(self, path):
        """The table entry a repository-relative path belongs to: its own file row, else its
        deepest folder; None when it belongs to none."""
        if path in self.files:
            return path
        best = None
        for folder in self.folders:
            if path.startswith(folder + "/") and (best is None or len(folder) > len(best)):
                best = folder
        return best

    def name(self, entry):
        return self.rows[self.row[entry]][0]

    def number(self, entry):
        return self.numbers[self.row[entry]]

    def enclosing_folder(self, path):
        """The deepest folder of the table that holds the path, the path itself aside; None."""
        best = None
        for folder in self.folders:
            if path != folder and path.startswith(folder + "/") and (best is None or len(folder) > len(best)):
                best = folder
        return best


def source_files(root):
    """Every source file below the source folders, repository-relative, by folder."""
    for top in SOURCE_FOLDERS:
        for directory, folders, files in os.walk(os.path.join(root, top)):
            folders.sort()
            names = sorted(f for f in files if f.endswith(SOURCE_SUFFIXES))
            if names:
                yield os.path.relpath(directory, root), names


def resolve(root, including_file, bracket, name):
    """The repository-relative path an include names, or None for a header not ours. A quoted
    name is looked for beside the including file, then below src/; a bracketed one below
    src/ only, and is ours only when it is there."""
    below_src = os.path.normpath(os.path.join("src", name))
    if bracket == "<":
        return below_src if os.path.exists(os.path.join(root, below_src)) else None
    beside = os.path.normpath(os.path.join(os.path.dirname(including_file), name))
    if os.path.exists(os.path.join(root, beside)):
        return beside
    return below_src


def check_include(table, path, own, bracket, name, target, faults):
    spelled = f"{bracket}{name}{'>' if bracket == '<' else chr(34)}"
    other = table.entry_of(target)
    if other is None:
        faults.append(f"{path}: includes {spelled}, which is in no row of the layer table")
    elif path in table.interfaces:
        if target not in table.interfaces and other not in INTERFACE_ROWS:
            faults.append(f"{path}: an interface includes {spelled} ({table.name(other)}); interfaces include only "
                          f"{', '.join(sorted(INTERFACE_ROWS))} and each other")
    elif table.row[other] > table.row[own] and target not in table.interfaces:
        faults.append(f"{path}: {table.name(own)} includes {spelled} of {table.name(other)}, a row above it")


def check_sources(root, table, faults):
    for folder, names in source_files(root):
        if folder not in table.folders and not all(os.path.join(folder, name) in table.files for name in names):
            faults.append(f"{folder}: a folder of sources that the layer table lacks")
        for file_name in names:
            path = os.path.join(folder, file_name)
            with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
                text = source.read()
            own = table.entry_of(path)
            if own is not None:
                for bracket, name in INCLUDE.findall(text):
                    target = resolve(root, path, bracket, name)
                    if target is not None:
                        check_include(table, path, own, bracket, name, target, faults)
            if path not in ENTRY_POINTS:
                code = COMMENT_OR_TEXT.sub(" ", text)
                for call in ENDS_PROCESS.finditer(code):
                    faults.append(f"{path}: calls {call.group(1)}(); only the program's entry "
                                  f"({', '.join(sorted(ENTRY_POINTS))}) ends the process")


def include_circles(root, folder, names):
    """The circles of includes among the folder's own files, each a sorted list of more than
    one file stem (a source and its header are one node): Tarjan's strongly connected
    components of the include graph."""
    nodes = sorted({os.path.splitext(name)[0] for name in names})
    edges = {node: set() for node in nodes}
    for name in names:
        path = os.path.join(folder, name)
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
            text = source.read()
        for bracket, included in INCLUDE.findall(text):
            target = resolve(root, path, bracket, included)
            if target is None or os.path.dirname(target) != folder or not target.endswith(SOURCE_SUFFIXES):
                continue
            other = os.path.splitext(os.path.basename(target))[0]
            if other in edges and other != os.path.splitext(name)[0]:
                edges[os.path.splitext(name)[0]].add(other)
    index, low, stack, on_stack, circles = {}, {}, [], set(), []

    def connect(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for other in sorted(edges[node]):
            if other not in index:
                connect(other)
                low[node] = min(low[node], low[other])
            elif other in on_stack:
                low[node] = min(low[node], index[other])
        if low[node] == index[node]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == node:
                    break
            if len(component) > 1:
                circles.append(sorted(component))

    for node in nodes:
        if node not in index:
            connect(node)
    return circles


def check_circles(root, faults):
    for folder, names in source_files(root):
        for circle in include_circles(root, folder, names):
            if len(circle) > MAX_CIRCLE:
                faults.append(f"{folder}: an include circle of {len(circle)} files ({', '.join(circle)}); "
                              f"no folder holds one of more than {MAX_CIRCLE}")


def check_folder_order(table, faults):
    for entry in sorted(table.folders | table.files):
        outer = table.enclosing_folder(entry)
        if outer is None:
            continue
        if entry in table.folders and table.row[outer] < table.row[entry]:
            faults.append(f"{entry}: a folder of row {table.number(entry)} inside {outer}, "
                          f"a folder of the lower row {table.number(outer)}")
        if entry in table.files and table.row[outer] > table.row[entry]:
            faults.append(f"{entry}: an interface of row {table.number(entry)} inside {outer}, "
                          f"a folder of the later row {table.number(outer)}")


def check_header_only(root, table, faults):
    for interface in sorted(table.interfaces | table.files):
        if not interface.endswith(HEADER_SUFFIXES):
            faults.append(f"{interface}: an interface of the layer table that is not a header")
            continue
        stem = os.path.splitext(interface)[0]
        for suffix in SOURCE_SUFFIXES:
            if suffix not in HEADER_SUFFIXES and os.path.exists(os.path.join(root, stem + suffix)):
                faults.append(f"{stem + suffix}: a source file behind the interface {interface}, "
                              f"which stays header-only")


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


def check_links(root, table, faults):
    links = {}
    target_row = {}
    texts = []
    for directory, folders, files in os.walk(root):
        folders[:] = sorted(f for f in folders if not f.startswith((".", "build")))
        if "CMakeLists.txt" in files:
            with open(os.path.join(directory, "CMakeLists.txt"), encoding="utf-8") as cmake:
                texts.append(cmake.read())
    for text in texts:
        for args in cmake_calls(text, "ve_add_module"):
            folder = "src/" + args[1]
            if folder not in table.folders:
                faults.append(f"CMake: {args[0]} is made from {folder}, a folder the layer table lacks")
                continue
            target_row[args[0]] = table.row[folder]
            links.setdefault(args[0], set()).update(keyword_values(args, "LIBS"))
    for text in texts:
        for args in cmake_calls(text, "target_link_libraries"):
            if args and args[0] in target_row:
                links[args[0]].update(a for a in args[1:] if a not in ("PUBLIC", "PRIVATE", "INTERFACE"))
    for target, libs in sorted(links.items()):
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
    parser = argparse.ArgumentParser(description="Checks the layer table of README.md on the sources.")
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                        help="the repository to check (default: this one)")
    root = os.path.abspath(parser.parse_args().root)
    try:
        with open(os.path.join(root, "README.md"), encoding="utf-8") as readme:
            table = Table(readme.read())
    except (OSError, ValueError) as error:
        print(f"check-layers: cannot read the layer table: {error}", file=sys.stderr)
        return 1
    faults = []
    check_sources(root, table, faults)
    check_circles(root, faults)
    check_folder_order(table, faults)
    check_header_only(root, table, faults)
    check_links(root, table, faults)
    for fault in faults:
        print(fault)
    if faults:
        print(f"check-layers: {len(faults)} fault(s); the layer table is in README.md", file=sys.stderr)
        return 1
    print("check-layers: every include and link points down the layer table")
    return 0


if __name__ == "__main__":
    sys.exit(main())
