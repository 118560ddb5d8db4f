"""The script reference, docs/scripting.md, against the registrations of both modules: every
registered name has its row, every row names a registered name, and a callable's row shows as
many arguments as the binding library's signatures of it take (each signature once, for names
with several).

The reference says whose names a table holds in the heading above it: the first `ve`,
`scenery`, `ve.Class` or `scenery.Class` in backticks (a class's heading documents the class's
own name in its module too). A row's first cell is the name in backticks, a callable's with its
arguments, `Name(a, b)`; a class's constructor row is named after the class. Tables under
other headings are not read."""

import os
import re

import scenery
import ve
from module_table import registered_names

REFERENCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "docs", "scripting.md")
OWNER = re.compile(r"^#+ [^`]*`((?:ve|scenery)(?:\.\w+)?)`")
ROW = re.compile(r"^\|\s*`(\w+)(?:\(([^)]*)\))?`")


def argument_count(text):
    return len(text.split(",")) if text.strip() else 0


def documented_names(path):
    """{owner: {name: set of argument counts}}; a row without parentheses adds none."""
    names = {}
    owner = None
    with open(path, encoding="utf-8") as reference:
        for line in reference:
            if line.startswith("#"):
                found = OWNER.match(line)
                owner = found.group(1) if found else None
                if owner:
                    names.setdefault(owner, {})
                    module, _, own = owner.partition(".")
                    if own:
                        names.setdefault(module, {}).setdefault(own, set())
                continue
            row = ROW.match(line) if owner else None
            if not row:
                continue
            name, arguments = row.groups()
            if name == owner.rpartition(".")[2]:
                name = "__init__"
            counts = names[owner].setdefault(name, set())
            if arguments is not None:
                counts.add(argument_count(arguments))
    return names


def registered_counts(owner, name, member):
    """The argument counts of the binding library's signatures (without the instance of a
    method); none for what has no signature (attributes, values, classes, raw functions)."""
    signatures = re.findall(r"^%s\((.*)\) ->" % re.escape(name), getattr(member, "__doc__", None) or "", re.M)
    instance = 1 if "." in owner else 0
    return {len(re.findall(r"\)arg\d+", signature)) - instance for signature in signatures}


def compare(registered, documented):
    missing, unknown, counts = [], [], []
    for owner in sorted(set(registered) | set(documented)):
        have, told = registered.get(owner, {}), documented.get(owner, {})
        missing += ["%s.%s" % (owner, name) for name in have if name not in told]
        unknown += ["%s.%s" % (owner, name) for name in told if name not in have]
        for name in set(have) & set(told):
            expected = registered_counts(owner, name, have[name])
            if expected and told[name] != expected:
                counts.append("%s.%s takes %s, the reference shows %s" % (owner, name, sorted(expected), sorted(told[name])))
    return missing, unknown, counts


registered = {}
for module in (ve, scenery):
    registered.update(registered_names(module))
missing, unknown, counts = compare(registered, documented_names(REFERENCE))
if missing or unknown or counts:
    raise AssertionError("registered but not in the reference: %s; in the reference but not registered: %s; "
                         "argument counts: %s" % (missing, unknown, counts))
