"""Every MSG_ or IDS_ number of a library has one text in its resource library, and no number has two.

usage: check_messages.py ROOT LIBRARY_FOLDER RESOURCE_FOLDER
"""

import collections
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1])

texts = collections.defaultdict(list)
for script in (root / sys.argv[3]).rglob("*.rc2"):
    for number in re.findall(r'^\s*(\d+),?\s+"', script.read_text(), re.MULTILINE):
        texts[int(number)].append(script.name)

faults = [f"text {number} is in {' and '.join(files)}" for number, files in texts.items() if len(files) > 1]
for source in (root / sys.argv[2]).rglob("*.[ch]*"):
    for name, number in re.findall(r"\b((?:MSG|IDS)_\w+) = (\d+)\b", source.read_text()):
        if int(number) not in texts:
            faults.append(f"{source.relative_to(root)}: {name} ({number}) has no text")

sys.exit("\n".join(faults) or None)
