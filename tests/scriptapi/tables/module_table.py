"""Runs a table of calls of one script module: (name, call, expected). The expected answer is
compared with ==; an exception class means the call must raise it; a function is a check of
the answer. Every name the module registers must have a row."""

# The binding library gives every class one of these; no registration asked for it.
LIBRARY_MEMBERS = {"__reduce__"}


def is_binding(member):
    """A function the binding library made for a registration."""
    kind = type(member)
    return (kind.__module__, kind.__name__) == ("Boost.Python", "function")


def is_enumeration(value):
    return isinstance(value, type) and issubclass(value, int) and isinstance(getattr(value, "names", None), dict)


def registered_names(module):
    """What the module's registration gives scripts: {"ve": {name: object}} for the module's
    own names, and {"ve.Vec2f": {name: member}} for each class (its constructor as "__init__"
    when it has one) and each enumeration (its values)."""
    names = {module.__name__: {name: value for name, value in vars(module).items() if not name.startswith("__")}}
    for name, value in names[module.__name__].items():
        owner = module.__name__ + "." + name
        if is_enumeration(value):
            names[owner] = dict(value.names)
        elif isinstance(value, type):
            names[owner] = {member_name: member for member_name, member in vars(value).items()
                            if isinstance(member, property) or (is_binding(member) and member_name not in LIBRARY_MEMBERS)}
    return names


def check(module, rows):
    failures = []
    for name, call, expected in rows:
        try:
            answer = call()
        except Exception as error:  # the rows expecting an error say which
            answer = error
        if isinstance(expected, type) and issubclass(expected, BaseException):
            ok = isinstance(answer, expected)
        elif callable(expected) and not isinstance(expected, type):
            ok = not isinstance(answer, Exception) and expected(answer)
        else:
            ok = not isinstance(answer, Exception) and answer == expected
        if not ok:
            failures.append("%s: %r, expected %r" % (name, answer, expected))
    covered = {row[0] for row in rows}
    missing = [name for name in registered_names(module)[module.__name__] if name not in covered]
    if failures or missing:
        raise AssertionError("failed: %s; no row: %s" % (failures, missing))
