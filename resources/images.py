#!/usr/bin/env python3
"""Draws the program's icons and toolbar images and writes them as Windows
.ico and .bmp files: tallory.ico ("TalloryIcon"), check.ico ("CheckIcon"),
tlytb.bmp ("TlyTB", fifteen 16 x 16 images side by side) and tlytbgrey.bmp
("TlyTBGrey", the same images greyed for disabled buttons), and the same at
24 and 32 pixels (tlytb24.bmp "TlyTB24", tlytbgrey24.bmp "TlyTBGrey24", ...).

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

# Toolbar pictures for 96, 144 and 192 dots per inch; icons for those, the
# large ones of each (32, 48, 64) and Explorer's biggest view (256).
TOOLBAR_SIZES = (16, 24, 32)
ICON_SIZES = (16, 24, 32, 48, 64, 256)


class Canvas:
    """A square picture of `size` pixels drawn on a grid of `grid` units: every
    picture is drawn once in units and comes out sharp at each size, with
    edges and lines one unit wide (whole pixels)."""

    def __init__(self, size, background=None, grid=None):
        self.size = size
        self.grid = grid or size
        self.scale = size / self.grid
        self.pen = max(1, int(self.scale))
        self.pixels = [[background] * size for _ in range(size)]

    def pixel(self, x, y, colour):
        if 0 <= x < self.size and 0 <= y < self.size:
            self.pixels[y][x] = colour

    def span(self, first, last):
        """The pixels that units first to last cover."""
        return round(first * self.scale), round((last + 1) * self.scale) - 1

    def dot(self, x, y, colour):
        x0, x1 = self.span(x, x)
        y0, y1 = self.span(y, y)
        for py in range(y0, y1 + 1):
            for px in range(x0, x1 + 1):
                self.pixel(px, py, colour)

    def rect(self, x0, y0, x1, y1, fill=None, edge=None):
        left, right = self.span(x0, x1)
        top, bottom = self.span(y0, y1)
        for y in range(top, bottom + 1):
            for x in range(left, right + 1):
                border = x < left + self.pen or x > right - self.pen or y < top + self.pen or y > bottom - self.pen
                if border and edge:
                    self.pixel(x, y, edge)
                elif fill:
                    self.pixel(x, y, fill)

    def stamp(self, cx, cy, colour):
        """A pen-sized square around a point in pixels."""
        left = int(cx - self.pen / 2 + 0.5)
        top = int(cy - self.pen / 2 + 0.5)
        for y in range(top, top + self.pen):
            for x in range(left, left + self.pen):
                self.pixel(x, y, colour)

    def line(self, x0, y0, x1, y1, colour):
        ax, ay = (x0 + 0.5) * self.scale, (y0 + 0.5) * self.scale
        bx, by = (x1 + 0.5) * self.scale, (y1 + 0.5) * self.scale
        steps = max(round(abs(bx - ax)), round(abs(by - ay)), 1)
        for i in range(steps + 1):
            self.stamp(ax + (bx - ax) * i / steps, ay + (by - ay) * i / steps, colour)

    def circle(self, cx, cy, r, edge, fill=None):
        centre_x, centre_y, radius = (cx + 0.5) * self.scale, (cy + 0.5) * self.scale, r * self.scale
        for y in range(self.size):
            for x in range(self.size):
                d = ((x + 0.5 - centre_x) ** 2 + (y + 0.5 - centre_y) ** 2) ** 0.5
                if abs(d - radius) < 0.6 * self.pen:
                    self.pixel(x, y, edge)
                elif fill and d < radius:
                    self.pixel(x, y, fill)

    def picture(self, x0, y0, rows, colours):
        for dy, row in enumerate(rows):
            for dx, key in enumerate(row):
                if key in colours:
                    self.dot(x0 + dx, y0 + dy, colours[key])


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
        c.rect(x - i, tip + step * i, x + i, tip + step * i, colour)


def toolbar_images(size):
    images = []

    def image(draw):
        c = Canvas(size, FACE, 16)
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
    size, offset = image.size, image.pen

    def ink(x, y):
        if not (0 <= x < size and 0 <= y < size):
            return False
        r, g, b = image.pixels[y][x]
        return (r, g, b) != FACE and 0.3 * r + 0.59 * g + 0.11 * b < 170
    c = Canvas(size, FACE)
    for y in range(size):
        for x in range(size):
            if ink(x - offset, y - offset) and not ink(x, y):
                c.pixel(x, y, WHITE)
            if ink(x, y):
                c.pixel(x, y, GREY)
    return c


def tallory_icon(size):
    c = Canvas(size, None, 16)
    c.rect(0, 3, 15, 12, PALEGREEN, GREEN)
    c.line(2, 6, 9, 6, GREEN)
    c.line(2, 9, 7, 9, GREEN)
    c.rect(11, 8, 13, 10, WHITE, BLACK)
    c.picture(10, 2, ["....X", "...X.", "X.X..", ".X..."], {"X": BLUE})
    return c


def check_icon(size):
    c = Canvas(size, None, 16)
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
    size = images[0].size
    width, height = size * len(images), size
    pixels = bmp_rows(lambda x, y: images[x // size].pixels[y][x % size], width, height)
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


def write_icon(path, draw):
    images = [draw(size) for size in ICON_SIZES]
    blobs = [icon_image(image) for image in images]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for image, blob in zip(images, blobs):
        side = image.size % 256  # 0 stands for 256
        out += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
    with open(path, "wb") as stream:
        stream.write(out + b"".join(blobs))


def main():
    folder = sys.argv[1]
    for size in TOOLBAR_SIZES:
        images = toolbar_images(size)
        assert len(images) == 15
        suffix = "" if size == 16 else str(size)
        write_toolbar(folder + "/tlytb%s.bmp" % suffix, images)
        write_toolbar(folder + "/tlytbgrey%s.bmp" % suffix, [greyed(image) for image in images])
    write_icon(folder + "/tallory.ico", tallory_icon)
    write_icon(folder + "/check.ico", check_icon)


if __name__ == "__main__":
    main()
