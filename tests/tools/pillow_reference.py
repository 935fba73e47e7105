#!/usr/bin/python3
"""Pillow as a timed reference for the benchmarks, driven over a pipe.

pillow_reference.py RAWFILE

RAWFILE holds width and height as 32-bit little-endian numbers, then RGB
bytes, top row first. The script loads it once, then answers one command a
line on stdin with one line on stdout:

  quantize N      fast-octree quantize to N colours with its remap;
                  answers the seconds taken
  save BITS PATH  the picture written to the file PATH as a BMP of BITS per
                  pixel as Pillow makes one: 1 by brightness without dither,
                  8 by the fast-octree quantize to 256 colours, 24 as it is,
                  32 with an alpha channel; answers the seconds taken
  psnr N          answers the PSNR in dB of the picture quantized to N
                  colours against the original
  psnr_liq N      the same for libimagequant's table of N colours, the
                  picture mapped to it without dither
  quit            ends

The caller alternates these with its own runs, so both sides see the same
machine at the same moments.
"""
import math
import struct
import sys
import time

from PIL import Image, ImageChops


def load(path):
    with open(path, "rb") as f:
        width, height = struct.unpack("<II", f.read(8))
        return Image.frombytes("RGB", (width, height), f.read(width * height * 3))


def quantize(image, colors):
    return image.quantize(colors, method=Image.Quantize.FASTOCTREE)


def save(image, bits, path):
    if bits == 1:
        image = image.convert("1", dither=Image.Dither.NONE)
    elif bits == 8:
        image = quantize(image, 256)
    elif bits == 32:
        image = image.convert("RGBA")
    image.save(path, "BMP")


def liq_remapped(image, colors):
    table = image.quantize(colors, method=Image.Quantize.LIBIMAGEQUANT)
    return image.quantize(palette=table, dither=Image.Dither.NONE)


def psnr(image, back):
    back = back.convert("RGB")
    # Squared errors summed per channel from the histogram of the difference.
    difference = ImageChops.difference(image, back)
    total = 0
    for channel in difference.split():
        total += sum(count * value * value for value, count in enumerate(channel.histogram()))
    mse = total / (3.0 * image.width * image.height)
    return 99.0 if mse == 0 else 10 * math.log10(255.0 * 255.0 / mse)


def main():
    image = load(sys.argv[1])
    for line in sys.stdin:
        words = line.split()
        command = words[0] if words else ""
        number = int(words[1]) if len(words) > 1 else 256
        if command == "quantize":
            start = time.perf_counter()
            quantize(image, number)
            answer = time.perf_counter() - start
        elif command == "save":
            start = time.perf_counter()
            save(image, number, words[2])
            answer = time.perf_counter() - start
        elif command == "psnr":
            answer = psnr(image, quantize(image, number))
        elif command == "psnr_liq":
            answer = psnr(image, liq_remapped(image, number))
        elif command == "quit":
            return
        else:
            answer = float("nan")
        print(f"{answer:.9f}", flush=True)


if __name__ == "__main__":
    main()
