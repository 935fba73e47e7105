#!/usr/bin/env python3
"""Draws the program's cursors and icon: .cur/.ico files for the resource file,
and the icon as PNG pictures for the desktop's menus.

Run from anywhere: python3 tools/make_cursors.py [output folder, default res/].
Plain Python 3, no third-party modules. Each cursor is a 32x32 grid of
characters, computed from simple shapes so it can be redrawn by editing the
numbers below ('.' transparent, '#' black, 'o' white, '~' inverts the screen).

The icon is one drawing on a 32 x 32 square, sampled twice: at pixel centres
into the 16-colour icon of the resource file (each pixel '.' transparent or an
index 0-15 into the palette), and smoothed into the PNG pictures the desktop
shows in its menus (desktop/icon-SIZE.png, SIZE in DESKTOP_ICON_SIZES).
"""
import math
import os
import struct
import sys
import zlib

SIZE = 32


def blank(fill='.'):
    return [[fill] * SIZE for _ in range(SIZE)]


# --- geometry helpers --------------------------------------------------------

def distance_to_segment(px, py, ax, ay, bx, by):
    """Distance from pixel centre (px, py) to segment a-b, and the position t along it."""
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
    cx, cy = ax + t * dx, ay + t * dy
    return math.hypot(px - cx, py - cy), t


def outline(grid, inside, ink='#', paper='o'):
    """Marks a filled shape: its edge pixels in ink, its interior in paper."""
    for y in range(SIZE):
        for x in range(SIZE):
            if not inside(x, y):
                continue
            edge = any(not (0 <= x + dx < SIZE and 0 <= y + dy < SIZE and inside(x + dx, y + dy))
                       for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            grid[y][x] = ink if edge else paper


def halo(grid):
    """A one-pixel white rim around every black pixel, so the shape shows on dark images."""
    marks = [(x, y) for y in range(SIZE) for x in range(SIZE) if grid[y][x] == '#']
    for x, y in marks:
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                nx, ny = x + dx, y + dy
                if 0 <= nx < SIZE and 0 <= ny < SIZE and grid[ny][nx] == '.':
                    grid[ny][nx] = 'o'


# --- the pictures ------------------------------------------------------------

def crosshair():
    """A thin crosshair around a hollow 3x3 square whose middle pixel inverts the screen."""
    g = blank()
    c = 16
    for i in list(range(3, 14)) + list(range(19, 30)):
        g[c][i] = '#'
        g[i][c] = '#'
    for y in range(c - 1, c + 2):
        for x in range(c - 1, c + 2):
            g[y][x] = '#'
    g[c][c] = '~'
    # The rim stays off the middle pixel so the inverted point is the hotspot alone.
    halo(g)
    return g, (16, 16)


def eyedropper():
    """A pipette lying from its tip at the lower left up to its rubber bulb at the upper right."""
    g = blank()
    tip = (8.5, 23.5)
    neck = (20.5, 11.5)

    def glass(x, y):
        d, t = distance_to_segment(x + 0.5, y + 0.5, tip[0], tip[1], neck[0], neck[1])
        radius = 0.6 + 1.6 * min(1.0, t * 4)  # narrow at the tip, widening to the tube
        return d <= radius

    outline(g, glass)
    # Collar across the tube, then the bulb filled black.
    for y in range(SIZE):
        for x in range(SIZE):
            d, _ = distance_to_segment(x + 0.5, y + 0.5, 17.5, 8.5, 23.5, 14.5)
            if d <= 0.9:
                g[y][x] = '#'
            if math.hypot(x + 0.5 - 24.5, y + 0.5 - 7.5) <= 4.2:
                g[y][x] = '#'
    g[23][8] = '#'
    halo(g)
    return g, (8, 23)


def pencil():
    """A pencil with its lead at the lower left and its eraser at the upper right."""
    g = blank()
    tip = (12.5, 24.5)
    end = (28.0, 9.0)
    cone = 0.3  # share of the length that is sharpened wood

    def body(x, y):
        d, t = distance_to_segment(x + 0.5, y + 0.5, tip[0], tip[1], end[0], end[1])
        radius = 3.0 * min(1.0, 0.15 + t / cone)
        return d <= radius

    outline(g, body)
    for y in range(SIZE):
        for x in range(SIZE):
            if not body(x, y):
                continue
            _, t = distance_to_segment(x + 0.5, y + 0.5, tip[0], tip[1], end[0], end[1])
            if t < 0.1:
                g[y][x] = '#'  # the lead
            elif 0.80 <= t < 0.86:
                g[y][x] = '#'  # the ferrule holding the eraser
    g[24][12] = '#'
    halo(g)
    return g, (12, 24)


# The standard 16-colour palette (RGB).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, DARK_RED, DARK_YELLOW, SILVER, GREY = 0, 1, 3, 7, 8
RED, GREEN, YELLOW, BLUE, WHITE = 9, 10, 11, 12, 15


def icon_colour(px, py):
    """The icon's palette index at point (px, py) of its 32 x 32 drawing
    square, or None where it is transparent. Every picture of the icon, at any
    size, is sampled from this one drawing: a painter's palette with colour
    blobs, and a brush lying across it."""
    def board(px, py):
        inside = ((px - 15.0) / 14.0) ** 2 + ((py - 17.0) / 11.0) ** 2 <= 1.0
        thumb = math.hypot(px - 11.0, py - 22.0) <= 2.6
        notch = ((px - 3.0) / 4.0) ** 2 + ((py - 22.0) / 3.0) ** 2 <= 1.0
        return inside and not thumb and not notch

    colour = None
    if board(px, py):
        # The rim is one drawing unit wide: a point whose neighbour one unit away is off the board.
        edge = any(not board(px + dx, py + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
        colour = BLACK if edge else DARK_YELLOW
    for (cx, cy, blob) in ((8, 14, RED), (13, 10, YELLOW), (19, 9, GREEN),
                           (24, 13, BLUE), (24, 20, WHITE), (18, 23, DARK_RED)):
        if math.hypot(px - cx, py - cy) <= 2.1:
            colour = blob
    # The brush: a handle from the upper right down to a ferrule and a red tip.
    d, t = distance_to_segment(px, py, 30.0, 2.0, 14.0, 18.0)
    if t < 0.62 and d <= 1.3:
        colour = DARK_RED if d <= 0.8 else BLACK
    elif t < 0.78 and d <= 1.5:
        colour = SILVER if d <= 0.9 else GREY
    elif d <= 1.6 * (1.0 - t) * 4.0 and d <= 1.6:
        colour = RED
    return colour


def icon():
    """The 32 x 32 icon of the resource file: the drawing sampled at pixel centres."""
    g = blank()
    for y in range(SIZE):
        for x in range(SIZE):
            colour = icon_colour(x + 0.5, y + 0.5)
            if colour is not None:
                g[y][x] = colour
    return g


# The sizes of the icon the desktop's icon theme gets as PNG pictures.
DESKTOP_ICON_SIZES = (16, 32, 48, 256)


def icon_rgba(size):
    """The drawing at size x size pixels, smoothed: each pixel averages a grid of
    samples of its square, so the edges are soft at every size."""
    samples = max(2, -(-128 // size))  # at least 128 samples across the drawing
    step = SIZE / (size * samples)
    pixels = bytearray()
    for y in range(size):
        for x in range(size):
            red = green = blue = covered = 0
            for j in range(samples):
                for i in range(samples):
                    colour = icon_colour((x * samples + i + 0.5) * step, (y * samples + j + 0.5) * step)
                    if colour is not None:
                        r, g, b = PALETTE[colour]
                        red, green, blue, covered = red + r, green + g, blue + b, covered + 1
            if covered:
                pixels += bytes((round(red / covered), round(green / covered), round(blue / covered),
                                 round(255 * covered / samples ** 2)))
            else:
                pixels += bytes(4)
    return bytes(pixels)


# --- file writers --------------------------------------------------------------

def rows_bottom_up(grid):
    return [grid[y] for y in range(SIZE - 1, -1, -1)]


def pack_bits(bits):
    """One row of 1-bit values as bytes, padded to a DWORD."""
    out = bytearray()
    for i in range(0, len(bits), 8):
        byte = 0
        for b in bits[i:i + 8]:
            byte = (byte << 1) | b
        out.append(byte)
    while len(out) % 4:
        out.append(0)
    return bytes(out)


def info_header(bit_count, colours):
    # Height is doubled: the XOR image is followed by the AND mask.
    return struct.pack('<IiiHHIIiiII', 40, SIZE, SIZE * 2, 1, bit_count, 0, 0, 0, 0, colours, 0)


def cursor_file(grid, hotspot):
    # Monochrome: AND 0 / XOR 0 black, AND 0 / XOR 1 white,
    # AND 1 / XOR 0 transparent, AND 1 / XOR 1 inverted.
    xor_bits = {'.': 0, '#': 0, 'o': 1, '~': 1}
    and_bits = {'.': 1, '#': 0, 'o': 0, '~': 1}
    image = info_header(1, 2) + struct.pack('<II', 0x000000, 0xFFFFFF)
    image += b''.join(pack_bits([xor_bits[c] for c in row]) for row in rows_bottom_up(grid))
    image += b''.join(pack_bits([and_bits[c] for c in row]) for row in rows_bottom_up(grid))
    header = struct.pack('<HHH', 0, 2, 1)
    entry = struct.pack('<BBBBHHII', SIZE, SIZE, 0, 0, hotspot[0], hotspot[1], len(image), 6 + 16)
    return header + entry + image


def icon_file(grid):
    palette = b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in PALETTE)
    image = info_header(4, 16) + palette
    for row in rows_bottom_up(grid):
        values = [0 if c == '.' else c for c in row]
        image += bytes((values[i] << 4) | values[i + 1] for i in range(0, SIZE, 2))
    image += b''.join(pack_bits([1 if c == '.' else 0 for c in row]) for row in rows_bottom_up(grid))
    header = struct.pack('<HHH', 0, 1, 1)
    entry = struct.pack('<BBBBHHII', SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    return header + entry + image


def png_file(size, rgba):
    """A plain RGBA PNG: one IDAT chunk, no filtering (filter type 0 on every row)."""
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))

    stride = size * 4
    raw = b''.join(b'\0' + rgba[y * stride:(y + 1) * stride] for y in range(size))
    header = struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0)
    return b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'res')
    files = {
        'crosshair.cur': cursor_file(*crosshair()),
        'picker.cur': cursor_file(*eyedropper()),
        'pencil.cur': cursor_file(*pencil()),
        'gravolin.ico': icon_file(icon()),
    }
    for size in DESKTOP_ICON_SIZES:
        files[os.path.join('desktop', f'icon-{size}.png')] = png_file(size, icon_rgba(size))
    os.makedirs(os.path.join(out, 'desktop'), exist_ok=True)
    for name, data in files.items():
        with open(os.path.join(out, name), 'wb') as f:
            f.write(data)
    if '--show' in sys.argv:
        for picture in (crosshair()[0], eyedropper()[0], pencil()[0]):
            print('\n'.join(''.join(row) for row in picture), end='\n\n')
        print('\n'.join(''.join('.' if c == '.' else '%x' % c for c in row) for row in icon()))


if __name__ == '__main__':
    main()
