"""Reads PNG files (with zlib alone) and XWD window dumps, for the window
system's end-to-end tests.

  png_tools.py probe FILE.png X Y RRGGBB ...   the pixels at (X, Y) are RRGGBB
  png_tools.py same FILE.png FILE.xwd           the two images are equal
  png_tools.py count FILE.png RRGGBB ...        prints how many pixels have each colour
  png_tools.py equal A.png B.png [TOP]          the two PNG images are equal (from row TOP)
  png_tools.py diff A.png B.png [TOP]           prints how many pixels differ (from row TOP),
                                                the box that holds them and their colours in B
  png_tools.py topng FILE.xwd FILE.png          writes an XWD dump as a PNG file
"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path}: not a PNG file")
    pos, idat, width = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        crc = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])[0]
        if zlib.crc32(kind + body) & 0xFFFFFFFF != crc:
            raise SystemExit(f"{path}: bad CRC in {kind!r}")
        if kind == b"IHDR":
            width, height, depth, ctype = struct.unpack(">IIBB", body[:10])
            if depth != 8 or ctype not in (2, 6):
                raise SystemExit(f"{path}: colour type {ctype} depth {depth}")
            bpp = 3 if ctype == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        f, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if f == 1:
                line[x] = (line[x] + a) & 0xFF
            elif f == 2:
                line[x] = (line[x] + b) & 0xFF
            elif f == 3:
                line[x] = (line[x] + (a + b) // 2) & 0xFF
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pr = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[x] = (line[x] + pr) & 0xFF
        rows.append([tuple(line[x * bpp:x * bpp + 3]) for x in range(width)])
        prev = line
    return width, height, rows


def read_xwd(path):
    data = open(path, "rb").read()
    h = struct.unpack(">25I", data[:100])
    header_size, width, height = h[0], h[4], h[5]
    byte_order, bpp, bpl = h[7], h[11], h[12]
    masks, ncolors = h[14:17], h[19]
    if bpp != 32:
        raise SystemExit(f"{path}: {bpp} bits per pixel")
    pos = header_size + ncolors * 12
    shifts = [(m & -m).bit_length() - 1 for m in masks]
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            word = data[pos + y * bpl + 4 * x:pos + y * bpl + 4 * x + 4]
            px = struct.unpack("<I" if byte_order == 0 else ">I", word)[0]
            row.append(tuple((px & m) >> s for m, s in zip(masks, shifts)))
        rows.append(row)
    return width, height, rows


def write_png(path, width, height, rows):
    raw = b"".join(b"\0" + bytes(v for px in row for v in px[:3]) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                  chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def main(argv):
    if argv[1] == "probe":
        w, h, rows = read_png(argv[2])
        bad = []
        for k in range(3, len(argv), 3):
            x, y, want = int(argv[k]), int(argv[k + 1]), argv[k + 2].lower()
            got = "%02x%02x%02x" % rows[y][x]
            if got != want:
                bad.append(f"({x},{y}) is {got}, not {want}")
        if bad:
            raise SystemExit("; ".join(bad))
        print(f"{argv[2]}: {w}x{h}, probed pixels as expected")
    elif argv[1] == "topng":
        w, h, rows = read_xwd(argv[2])
        write_png(argv[3], w, h, rows)
    elif argv[1] == "same":
        a, b = read_png(argv[2]), read_xwd(argv[3])
        if a[:2] != b[:2]:
            raise SystemExit(f"sizes differ: {a[:2]} and {b[:2]}")
        diff = sum(1 for ra, rb in zip(a[2], b[2]) for pa, pb in zip(ra, rb) if pa != pb)
        if diff:
            raise SystemExit(f"{diff} pixels differ")
        print(f"the X window equals the screenshot ({a[0]}x{a[1]})")
    elif argv[1] == "count":
        _, _, rows = read_png(argv[2])
        wanted = {c.lower(): 0 for c in argv[3:]}
        for row in rows:
            for p in row:
                key = "%02x%02x%02x" % p
                if key in wanted:
                    wanted[key] += 1
        print(" ".join(f"{c}={n}" for c, n in wanted.items()))
    elif argv[1] == "equal":
        a, b = read_png(argv[2]), read_png(argv[3])
        top = int(argv[4]) if len(argv) > 4 else 0
        if a[:2] != b[:2]:
            raise SystemExit(f"sizes differ: {a[:2]} and {b[:2]}")
        diff = sum(1 for ra, rb in zip(a[2][top:], b[2][top:]) for pa, pb in zip(ra, rb) if pa != pb)
        if diff:
            raise SystemExit(f"{diff} pixels differ")
        print(f"{argv[2]} equals {argv[3]}")
    elif argv[1] == "diff":
        a, b = read_png(argv[2]), read_png(argv[3])
        if a[:2] != b[:2]:
            raise SystemExit(f"sizes differ: {a[:2]} and {b[:2]}")
        top = int(argv[4]) if len(argv) > 4 else 0
        d = [(x, y, b[2][y][x]) for y in range(top, a[1]) for x in range(a[0]) if a[2][y][x] != b[2][y][x]]
        if not d:
            print("0")
        else:
            xs, ys = [p[0] for p in d], [p[1] for p in d]
            colours = sorted({"%02x%02x%02x" % p[2] for p in d})
            print(len(d), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1, ",".join(colours))
    elif argv[1] == "ink":
        # The size of the picture and the bounding box of every pixel that
        # differs from the background colour: w h left top right bottom.
        w, h, rows = read_png(argv[2])
        bg = argv[3].lower()
        xs, ys = [], []
        for y, row in enumerate(rows):
            for x, p in enumerate(row):
                if "%02x%02x%02x" % p != bg:
                    xs.append(x)
                    ys.append(y)
        if not xs:
            print(w, h, "none")
        else:
            print(w, h, min(xs), min(ys), max(xs), max(ys))
    elif argv[1] == "hlines":
        # The rows that hold a horizontal run of at least MINLEN pixels of
        # COLOUR, top first.
        _, _, rows = read_png(argv[2])
        want, minlen = argv[3].lower(), int(argv[4])
        found = []
        for y, row in enumerate(rows):
            run = best = 0
            for p in row:
                run = run + 1 if "%02x%02x%02x" % p == want else 0
                best = max(best, run)
            if best >= minlen:
                found.append(str(y))
        print(" ".join(found))
    elif argv[1] == "vrun":
        # The longest vertical run of COLOUR in column X between rows TOP
        # and BOTTOM: its first and last row, or "none".
        _, _, rows = read_png(argv[2])
        x, top, bottom, want = int(argv[3]), int(argv[4]), int(argv[5]), argv[6].lower()
        best, start, run = None, None, 0
        for y in range(top, bottom + 1):
            if "%02x%02x%02x" % rows[y][x] == want:
                start = y if run == 0 else start
                run += 1
                if best is None or run > best[1] - best[0] + 1:
                    best = (start, y)
            else:
                run = 0
        print("none" if best is None else f"{best[0]} {best[1]}")
    else:
        raise SystemExit(f"unknown action {argv[1]}")


if __name__ == "__main__":
    main(sys.argv)
