#!/usr/bin/env python3
"""Checks the house's rules on how the engine's libraries depend on each other.

The layer table is read from README.md (section "Layers"): each row is one or more folders,
each one static library, or a folder of header-only interfaces (its "what" says
"header-only"). A file may include only rows up to its own. The checker also finds:
- a folder holding sources that the table lacks (its includes would go unchecked);
- folders that include one another in a circle, every include counted: a folder that reaches
  a folder that reaches it back would have to be read as one;
- a folder whose files include one another in a circle of more than three files (a `.cpp`
  and its header count as one), which would have to be read as one;
- a folder of the table inside the folder of a lower row: the folders show the table's order;
- a source file in a folder of header-only interfaces;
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
# The one file that may end the process: the program's entry returns start-up's verdict.
ENTRY_POINTS = {"app/main.cpp"}
SOURCE_FOLDERS = ("src", "app")
HEADER_SUFFIXES = (".h", ".hpp")
SOURCE_SUFFIXES = HEADER_SUFFIXES + (".cpp", ".cc", ".c")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]', re.MULTILINE)
ENDS_PROCESS = re.compile(r"(?<![\w.>])(?:std\s*::\s*|::\s*)?(exit|_exit|_Exit|quick_exit|abort|terminate)\s*\(")
COMMENT_OR_TEXT = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.DOTALL)


class Table:
    """The layer table of README.md: rows lowest first, each with its folders, and the rows of
    header-only interfaces."""

    def __init__(self, readme):
        self.rows = []  # (name, [folder, ...])
        self.numbers = []  # the row numbers as the table writes them
        self.header_only = set()  # the folders of header-only interfaces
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
                    if len(cells) >= 3 and re.search(r"\bheader-only\b", cells[2]):
                        self.header_only.update(entries)
        if not self.rows:
            raise ValueError('README.md\'s section "Layers" has no table rows')
        self.row = {}
        for index, (_, entries) in enumerate(self.rows):
            for entry in entries:
                self.row[entry] = index
        self.folders = set(self.row)

    def entry_of(self, path):
        """The deepest folder of the table that holds a repository-relative path (a file, or
        a folder other than itself); None."""
        best = None
        for folder in self.folders:
            if path.startswith(folder + "/") and (best is None or len(folder) > len(best)):
                best = folder
        return best

    def name(self, entry):
        return self.rows[self.row[entry]][0]

    def number(self, entry):
        return self.numbers[self.row[entry]]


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


def read_includes(root):
    """Every source file below the source folders with its text and the repository-relative
    paths of the headers of ours it includes (as spelled, target), by folder."""
    sources = {}
    for folder, names in source_files(root):
        files = []
        for file_name in names:
            path = os.path.join(folder, file_name)
            with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
                text = source.read()
            includes = []
            for bracket, name in INCLUDE.findall(text):
                target = resolve(root, path, bracket, name)
                if target is not None:
                    includes.append((f"{bracket}{name}{'>' if bracket == '<' else chr(34)}", target))
            files.append((path, text, includes))
        sources[folder] = files
    return sources


def check_sources(sources, table, faults):
    for folder, files in sources.items():
        if folder not in table.folders:
            faults.append(f"{folder}: a folder of sources that the layer table lacks")
        for path, text, includes in files:
            own = table.entry_of(path)
            if own is not None:
                for spelled, target in includes:
                    other = table.entry_of(target)
                    if other is None:
                        faults.append(f"{path}: includes {spelled}, which is in no row of the layer table")
                    elif table.row[other] > table.row[own]:
                        faults.append(f"{path}: {table.name(own)} includes {spelled} of {table.name(other)}, "
                                      f"a row above it")
            if own in table.header_only and not path.endswith(HEADER_SUFFIXES):
                faults.append(f"{path}: a source file in {own}, a folder of header-only interfaces")
            if path not in ENTRY_POINTS:
                code = COMMENT_OR_TEXT.sub(" ", text)
                for call in ENDS_PROCESS.finditer(code):
                    faults.append(f"{path}: calls {call.group(1)}(); only the program's entry "
                                  f"({', '.join(sorted(ENTRY_POINTS))}) ends the process")


def circles(edges):
    """The circles of a directed graph (node -> set of nodes), each a sorted list of more than
    one node: Tarjan's strongly connected components."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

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
                found.append(sorted(component))

    for node in sorted(edges):
        if node not in index:
            connect(node)
    return found


def check_file_circles(sources, faults):
    """Inside each folder, a source and its header are one node."""
    for folder, files in sources.items():
        stem = lambda path: os.path.splitext(os.path.basename(path))[0]
        edges = {stem(path): set() for path, _, _ in files}
        for path, _, includes in files:
            for _, target in includes:
                if os.path.dirname(target) == folder and target.endswith(SOURCE_SUFFIXES):
                    if stem(target) in edges and stem(target) != stem(path):
                        edges[stem(path)].add(stem(target))
        for circle in circles(edges):
            if len(circle) > MAX_CIRCLE:
                faults.append(f"{folder}: an include circle of {len(circle)} files ({', '.join(circle)}); "
                              f"no folder holds one of more than {MAX_CIRCLE}")


def check_folder_circles(sources, faults):
    edges = {folder: set() for folder in sources}
    for folder, files in sources.items():
        for _, _, includes in files:
            for _, target in includes:
                other = os.path.dirname(target)
                if other != folder and other in edges:
                    edges[folder].add(other)
    for circle in circles(edges):
        faults.append(f"folders that include one another: {', '.join(circle)}")


def check_folder_order(table, faults):
    for folder in sorted(table.folders):
        outer = table.entry_of(folder)
        if outer is not None and table.row[outer] < table.row[folder]:
            faults.append(f"{folder}: a folder of row {table.number(folder)} inside {outer}, "
                          f"a folder of the lower row {table.number(outer)}")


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
    sources = read_includes(root)
    check_sources(sources, table, faults)
    check_folder_circles(sources, faults)
    check_file_circles(sources, faults)
    check_folder_order(table, faults)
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
