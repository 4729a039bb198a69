"""Turns a library's export list into its module definition and import libraries.

usage: exports.py TOOL_PREFIX FILE_NAME EXPORT_LIST OUTPUT_STEM ARCHIVE...

One list serves both widths: it names functions as the source does, and their decorated or mangled
symbols are looked up in the compiled code. A line is `Exported [= Function] [@ordinal] [NONAME]`.
"""

import re
import subprocess
import sys
from collections import defaultdict, namedtuple
from pathlib import Path

Export = namedtuple("Export", "name symbol ordinal unnamed")
LINE = re.compile(r"(\S+)(?:\s+=\s+(.+?))?(?:\s+@(\d+))?(\s+NONAME)?")


def run(*command, text=None):
    return subprocess.run(command, input=text, stdout=subprocess.PIPE, text=True, check=True).stdout


def symbols_by_function(prefix, archives):
    """Maps `Name`, `Class::Member` and `Class::Member(parameters)` to the symbols that define them."""
    listing = run(f"{prefix}-nm", "--defined-only", "--extern-only", *archives)
    symbols = sorted(set(re.findall(r"(?m)^[0-9a-f]+ T (\S+)$", listing)))
    if prefix.startswith("i686"):
        symbols = [symbol.removeprefix("_") for symbol in symbols]
    undecorated = "\n".join(re.sub(r"@\d+$", "", symbol) for symbol in symbols)
    signatures = run(f"{prefix}-c++filt", "--no-strip-underscore", text=undecorated).splitlines()

    found = defaultdict(list)
    for symbol, signature in zip(symbols, signatures):
        for key in {signature, signature.split("(")[0]}:
            found[key].append((symbol, signature))
    return found


def read_exports(path, functions):
    for number, line in enumerate(path.read_text().splitlines(), 1):
        line = line.split("#")[0].strip()
        if not line:
            continue
        match = LINE.fullmatch(line)
        if not match:
            sys.exit(f"{path}:{number}: error: expected `Exported [= Function] [@ordinal] [NONAME]`")
        name, function, ordinal, unnamed = match.groups()
        candidates = functions[function or name]
        signatures = sorted({signature for _, signature in candidates})
        if len(signatures) != 1:
            problem = f"is ambiguous: {signatures}" if signatures else "is not defined"
            sys.exit(f"{path}:{number}: error: {function or name} {problem}")
        # A constructor or destructor has several symbols; the last is the one that derived classes call.
        yield Export(name, candidates[-1][0], ordinal, bool(unnamed))


def definition(file_name, lines):
    kind = "NAME" if file_name.upper().endswith(".EXE") else "LIBRARY"
    return "\n".join([f'{kind} "{file_name}"', "EXPORTS", *lines, ""])


def export_line(export):
    ordinal = f" @{export.ordinal}" if export.ordinal else ""
    return f'"{export.name}" = "{export.symbol}"{ordinal}{" NONAME" if export.unnamed else ""}'


def import_lines(exports, by_ordinal):
    """Of several exports of one function, importers get the first that can be imported the way they ask."""
    lines = {}
    for export in sorted(exports, key=lambda export: by_ordinal and not export.ordinal):
        if export.ordinal and (by_ordinal or export.unnamed):
            lines.setdefault(export.symbol, f'"{export.symbol}" @{export.ordinal} NONAME')
        else:
            lines.setdefault(export.symbol, f'"{export.symbol}" == "{export.name}"')
    return lines.values()


def write_if_changed(path, text):
    changed = not path.exists() or path.read_text() != text
    if changed:
        path.write_text(text)
    return changed


def main(prefix, file_name, export_list, stem, *archives):
    exports = list(read_exports(Path(export_list), symbols_by_function(prefix, archives)))
    write_if_changed(Path(f"{stem}.def"), definition(file_name, map(export_line, exports)))
    for way, by_ordinal in (("by_name", False), ("by_ordinal", True)):
        imports, library = Path(f"{stem}.{way}.def"), Path(f"{stem}.{way}.a")
        # An import library that is left alone spares every importer a new link.
        if write_if_changed(imports, definition(file_name, import_lines(exports, by_ordinal))) or not library.exists():
            run(f"{prefix}-dlltool", "--input-def", imports, "--output-lib", library, "--temp-prefix", f"{stem}.{way}.")


if __name__ == "__main__":
    main(*sys.argv[1:])
