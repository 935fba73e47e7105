#!/usr/bin/python3
"""Independent BMP checks for the platform tests.

decode OUTDIR FILE...   Decode each FILE with Pillow; write OUTDIR/<name>.raw
                        (width and height as 32-bit little-endian, then RGB
                        bytes, top row first). A file Pillow cannot read gets
                        OUTDIR/<name>.fail holding the error.
corpus OUTDIR           Write BMP files of every variant the reader takes,
                        each with <name>.expect (the pixels the generator put
                        in, in the .raw layout), written from this script's
                        own encoder.
"""
import os
import struct
import sys


def write_raw(path, width, height, rgb):
    with open(path, "wb") as f:
        f.write(struct.pack("<II", width, height))
        f.write(bytes(rgb))


def decode(outdir, files):
    from PIL import Image
    for path in files:
        name = os.path.splitext(os.path.basename(path))[0]
        try:
            with Image.open(path) as im:
                im.load()
                rgb = im.convert("RGB")
                write_raw(os.path.join(outdir, name + ".raw"), rgb.width, rgb.height, rgb.tobytes())
        except Exception as e:  # Pillow refuses what it does not read
            with open(os.path.join(outdir, name + ".fail"), "w") as f:
                f.write(str(e))


# ---- the corpus generator -------------------------------------------------

W, H = 13, 7  # odd sizes: every row needs padding


def scale(value, bits):
    if bits == 0:
        return 0
    top = (1 << bits) - 1
    return (value * 255 + top // 2) // top


def mask_shift_bits(mask):
    if mask == 0:
        return 0, 0
    shift = 0
    while not (mask >> shift) & 1:
        shift += 1
    bits = 0
    while (mask >> (shift + bits)) & 1:
        bits += 1
    return shift, bits


def palette_of(count):
    colors = []
    for i in range(count):
        colors.append(((i * 67 + 13) & 255, (i * 151 + 90) & 255, (255 - i * 29) & 255))
    return colors


def index_image(count):
    return [[(x * 3 + y * 5 + (x * y) % 3) % count for x in range(W)] for y in range(H)]


def runs_image(count):
    """Indexes with runs, so an RLE encoder has runs and literals to mix."""
    rows = []
    for y in range(H):
        row = []
        for x in range(W):
            if x < 6:
                row.append(y % count)
            else:
                row.append((x * 7 + y) % count)
        rows.append(row)
    return rows


def direct_image():
    return [[((x * 20 + 3) & 255, (y * 37 + 11) & 255, ((x + y) * 15 + 7) & 255) for x in range(W)]
            for y in range(H)]


def pack_indexes(row, bits):
    out = bytearray()
    acc, used = 0, 0
    for v in row:
        acc = (acc << bits) | v
        used += bits
        if used == 8:
            out.append(acc)
            acc, used = 0, 0
    if used:
        out.append(acc << (8 - used))
    return out


def pad4(data):
    return data + b"\0" * (-len(data) % 4)


def encode_masked(color, masks, bits):
    value = 0
    for channel, mask in zip(color, masks):
        shift, width = mask_shift_bits(mask)
        if width:
            value |= ((channel * ((1 << width) - 1) + 127) // 255) << shift
    return value.to_bytes(bits // 8, "little")


def decode_masked(color, masks):
    out = []
    for channel, mask in zip(color, masks):
        shift, width = mask_shift_bits(mask)
        if not width:
            out.append(0)
            continue
        v = (channel * ((1 << width) - 1) + 127) // 255
        out.append(scale(v, width))
    return tuple(out)


def rle8_rows(rows):
    out = bytearray()
    for n, row in enumerate(rows):  # rows bottom-up
        x = 0
        while x < len(row):
            run = 1
            while x + run < len(row) and row[x + run] == row[x] and run < 255:
                run += 1
            if run >= 2 or len(row) - x < 3:
                out += bytes([run, row[x]])
                x += run
            else:
                lit = [row[x]]
                x += 1
                while x < len(row) and (x + 1 >= len(row) or row[x + 1] != row[x]) and len(lit) < 255:
                    lit.append(row[x])
                    x += 1
                if len(lit) < 3:
                    for v in lit:
                        out += bytes([1, v])
                else:
                    out += bytes([0, len(lit)]) + bytes(lit) + (b"\0" if len(lit) % 2 else b"")
        out += b"\0\0" if n + 1 < len(rows) else b"\0\1"
    return out


def rle4_rows(rows):
    out = bytearray()
    for n, row in enumerate(rows):
        x = 0
        while x < len(row):
            left = len(row) - x
            if left >= 4 and row[x:x + 4] == [row[x]] * 4:
                run = 4
                while x + run < len(row) and row[x + run] == row[x] and run < 255:
                    run += 1
                out += bytes([run, row[x] << 4 | row[x]])
                x += run
            elif left >= 3:
                take = min(left, 6)
                lit = row[x:x + take]
                data = pack_indexes(lit, 4)
                out += bytes([0, take]) + data + (b"\0" if len(data) % 2 else b"")
                x += take
            else:
                lit = row[x:]
                out += bytes([len(lit), lit[0] << 4 | (lit[1] if len(lit) > 1 else 0)])
                x += len(lit)
        out += b"\0\0" if n + 1 < len(rows) else b"\0\1"
    return out


def file_bytes(header, color_area, pixels, gap=0):
    offset = 14 + len(header) + len(color_area) + gap
    head = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return head + header + color_area + b"\x5a" * gap + pixels


def info_header(size, width, height, bits, compression, image_size, colors_used, masks=None, alpha=0):
    h = struct.pack("<IiiHHIIiiII", size, width, height, 1, bits, compression, image_size, 2835, 2835,
                    colors_used, 0)
    if size >= 52:
        m = masks or (0, 0, 0)
        h += struct.pack("<III", *m)
    if size >= 56:
        h += struct.pack("<I", alpha)
    if size >= 108:
        h += struct.pack("<I", 0x73524742) + b"\0" * 36 + struct.pack("<III", 0, 0, 0)
    if size >= 124:
        h += struct.pack("<IIII", 4, 0, 0, 0)
    if size == 64:  # OS/2 2.x: units, reserved, recording, rendering, sizes, colour encoding, id
        h += b"\0" * 24
    return h[:size]


def quad_table(colors, entries):
    out = bytearray()
    for r, g, b in colors[:entries]:
        out += bytes([b, g, r, 0])
    return bytes(out)


def rows_bottom_up(rows, top_down):
    return rows if top_down else rows[::-1]


def indexed_case(name, bits, header_size=40, colors_used=0, top_down=False, gap=0, core=False,
                 compression=0, rle=None, image=None, table_entries=None):
    count = 1 << bits
    palette_size = colors_used or count
    colors = palette_of(palette_size)
    rows = (image or index_image)(palette_size)
    ordered = rows_bottom_up(rows, top_down)
    if rle:
        pixels = bytes(rle(ordered))
    else:
        pixels = b"".join(pad4(pack_indexes(r, bits)) for r in ordered)
    height = -H if top_down else H
    if core:
        header = struct.pack("<IHHHH", 12, W, H, 1, bits)
        area = b"".join(bytes([b, g, r]) for r, g, b in colors)
    elif header_size == 16:
        header = struct.pack("<IiiHH", 16, W, height, 1, bits)
        area = quad_table(colors, palette_size)
    else:
        header = info_header(header_size, W, height, bits, compression, len(pixels), colors_used)
        area = quad_table(colors, palette_size)
    expect = [c for row in rows for v in row for c in colors[v]]
    return name, file_bytes(header, area, pixels, gap), expect


def direct_case(name, bits, header_size=40, compression=0, masks=None, top_down=False, gap=0, core=False,
                alpha_mask=0, palette_hint=0):
    image = direct_image()
    if masks is None:
        masks = (0x7C00, 0x3E0, 0x1F) if bits == 16 else (0xFF0000, 0xFF00, 0xFF)
    ordered = rows_bottom_up(image, top_down)
    if bits == 24:
        pixels = b"".join(pad4(b"".join(bytes([b, g, r]) for r, g, b in row)) for row in ordered)
        expect = [c for row in image for px in row for c in px]
    else:
        pixels = b"".join(pad4(b"".join(encode_masked(px, masks, bits) for px in row)) for row in ordered)
        expect = [c for row in image for px in row for c in decode_masked(px, masks)]
    height = -H if top_down else H
    if core:
        header = struct.pack("<IHHHH", 12, W, H, 1, bits)
        area = b""
    else:
        header = info_header(header_size, W, height, bits, compression, len(pixels), palette_hint, masks,
                             alpha_mask)
        area = b""
        if header_size == 40 and compression == 3:
            area = struct.pack("<III", *masks)
        area += quad_table(palette_of(palette_hint), palette_hint)
    return name, file_bytes(header, area, pixels, gap), expect


def corpus(outdir):
    cases = [
        indexed_case("core-1", 1, core=True),
        indexed_case("core-4", 4, core=True),
        indexed_case("core-8", 8, core=True),
        direct_case("core-24", 24, core=True),
        indexed_case("info-1", 1),
        indexed_case("info-2", 2),
        indexed_case("info-4", 4),
        indexed_case("info-8", 8),
        indexed_case("info-8-used20", 8, colors_used=20),
        indexed_case("info-4-used5", 4, colors_used=5),
        indexed_case("info-8-topdown", 8, top_down=True),
        indexed_case("info-8-gap", 8, gap=37),
        indexed_case("info-rle8", 8, compression=1, rle=rle8_rows, image=runs_image),
        indexed_case("info-rle4", 4, compression=2, rle=rle4_rows, image=runs_image),
        indexed_case("info-rle8-used40", 8, colors_used=40, compression=1, rle=rle8_rows, image=runs_image),
        indexed_case("os2v2-16-8", 8, header_size=16),
        indexed_case("os2v2-64-8", 8, header_size=64),
        indexed_case("os2v2-64-4", 4, header_size=64),
        indexed_case("v4-8", 8, header_size=108),
        indexed_case("v5-8", 8, header_size=124),
        indexed_case("v5-rle8", 8, header_size=124, compression=1, rle=rle8_rows, image=runs_image),
        direct_case("info-16", 16),
        direct_case("info-16-565", 16, compression=3, masks=(0xF800, 0x7E0, 0x1F)),
        direct_case("info-16-444", 16, compression=3, masks=(0xF00, 0xF0, 0xF)),
        direct_case("info-16-1555", 16, compression=3, masks=(0x7C00, 0x3E0, 0x1F)),
        direct_case("info-24", 24),
        direct_case("info-24-topdown", 24, top_down=True),
        direct_case("info-24-gap", 24, gap=6),
        direct_case("info-24-palettehint", 24, palette_hint=12),
        direct_case("info-32", 32),
        direct_case("info-32-topdown", 32, top_down=True),
        direct_case("info-32-bf-bgr", 32, compression=3, masks=(0xFF, 0xFF00, 0xFF0000)),
        direct_case("info-32-bf-101010", 32, compression=3, masks=(0x3FF00000, 0xFFC00, 0x3FF)),
        direct_case("info-32-bf-nored", 32, compression=3, masks=(0, 0xFF00, 0xFF)),
        direct_case("v2-16-565", 16, header_size=52, compression=3, masks=(0xF800, 0x7E0, 0x1F)),
        direct_case("v3-32-alpha", 32, header_size=56, compression=3, masks=(0xFF0000, 0xFF00, 0xFF),
                    alpha_mask=0xFF000000),
        direct_case("v4-16-565", 16, header_size=108, compression=3, masks=(0xF800, 0x7E0, 0x1F)),
        direct_case("v5-32-bf", 32, header_size=124, compression=3, masks=(0xFF0000, 0xFF00, 0xFF)),
        direct_case("v5-24", 24, header_size=124),
    ]
    for name, data, expect in cases:
        with open(os.path.join(outdir, name + ".bmp"), "wb") as f:
            f.write(data)
        write_raw(os.path.join(outdir, name + ".expect"), W, H, expect)


def main():
    if len(sys.argv) >= 3 and sys.argv[1] == "decode":
        decode(sys.argv[2], sys.argv[3:])
    elif len(sys.argv) == 3 and sys.argv[1] == "corpus":
        corpus(sys.argv[2])
    else:
        sys.stderr.write(__doc__)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main())
