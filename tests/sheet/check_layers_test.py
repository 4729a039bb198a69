"""The layering check of the add-in's folders, on small trees of its own.

usage: check_layers_test.py
"""

import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
from check_layers import faults  # noqa: E402


def found(files):
    """The faults of a tree of `files`, each a path below sheet/ and what it includes; the paths come out relative."""
    with tempfile.TemporaryDirectory() as root:
        sheet = Path(root)
        for name, includes in files.items():
            path = sheet / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text("".join(f'#include "sheet/{target}"\n' for target in includes))
        return sorted(fault.replace(f"{sheet}/", "") for fault in faults(sheet))


# Each tree holds a sound part and at most one fault.
SOUND = {
    "base/excel/calls.h": [],
    "base/settings/settings.cpp": ["base/excel/calls.h"],
    "session/session.h": ["base/excel/calls.h"],
    "query/query_doc.h": ["session/session.h", "query/area_geometry.h"],
    "api/macro_api.h": ["query/query_doc.h"],
    "wizard/art/drag.cur.txt": [],
}
CASES = [
    ("the sound tree", {}, []),
    ("an include upward", {"session/result.cpp": ["query/query_doc.h"]},
     ["session/result.cpp:1: includes sheet/query/query_doc.h, from a folder that is not below its own"]),
    ("an include sideways", {"wizard/steps.cpp": ["render/render.h"]},
     ["wizard/steps.cpp:1: includes sheet/render/render.h, from a folder that is not below its own"]),
    ("an include upward inside a layered folder", {"base/excel/cells.cpp": ["base/settings/settings.h"]},
     ["base/excel/cells.cpp:1: includes sheet/base/settings/settings.h, from a folder that is not below its own"]),
    ("a folder in no layer", {"extra/extra.cpp": []}, ["extra: is in no layer"]),
    ("a folder in no layer of a layered folder", {"base/other/other.cpp": []}, ["base/other: is in no layer of base/"]),
    ("a folder of sources inside a folder without layers of its own", {"query/model/model.h": []},
     ["query/model: is in no layer of query/"]),
    ("a source beside the layers of a layered folder", {"base/loose.h": []}, ["base/loose.h: is in no layer of base/"]),
]


class CheckLayers(unittest.TestCase):
    def test_names_every_include_and_folder_outside_the_layers(self):
        for name, extra, expected in CASES:
            with self.subTest(name):
                self.assertEqual(found(SOUND | extra), expected)


if __name__ == "__main__":
    unittest.main()
