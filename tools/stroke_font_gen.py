#!/usr/bin/env python3
"""Writes the kernel's stroke-font tables (graphics/kernel/text/stroke_fonts.inc)
from the glyph file of the basic font (graphics/kernel/text/basic_font.glyphs).

The basic font becomes stroke bytes on its 4 x 6 grid with the glyph index and
national tables; the seven 21-unit fonts are drawn from the same strokes in
seven styles (plain, double, slanted, heavy, narrow, wide, wide double) as
16-bit point words on the 21-unit grid, each with its own glyph widths.

usage: stroke_font_gen.py GLYPHS OUT
"""
import sys

NATIONAL_CODES = [35, 36, 64, 91, 92, 93, 94, 96, 123, 124, 125, 126]
# Per variant 1..11 the Latin-1 codes shown at the twelve national places
# (0: the character itself).
VARIANTS = [
    [0] * 12,
    [0, 0, 0, 198, 216, 197, 0, 0, 230, 248, 229, 175],
    [0, 164, 0, 196, 214, 197, 0, 0, 228, 246, 229, 175],
    [0, 0, 167, 196, 214, 220, 0, 0, 228, 246, 252, 223],
    [163, 0, 224, 176, 231, 167, 0, 0, 233, 249, 232, 168],
    [163, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 175],
    [163, 0, 167, 176, 231, 233, 0, 249, 224, 242, 232, 236],
    [163, 0, 167, 161, 209, 191, 0, 0, 176, 241, 231, 0],
    [0, 0, 167, 195, 199, 213, 0, 0, 227, 231, 245, 176],
    [167, 0, 0, 198, 216, 197, 0, 0, 230, 248, 229, 0],
    [0, 164, 201, 196, 214, 197, 220, 233, 228, 246, 229, 252],
]
MAX_BYTES = 1392


def value_code(v):
    if 0 <= v <= 10:
        return v
    if -5 <= v < 0:
        return 10 - v
    raise ValueError(f"coordinate {v} outside -5 .. 10")


def decode_value(h):
    return h if h <= 10 else 10 - h


def parse(path):
    glyphs = []
    for n, line in enumerate(open(path, encoding="ascii"), 1):
        line = line.rstrip("\n")
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        t = line.split()
        k = 3 if len(t) > 2 and t[2].startswith("@") else 2
        if t[0] != "glyph" or len(t) <= k or t[k] != ":":
            raise SystemExit(f"{path}:{n}: bad line")
        name = t[1]
        offset = int(t[2][1:]) if k == 3 else None
        body = " ".join(t[k + 1:])
        glyphs.append((name, offset, body.split(), n))
    return glyphs


def code_of(name):
    if name == "space":
        return 32
    if len(name) == 1:
        return ord(name)
    if name[0] == "c" and name[1:].isdigit():
        return int(name[1:])
    return None


def run(data, start, state):
    """Walks glyph bytes from start with the pen at state; returns the
    strokes [(pen, x, y)] and the end state."""
    x, y = state
    out = []
    stack = []
    p = start
    steps = 0
    while True:
        steps += 1
        if steps > 100000:
            raise SystemExit("glyph walk does not end")
        b = data[p]
        m = b >> 5
        pen = (b >> 4) & 1
        h = b & 15
        if m == 0:
            if not stack:
                return out, (x, y)
            p = stack.pop()
            continue
        if m >= 4:
            stack.append(p + 2)
            p = h * 256 + data[p + 1]
            continue
        if m == 1:
            x = decode_value(h)
            p += 1
        elif m == 2:
            y = decode_value(h)
            p += 1
        else:
            y = decode_value(h)
            x = decode_value(data[p + 1] & 15)
            p += 2
        out.append((pen, x, y))


def build_basic(glyphs):
    data = []
    start = {}
    for name, offset, items, line in glyphs:
        if offset is not None:
            if len(data) > offset:
                raise SystemExit(f"line {line}: glyph {name} cannot start at {offset}, {len(data)} bytes before it")
            data.extend([0] * (offset - len(data)))
        start[name] = len(data)
        part = code_of(name) is None
        x, y = 0, 0
        first = True
        k = 0
        while k < len(items):
            it = items[k]
            if it == "call":
                callee = items[k + 1]
                if callee not in start:
                    raise SystemExit(f"line {line}: {callee} is not defined before {name}")
                if (x, y) != (0, 0):
                    # the callee must not depend on where the pen is
                    first_byte = data[start[callee]]
                    if (first_byte >> 5) in (1, 2):
                        raise SystemExit(f"line {line}: {callee} called at {(x, y)} starts with a partial point")
                a = start[callee]
                data.extend([0x80 + (a >> 8), a & 255])
                _, (x, y) = run(data + [0], start[callee], (x, y))
                first = False
                k += 2
                continue
            pen = 0 if it.startswith("m") else 1
            px, py = (int(v) for v in it.lstrip("m").split(","))
            if pen == 1 and (px, py) == (x, y):
                raise SystemExit(f"line {line}: glyph {name} draws a stroke of no length at {(x, y)}")
            full = first and part
            if not full and py == y and px != x:
                data.append(0x20 | pen << 4 | value_code(px))
            elif not full and px == x and py != y:
                data.append(0x40 | pen << 4 | value_code(py))
            elif not full and px == x and py == y:
                data.append(0x20 | pen << 4 | value_code(px))
            else:
                data.append(0x60 | pen << 4 | value_code(py))
                data.append(value_code(px))
            x, y = px, py
            first = False
            k += 1
        data.append(0)
    if len(data) > MAX_BYTES:
        raise SystemExit(f"{len(data)} stroke bytes, more than {MAX_BYTES}")
    data.extend([0] * (MAX_BYTES - len(data)))
    return data, start


def strokes_of(data, start, name):
    s, _ = run(data, start[name], (0, 0))
    return s


def char_name(code):
    for name in (chr(code) if 33 <= code <= 126 else None, f"c{code}"):
        if name is not None:
            yield name


def glyph_name(start, code):
    if code == 32:
        return "space"
    for n in char_name(code):
        if n in start:
            return n
    return None


# Styles of the 21-unit fonts: x scale, extra passes (dx, dy), slant per y unit.
STYLES = {
    1: (3, [(0, 0)], 0),
    2: (3, [(0, 0), (1, 0)], 0),
    3: (3, [(0, 0)], 1),
    4: (3, [(0, 0), (1, 0), (0, 1)], 0),
    5: (2, [(0, 0)], 0),
    6: (4, [(0, 0)], 0),
    7: (4, [(0, 0), (1, 0)], 0),
}
HIGHEST = {1: 255, 2: 255, 3: 255, 4: 255, 5: 127, 6: 241, 7: 127}


def code_of_char(font, i):
    if i <= 96:
        return i + 31
    return i + (79 if font == 6 else 63)


def font_words(font, strokes):
    scale, passes, slant = STYLES[font]
    pts = [(p, x, y) for p, x, y in strokes]
    words = []
    if pts:
        xmin = min(x for _, x, _ in pts)
        xmax = max(x for _, x, _ in pts)
    else:
        xmin = xmax = 0
    xmin = min(xmin, 0)
    for dx, dy in passes:
        first = True
        for pen, x, y in pts:
            gx = 10 + scale * (x - xmin) + slant * (y + 2) + dx
            gy = 11 + 3 * y + dy
            if not (0 <= gx <= 63 and 0 <= gy <= 63):
                raise SystemExit(f"font {font}: point {(gx, gy)} off the grid")
            s = 3 if (pen == 0 or first) else 2
            if first and pen == 1:
                words.append(3 << 12 | 10 + slant * 2 + dx << 6 | 11 + dy)
                s = 2
            words.append(s << 12 | gx << 6 | gy)
            first = False
    words.append(0)
    width = scale * (xmax - xmin) + (scale + 3) + len(passes) - 1 + slant * 2 if pts else 10
    return words, width


def build_fonts(data, start):
    fonts = []
    words = [0]
    starts, widths = [], []
    cache = {}
    national = []
    for font in range(1, 8):
        entries = len(starts)
        base = len(words)
        count = HIGHEST[font] - (79 if font == 6 else 63) if HIGHEST[font] > 127 else 96
        per_code = {}
        for i in range(1, count + 1):
            code = code_of_char(font, i)
            name = glyph_name(start, code)
            strokes = strokes_of(data, start, name) if name else []
            key = (font, name)
            if key not in cache:
                w, width = font_words(font, strokes)
                cache[key] = (len(words) - base, width)
                words.extend(w)
            st, wd = cache[key]
            per_code[code] = (st, wd)
            if font <= 4 and code in NATIONAL_CODES:
                k = NATIONAL_CODES.index(code) + 1
                starts.append(-k)
                widths.append(-k)
            else:
                starts.append(st)
                widths.append(wd)
        if font <= 4:
            rows = []
            for v in VARIANTS:
                row = []
                for k, c in enumerate(v):
                    code = c if c else NATIONAL_CODES[k]
                    if code not in per_code:
                        name = glyph_name(start, code)
                        key = (font, name)
                        if key not in cache:
                            w, width = font_words(font, strokes_of(data, start, name) if name else [])
                            cache[key] = (len(words) - base, width)
                            words.extend(w)
                        per_code[code] = cache[key]
                    row.append(per_code[code])
                rows.append(row)
            national.append(rows)
        fonts.append((font if font <= 4 else 0, HIGHEST[font], entries, base))
    return fonts, starts, widths, words, national


def main():
    glyphs = parse(sys.argv[1])
    data, start = build_basic(glyphs)
    index = []
    for code in list(range(32, 128)) + list(range(160, 256)):
        if code in NATIONAL_CODES:
            index.append(-(NATIONAL_CODES.index(code) + 1))
            continue
        name = glyph_name(start, code)
        index.append(start[name] if name else 0)
    nat = []
    for v in VARIANTS:
        nat.append([start[glyph_name(start, c if c else NATIONAL_CODES[k])] for k, c in enumerate(v)])
    packed = [(data[2 * k] << 8) | data[2 * k + 1] for k in range(MAX_BYTES // 2)]
    fonts, starts, widths, words, national = build_fonts(data, start)

    def arr(vals, per=12):
        rows = [", ".join(str(v) for v in vals[k:k + per]) for k in range(0, len(vals), per)]
        return "\n    " + ",\n    ".join(rows) + "\n"

    out = []
    out.append("// Written by tools/stroke_font_gen.py from basic_font.glyphs; do not edit.\n")
    out.append(f"inline constexpr std::array<int32_t, {len(packed)}> kBasicStrokes = {{{arr(packed)}}};\n")
    out.append(f"inline constexpr std::array<int16_t, 192> kBasicIndex = {{{arr(index)}}};\n")
    out.append("inline constexpr std::array<std::array<int16_t, 12>, 11> kBasicNational = {{\n")
    for row in nat:
        out.append("    {" + ", ".join(str(v) for v in row) + "},\n")
    out.append("}};\n")
    out.append("inline constexpr std::array<FontTable, 7> kFonts = {{\n")
    for f in fonts:
        out.append("    {" + ", ".join(str(v) for v in f) + "},\n")
    out.append("}};\n")
    out.append(f"inline constexpr std::array<int16_t, {len(starts)}> kGlyphStart = {{{arr(starts)}}};\n")
    out.append(f"inline constexpr std::array<int16_t, {len(widths)}> kGlyphWidth = {{{arr(widths)}}};\n")
    out.append(f"inline constexpr std::array<uint16_t, {len(words)}> kStrokeWords = {{{arr(words)}}};\n")
    out.append("// [font row 1-4][variant 1-11][national character 1-12]: glyph start, width\n")
    out.append("inline constexpr std::array<std::array<std::array<std::array<int16_t, 2>, 12>, 11>, 4> kNational21 = {{\n")
    for rows in national:
        out.append("  {{\n")
        for row in rows:
            out.append("    {{" + ", ".join("{%d, %d}" % p for p in row) + "}},\n")
        out.append("  }},\n")
    out.append("}};\n")
    with open(sys.argv[2], "w", encoding="ascii") as f:
        f.write("".join(out))
    used = max(i for i, b in enumerate(data) if b) + 1
    print(f"basic font: {used} of {MAX_BYTES} stroke bytes; 21-unit fonts: {len(words)} words")


if __name__ == "__main__":
    main()
