#!/usr/bin/env python3
"""Checks that every include of the project's own headers follows the arrows of
docs/architecture.md: a room includes only the rooms below it."""
import pathlib
import re
import sys

# Which rooms each room may include (its own always).
ALLOWED = {
    "core": set(),
    "dial": {"core"},
    "instance": {"core", "texts"},
    "texts": {"core", "dial", "platform", "addressbook"},
    "platform": {"core", "dial"},
    "addressbook": {"core"},
    "ui": {"core", "dial", "instance", "texts", "platform", "addressbook"},
    "app": {"core", "dial", "instance", "texts", "platform", "addressbook", "ui"},
}
# The front and the command line never load the window libraries.
WINDOW_FREE = {"app/launcher.cpp", "app/CommandLine.cpp", "app/CommandLine.h",
               "app/ExplainCommand.cpp", "app/ExplainCommand.h",
               "app/JournalCommand.cpp", "app/JournalCommand.h"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def violations(src):
    found = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        name = path.relative_to(src).as_posix()
        room = name.split("/")[0]
        allowed = ALLOWED.get(room)
        if allowed is None:
            found.append(f"{name}: in no known room")
            continue
        if name in WINDOW_FREE:
            allowed = allowed - {"ui"}
        for header in INCLUDE.findall(path.read_text(encoding="utf-8")):
            target = header.split("/")[0]
            if "/" not in header:
                found.append(f"{name}: includes \"{header}\" without its room")
            elif target != room and target not in allowed:
                found.append(f"{name}: {room} may not include {header}")
    return found


if __name__ == "__main__":
    problems = violations(pathlib.Path(sys.argv[1]))
    for problem in problems:
        print(problem)
    sys.exit(1 if problems else 0)
