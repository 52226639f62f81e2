#!/usr/bin/env python3
"""Draw every picture of Gemora as a PNG file.

    python3 make_pictures.py [--1x] [--check] [--preview FILE] [OUTPUT_DIR]

Without OUTPUT_DIR the files are written next to this script.

Every picture but the icons is drawn three times from the same source: at
its own size ("name.png"), and twice and three times as large
("name@2x.png", "name@3x.png") for screens of higher pixel ratios; the
board's tiles and gems also four times ("name@4x.png"), for the zoomed
board.  Shapes
are sampled at every pixel of the larger sizes, so their edges and shading
get the detail of the size; lines one pixel wide become two or three pixels
wide; the seated thinker of the cursor, drawn as pixel art, is enlarged by
the Scale2x and Scale3x rules.  The 1x pictures are the same bytes as
ever.

Drawn here, pixel by pixel, with the standard library only (zlib, struct):

    Cell7.png cell8.png cell9.png cell4.png Cell5.png cell6.png
    Cell1.png cell2.png cell3.png CellMark.png CellCenter.png
                        the 31 x 31 tiles of the empty points
    Gema1.png           yellow gem, 64 x 64, on pure white
    Gema2.png           green gem, 31 x 31, on pure white
    CUR_GEMA.png        board cursor while the user is to move, 32 x 32
    CUR_PENSANDO.png    board cursor while the computer is to move, 32 x 32
    icon32.png          window icon, 32 x 32 (the thinker of the cursor in bronze)
    nuevo.png salir.png forzar.png forzar_disabled.png
                        tool-bar glyphs, 16 x 16
    ok.png ok_disabled.png cancel.png
                        button glyphs, 20 x 20
    caps_jugador.png caps_oponente.png
                        capture pictures, 33 x 33

Rendered from the SVG sources beside this script with rsvg-convert
(Debian package librsvg2-bin):

    about.svg  -> about.png    the about box picture, 406 x 254
    icon.svg   -> icon256.png  the desktop icon, 256 x 256

--1x         draw the 1x pictures and the icons only.
--check      draw nothing; verify the pictures in OUTPUT_DIR: the pixel
             geometry of the tiles and gems that the board relies on, the
             sizes of the others, and of the 2x, 3x and 4x variants.  Exit
             status 1 on any failure.
--preview F  draw nothing; compose the board's top-left 9 x 9 corner, its
             middle and its bottom-right corner from the tiles in OUTPUT_DIR,
             with a few gems and a last-move frame, enlarged three times,
             into the PNG file F (for looking at, not for the game).

Every run writes the same bytes: nothing random, no time stamps.
"""

import math
import os
import shutil
import struct
import subprocess
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


# ---------------------------------------------------------------------------
# PNG files

def write_png(path, image):
    """Write an Image as an 8-bit RGB PNG, or RGBA when it has transparency."""
    w, h = image.W, image.H
    rows = []
    has_alpha = image.has_alpha()
    for y in range(h):
        row = bytearray(b"\x00")  # filter type 0 for every row
        for x in range(w):
            r, g, b, a = image.get8(x, y)
            row += bytes((r, g, b, a)) if has_alpha else bytes((r, g, b))
        rows.append(bytes(row))
    raw = b"".join(rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    colour_type = 6 if has_alpha else 2
    header = struct.pack(">IIBBBBB", w, h, 8, colour_type, 0, 0, 0)
    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(data)


def read_png(path):
    """Read an 8-bit RGB or RGBA PNG without interlacing (as written by
    write_png or by rsvg-convert) into an Image."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + ": not a PNG file")
    pos = 8
    idat = b""
    w = h = colour_type = None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            w, h, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour_type not in (2, 6) or interlace:
                raise ValueError(path + ": only 8-bit RGB/RGBA PNG is read here")
        elif kind == b"IDAT":
            idat += body
    bpp = 4 if colour_type == 6 else 3
    raw = zlib.decompress(idat)
    stride = w * bpp
    img = Image(w, h)
    prev = bytearray(stride)
    pos = 0
    for y in range(h):
        ftype = raw[pos]
        line = bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if ftype == 1:
                line[i] = (line[i] + a) & 255
            elif ftype == 2:
                line[i] = (line[i] + b) & 255
            elif ftype == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif ftype == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
        for x in range(w):
            px = line[x * bpp:(x + 1) * bpp]
            alpha = px[3] / 255.0 if bpp == 4 else 1.0
            img.px[y][x] = [px[0] / 255.0, px[1] / 255.0, px[2] / 255.0, alpha]
        prev = line
    return img


# ---------------------------------------------------------------------------
# Images and anti-aliased shapes
#
# An Image holds straight (not premultiplied) RGBA floats in 0..1.  Pixel
# (x, y) covers the square [x, x+1) x [y, y+1) of the continuous plane, so
# its centre is (x + 0.5, y + 0.5).  A shape is an "inside" test on points of
# the plane; painting it samples SS x SS points per pixel and lays the colour
# over the pixel with the covered fraction.

def rgb(r, g, b):
    return (r / 255.0, g / 255.0, b / 255.0)


class Image:
    """A picture of w x h pixels, drawn at scale s (1, 2 or 3): it holds
    W x H = w*s x h*s device pixels.  The drawing functions work in the
    picture's own coordinates (0 .. w, 0 .. h): set and blend cover the s x s
    device pixels of one picture pixel (pixel-exact lines and grounds), while
    paint samples shapes at every device pixel, so curves and edges get the
    detail of the larger size.  At scale 1 both are the plain pixel
    operations."""

    def __init__(self, w, h, fill=None, s=1):
        self.w, self.h, self.s = w, h, s
        self.W, self.H = w * s, h * s
        c = list(fill) + [1.0] if fill is not None else [0.0, 0.0, 0.0, 0.0]
        self.px = [[list(c) for _ in range(self.W)] for _ in range(self.H)]

    def copy(self):
        out = Image(self.w, self.h, s=self.s)
        out.px = [[list(p) for p in row] for row in self.px]
        return out

    def has_alpha(self):
        return any(p[3] < 1.0 for row in self.px for p in row)

    def get8(self, x, y):
        """The device pixel (x, y) in 8-bit channels."""
        return tuple(max(0, min(255, int(round(v * 255.0)))) for v in self.px[y][x])

    def block(self, x, y):
        """The device pixels of picture pixel (x, y) that lie in the picture."""
        s = self.s
        return [(X, Y) for Y in range(y * s, y * s + s) for X in range(x * s, x * s + s)
                if 0 <= X < self.W and 0 <= Y < self.H]

    def set(self, x, y, colour, alpha=1.0):
        for X, Y in self.block(x, y):
            self.px[Y][X] = [colour[0], colour[1], colour[2], alpha]

    def set_px(self, X, Y, colour, alpha=1.0):
        if 0 <= X < self.W and 0 <= Y < self.H:
            self.px[Y][X] = [colour[0], colour[1], colour[2], alpha]

    def blend(self, x, y, colour, cover):
        """Lay colour over picture pixel (x, y) with opacity cover."""
        for X, Y in self.block(x, y):
            self.blend_px(X, Y, colour, cover)

    def blend_px(self, X, Y, colour, cover):
        """Lay colour over device pixel (X, Y) with opacity cover."""
        if cover <= 0.0 or not (0 <= X < self.W and 0 <= Y < self.H):
            return
        p = self.px[Y][X]
        a0 = p[3]
        a = cover + a0 * (1.0 - cover)
        if a <= 0.0:
            return
        for i in range(3):
            p[i] = (colour[i] * cover + p[i] * a0 * (1.0 - cover)) / a
        p[3] = a

    def modify(self, x, y, fn):
        """Replace the colour of each device pixel of picture pixel (x, y)
        by fn(colour)."""
        for X, Y in self.block(x, y):
            p = self.px[Y][X]
            self.px[Y][X] = list(fn(p[:3])) + [1.0]

    def paint(self, inside, colour, bbox=None, ss=4, opacity=1.0):
        s = self.s
        x0, y0, x1, y1 = bbox if bbox else (0, 0, self.w, self.h)
        x0, y0 = max(0, int(math.floor(x0 * s))), max(0, int(math.floor(y0 * s)))
        x1, y1 = min(self.W, int(math.ceil(x1 * s))), min(self.H, int(math.ceil(y1 * s)))
        offs = [(i + 0.5) / ss for i in range(ss)]
        n = float(ss * ss)
        for y in range(y0, y1):
            for x in range(x0, x1):
                hits = 0
                for oy in offs:
                    for ox in offs:
                        if inside((x + ox) / s, (y + oy) / s):
                            hits += 1
                if hits:
                    self.blend_px(x, y, colour, opacity * hits / n)

    def transformed(self, fn):
        """A new image whose device pixel (X, Y) is this image's device
        pixel fn(X, Y)."""
        out = Image(self.w, self.h, s=self.s)
        for y in range(self.H):
            for x in range(self.W):
                sx, sy = fn(x, y)
                out.px[y][x] = list(self.px[sy][sx])
        return out

    def paste(self, other, dx, dy):
        for y in range(other.H):
            for x in range(other.W):
                p = other.px[y][x]
                self.blend_px(x + dx, y + dy, p[:3], p[3])


def circle(cx, cy, r):
    r2 = r * r
    return (lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r2), (cx - r, cy - r, cx + r + 1, cy + r + 1)


def ring(cx, cy, r_in, r_out):
    a, b = r_in * r_in, r_out * r_out
    return (lambda x, y: a <= (x - cx) ** 2 + (y - cy) ** 2 <= b), (cx - r_out, cy - r_out, cx + r_out + 1, cy + r_out + 1)


def ellipse(cx, cy, rx, ry, angle=0.0):
    ca, sa = math.cos(angle), math.sin(angle)

    def inside(x, y):
        dx, dy = x - cx, y - cy
        u = dx * ca + dy * sa
        v = -dx * sa + dy * ca
        return (u / rx) ** 2 + (v / ry) ** 2 <= 1.0
    r = max(rx, ry)
    return inside, (cx - r, cy - r, cx + r + 1, cy + r + 1)


def seg_dist2(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    l2 = dx * dx + dy * dy
    t = 0.0 if l2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / l2))
    qx, qy = ax + t * dx - px, ay + t * dy - py
    return qx * qx + qy * qy


def capsule(ax, ay, bx, by, r):
    """A line from (ax, ay) to (bx, by) of half-width r with round ends."""
    r2 = r * r
    return (lambda x, y: seg_dist2(x, y, ax, ay, bx, by) <= r2,
            (min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r + 1, max(ay, by) + r + 1))


def polyline(points, r):
    r2 = r * r
    segs = list(zip(points, points[1:]))

    def inside(x, y):
        return any(seg_dist2(x, y, a[0], a[1], b[0], b[1]) <= r2 for a, b in segs)
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return inside, (min(xs) - r, min(ys) - r, max(xs) + r + 1, max(ys) + r + 1)


def polygon(points):
    """Inside test of a simple polygon (even-odd rule)."""
    n = len(points)

    def inside(x, y):
        res = False
        j = n - 1
        for i in range(n):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                res = not res
            j = i
        return res
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return inside, (min(xs), min(ys), max(xs) + 1, max(ys) + 1)


def rect(x0, y0, x1, y1):
    return (lambda x, y: x0 <= x < x1 and y0 <= y < y1), (x0, y0, x1, y1)


def union(*shapes):
    tests = [s[0] for s in shapes]
    boxes = [s[1] for s in shapes]
    return ((lambda x, y: any(t(x, y) for t in tests)),
            (min(b[0] for b in boxes), min(b[1] for b in boxes),
             max(b[2] for b in boxes), max(b[3] for b in boxes)))


def paint(img, shape, colour, ss=4, opacity=1.0):
    img.paint(shape[0], colour, shape[1], ss, opacity)


def mix(c1, c2, t):
    return tuple(c1[i] + (c2[i] - c1[i]) * t for i in range(3))


def ramp(stops, t):
    """Colour at t (0..1) along a list of (position, colour) stops."""
    t = max(0.0, min(1.0, t))
    for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
        if t <= p1:
            return mix(c0, c1, 0.0 if p1 == p0 else (t - p0) / (p1 - p0))
    return stops[-1][1]


# ---------------------------------------------------------------------------
# Tiles of the board
#
# A point's square is 31 x 31 pixels.  The grid lines run through its middle:
# column 15 and row 15, one pixel wide, black.  The outermost points of the
# board lie on a red band with yellow ornaments that fills the outer half of
# their squares (rows 0..14 of a top-edge tile) and is closed by a black line
# along the board's outer edge (row 0) and by the grid line itself (row 15).
#
# The top-edge tile is symmetric left to right about column 15, and its band
# is symmetric about its own middle (between rows 7 and 8), so turning and
# mirroring it gives the other edges without changing the ornament.  The
# ornament is a guilloche: two yellow waves of period 31 that cross over each
# point (x = 15) and on the seams between tiles, with a bead in every eye, so
# a row of tiles shows one unbroken chain.

TILE = 31
MID = 15
BLACK = rgb(0, 0, 0)
WHITE = rgb(255, 255, 255)
BAND_RED = rgb(176, 20, 24)
BAND_DARK = rgb(112, 8, 12)
GOLD = rgb(255, 212, 0)
MAGENTA = rgb(255, 0, 255)

# The band of a top-edge tile in continuous coordinates: rows [1, 15); a thin
# yellow rule on row 2 and on row 13; the waves between them.
BAND_CY = 8.0          # middle of the band (rows 1..14)
WAVE_AMP = 3.3         # how far each wave swings from the middle
WAVE_HALF = 0.75       # half the width of a wave's stroke
BEAD_R = 1.35          # beads in the eyes of the chain


def wave_y(x, sign):
    return BAND_CY + sign * WAVE_AMP * math.sin(2.0 * math.pi * (x - (MID + 0.5)) / TILE)


def on_wave(x, y):
    # Distance to the wave measured across its local slope, so the stroke
    # keeps its width where the wave is steep.
    for sign in (1.0, -1.0):
        wy = wave_y(x, sign)
        slope = sign * WAVE_AMP * 2.0 * math.pi / TILE * math.cos(2.0 * math.pi * (x - (MID + 0.5)) / TILE)
        if abs(y - wy) / math.sqrt(1.0 + slope * slope) <= WAVE_HALF:
            return True
    return False


def in_eye_shade(x, y):
    """Inside an eye of the chain (between the two waves), for a darker red."""
    a, b = wave_y(x, 1.0), wave_y(x, -1.0)
    lo, hi = min(a, b), max(a, b)
    return lo + WAVE_HALF < y < hi - WAVE_HALF


def on_bead(x, y):
    # The eyes are widest a quarter period either side of the point.
    for bx in (MID + 0.5 - TILE / 4.0, MID + 0.5 + TILE / 4.0):
        if (x - bx) ** 2 + (y - BAND_CY) ** 2 <= BEAD_R * BEAD_R:
            return True
    return False


def draw_band_top(img, x_from):
    """Paint the ornament of a top band over the columns x_from .. 30."""
    # The red ground with a darker eye inside every loop of the chain.
    for y in range(1, MID):
        for x in range(x_from, TILE):
            img.set(x, y, BAND_RED)
    box = (x_from, 3, TILE, 13)
    img.paint(in_eye_shade, BAND_DARK, box, ss=4, opacity=0.45)
    img.paint(on_wave, GOLD, box, ss=6)
    img.paint(on_bead, GOLD, box, ss=6)
    for x in range(x_from, TILE):
        img.set(x, 2, GOLD)
        img.set(x, 13, GOLD)


def tile_cell5(s=1):
    img = Image(TILE, TILE, WHITE, s)
    for i in range(TILE):
        img.set(MID, i, BLACK)
        img.set(i, MID, BLACK)
    return img


def tile_cell8(s=1):
    img = Image(TILE, TILE, WHITE, s)
    draw_band_top(img, 0)
    for x in range(TILE):
        img.set(x, 0, BLACK)      # the board's outer edge
        img.set(x, MID, BLACK)    # the grid line, closing the band
    for y in range(MID, TILE):
        img.set(MID, y, BLACK)    # the grid line running down into the board
    return img


def tile_cell7(s=1):
    img = Image(TILE, TILE, WHITE, s)
    draw_band_top(img, 0)
    # The corner tile is symmetric about its diagonal: build the upper-right
    # triangle (top band) and copy it across the diagonal (left band).
    for y in range(img.H):
        for x in range(img.W):
            if y > x:
                img.px[y][x] = list(img.px[x][y])
    # Where the two bands meet: a square block framed by the yellow rules.
    for y in range(1, MID):
        for x in range(1, MID):
            if x <= 13 and y <= 13:
                img.set(x, y, BAND_RED)
    for x in range(1, 15):
        img.set(x, 14, BAND_RED)
        img.set(14, x, BAND_RED)
    for i in range(2, TILE):
        img.set(i, 2, GOLD)
        img.set(2, i, GOLD)
    for i in range(2, TILE):
        img.set(i, 13, GOLD)
        img.set(13, i, GOLD)
    block = (3, 3, 13, 13)
    img.paint(lambda x, y: (x - 8.0) ** 2 + (y - 8.0) ** 2 <= 3.4 ** 2, BAND_DARK, block, ss=4, opacity=0.45)
    img.paint(corner_rosette, GOLD, block, ss=6)
    for cx, cy in ((4, 4), (11, 4), (4, 11), (11, 11)):
        img.set(cx, cy, GOLD)
    # Black lines: the board's outer edges and the grid lines leaving the
    # point to the right and downwards.
    for i in range(TILE):
        img.set(i, 0, BLACK)
        img.set(0, i, BLACK)
    for i in range(MID, TILE):
        img.set(i, MID, BLACK)
        img.set(MID, i, BLACK)
    for y in range(MID + 1, TILE):
        for x in range(MID + 1, TILE):
            img.set(x, y, WHITE)
    return img


def corner_rosette(x, y):
    """A ring with a bead in the middle, centred on the corner block (8, 8):
    the same eye as in the chain, seen round."""
    d2 = (x - 8.0) ** 2 + (y - 8.0) ** 2
    if d2 <= BEAD_R * BEAD_R:
        return True
    return (3.4 - WAVE_HALF) ** 2 <= d2 <= (3.4 + WAVE_HALF) ** 2


def tile_cellmark(s=1):
    img = tile_cell5(s)
    # A hollow diamond around the crossing: the pixels at a city-block
    # distance of exactly MARK_R from (15, 15), that is the line
    # |dx| + |dy| = MARK_R through the pixels' middles, one pixel wide.
    # Larger scales draw the same line smoothly.
    def on_diamond(x, y):
        return abs(abs(x - MID - 0.5) + abs(y - MID - 0.5) - MARK_R) <= 0.5
    img.paint(on_diamond, BLACK, (MID - MARK_R, MID - MARK_R, MID + MARK_R + 1, MID + MARK_R + 1),
              ss=1 if s == 1 else 4)
    return img


MARK_R = 5
STAR_ARM = 6


def in_star(dx, dy):
    """The pixels of the four-pointed star, relative to the crossing: two
    lozenges, one upright and one lying, reaching STAR_ARM pixels along the
    grid lines and 2 pixels across them."""
    def lozenge(a, b):
        return abs(a) / 2.5 + abs(b) / (STAR_ARM + 0.5) <= 1.0
    return lozenge(dx, dy) or lozenge(dy, dx)


def tile_cellcenter(s=1):
    img = tile_cell5(s)
    # The star's pixels are those whose middles lie in it; larger scales
    # draw its edges smoothly.
    img.paint(lambda x, y: in_star(x - MID - 0.5, y - MID - 0.5), MAGENTA,
              (MID - STAR_ARM, MID - STAR_ARM, MID + STAR_ARM + 1, MID + STAR_ARM + 1), ss=1 if s == 1 else 4)
    return img


def make_tiles(s=1):
    c7 = tile_cell7(s)
    c8 = tile_cell8(s)
    last = c7.W - 1
    flip_lr = lambda img: img.transformed(lambda x, y: (last - x, y))
    flip_tb = lambda img: img.transformed(lambda x, y: (x, last - y))
    turn_half = lambda img: img.transformed(lambda x, y: (last - x, last - y))
    # Turned a quarter so that the band lies on the left; since cell8 is
    # symmetric left to right this is its transpose.
    turn_left = lambda img: img.transformed(lambda x, y: (y, x))
    c4 = turn_left(c8)
    return {
        "Cell7": c7,
        "cell8": c8,
        "cell9": flip_lr(c7),
        "cell4": c4,
        "Cell5": tile_cell5(s),
        "cell6": flip_lr(c4),
        "Cell1": flip_tb(c7),
        "cell2": flip_tb(c8),
        "cell3": turn_half(c7),
        "CellMark": tile_cellmark(s),
        "CellCenter": tile_cellcenter(s),
    }


# ---------------------------------------------------------------------------
# Gems: shaded spheres
#
# The light comes from the upper left and a little from the front.  Each
# pixel is sampled SS x SS times: a sample inside the disc gets the sphere's
# colour at that point (diffuse shading along a colour ramp, a soft glow of
# light passing through the stone at the lower right, a sharp highlight), a
# sample outside is pure white.  The background therefore stays
# exactly (255, 255, 255), which the game treats as transparent, while no
# pixel inside the gem is pure white: the brightest highlight is capped at
# HIGHLIGHT.

HIGHLIGHT = (1.0, 1.0, 240.0 / 255.0)

YELLOW_RAMP = [(0.0, rgb(96, 52, 0)), (0.35, rgb(196, 128, 0)), (0.7, rgb(246, 200, 16)),
               (1.0, rgb(255, 238, 110))]
GREEN_RAMP = [(0.0, rgb(0, 46, 18)), (0.35, rgb(8, 110, 40)), (0.7, rgb(40, 178, 70)),
              (1.0, rgb(150, 236, 140))]


def normalise(v):
    n = math.sqrt(sum(c * c for c in v))
    return tuple(c / n for c in v)


LIGHT = normalise((-0.55, -0.65, 0.75))      # x right, y down, z to the viewer
HALF = normalise((LIGHT[0], LIGHT[1], LIGHT[2] + 1.0))


def sphere_colour(u, v, colours):
    """Colour of the unit sphere seen at (u, v), with u**2 + v**2 <= 1."""
    z = math.sqrt(max(0.0, 1.0 - u * u - v * v))
    n = (u, v, z)
    diff = max(0.0, n[0] * LIGHT[0] + n[1] * LIGHT[1] + n[2] * LIGHT[2])
    # Light that enters at the top left leaves through the lower right rim.
    glow = max(0.0, -(n[0] * LIGHT[0] + n[1] * LIGHT[1])) * (1.0 - z) ** 0.5
    # Light focused by the stone gathers in a soft crescent inside the lower
    # right rim, opposite the highlight.
    caustic = math.exp(-((u - 0.42) ** 2 + (v - 0.50) ** 2) / 0.09) * 0.55
    t = 0.10 + 0.78 * diff + 0.30 * glow + caustic
    base = ramp(colours, t)
    gloss = max(0.0, n[0] * HALF[0] + n[1] * HALF[1] + n[2] * HALF[2]) ** 70
    # A broad sheen around the highlight, as on a polished stone.
    sheen = max(0.0, n[0] * HALF[0] + n[1] * HALF[1] + n[2] * HALF[2]) ** 12 * 0.22
    s = min(1.0, gloss * 1.1 + sheen)
    col = mix(base, HIGHLIGHT, s)
    # A thin darker rim gives the edge definition on a white board.
    rim = max(0.0, 1.0 - z / 0.25)
    return mix(col, mix(base, (0.0, 0.0, 0.0), 0.45), 0.5 * rim * rim)


def make_gem(size, colours, ss=6):
    img = Image(size, size, WHITE)
    c = size / 2.0
    radius = size * 0.47
    offs = [(i + 0.5) / ss for i in range(ss)]
    for y in range(size):
        for x in range(size):
            acc = [0.0, 0.0, 0.0]
            for oy in offs:
                for ox in offs:
                    u = (x + ox - c) / radius
                    v = (y + oy - c) / radius
                    if u * u + v * v <= 1.0:
                        col = sphere_colour(u, v, colours)
                    else:
                        col = WHITE
                    for i in range(3):
                        acc[i] += col[i]
            n = float(ss * ss)
            col = [a / n for a in acc]
            px = [max(0, min(255, int(round(v * 255.0)))) for v in col]
            if px != [255, 255, 255]:
                # Not background: make sure rounding cannot turn it into the
                # transparent colour.
                if px[0] == 255 and px[1] == 255 and px[2] > 240:
                    col[2] = 240.0 / 255.0
            img.px[y][x] = col + [1.0]
    return img


# ---------------------------------------------------------------------------
# Cursors: black figures with a white outline on a transparent ground, so
# that they show on the white board and on the red band alike.  Only three
# colours are used (black, white, transparent), as in a monochrome cursor.
# The hot spot, (16, 16), is set by the program: both pictures are centred on
# that pixel.

def mask(shape, w, h, ss=4, level=0.5, s=1):
    """The device pixels, of a w x h picture at scale s, that shape covers
    at least by the given fraction."""
    inside, _ = shape
    offs = [(i + 0.5) / ss for i in range(ss)]
    out = set()
    for y in range(h * s):
        for x in range(w * s):
            hits = sum(1 for oy in offs for ox in offs if inside((x + ox) / s, (y + oy) / s))
            if hits >= level * ss * ss:
                out.add((x, y))
    return out


def grow(pixels, w, h):
    """The pixels next to the set (8-neighbourhood), not in it."""
    out = set()
    for (x, y) in pixels:
        for dy in (-1, 0, 1):
            for dx in (-1, 0, 1):
                q = (x + dx, y + dy)
                if 0 <= q[0] < w and 0 <= q[1] < h and q not in pixels:
                    out.add(q)
    return out


def cursor_image(layers, size=32, s=1):
    """layers: black device-pixel sets from back to front; each gets its own
    white outline, one picture pixel wide, drawn over the layers behind it."""
    img = Image(size, size, s=s)
    n = size * s
    for black in layers:
        outline, inner = set(), set(black)
        for _ in range(s):
            ring_ = grow(inner, n, n)
            outline |= ring_
            inner |= ring_
        for (x, y) in outline:
            img.set_px(x, y, WHITE)
        for (x, y) in black:
            img.set_px(x, y, BLACK)
    return img


def make_cursor_gema(s=1):
    c = 16.5                                  # centre of pixel (16, 16)
    outline = mask(ring(c, c, 8.5, 10.5), 32, 32, s=s)
    cross = mask(union(rect(16, 13, 17, 20), rect(13, 16, 20, 17)), 32, 32, s=s)
    return cursor_image([outline, cross], s=s)


def scale_art(rows, s):
    """A picture drawn in characters, made s times larger (s = 1, 2 or 3) by
    the Scale2x and Scale3x rules: each character becomes s x s characters,
    and where two neighbours of one kind meet on a diagonal the step is cut,
    so slopes stay slopes instead of becoming stairs of blocks."""
    if s == 1:
        return list(rows)
    h, w = len(rows), len(rows[0])

    def at(x, y):
        return rows[min(max(y, 0), h - 1)][min(max(x, 0), w - 1)]
    out = [[None] * (w * s) for _ in range(h * s)]
    for y in range(h):
        for x in range(w):
            A, B, C = at(x - 1, y - 1), at(x, y - 1), at(x + 1, y - 1)
            D, E, F = at(x - 1, y), at(x, y), at(x + 1, y)
            G, H, I = at(x - 1, y + 1), at(x, y + 1), at(x + 1, y + 1)
            if s == 2:
                cells = [[D if D == B and B != F and D != H else E, F if B == F and B != D and F != H else E],
                         [D if D == H and D != B and H != F else E, F if H == F and D != H and B != F else E]]
            else:
                cells = [[D if D == B and B != F and D != H else E,
                          B if (D == B and B != F and D != H and E != C) or (B == F and B != D and F != H and E != A)
                          else E,
                          F if B == F and B != D and F != H else E],
                         [D if (D == B and B != F and D != H and E != G) or (D == H and D != B and H != F and E != A)
                          else E,
                          E,
                          F if (B == F and B != D and F != H and E != I) or (H == F and D != H and B != F and E != C)
                          else E],
                         [D if D == H and D != B and H != F else E,
                          H if (D == H and D != B and H != F and E != I) or (H == F and D != H and B != F and E != G)
                          else E,
                          F if H == F and D != H and B != F else E]]
            for dy in range(s):
                for dx in range(s):
                    out[y * s + dy][x * s + dx] = cells[dy][dx]
    return ["".join(r) for r in out]


# The thinking cursor: a man seated on a block, bent forward, his chin on the
# back of his right hand and that elbow on his knee.  '#' is the figure, 'B'
# the block; each gets its own white outline, so a white line parts the
# thigh from the block and the forearm from the chest.
THINKER = [
    "................................",
    "................................",
    ".................####...........",
    "...............#######..........",
    "..............#########.........",
    "..............#########.........",
    "..............##########........",
    "...............#########........",
    "............##.#########........",
    "...........#######.#####........",
    "..........########..####........",
    "..........########...##.........",
    ".........#########...##.........",
    ".........##########..##.........",
    ".........###########.##.........",
    ".........##############.........",
    ".........###############........",
    ".........################.......",
    ".........#################......",
    ".........#################......",
    "..........################......",
    "..BBBBBBBBBBBB.........###......",
    "..BBBBBBBBBBBB.........####.....",
    "..BBBBBBBBBBBB.........###......",
    "..BBBBBBBBBBBB.........###......",
    "..BBBBBBBBBBBB.........###......",
    "..BBBBBBBBBBBB.........###......",
    "..BBBBBBBBBBBB.........##.......",
    "..BBBBBBBBBBBB........#####.....",
    "..BBBBBBBBBBBB........#######...",
    "................................",
    "................................",
]


def make_cursor_pensando(s=1):
    art = scale_art(THINKER, s)

    def cells(ch):
        return set((x, y) for y, row in enumerate(art) for x, c in enumerate(row) if c == ch)
    return cursor_image([cells("B"), cells("#")], s=s)


# ---------------------------------------------------------------------------
# The window icon, 32 x 32: the figure of the thinking cursor cast in bronze,
# seated on a stone block, with the green gem he is thinking of beside his
# head.  (The desktop icon, icon256.png, is drawn in icon.svg.)

def make_icon32():
    def cells(ch):
        return set((x, y) for y, row in enumerate(THINKER) for x, c in enumerate(row) if c == ch)
    fig, block = cells("#"), cells("B")
    img = Image(32, 32)
    for (x, y) in grow(fig | block, 32, 32):
        img.set(x, y, rgb(40, 22, 8))
    for (x, y) in block:
        c = mix(rgb(190, 186, 176), rgb(100, 96, 90), (x + y) / 40.0)
        if (x, y - 1) not in block:
            c = rgb(220, 216, 208)
        img.set(x, y, c)
    for (x, y) in fig:
        # Bronze lit from the upper left, with a bright edge where the light
        # meets the figure and a dark one on the far side.
        c = ramp([(0.0, rgb(236, 172, 100)), (0.45, rgb(184, 108, 46)), (1.0, rgb(104, 56, 20))],
                 (0.6 * x + 1.0 * y) / 38.0)
        if (x - 1, y) not in fig or (x, y - 1) not in fig:
            c = mix(c, rgb(255, 214, 150), 0.45)
        elif (x + 1, y) not in fig or (x, y + 1) not in fig:
            c = mix(c, rgb(60, 30, 8), 0.4)
        img.set(x, y, c)
    paint(img, circle(27.9, 4.4, 4.6), rgb(4, 40, 14), ss=6)
    paint_sphere(img, 27.9, 4.4, 3.7, GREEN_RAMP)
    return img


# ---------------------------------------------------------------------------
# Tool-bar glyphs (16 x 16) and capture pictures (33 x 33)

def paint_sphere(img, cx, cy, r, colours, ss=6):
    """Lay a shaded sphere over img, anti-aliased by coverage."""
    k = img.s
    offs = [(i + 0.5) / ss for i in range(ss)]
    for y in range(max(0, int((cy - r) * k) - 1), min(img.H, int((cy + r) * k) + 2)):
        for x in range(max(0, int((cx - r) * k) - 1), min(img.W, int((cx + r) * k) + 2)):
            acc = [0.0, 0.0, 0.0]
            hits = 0
            for oy in offs:
                for ox in offs:
                    u = ((x + ox) / k - cx) / r
                    v = ((y + oy) / k - cy) / r
                    if u * u + v * v <= 1.0:
                        col = sphere_colour(u, v, colours)
                        for i in range(3):
                            acc[i] += col[i]
                        hits += 1
            if hits:
                img.blend_px(x, y, [a / hits for a in acc], hits / float(ss * ss))


def make_nuevo(s=1):
    """A green gem set on a crossing of the grid, with a sparkle: a new game."""
    img = Image(16, 16, s=s)
    for i in range(16):
        img.set(7, i, rgb(0, 0, 0))
        img.set(i, 8, rgb(0, 0, 0))
    paint_sphere(img, 7.5, 8.5, 5.1, GREEN_RAMP)
    # A four-pointed sparkle at the upper right.
    spark = union(polygon([(13.5, 0.2), (14.2, 2.8), (13.5, 5.4), (12.8, 2.8)]),
                  polygon([(11.0, 2.8), (13.5, 2.1), (16.0, 2.8), (13.5, 3.5)]))
    paint(img, spark, rgb(255, 200, 0), ss=6)
    img.set(13, 2, rgb(255, 250, 200))
    return img


def make_salir(s=1):
    """A wooden door standing open on a dark doorway: leave the game."""
    img = Image(16, 16, s=s)
    stone, stone_line = rgb(150, 136, 120), rgb(72, 62, 54)
    paint(img, rect(3, 2, 14, 16), stone)                      # the stone frame
    paint(img, rect(5, 4, 12, 16), rgb(22, 18, 28))            # the dark doorway
    paint(img, rect(5, 4, 12, 5), rgb(50, 44, 58))
    for y in range(2, 16):
        img.set(3, y, stone_line)
        img.set(13, y, stone_line)
    for x in range(3, 14):
        img.set(x, 2, stone_line)
    for x in range(4, 13):
        img.set(x, 3, rgb(196, 184, 168))
    # The leaf, hinged on the right post and swung out toward the viewer, so
    # its free edge (with the knob) looks taller than the hinged one.
    leaf = polygon([(12.0, 4.0), (7.4, 2.6), (7.4, 16.0), (12.0, 16.0)])
    paint(img, leaf, rgb(170, 100, 42), ss=6)
    paint(img, polygon([(8.3, 3.2), (9.1, 3.4), (9.1, 15.6), (8.3, 15.6)]), rgb(196, 128, 64), ss=6)
    paint(img, polygon([(10.3, 3.8), (11.0, 4.0), (11.0, 15.6), (10.3, 15.6)]), rgb(136, 76, 30), ss=6)
    edge = rgb(58, 34, 16)
    paint(img, polyline([(12.0, 4.0), (7.4, 2.6), (7.4, 15.6)], 0.42), edge, ss=6)
    paint(img, circle(8.5, 9.6, 0.85), rgb(250, 212, 64), ss=6)   # the knob
    return img


def make_forzar(s=1):
    """Thought bubbles: a cloud at the upper right and two small bubbles
    rising to it from the lower left."""
    img = Image(16, 16, s=s)
    lobes = [(7.0, 5.3, 2.4), (9.9, 3.7, 2.7), (12.8, 5.2, 2.3), (11.6, 7.7, 2.1), (8.4, 7.7, 2.1)]
    cloud = union(*[circle(x, y, r) for x, y, r in lobes])
    outline = union(*[circle(x, y, r + 0.85) for x, y, r in lobes])
    ink = rgb(24, 28, 40)
    paint(img, outline, ink, ss=6)
    paint(img, cloud, rgb(255, 255, 255), ss=6)
    paint(img, ellipse(9.2, 3.2, 1.9, 0.8), rgb(214, 230, 255), ss=6)
    for cx, cy, r in ((4.7, 12.0, 1.15), (1.5, 14.6, 0.55)):
        paint(img, circle(cx, cy, r + 0.75), ink, ss=6)
        paint(img, circle(cx, cy, r), rgb(255, 255, 255), ss=6)
    # Three dots of thought inside the cloud.
    for x in (7.4, 10.0, 12.6):
        paint(img, circle(x, 6.0, 0.75), rgb(36, 84, 196), ss=6)
    return img


def disabled_glyph(img):
    """The glyph greyed as a disabled button shows it: its dark pixels in the
    button shadow grey, over their own copy in white one pixel lower and to
    the right; light pixels and the ground stay transparent."""
    w, h, k = img.W, img.H, img.s
    dark = {}
    for y in range(h):
        for x in range(w):
            r, g, b, a = img.px[y][x]
            lum = 0.3 * r + 0.59 * g + 0.11 * b
            # Opacity of "dark ink" in this pixel.
            ink = a * max(0.0, min(1.0, (0.75 - lum) / 0.35))
            if ink > 0.0:
                dark[(x, y)] = ink
    out = Image(img.w, img.h, s=k)
    for (x, y), ink in dark.items():
        out.blend_px(x + k, y + k, WHITE, ink)
    for (x, y), ink in dark.items():
        out.blend_px(x, y, rgb(128, 128, 128), ink)
    return out


# ---------------------------------------------------------------------------
# Button glyphs (20 x 20): the marks of the dialogs' accept and cancel
# buttons.  Each is a filled shape with a dark rim and a body shaded from
# the upper left, on a transparent ground.  The glyphs keep clear of the
# first row and column and of the last two, so that the disabled form's white
# copy, one pixel lower right, still has a transparent border.

def inset(shape, d):
    """The part of a polygon (a list of corners) at least d away from its
    edges: the body inside a rim of width d."""
    inside, box = polygon(shape)
    edges = list(zip(shape, shape[1:] + shape[:1]))
    d2 = d * d
    return (lambda x, y: inside(x, y)
            and all(seg_dist2(x, y, a[0], a[1], b[0], b[1]) >= d2 for a, b in edges)), box


def paint_shaded(img, shape, colour_at, ss=6):
    """Lay a shape over img whose colour varies over the plane: colour_at(x, y)
    is averaged over the samples that the shape covers."""
    inside, (x0, y0, x1, y1) = shape
    k = img.s
    offs = [(i + 0.5) / ss for i in range(ss)]
    for y in range(max(0, int(math.floor(y0 * k))), min(img.H, int(math.ceil(y1 * k)))):
        for x in range(max(0, int(math.floor(x0 * k))), min(img.W, int(math.ceil(x1 * k)))):
            acc = [0.0, 0.0, 0.0]
            hits = 0
            for oy in offs:
                for ox in offs:
                    px, py = (x + ox) / k, (y + oy) / k
                    if inside(px, py):
                        col = colour_at(px, py)
                        for i in range(3):
                            acc[i] += col[i]
                        hits += 1
            if hits:
                img.blend_px(x, y, [a / hits for a in acc], hits / float(ss * ss))


BUTTON_GLYPH = 20
GLYPH_RIM = 0.9        # width of the dark rim inside the outline


def stroke(points, half):
    """The corners of a stroke along a path of straight pieces, half as wide
    as given, with square ends and mitred bends."""
    def unit_normal(a, b):
        dx, dy = b[0] - a[0], b[1] - a[1]
        n = math.hypot(dx, dy)
        return -dy / n, dx / n
    normals = [unit_normal(a, b) for a, b in zip(points, points[1:])]
    left, right = [], []
    for i, p in enumerate(points):
        if i == 0 or i == len(points) - 1:
            nx, ny = normals[0] if i == 0 else normals[-1]
            k = half
        else:
            # The mitre: the sum of the two normals, long enough that both
            # pieces keep their width up to the bend.
            (ax, ay), (bx, by) = normals[i - 1], normals[i]
            nx, ny = ax + bx, ay + by
            n = math.hypot(nx, ny)
            nx, ny = nx / n, ny / n
            k = half / (nx * ax + ny * ay)
        left.append((p[0] + nx * k, p[1] + ny * k))
        right.append((p[0] - nx * k, p[1] - ny * k))
    return left + right[::-1]


def button_glyph(parts, rim, body_stops, s=1):
    """Polygons drawn as one shape: the union in the rim colour, then the
    union of their insides shaded along body_stops from the upper left
    (light) to the lower right (dark)."""
    img = Image(BUTTON_GLYPH, BUTTON_GLYPH, s=s)
    paint(img, union(*[polygon(p) for p in parts]), rim, ss=6)
    # The inset of each part, joined: where parts overlap, one part's
    # inside covers the other's rim, so the rim runs only round the whole.
    body = union(*[inset(p, GLYPH_RIM) for p in parts])
    paint_shaded(img, body, lambda x, y: ramp(body_stops, (x + y - 6.0) / 26.0))
    return img


def make_ok(s=1):
    """A green check mark: a short stroke down to the right and a long one
    rising to the upper right, 4 pixels thick."""
    check = stroke([(3.6, 8.6), (8.0, 13.0), (16.0, 4.2)], 2.0)
    # The greens stay dark enough (luminance at most 0.4) that the disabled
    # form greys the whole mark, with no gap where the body is lightest.
    return button_glyph([check], rgb(0, 62, 10),
                        [(0.0, rgb(28, 146, 36)), (0.5, rgb(10, 124, 26)), (1.0, rgb(0, 92, 16))], s)


def make_cancel(s=1):
    """A red cross: two bars crossing at right angles."""
    half = 1.8
    parts = [stroke([(3.6, 3.6), (15.4, 15.4)], half), stroke([(15.4, 3.6), (3.6, 15.4)], half)]
    return button_glyph(parts, rgb(104, 0, 0),
                        [(0.0, rgb(240, 52, 40)), (0.5, rgb(214, 20, 16)), (1.0, rgb(164, 0, 0))], s)


def make_caps(colours, s=1):
    """Two gems of one colour behind the bars of a small cell: the gems a
    side has captured."""
    n = 33
    img = Image(n, n, s=s)
    # The cell: a dark recess, lighter at the upper left.
    for y in range(n * s):
        for x in range(n * s):
            t = ((x + 0.5) / s - 0.5 + (y + 0.5) / s - 0.5) / (2.0 * n)
            img.set_px(x, y, mix(rgb(84, 76, 70), rgb(26, 22, 22), t))
    paint_sphere(img, 9.0, 17.5, 7.3, colours)
    paint_sphere(img, 24.0, 17.5, 7.3, colours)
    iron_hi, iron, iron_lo = rgb(214, 218, 226), rgb(128, 134, 146), rgb(48, 52, 62)
    # Rails across the top and the bottom, upright bars in front of the gems.
    for y0 in (1, 29):
        for x in range(n):
            img.set(x, y0, iron_hi)
            img.set(x, y0 + 1, iron)
            img.set(x, y0 + 2, iron_lo)
    for x0 in (4, 15, 26):
        for y in range(4, 29):
            img.set(x0, y, iron_hi)
            img.set(x0 + 1, y, iron)
            img.set(x0 + 2, y, iron_lo)
            # The bar's shadow on the gem or the wall behind it.
            img.modify(x0 + 3, y, lambda p: mix(p, (0.0, 0.0, 0.0), 0.35))
        for y0 in (2, 30):
            img.set(x0 + 1, y0, rgb(246, 246, 250))     # rivets
    for i in range(n):
        for p in ((i, 0), (i, n - 1), (0, i), (n - 1, i)):
            img.set(p[0], p[1], rgb(20, 20, 24))
    return img


# ---------------------------------------------------------------------------
# Output

def rsvg(svg, png, size=None):
    exe = shutil.which("rsvg-convert")
    if not exe:
        sys.exit("rsvg-convert is missing: apt-get install -y librsvg2-bin")
    cmd = [exe]
    if size:
        cmd += ["-w", str(size[0]), "-h", str(size[1])]
    cmd += ["-o", png, svg]
    subprocess.run(cmd, check=True)


def main(argv):
    out = HERE
    check = False
    preview = None
    only_1x = False
    args = list(argv)
    while args:
        a = args.pop(0)
        if a == "--check":
            check = True
        elif a == "--preview":
            preview = args.pop(0)
        elif a == "--1x":
            only_1x = True
        elif a.startswith("-"):
            sys.exit(__doc__)
        else:
            out = a
    if check or preview:
        # Look at the pictures already drawn; draw nothing.
        if preview:
            write_preview(preview, out)
        if check:
            failures = check_pictures(out)
            for f in failures:
                print("FAIL:", f)
            if failures:
                return 1
            print("check: all pixel facts hold")
        return 0

    os.makedirs(out, exist_ok=True)
    scales = (1,) if only_1x else SCALES
    for s in scales:
        # "name.png" at 1x, "name@2x.png" and "name@3x.png" at the larger
        # scales, as the game looks them up.
        def save(name, img):
            write_png(os.path.join(out, name + ("" if s == 1 else "@%dx" % s) + ".png"), img)
        for name, img in make_tiles(s).items():
            save(name, img)
        save("Gema1", make_gem(64 * s, YELLOW_RAMP))
        save("Gema2", make_gem(31 * s, GREEN_RAMP))
        save("CUR_GEMA", make_cursor_gema(s))
        save("CUR_PENSANDO", make_cursor_pensando(s))
        save("nuevo", make_nuevo(s))
        save("salir", make_salir(s))
        forzar = make_forzar(s)
        save("forzar", forzar)
        save("forzar_disabled", disabled_glyph(forzar))
        ok = make_ok(s)
        save("ok", ok)
        save("ok_disabled", disabled_glyph(ok))
        save("cancel", make_cancel(s))
        save("caps_jugador", make_caps(GREEN_RAMP, s))
        save("caps_oponente", make_caps(YELLOW_RAMP, s))
        about = os.path.join(out, "about" + ("" if s == 1 else "@%dx" % s) + ".png")
        rsvg(os.path.join(HERE, "about.svg"), about, (406 * s, 254 * s))
        write_png(about, read_png(about))       # opaque: stored as plain RGB
    if not only_1x:
        # The board's tiles and gems once more at 4x, for a board zoomed in
        # (up to four times) and for dense screens with some zoom.
        for s in BOARD_SCALES:
            for name, img in make_tiles(s).items():
                write_png(os.path.join(out, "%s@%dx.png" % (name, s)), img)
            write_png(os.path.join(out, "Gema1@%dx.png" % s), make_gem(64 * s, YELLOW_RAMP))
            write_png(os.path.join(out, "Gema2@%dx.png" % s), make_gem(31 * s, GREEN_RAMP))
    write_png(os.path.join(out, "icon32.png"), make_icon32())
    rsvg(os.path.join(HERE, "icon.svg"), os.path.join(out, "icon256.png"), (256, 256))
    return 0


# The scales drawn: 1x for screens of ratio 1, 2x and 3x for denser ones
# (a screen between two uses the larger, scaled down to it).
SCALES = (1, 2, 3)

# The further scales of the board's pictures only (tiles and gems): the
# board can be zoomed in, and its pictures are drawn from the source for the
# zoomed size rather than enlarged.
BOARD_SCALES = (4,)
BOARD = ("Cell7", "cell8", "cell9", "cell4", "Cell5", "cell6", "Cell1", "cell2", "cell3", "CellMark", "CellCenter",
         "Gema1", "Gema2")

# The pictures drawn at every scale, and their 1x sizes.
SCALED = {"Cell7": (31, 31), "cell8": (31, 31), "cell9": (31, 31), "cell4": (31, 31), "Cell5": (31, 31),
          "cell6": (31, 31), "Cell1": (31, 31), "cell2": (31, 31), "cell3": (31, 31), "CellMark": (31, 31),
          "CellCenter": (31, 31), "Gema1": (64, 64), "Gema2": (31, 31), "CUR_GEMA": (32, 32),
          "CUR_PENSANDO": (32, 32), "nuevo": (16, 16), "salir": (16, 16), "forzar": (16, 16),
          "forzar_disabled": (16, 16), "ok": (20, 20), "ok_disabled": (20, 20), "cancel": (20, 20),
          "caps_jugador": (33, 33), "caps_oponente": (33, 33), "about": (406, 254)}


# ---------------------------------------------------------------------------
# Preview and checks

def stretch(img, w, h):
    """Box-filter img to w x h (for the preview only)."""
    out = Image(w, h)
    for y in range(h):
        for x in range(w):
            sx0, sx1 = x * img.w / w, (x + 1) * img.w / w
            sy0, sy1 = y * img.h / h, (y + 1) * img.h / h
            acc = [0.0] * 4
            tot = 0.0
            for yy in range(int(sy0), int(math.ceil(sy1))):
                for xx in range(int(sx0), int(math.ceil(sx1))):
                    wgt = (min(sx1, xx + 1) - max(sx0, xx)) * (min(sy1, yy + 1) - max(sy0, yy))
                    p = img.px[yy][xx]
                    for i in range(4):
                        acc[i] += p[i] * wgt
                    tot += wgt
            out.px[y][x] = [a / tot for a in acc]
    return out


def write_preview(path, out, n=9, zoom=3):
    tiles = {name: read_png(os.path.join(out, name + ".png"))
             for name in ("Cell7", "cell8", "cell9", "cell4", "Cell5", "cell6", "Cell1", "cell2", "cell3",
                          "CellMark", "CellCenter")}
    gem1 = read_png(os.path.join(out, "Gema1.png"))
    gem2 = read_png(os.path.join(out, "Gema2.png"))
    def tile_for(r, c):
        if (r, c) == (-15, -15):
            return "Cell7"
        if (r, c) == (-15, 15):
            return "cell9"
        if (r, c) == (15, 15):
            return "cell3"
        if (r, c) == (15, -15):
            return "Cell1"
        if r == -15:
            return "cell8"
        if r == 15:
            return "cell2"
        if c == -15:
            return "cell4"
        if c == 15:
            return "cell6"
        if (abs(r), abs(c)) == (3, 3):
            return "CellMark"
        if (r, c) == (0, 0):
            return "CellCenter"
        return "Cell5"

    # The top-left corner, and beside it the middle of the board, so that the
    # marks, the centre star and the bottom-right corner show too.
    regions = [(-15, -15), (-4, -4), (7, 7)]
    board = Image(TILE * n * len(regions) + 8 * (len(regions) - 1), TILE * n, (0.5, 0.5, 0.5))
    g1 = stretch(gem1, TILE, TILE)
    g2 = stretch(gem2, TILE, TILE)
    gems = {(-15, -14): g1, (-14, -14): g2, (-13, -12): g1, (-15, -15): g2, (-12, -15): g1,
            (0, 1): g1, (-1, 1): g2, (3, 3): g2, (15, 15): g1, (14, 15): g2, (12, 12): g1,
            (15, 10): g2}
    for k, (r0, c0) in enumerate(regions):
        ox = k * (TILE * n + 8)
        for r in range(r0, r0 + n):
            for c in range(c0, c0 + n):
                x, y = ox + (c - c0) * TILE, (r - r0) * TILE
                t = tiles[tile_for(r, c)]
                for yy in range(TILE):
                    for xx in range(TILE):
                        board.px[y + yy][x + xx] = list(t.px[yy][xx])
                g = gems.get((r, c))
                if g:
                    for yy in range(TILE):
                        for xx in range(TILE):
                            p = g.px[yy][xx]
                            # Transparency by colour key, then a soft edge:
                            # pixels close to white are drawn as blends.
                            if tuple(int(round(v * 255)) for v in p[:3]) != (255, 255, 255):
                                board.px[y + yy][x + xx] = list(p[:3]) + [1.0]
    # The last-move frame on a gem of the band, as the game draws it.
    for i in range(TILE):
        for (x, y) in ((TILE + i, 0), (TILE + i, TILE - 1), (TILE, i), (2 * TILE - 1, i)):
            board.px[y][x] = [1.0, 0.0, 0.0, 1.0]
    big = Image(board.w * zoom, board.h * zoom)
    for y in range(big.h):
        for x in range(big.w):
            big.px[y][x] = list(board.px[y // zoom][x // zoom])
    write_png(path, big)


def check_pictures(out):
    """The pixel facts of the tiles and gems that the board relies on."""
    fails = []
    B, W = (0, 0, 0), (255, 255, 255)

    def load(name):
        img = read_png(os.path.join(out, name + ".png"))
        return img, (lambda x, y: img.get8(x, y)[:3]), (lambda x, y: img.get8(x, y)[3])

    def expect(name, cond, what):
        if not cond:
            fails.append("%s: %s" % (name, what))

    names = ["Cell7", "cell8", "cell9", "cell4", "Cell5", "cell6", "Cell1", "cell2", "cell3",
             "CellMark", "CellCenter"]
    tiles = {}
    for name in names:
        img, px, alpha = load(name)
        tiles[name] = img
        expect(name, (img.w, img.h) == (31, 31), "size %dx%d" % (img.w, img.h))
        expect(name, all(alpha(x, y) == 255 for y in range(31) for x in range(31)), "not opaque")

    # Cell5: the two grid lines and white everywhere else.
    _, px, _ = load("Cell5")
    for y in range(31):
        for x in range(31):
            want = B if x == 15 or y == 15 else W
            expect("Cell5", px(x, y) == want, "pixel (%d,%d) is %s" % (x, y, px(x, y)))

    def band_pixel(c):
        return c != W and c != B

    # The top edge: band rows 1..14 with a black line on row 0 and row 15,
    # white below with the vertical line on x = 15.
    def check_top(name, px):
        for x in range(31):
            expect(name, px(x, 0) == B, "row 0 not black at x=%d" % x)
            expect(name, px(x, 15) == B, "row 15 not black at x=%d" % x)
            for y in range(1, 15):
                expect(name, band_pixel(px(x, y)), "no band at (%d,%d)" % (x, y))
            for y in range(16, 31):
                want = B if x == 15 else W
                expect(name, px(x, y) == want, "below the band (%d,%d) is %s" % (x, y, px(x, y)))

    transforms = {
        "cell8": lambda x, y: (x, y),
        "cell2": lambda x, y: (x, 30 - y),       # band at the bottom
        "cell4": lambda x, y: (y, x),            # band on the left
        "cell6": lambda x, y: (30 - y, x),       # band on the right
    }
    for name, tf in transforms.items():
        img = tiles[name]
        check_top(name, lambda x, y, img=img, tf=tf: img.get8(*tf(x, y))[:3])

    # Corners: bands along two outer halves, the grid lines leaving the point
    # inwards, white in the inner quarter.
    corners = {
        "Cell7": lambda x, y: (x, y),
        "cell9": lambda x, y: (30 - x, y),
        "Cell1": lambda x, y: (x, 30 - y),
        "cell3": lambda x, y: (30 - x, 30 - y),
    }
    for name, tf in corners.items():
        img = tiles[name]
        px = lambda x, y, img=img, tf=tf: img.get8(*tf(x, y))[:3]
        for i in range(31):
            expect(name, px(i, 0) == B and px(0, i) == B, "outer edge not black at %d" % i)
        for y in range(1, 31):
            for x in range(1, 31):
                if x < 15 or y < 15:
                    if (x == 15 and y >= 15) or (y == 15 and x >= 15):
                        continue
                    expect(name, band_pixel(px(x, y)), "no band at (%d,%d)" % (x, y))
        for i in range(15, 31):
            expect(name, px(i, 15) == B and px(15, i) == B, "grid line broken at %d" % i)
        for y in range(16, 31):
            for x in range(16, 31):
                expect(name, px(x, y) == W, "inner quarter not white at (%d,%d)" % (x, y))

    # Mirrors and turns, exactly.
    def same(a, b, tf):
        return all(tiles[a].get8(x, y) == tiles[b].get8(*tf(x, y)) for y in range(31) for x in range(31))
    expect("cell9", same("cell9", "Cell7", lambda x, y: (30 - x, y)), "not Cell7 mirrored left-right")
    expect("Cell1", same("Cell1", "Cell7", lambda x, y: (x, 30 - y)), "not Cell7 mirrored top-bottom")
    expect("cell3", same("cell3", "Cell7", lambda x, y: (30 - x, 30 - y)), "not Cell7 turned half")
    expect("cell2", same("cell2", "cell8", lambda x, y: (x, 30 - y)), "not cell8 mirrored top-bottom")
    expect("cell6", same("cell6", "cell4", lambda x, y: (30 - x, y)), "not cell4 mirrored")
    expect("cell4", same("cell4", "cell8", lambda x, y: (30 - y, x)), "not cell8 turned to the left")

    # Seamless joins: the last column of an edge tile meets the first column
    # of the next edge tile (and of the corner that ends the row).
    c8 = tiles["cell8"]
    for y in range(31):
        for x in range(31):
            expect("cell8", c8.get8(x, y) == c8.get8(30 - x, y), "not symmetric at (%d,%d)" % (x, y))
            if x >= 15:
                expect("Cell7", tiles["Cell7"].get8(x, y) == c8.get8(x, y),
                       "corner differs from cell8 at (%d,%d)" % (x, y))
            expect("Cell7", tiles["Cell7"].get8(x, y) == tiles["Cell7"].get8(y, x),
                   "corner not symmetric about its diagonal at (%d,%d)" % (x, y))

    # CellMark: Cell5 plus a hollow diamond of radius MARK_R.
    _, px, _ = load("CellMark")
    for y in range(31):
        for x in range(31):
            d = abs(x - 15) + abs(y - 15)
            want = B if (x == 15 or y == 15 or d == MARK_R) else W
            expect("CellMark", px(x, y) == want, "pixel (%d,%d) is %s" % (x, y, px(x, y)))

    # CellCenter: Cell5 plus a filled magenta star over the crossing.
    _, px, _ = load("CellCenter")
    M = (255, 0, 255)
    for y in range(31):
        for x in range(31):
            if in_star(x - 15, y - 15):
                want = M
            else:
                want = B if x == 15 or y == 15 else W
            expect("CellCenter", px(x, y) == want, "pixel (%d,%d) is %s" % (x, y, px(x, y)))
    for p in [(15, 15), (15, 12), (12, 15), (15, 9), (21, 15), (14, 15), (16, 16)]:
        expect("CellCenter", px(*p) == M, "pixel %s not magenta" % (p,))

    # The other pictures: sizes; cursors in black, white and transparent only;
    # glyphs with a transparent ground.
    sizes = {"CUR_GEMA": (32, 32), "CUR_PENSANDO": (32, 32), "icon32": (32, 32), "icon256": (256, 256),
             "nuevo": (16, 16), "salir": (16, 16), "forzar": (16, 16), "forzar_disabled": (16, 16),
             "ok": (20, 20), "ok_disabled": (20, 20), "cancel": (20, 20),
             "caps_jugador": (33, 33), "caps_oponente": (33, 33), "about": (406, 254)}
    for name, size in sizes.items():
        img, px, alpha = load(name)
        expect(name, (img.w, img.h) == size, "size %dx%d" % (img.w, img.h))
    for name in ("CUR_GEMA", "CUR_PENSANDO"):
        img = read_png(os.path.join(out, name + ".png"))
        colours = set(img.get8(x, y) for y in range(32) for x in range(32))
        expect(name, colours <= {(0, 0, 0, 255), (255, 255, 255, 255), (0, 0, 0, 0)},
               "colours other than black, white and transparent: %s" % sorted(colours)[:4])
        expect(name, img.get8(16, 16)[3] == 255 or name == "CUR_PENSANDO", "hot spot pixel is transparent")
    for name in ("nuevo", "salir", "forzar", "forzar_disabled", "icon32"):
        img, px, alpha = load(name)
        corner = (0, 0) if name == "icon32" else (15, 15)
        expect(name, alpha(*corner) == 0, "ground not transparent")
    # Button glyphs: a transparent frame, one pixel wide, all round; the
    # normal glyphs keep clear of the second-last row and column too, which
    # the disabled form needs for its white copy.
    for name in ("ok", "ok_disabled", "cancel"):
        img, px, alpha = load(name)
        n = img.w
        clear = 1 if name == "ok_disabled" else 2
        edge = [(x, y) for y in range(n) for x in range(n)
                if x == 0 or y == 0 or x >= n - clear or y >= n - clear]
        expect(name, all(alpha(x, y) == 0 for x, y in edge), "glyph touches the border")
        expect(name, alpha(n // 2, n // 2) == 255, "middle not opaque")

    # The 2x and 3x variants: s times the 1x size; cursors in black, white
    # and transparent only.
    for name, (w, h) in SCALED.items():
        for k in SCALES[1:] + (BOARD_SCALES if name in BOARD else ()):
            path = os.path.join(out, "%s@%dx.png" % (name, k))
            if not os.path.exists(path):
                fails.append("%s@%dx: missing" % (name, k))
                continue
            img = read_png(path)
            expect("%s@%dx" % (name, k), (img.W, img.H) == (w * k, h * k), "size %dx%d" % (img.W, img.H))
            if name.startswith("CUR_"):
                colours = set(img.get8(x, y) for y in range(img.H) for x in range(img.W))
                expect("%s@%dx" % (name, k), colours <= {(0, 0, 0, 255), (255, 255, 255, 255), (0, 0, 0, 0)},
                       "colours other than black, white and transparent")

    # Gems: sizes, white background (bottom-left pixel), no pure white inside.
    for name, size in (("Gema1", 64), ("Gema2", 31)):
        img, px, alpha = load(name)
        expect(name, (img.w, img.h) == (size, size), "size %dx%d" % (img.w, img.h))
        expect(name, px(0, size - 1) == W, "bottom-left pixel is not white")
        for corner in ((0, 0), (size - 1, 0), (size - 1, size - 1)):
            expect(name, px(*corner) == W, "corner %s not white" % (corner,))
        c = size // 2
        inner = [(x, y) for y in range(size) for x in range(size)
                 if (x + 0.5 - size / 2.0) ** 2 + (y + 0.5 - size / 2.0) ** 2 <= (size * 0.47 - 1.0) ** 2]
        expect(name, all(px(x, y) != W for x, y in inner), "pure white inside the gem")
        expect(name, px(c, c) != W, "centre is white")
    return fails


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
