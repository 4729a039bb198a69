"""Checks built files against the lists kept by hand: what they export, and that they import nothing foreign.

usage: check_exports.py LISTS BIN...

LISTS holds FILE.txt for each file. A line is `Name`, `Name @ordinal` or, for an export without a name, `@ordinal`.
"""

import re
import subprocess
import sys
from pathlib import Path

WINDOWS = {"advapi32", "comctl32", "comdlg32", "gdi32", "kernel32", "msvcrt", "ole32", "oleaut32", "shell32", "user32",
           "version", "winspool"}


def read_tables(path):
    """The exports as {name or "@ordinal": ordinal}, and the imported files."""
    dump = subprocess.run(["x86_64-w64-mingw32-objdump", "-p", path], capture_output=True, text=True, check=True).stdout
    ordinals = dict(re.findall(r"\[ *(\d+)\] \+base\[ *(\d+)\]", dump))
    name_table = dump.partition("[Ordinal/Name Pointer] Table\n")[2].partition("\n\n")[0]
    exports = {name: ordinals[index] for index, name in re.findall(r"\[ *(\d+)\] (\S+)", name_table)}
    exports.update({f"@{ordinal}": ordinal for ordinal in set(ordinals.values()) - set(exports.values())})
    return exports, re.findall(r"DLL Name: (\S+)", dump)


def read_list(path):
    rows = (line.split("#")[0].split() for line in path.read_text().splitlines())
    return {row[0]: row[1].removeprefix("@") if row[1:] else None for row in rows if row}


def faults(expected, path):
    if not path.exists():
        yield "is not built"
        return
    exports, imports = read_tables(path)
    yield from (f"lacks {name}" for name in sorted(expected.keys() - exports.keys()))
    yield from (f"also exports {name}" for name in sorted(exports.keys() - expected.keys()))
    for name, ordinal in expected.items():
        if ordinal and exports.get(name, ordinal) != ordinal:
            yield f"has {name} at {exports[name]}, not at {ordinal}"
    known = WINDOWS | {file.stem.lower() for file in path.parent.iterdir()}
    yield from (f"imports {name}" for name in imports if Path(name).stem.lower() not in known)


def main(lists, *folders):
    found = [f"{Path(folder).parent.name}: {listed.stem} {fault}"
             for listed in sorted(Path(lists).glob("*.txt"))
             for folder in folders
             for fault in faults(read_list(listed), Path(folder) / listed.stem)]
    print(*found, sep="\n")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
