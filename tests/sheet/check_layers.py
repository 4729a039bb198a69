"""Checks that each folder of the add-in includes only the folders below it.

usage: check_layers.py SHEET

The layers, from the bottom, as docs/architecture.md describes them. Folders of one layer include none of each other.
A folder with folders of its own is layered the same way inside. A folder that no layer names fails the check, so that
a new one is given its place.
"""

import re
import sys
from pathlib import Path

LAYERS = [["base"], ["session"], ["query"], ["render", "wizard"], ["commands"], ["api"], ["app"], ["xll"]]
INNER = {"base": [["excel"], ["settings"], ["addin"]]}

INCLUDE = re.compile(r'^\s*#\s*include\s+"sheet/([^"]+)"', re.MULTILINE)


def levels(layers):
    return {folder: level for level, layer in enumerate(layers) for folder in layer}


def below(table, upper, lower):
    """Whether folder `upper` may include folder `lower` of the same table."""
    return upper in table and lower in table and table[lower] < table[upper]


def is_source(path):
    return path.suffix in (".cpp", ".h")


def faults(sheet):
    outer = levels(LAYERS)
    inner = {folder: levels(layers) for folder, layers in INNER.items()}
    for folder in sorted(p for p in sheet.iterdir() if p.is_dir()):
        if folder.name not in outer:
            yield f"{folder}: is in no layer"
        # Inside a folder, sources stand in the folders of its layers, or in no folder when it has no layers.
        layered = inner.get(folder.name, {})
        for sub in sorted(p for p in folder.iterdir() if p.is_dir() and any(map(is_source, p.rglob("*")))):
            if sub.name not in layered:
                yield f"{sub}: is in no layer of {folder.name}/"
        for path in sorted(p for p in folder.iterdir() if layered and is_source(p)):
            yield f"{path}: is in no layer of {folder.name}/"
    for path in sorted(sheet.rglob("*")):
        if not is_source(path):
            continue
        source = path.relative_to(sheet).parts
        text = path.read_text()
        for match in INCLUDE.finditer(text):
            target = match.group(1).split("/")
            if source[0] != target[0]:
                allowed = below(outer, source[0], target[0])
            elif source[0] in inner and len(source) > 2 and len(target) > 2 and source[1] != target[1]:
                allowed = below(inner[source[0]], source[1], target[1])
            else:
                continue
            if not allowed:
                line = text.count("\n", 0, match.start()) + 1
                yield f"{path}:{line}: includes sheet/{match.group(1)}, from a folder that is not below its own"


def main():
    found = list(faults(Path(sys.argv[1])))
    for fault in found:
        print(fault)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
