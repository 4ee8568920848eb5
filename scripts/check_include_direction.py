#!/usr/bin/env python3
"""Fails when an include runs against the layering of docs/ARCHITECTURE.md.

    python3 scripts/check_include_direction.py SOURCE_DIR

Layers, top to bottom: game/activities/<activity>/; the shared game
folders (game/tools, slime, shell, audio, ads, content); platform/.
A file may include its own layer's folders and the layers below it, never
one above; one activity never includes another. Prints each offending
line as FILE:LINE and exits 1 if there is one.
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"((?:game|platform)/[^"]+)"')


def layer(path):
    """(rank, activity) of a repository path: 0 platform, 1 shared game, 2 activity."""
    parts = pathlib.PurePosixPath(path).parts
    if parts[0] == "platform":
        return 0, None
    if parts[0] == "game":
        if len(parts) > 2 and parts[1] == "activities":
            return 2, parts[2]
        return 1, None
    return None, None


def problems(root):
    found = []
    for folder in ("platform", "game"):
        for f in sorted((root / folder).rglob("*")):
            if f.suffix not in (".h", ".cpp") or not f.is_file():
                continue
            rel = f.relative_to(root).as_posix()
            rank, activity = layer(rel)
            for n, line in enumerate(f.read_text(errors="replace").split("\n"), 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                target = m.group(1)
                trank, tactivity = layer(target)
                if trank is None:
                    continue
                if trank > rank:
                    found.append("%s:%d: includes %s, a layer above it" % (rel, n, target))
                elif trank == 2 and tactivity != activity:
                    found.append("%s:%d: includes %s, another activity" % (rel, n, target))
    return found


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    found = problems(pathlib.Path(sys.argv[1]))
    for p in found:
        print(p)
    if found:
        print("%d include(s) run upwards (docs/ARCHITECTURE.md, \"Includes run one way\")" % len(found))
        return 1
    print("includes run one way")
    return 0


if __name__ == "__main__":
    sys.exit(main())
