#!/usr/bin/env python3
"""Writes the picture fuzzer's seed BMP files: one small picture in each layout the BMP
format has (palette depths, run-length coding, bit fields, top-down rows, alpha), so the
fuzzer starts inside every branch of the loader. Run it from this folder to remake them."""
import struct


def palette(colours):
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in colours)


def bmp(width, height, bpp, pixels, colours=(), compression=0, masks=None, v5=False):
    info_size = 124 if v5 else 40
    extra = b""
    if masks is not None and not v5:
        extra = struct.pack("<III", *masks[:3])
    header = struct.pack("<IiiHHIIiiII", info_size, width, height, 1, bpp, compression,
                         len(pixels), 2835, 2835, len(colours), 0)
    if v5:
        header += struct.pack("<IIII", *masks) + b"BGRs" + bytes(36) + struct.pack("<III", 0, 0, 0)
        header += struct.pack("<IIII", 4, 0, 0, 0)
    table = palette(colours)
    offset = 14 + len(header) + len(extra) + len(table)
    file_header = b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset)
    return file_header + header + extra + table + pixels


def rows(width, height, bytes_per_pixel_row):
    stride = (len(bytes_per_pixel_row(0)) + 3) & ~3
    return b"".join(bytes_per_pixel_row(y).ljust(stride, b"\0") for y in range(height))


def settings(data, wide, high, threshold_byte):
    # The harness reads the last three bytes as sprite settings; BMP loaders ignore them.
    return data + bytes([wide, high, threshold_byte])


W, H = 16, 12
seeds = {
    "rgb24.bmp": bmp(W, H, 24, rows(W, H, lambda y: b"".join(
        struct.pack("<BBB", (x * 16) & 255, (y * 20) & 255, 255 if x < W // 2 else 0)
        for x in range(W)))),
    "topdown24.bmp": bmp(W, -H, 24, rows(W, H, lambda y: b"".join(
        bytes([255 if (x + y) % 2 else 0] * 3) for x in range(W)))),
    "pal1.bmp": bmp(W, H, 1, rows(W, H, lambda y: bytes([0b10110010, 0b01001101])),
                    colours=[(0, 0, 0), (255, 255, 255)]),
    "pal4.bmp": bmp(W, H, 4, rows(W, H, lambda y: bytes(((x % 16) << 4 | (x + y) % 16)
                                                        for x in range(W // 2))),
                    colours=[(i * 17, i * 17, i * 17) for i in range(16)]),
    "pal8.bmp": bmp(W, H, 8, rows(W, H, lambda y: bytes((x * y) & 255 for x in range(W))),
                    colours=[(i, 255 - i, i // 2) for i in range(256)]),
    # Runs, an absolute run, a delta and the end-of-line and end-of-picture markers.
    "rle8.bmp": bmp(W, H, 8, bytes([4, 1, 0, 4, 9, 8, 7, 6, 8, 2, 0, 2, 3, 1, 0, 0, 6, 3, 0, 1]),
                    colours=[(i * 60 % 256, i * 90 % 256, i * 30 % 256) for i in range(10)],
                    compression=1),
    "rle4.bmp": bmp(W, H, 4, bytes([6, 0x12, 0, 4, 0x34, 0x56, 0, 2, 1, 1, 3, 0x78, 0, 0, 0, 1]),
                    colours=[(i * 17, 0, 255 - i * 17) for i in range(16)], compression=2),
    "rgb565.bmp": bmp(W, H, 16, rows(W, H, lambda y: b"".join(
        struct.pack("<H", (x << 11) | (y << 5)) for x in range(W))),
        compression=3, masks=(0xF800, 0x07E0, 0x001F)),
    "argb32.bmp": bmp(W, H, 32, rows(W, H, lambda y: b"".join(
        struct.pack("<BBBB", 0, 0, 0, (x * 16) & 255) for x in range(W))),
        compression=3, masks=(0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000), v5=True),
}

for name, data in seeds.items():
    with open(name, "wb") as f:
        f.write(settings(data, 4, 4, 85))

# Raw pixel inputs (not "BM"): settings, width, height, extra stride, then ARGB bytes.
def raw(name, wide, high, threshold_byte, width, height, extra, pixels):
    with open(name, "wb") as f:
        f.write(bytes([wide, high, threshold_byte]) + struct.pack("<HH", width, height) +
                bytes([extra]) + pixels)

raw("raw-halves.bin", 1, 1, 85, 16, 8, 0,
    b"".join(b"\xff\xff\xff\xff" if x < 8 else b"\xff\x00\x00\x00" for _ in range(8) for x in range(16)))
raw("raw-wide.bin", 8, 1, 200, 1000, 3, 2, b"\x80\x40\x80\xc0\xff\x10\x20\x30")
raw("raw-tall.bin", 2, 8, 30, 1, 3000, 0, b"\x00\xff\xff\xff\xff\x00\x00\x00")
