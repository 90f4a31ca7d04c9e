#!/usr/bin/env python3
"""Fails when an include of the code folders crosses the layer order.

The code folders, highest first: app, game, battle, terrain, publisher, ui, storage, engine. A folder
includes only itself and the folders below it. engine/backends (the only code that sees SDL, OpenGL
and SQLite) is included only from engine/backends and app; publisher/backends (the local stand-ins
for the outside services) only from publisher and app. tests, bench, fuzz and tools sit above
everything and are not checked.

Usage: check_layers.py [repo root]   (default: the root above this file)
Prints one line per offending include, "file:line -> target (why)", and exits 1 when there is any.
"""

import pathlib
import re
import sys

LAYERS = ["app", "game", "battle", "terrain", "publisher", "ui", "storage", "engine"]
# A guarded sub-folder and the folders whose files may include it.
GUARDED = {
    "engine/backends": ("engine/backends", "app"),
    "publisher/backends": ("publisher", "app"),
}
# Known crossings waiting for their fix, as (file, target); each is still printed, but does not fail.
# The analytics store opens the SQLite event log itself instead of being handed it by the program.
KNOWN = {
    ("publisher/backends/AnalyticsEventStore.cpp", "engine/backends/SqliteEventLog.h"),
}
SOURCES = {".h", ".hpp", ".cpp", ".cc", ".inl"}
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')


def rank(folder):
    return LAYERS.index(folder)


def under(path, folder):
    return path == folder or path.startswith(folder + "/")


def problem(source, target):
    """Why source (a path under the root) may not include target, or None."""
    top = target.split("/", 1)[0]
    if top not in LAYERS:
        return None  # the standard library, third-party headers, a file beside the includer
    here = source.split("/", 1)[0]
    if rank(top) < rank(here):
        return f"{here}/ is below {top}/"
    for guarded, allowed in GUARDED.items():
        if under(target, guarded) and not any(under(source, folder) for folder in allowed):
            return f"{guarded}/ is for {' and '.join(f + '/' for f in allowed)} only"
    return None


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2])
    offences = 0
    for layer in LAYERS:
        for path in sorted((root / layer).rglob("*")):
            if path.suffix not in SOURCES or not path.is_file():
                continue
            source = path.relative_to(root).as_posix()
            with open(path, encoding="utf-8", errors="replace") as lines:
                for number, line in enumerate(lines, start=1):
                    match = INCLUDE.match(line)
                    if match is None:
                        continue
                    why = problem(source, match.group(1))
                    if why is None:
                        continue
                    if (source, match.group(1)) in KNOWN:
                        print(f"{source}:{number} -> {match.group(1)} ({why}; known, not counted)")
                        continue
                    print(f"{source}:{number} -> {match.group(1)} ({why})")
                    offences += 1
    if offences:
        print(f"{offences} include(s) cross the layer order")
        return 1
    print("every include keeps to the layer order")
    return 0


if __name__ == "__main__":
    sys.exit(main())
