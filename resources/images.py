#!/usr/bin/env python3
"""Draws the program's icons and toolbar images and writes them as Windows
.ico and .bmp files: tallory.ico ("TalloryIcon"), check.ico ("CheckIcon"),
tlytb.bmp ("TlyTB", fifteen 16 x 16 images side by side) and tlytbgrey.bmp
("TlyTBGrey", the same images greyed for disabled buttons).

Usage: images.py OUTPUT_DIR"""
import struct
import sys

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
FACE = (192, 192, 192)  # button face: the toolbar images' background
GREY = (128, 128, 128)
BLUE = (0, 0, 160)
LIGHTBLUE = (90, 140, 230)
GREEN = (0, 140, 0)
PALEGREEN = (200, 235, 200)
RED = (200, 0, 0)
YELLOW = (240, 200, 40)
DARKYELLOW = (170, 130, 0)


class Canvas:
    def __init__(self, size, background=None):
        self.size = size
        self.pixels = [[background] * size for _ in range(size)]

    def dot(self, x, y, colour):
        if 0 <= x < self.size and 0 <= y < self.size:
            self.pixels[y][x] = colour

    def rect(self, x0, y0, x1, y1, fill=None, edge=None):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                border = x in (x0, x1) or y in (y0, y1)
                if border and edge:
                    self.dot(x, y, edge)
                elif fill:
                    self.dot(x, y, fill)

    def line(self, x0, y0, x1, y1, colour):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.dot(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), colour)

    def circle(self, cx, cy, r, edge, fill=None):
        for y in range(self.size):
            for x in range(self.size):
                d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
                if abs(d - r) < 0.6:
                    self.dot(x, y, edge)
                elif fill and d < r:
                    self.dot(x, y, fill)

    def picture(self, x0, y0, rows, colours):
        for dy, row in enumerate(rows):
            for dx, key in enumerate(row):
                if key in colours:
                    self.dot(x0 + dx, y0 + dy, colours[key])

    def scaled(self, factor):
        big = Canvas(self.size * factor)
        for y in range(big.size):
            for x in range(big.size):
                big.pixels[y][x] = self.pixels[y // factor][x // factor]
        return big


def page(c, x0=3, y0=1, x1=12, y1=14):
    c.rect(x0, y0, x1, y1, WHITE, BLACK)
    c.line(x1 - 3, y0, x1, y0 + 3, BLACK)
    for i in range(3):
        c.dot(x1 - 2 + i, y0, FACE)


def arrow(c, x, top, bottom, colour, down):
    c.line(x, top, x, bottom, colour)
    tip = bottom if down else top
    step = -1 if down else 1
    for i in range(1, 4):
        c.line(x - i, tip + step * i, x + i, tip + step * i, colour)


def toolbar_images():
    images = []

    def image(draw):
        c = Canvas(16, FACE)
        draw(c)
        images.append(c)

    image(lambda c: page(c))  # New

    def open_folder(c):
        c.rect(1, 4, 13, 13, YELLOW, DARKYELLOW)
        c.rect(1, 3, 6, 4, YELLOW, DARKYELLOW)
        c.line(3, 7, 15, 7, DARKYELLOW)
        c.line(3, 7, 1, 13, DARKYELLOW)
        c.line(15, 7, 13, 13, DARKYELLOW)
    image(open_folder)

    def save(c):
        c.rect(1, 1, 14, 14, BLUE, BLACK)
        c.rect(4, 1, 11, 6, WHITE, BLACK)
        c.rect(4, 9, 11, 14, GREY, BLACK)
        c.rect(8, 10, 9, 13, BLACK)
    image(save)

    def cut(c):
        c.circle(4, 12, 2.2, BLACK)
        c.circle(11, 12, 2.2, BLACK)
        c.line(5, 10, 10, 1, GREY)
        c.line(10, 10, 5, 1, GREY)
    image(cut)

    def copy(c):
        page(c, 1, 1, 9, 11)
        page(c, 6, 4, 14, 14)
        for y in (7, 9, 11):
            c.line(8, y, 12, y, GREY)
    image(copy)

    def paste(c):
        c.rect(2, 2, 12, 14, DARKYELLOW, BLACK)
        c.rect(5, 1, 9, 3, GREY, BLACK)
        page(c, 7, 6, 14, 15)
    image(paste)

    def sort_by_date(down):
        def draw(c):
            c.rect(1, 2, 8, 13, WHITE, BLACK)
            c.rect(1, 2, 8, 4, RED, BLACK)
            c.picture(3, 6, ["X.X", ".X.", "X.X"], {"X": BLACK})
            arrow(c, 12, 2, 13, BLUE, down)
        return draw
    image(sort_by_date(True))   # Sort Chronologically
    image(sort_by_date(False))  # Sort Reverse Chronologically

    def sort_type(c):
        for i, colour in enumerate((RED, GREEN, BLUE)):
            c.rect(1, 1 + 5 * i, 4, 4 + 5 * i, colour, BLACK)
            c.line(7, 2 + 5 * i, 14, 2 + 5 * i, BLACK)
            c.line(7, 3 + 5 * i, 12, 3 + 5 * i, GREY)
    image(sort_type)

    def add_entries(c):
        page(c, 1, 1, 10, 14)
        c.rect(9, 6, 11, 15, GREEN)
        c.rect(6, 9, 14, 11, GREEN)
    image(add_entries)

    def graph(c):
        c.rect(1, 1, 14, 14, WHITE, BLACK)
        c.line(3, 3, 3, 12, BLACK)
        c.line(3, 12, 13, 12, BLACK)
        c.line(4, 10, 7, 6, RED)
        c.line(7, 6, 9, 8, RED)
        c.line(9, 8, 12, 3, RED)
    image(graph)

    def audit(c):
        c.circle(6, 6, 4, BLACK, PALEGREEN)
        c.line(9, 9, 14, 14, BLACK)
        c.line(10, 9, 14, 13, BLACK)
    image(audit)

    def calendar(c):
        c.rect(1, 1, 14, 14, WHITE, BLACK)
        c.rect(1, 1, 14, 4, RED, BLACK)
        for x in (5, 9):
            c.line(x, 4, x, 14, GREY)
        for y in (7, 10):
            c.line(1, y, 14, y, GREY)
    image(calendar)

    def calculator(c):
        c.rect(2, 0, 13, 15, GREY, BLACK)
        c.rect(4, 2, 11, 5, PALEGREEN, BLACK)
        for y in (7, 10, 13):
            for x in (4, 7, 10):
                c.rect(x, y, x + 1, y + 1, WHITE)
    image(calculator)

    def help_mark(c):
        c.circle(7.5, 7.5, 7, BLUE, LIGHTBLUE)
        c.picture(5, 3, [".XXX.", "X...X", "....X", "...X.", "..X..", ".....", "..X.."], {"X": WHITE})
        c.picture(6, 3, [".XXX.", "X...X", "....X", "...X.", "..X..", ".....", "..X.."], {"X": WHITE})
    image(help_mark)
    return images


def greyed(image):
    """The etched look of a disabled button: the picture's dark lines in grey
    over a white copy one pixel down and right; light areas become face."""
    def ink(x, y):
        if not (0 <= x < 16 and 0 <= y < 16):
            return False
        r, g, b = image.pixels[y][x]
        return (r, g, b) != FACE and 0.3 * r + 0.59 * g + 0.11 * b < 170
    c = Canvas(16, FACE)
    for y in range(16):
        for x in range(16):
            if ink(x - 1, y - 1) and not ink(x, y):
                c.dot(x, y, WHITE)
            if ink(x, y):
                c.dot(x, y, GREY)
    return c


def tallory_icon():
    c = Canvas(16)
    c.rect(0, 3, 15, 12, PALEGREEN, GREEN)
    c.line(2, 6, 9, 6, GREEN)
    c.line(2, 9, 7, 9, GREEN)
    c.rect(11, 8, 13, 10, WHITE, BLACK)
    c.picture(10, 2, ["....X", "...X.", "X.X..", ".X..."], {"X": BLUE})
    return c


def check_icon():
    c = Canvas(16)
    c.rect(1, 1, 14, 14, WHITE, BLACK)
    c.picture(3, 4, ["........X", ".......XX", "X.....XX.", "XX...XX..", ".XX.XX...", "..XXX....", "...X....."],
              {"X": GREEN})
    return c


def bmp_rows(canvas_row_pairs, width, height):
    """24-bit rows, bottom first, padded to four bytes."""
    data = bytearray()
    for y in reversed(range(height)):
        row = bytearray()
        for x in range(width):
            r, g, b = canvas_row_pairs(x, y)
            row += bytes((b, g, r))
        while len(row) % 4:
            row += b"\0"
        data += row
    return bytes(data)


def write_toolbar(path, images):
    width, height = 16 * len(images), 16
    pixels = bmp_rows(lambda x, y: images[x // 16].pixels[y][x % 16], width, height)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    with open(path, "wb") as out:
        out.write(header + info + pixels)


def icon_image(canvas):
    size = canvas.size
    colour = bytearray()
    mask = bytearray()
    for y in reversed(range(size)):
        bits = 0
        row_mask = bytearray()
        for x in range(size):
            pixel = canvas.pixels[y][x]
            if pixel is None:
                colour += bytes((0, 0, 0, 0))
                bits = bits << 1 | 1
            else:
                colour += bytes((pixel[2], pixel[1], pixel[0], 255))
                bits <<= 1
            if x % 8 == 7:
                row_mask.append(bits)
                bits = 0
        while len(row_mask) % 4:
            row_mask.append(0)
        mask += row_mask
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(colour) + len(mask), 0, 0, 0, 0)
    return info + bytes(colour) + bytes(mask)


def write_icon(path, canvas):
    images = [canvas, canvas.scaled(2)]
    blobs = [icon_image(image) for image in images]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for image, blob in zip(images, blobs):
        out += struct.pack("<BBBBHHII", image.size, image.size, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
    with open(path, "wb") as stream:
        stream.write(out + b"".join(blobs))


def main():
    folder = sys.argv[1]
    images = toolbar_images()
    assert len(images) == 15
    write_toolbar(folder + "/tlytb.bmp", images)
    write_toolbar(folder + "/tlytbgrey.bmp", [greyed(image) for image in images])
    write_icon(folder + "/tallory.ico", tallory_icon())
    write_icon(folder + "/check.ico", check_icon())


if __name__ == "__main__":
    main()
