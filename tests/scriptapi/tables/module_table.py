"""Runs a table of calls of one script module: (name, call, expected). The expected answer is
compared with ==; an exception class means the call must raise it; a function is a check of
the answer. Every name the module registers must have a row."""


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
    missing = [name for name in vars(module) if not name.startswith("__") and name not in covered]
    if failures or missing:
        raise AssertionError("failed: %s; no row: %s" % (failures, missing))
