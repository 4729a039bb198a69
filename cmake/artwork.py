"""Turns a text grid of pixels into a bitmap, a cursor or an icon, by the output's extension.

usage: artwork.py GRID OUTPUT

A character is a pixel (see COLOURS); "." is transparent, which in a bitmap is the button face. Blocks of rows
that are separated by an empty line stand side by side, as the images of a strip. Other lines:
`# a comment`, `monochrome` (black and white only), `size WIDTH HEIGHT` (pads each block), `hotspot X Y`.
"""

import struct
import sys
from pathlib import Path

# Lower case is the darker shade.
COLOURS = {"K": 0x000000, "r": 0x800000, "g": 0x008000, "y": 0x808000, "b": 0x000080, "m": 0x800080, "c": 0x008080,
           "s": 0x808080, "S": 0xC0C0C0, "R": 0xFF0000, "G": 0x00FF00, "Y": 0xFFFF00, "B": 0x0000FF, "M": 0xFF00FF,
           "C": 0x00FFFF, "W": 0xFFFFFF}
TRANSPARENT = "."


def read_grid(path):
    """The rows of the whole picture, and the settings by their keyword."""
    settings, blocks = {}, [[]]
    for words in (line.split() for line in path.read_text().splitlines() if not line.startswith("#")):
        if not words:
            blocks.append([])
        elif words[0] in ("monochrome", "size", "hotspot"):
            settings[words[0]] = [int(word) for word in words[1:]]
        else:
            blocks[-1].append("".join(words))

    blocks = [block for block in blocks if block]
    width, height = settings.get("size", (len(blocks[0][0]), len(blocks[0])))
    if any(len(block) > height or max(map(len, block)) > width for block in blocks):
        sys.exit(f"{path}: error: a block is larger than {width} x {height}")
    padded = [[row.ljust(width, TRANSPARENT) for row in block + [""] * (height - len(block))] for block in blocks]
    return ["".join(parts) for parts in zip(*padded)], settings


def pack(rows, bits, index_of):
    """Bottom row first, each filled up to whole 32-bit words."""
    packed = b""
    for row in reversed(rows):
        digits = "".join(format(index_of(pixel), f"0{bits}b") for pixel in row)
        digits += "0" * (-len(digits) % 32)
        packed += int(digits, 2).to_bytes(len(digits) // 8, "big")
    return packed


def encode(rows, settings, extension):
    palette, bits = ("KW", 1) if "monochrome" in settings else ("".join(COLOURS), 4)
    width, height, masked = len(rows[0]), len(rows), extension != ".bmp"
    background = "K" if masked else "W" if bits == 1 else "S"

    head = struct.pack("<IiiHH24x", 40, width, height * 2 if masked else height, 1, bits)
    head += b"".join(struct.pack("<I", COLOURS[colour]) for colour in palette)
    image = head + pack(rows, bits, lambda pixel: palette.index(background if pixel == TRANSPARENT else pixel))
    if not masked:
        return struct.pack("<2sI4xI", b"BM", 14 + len(image), 14 + len(head)) + image

    image += pack(rows, 1, lambda pixel: pixel == TRANSPARENT)
    kind, extra = (2, settings.get("hotspot", (0, 0))) if extension == ".cur" else (1, (1, bits))
    return struct.pack("<3H4B2H2I", 0, kind, 1, width, height, len(palette), 0, *extra, len(image), 22) + image


if __name__ == "__main__":
    output = Path(sys.argv[2])
    output.write_bytes(encode(*read_grid(Path(sys.argv[1])), output.suffix))
