#!/usr/bin/env python3
"""Writes graphics/fontdata.inc: the 8x8 and 8x14 glyphs of all 256 code
page 437 characters, taken from the PSF console fonts of Debian's
console-data package.

Rule: each code's Unicode characters come from console-data's own code page
437 table (cp437.sfm, the first character and its listed alternatives). The
glyph is the first font's glyph for the code's own character, else for the
first alternative any font has.
These fonts carry no Unicode table of their own; a font's glyph positions
are read through its code page: console-data's cp850.sfm for the cp850
fonts; for the cp865 fonts the low half (0x00-0x7F, the same in every IBM
code page) through cp437.sfm and the high half through Python's cp865 codec
(the Unicode consortium's mapping). A code that no font maps (0x00, the
empty character) takes the glyph of U+0020, the blank.
"""
import gzip
import os
import sys

CONSOLEFONTS = "/usr/share/consolefonts"
CP437_TABLE = "/usr/share/consoletrans/cp437.sfm.gz"
CP850_TABLE = "/usr/share/consoletrans/cp850.sfm.gz"
FONTS = {
    8: [("cp865-8x8.psf.gz", "cp865"), ("cp850-8x8.psf.gz", "cp850")],
    14: [("cp865-8x14.psf.gz", "cp865"), ("cp850-8x14.psf.gz", "cp850")],
}


def code_page_map(name):
    """Unicode code point -> glyph position for a font laid out in code page name."""
    if name == "cp850":
        table = parse_sfm(CP850_TABLE)
    else:
        low = parse_sfm(CP437_TABLE)
        table = {c: low[c] for c in range(0x80) if c in low}
        for c in range(0x80, 0x100):
            table[c] = [ord(bytes([c]).decode(name))]
    # Only each position's own character: the tables' alternatives are
    # stand-ins (cp437.sfm lets '|' stand for the yen sign).
    umap = {}
    for code in sorted(table):
        if table[code]:
            umap.setdefault(table[code][0], code)
    return umap
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "graphics", "fontdata.inc")


def parse_sfm(path):
    """Code -> list of Unicode code points, in the table's order."""
    table = {}
    with gzip.open(path, "rt", encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            parts = line.split()
            code = int(parts[0], 16)
            chars = []
            rest = line[len(parts[0]):].strip()
            i = 0
            while i < len(rest):
                if rest[i] == "'":
                    end = rest.index("'", i + 2) if rest[i + 1] == "'" else rest.index("'", i + 1)
                    chars.append(ord(rest[i + 1:end]))
                    i = end + 1
                elif rest.startswith("U+", i):
                    j = i + 2
                    while j < len(rest) and rest[j] in "0123456789abcdefABCDEF":
                        j += 1
                    chars.append(int(rest[i + 2:j], 16))
                    i = j
                else:
                    i += 1
            table.setdefault(code, []).extend(chars)
    return table


def parse_psf(path):
    """Returns (height, glyphs, unicode -> glyph index) of a PSF1 or PSF2 font of width 8."""
    with gzip.open(path, "rb") as f:
        data = f.read()
    if data[:2] == b"\x36\x04":
        mode, height = data[2], data[3]
        count = 512 if mode & 1 else 256
        size = height
        pos = 4
        glyphs = [data[pos + i * size:pos + (i + 1) * size] for i in range(count)]
        pos += count * size
        umap = {}
        if mode & 2:
            for g in range(count):
                while True:
                    (u,) = (int.from_bytes(data[pos:pos + 2], "little"),)
                    pos += 2
                    if u == 0xFFFF:
                        break
                    if u == 0xFFFE:
                        continue  # sequences follow; single characters suffice here
                    umap.setdefault(u, g)
        return height, glyphs, umap
    if data[:4] == b"\x72\xb5\x4a\x86":
        hdr = [int.from_bytes(data[i:i + 4], "little") for i in range(4, 32, 4)]
        _, header_size, flags, count, size, height, width = hdr
        if width != 8:
            raise SystemExit(f"{path}: width {width}, need 8")
        glyphs = [data[header_size + i * size:header_size + (i + 1) * size] for i in range(count)]
        pos = header_size + count * size
        umap = {}
        if flags & 1:
            text = data[pos:]
            for g, entry in enumerate(text.split(b"\xff")[:count]):
                single = entry.split(b"\xfe")[0]
                for ch in single.decode("utf-8", "replace"):
                    umap.setdefault(ord(ch), g)
        return height, glyphs, umap
    raise SystemExit(f"{path}: not a PSF font")


def build(height, cp437):
    fonts = []
    for name, page in FONTS[height]:
        h, glyphs, umap = parse_psf(os.path.join(CONSOLEFONTS, name))
        if not umap:
            umap = code_page_map(page)
        if h != height:
            raise SystemExit(f"{name}: height {h}, need {height}")
        fonts.append((name, glyphs, umap))
    table, origin = [], []
    for code in range(256):
        chars = cp437.get(code, [])
        found = None
        for u in chars:  # the code's own character in any font before a stand-in
            for name, glyphs, umap in fonts:
                if u in umap:
                    found = (name, glyphs[umap[u]])
                    break
            if found:
                break
        if found is None:
            name, glyphs, umap = fonts[0]
            found = (name + " (blank)", glyphs[umap[0x20]])
        origin.append(found[0])
        table.append(found[1])
    return table, origin


def main():
    cp437 = parse_sfm(CP437_TABLE)
    out = ["// Generated by tools/make_fonts.py from Debian's console-data fonts; do not edit.",
           "// One byte per glyph row, the leftmost pixel in the top bit."]
    for height, var in ((8, "kGlyphs8x8"), (14, "kGlyphs8x14")):
        table, origin = build(height, cp437)
        used = {}
        for o in origin:
            used[o] = used.get(o, 0) + 1
        summary = ", ".join(f"{k}: {v}" for k, v in sorted(used.items()))
        out.append(f"// 8x{height}: {summary}")
        out.append(f"constexpr unsigned char {var}[256][{height}] = {{")
        for code, rows in enumerate(table):
            out.append("  {" + ", ".join(f"0x{b:02x}" for b in rows) + f"}},  // {code:02x}")
        out.append("};")
    with open(OUT, "w", encoding="ascii") as f:
        f.write("\n".join(out) + "\n")
    print(f"wrote {os.path.normpath(OUT)}", file=sys.stderr)


if __name__ == "__main__":
    main()
