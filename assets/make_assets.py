#!/usr/bin/python3
"""Draws every picture of the suite into this folder (or the folder given as the one argument).

Run with Debian's interpreter, which has python3-pil:  /usr/bin/python3 assets/make_assets.py
The output is the same byte for byte on every run, so remade files show up in git only when
the drawing changed. Small pictures are drawn at several times their size and averaged down,
which anti-aliases every edge; the 256-colour ones are then mapped onto a palette.
"""

import math
import sys
from pathlib import Path

from PIL import Image, ImageChops, ImageDraw, ImageFont

OUT = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent

# The suite's light blue, at the very edge of the window backgrounds.
EDGE_BLUE = (173, 175, 253)
WHITE = (255, 255, 255)


# ---------------------------------------------------------------------------
# Colour and geometry helpers


def mix(a, b, t):
    """Colour between a (t = 0) and b (t = 1), component-wise, rounded."""
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def rgba(c, alpha=255):
    return tuple(c[:3]) + (alpha,)


def inset(points, d):
    """The polygon moved inwards by d along every edge (points in either orientation)."""
    n = len(points)
    area = sum(points[i][0] * points[(i + 1) % n][1] - points[(i + 1) % n][0] * points[i][1] for i in range(n))
    sign = 1 if area > 0 else -1
    lines = []
    for i in range(n):
        (x0, y0), (x1, y1) = points[i], points[(i + 1) % n]
        length = math.hypot(x1 - x0, y1 - y0)
        nx, ny = -(y1 - y0) / length * sign, (x1 - x0) / length * sign
        lines.append(((x0 + nx * d, y0 + ny * d), (x1 - x0, y1 - y0)))
    result = []
    for i in range(n):
        (p, r), (q, s) = lines[i - 1], lines[i]
        cross = r[0] * s[1] - r[1] * s[0]
        t = ((q[0] - p[0]) * s[1] - (q[1] - p[1]) * s[0]) / cross
        result.append((p[0] + t * r[0], p[1] + t * r[1]))
    return result


def regular_polygon(cx, cy, radius, count, start_degrees):
    return [
        (cx + radius * math.cos(math.radians(start_degrees + 360 * k / count)),
         cy + radius * math.sin(math.radians(start_degrees + 360 * k / count)))
        for k in range(count)
    ]


# ---------------------------------------------------------------------------
# Shapes and paints for the supersampled canvas. A shape draws itself into a mask with
# a given value; a paint makes a full-size RGBA image. Coordinates are in output pixels,
# with (0, 0) the top-left corner of the top-left pixel.


def polygon(points):
    return lambda d, s, v: d.polygon([(x * s, y * s) for x, y in points], fill=v)


def ellipse(x0, y0, x1, y1):
    return lambda d, s, v: d.ellipse((x0 * s, y0 * s, x1 * s - 1, y1 * s - 1), fill=v)


def circle(cx, cy, r):
    return ellipse(cx - r, cy - r, cx + r, cy + r)


def rect(x0, y0, x1, y1, radius=0):
    def draw(d, s, v):
        box = (x0 * s, y0 * s, x1 * s - 1, y1 * s - 1)
        if radius > 0:
            d.rounded_rectangle(box, radius=radius * s, fill=v)
        else:
            d.rectangle(box, fill=v)

    return draw


def capsule(p, q, width):
    """A stroke from p to q with round ends."""
    r = width / 2

    def draw(d, s, v):
        d.line([(p[0] * s, p[1] * s), (q[0] * s, q[1] * s)], fill=v, width=round(width * s))
        for cx, cy in (p, q):
            circle(cx, cy, r)(d, s, v)

    return draw


def ring(cx, cy, r_outer, r_inner):
    return cut(circle(cx, cy, r_outer), circle(cx, cy, r_inner))


def union(*shapes):
    def draw(d, s, v):
        for shape in shapes:
            shape(d, s, v)

    return draw


def cut(shape, *holes):
    def draw(d, s, v):
        shape(d, s, v)
        for hole in holes:
            hole(d, s, 0)

    return draw


def solid(colour):
    return lambda size, s: Image.new("RGBA", size, rgba(colour))


def linear(p0, c0, p1, c1):
    """Colour c0 at point p0 shading to c1 at point p1, constant across the line between them."""

    def paint(size, s):
        w, h = size
        dx, dy = (p1[0] - p0[0]) * s, (p1[1] - p0[1]) * s
        length2 = dx * dx + dy * dy
        img = Image.new("RGBA", size)
        # A ramp of 256 steps, then one projection per pixel: small pictures, so plain loops do.
        ramp = [rgba(mix(c0, c1, i / 255)) for i in range(256)]
        px = img.load()
        for y in range(h):
            for x in range(w):
                t = ((x + 0.5 - p0[0] * s) * dx + (y + 0.5 - p0[1] * s) * dy) / length2
                px[x, y] = ramp[round(min(1.0, max(0.0, t)) * 255)]
        return img

    return paint


def vertical(y0, c0, y1, c1):
    return linear((0, y0), c0, (0, y1), c1)


def radial(cx, cy, r, c0, c1):
    def paint(size, s):
        w, h = size
        img = Image.new("RGBA", size)
        ramp = [rgba(mix(c0, c1, i / 255)) for i in range(256)]
        px = img.load()
        for y in range(h):
            for x in range(w):
                t = math.hypot(x + 0.5 - cx * s, y + 0.5 - cy * s) / (r * s)
                px[x, y] = ramp[round(min(1.0, t) * 255)]
        return img

    return paint


class Canvas:
    """An RGBA drawing surface `scale` times the output size, painted shape by shape."""

    def __init__(self, width, height, scale=8, background=(0, 0, 0, 0)):
        self.width, self.height, self.scale = width, height, scale
        self.size = (width * scale, height * scale)
        self.image = Image.new("RGBA", self.size, background)

    def mask(self, shape):
        m = Image.new("L", self.size, 0)
        shape(ImageDraw.Draw(m), self.scale, 255)
        return m

    def fill(self, shape, paint, opacity=1.0, clip=None):
        if isinstance(paint, tuple):
            paint = solid(paint)
        layer = paint(self.size, self.scale)
        m = self.mask(shape)
        if clip is not None:
            m = ImageChops.multiply(m, self.mask(clip))
        alpha = ImageChops.multiply(layer.getchannel("A"), m)
        if opacity < 1.0:
            alpha = alpha.point(lambda a: round(a * opacity))
        layer.putalpha(alpha)
        self.image.alpha_composite(layer)

    def outlined(self, outer, inner, line_colour, paint):
        """Fill `outer` with the line colour, then `inner` with the paint: a drawn edge."""
        self.fill(outer, line_colour)
        self.fill(inner, paint)

    def result(self):
        return self.image.resize((self.width, self.height), Image.Resampling.BOX)


def to_palette(image):
    """256-colour version of an RGB or RGBA image; exact when it has no more colours than that."""
    colours = image.getcolors(256)
    if colours is None:
        method = Image.Quantize.FASTOCTREE if image.mode == "RGBA" else Image.Quantize.MEDIANCUT
        return image.quantize(256, method=method, dither=Image.Dither.NONE)
    palette = sorted(c for _, c in colours)
    index = {c: i for i, c in enumerate(palette)}
    result = Image.new("P", image.size)
    result.putdata([index[c] for c in image.getdata()])
    flat = [v for c in palette for v in c]
    result.putpalette(flat, rawmode=image.mode)
    return result


def save_png(image, name):
    image.save(OUT / name, optimize=True)


# ---------------------------------------------------------------------------
# The pictures


def icon():
    """A blue poker chip with white edge marks and a "T" in its centre."""
    c = Canvas(32, 32)
    cx = cy = 16
    c.fill(circle(cx, cy + 0.6, 15.4), (0, 0, 40), opacity=0.25)  # soft shadow
    c.fill(circle(cx, cy, 15.4), (22, 30, 110))
    c.fill(circle(cx, cy, 14.6), radial(11, 9, 20, (120, 130, 255), (40, 52, 190)))
    for k in range(6):
        a0, a1 = math.radians(60 * k - 13 - 90), math.radians(60 * k + 13 - 90)
        steps = [a0 + (a1 - a0) * i / 12 for i in range(13)]
        arc = [(cx + 14.6 * math.cos(a), cy + 14.6 * math.sin(a)) for a in steps]
        arc += [(cx + 10.8 * math.cos(a), cy + 10.8 * math.sin(a)) for a in reversed(steps)]
        c.fill(polygon(arc), (250, 250, 255))
    c.fill(circle(cx, cy, 10.2), (22, 30, 110))
    c.fill(circle(cx, cy, 9.4), radial(13, 12, 12, (255, 255, 255), (214, 220, 250)))
    c.fill(ring(cx, cy, 8.4, 7.7), (150, 160, 240))
    t_shape = union(rect(11.2, 10.4, 20.8, 13.4, 0.6), rect(14.5, 12, 17.5, 21.8, 0.6))
    c.fill(t_shape, vertical(10.4, (60, 70, 220), 21.8, (22, 30, 140)))
    return to_palette(c.result())


def background(width, height=500, band=75):
    """White, shading to the suite's light blue over the outermost columns at both sides."""
    row = []
    for x in range(width):
        distance = min(x, width - 1 - x)
        t = max(0.0, 1.0 - distance / band) ** 1.6
        row.append(mix(WHITE, EDGE_BLUE, t))
    image = Image.new("RGB", (width, height))
    image.putdata(row * height)
    return to_palette(image)


def busy_strip(path, width=150, height=13, frames=23, frame_ms=90):
    """Three blue blocks sliding left to right along a light track, over and over."""
    block, gap, blocks = 8, 2, 3
    group = blocks * block + (blocks - 1) * gap
    inner_left, inner_right = 1, width - 1  # inside the track's border
    travel = inner_right - inner_left + group
    border, corner = (124, 132, 190), (196, 202, 236)
    track_top, track_bottom = (250, 251, 255), (222, 227, 250)
    block_colours = [(184, 188, 255), (150, 156, 255), (128, 134, 250), (116, 122, 244), (104, 110, 236),
                     (94, 100, 228), (84, 90, 220), (74, 80, 210), (62, 68, 196)]

    sheet = Image.new("RGB", (width, height * frames))
    for f in range(frames):
        top = f * height
        d = ImageDraw.Draw(sheet)
        for y in range(1, height - 1):
            d.line([(1, top + y), (width - 2, top + y)], fill=mix(track_top, track_bottom, (y - 1) / (height - 3)))
        d.rectangle((0, top, width - 1, top + height - 1), outline=border)
        for x, y in ((0, 0), (width - 1, 0), (0, height - 1), (width - 1, height - 1)):
            d.point((x, top + y), fill=corner)
        left = inner_left - group + round((f + 0.5) * travel / frames)
        for b in range(blocks):
            x0 = max(inner_left + 1, left + b * (block + gap))
            x1 = min(inner_right - 2, left + b * (block + gap) + block - 1)
            if x0 > x1:
                continue
            for i, colour in enumerate(block_colours):
                d.line([(x0, top + 2 + i), (x1, top + 2 + i)], fill=colour)
    sheet = to_palette(sheet)
    images = [sheet.crop((0, f * height, width, (f + 1) * height)) for f in range(frames)]
    images[0].save(path, save_all=True, append_images=images[1:], duration=frame_ms, loop=0, optimize=False,
                   disposal=1)


def monitor(c, x0, y0, x1, y1, stand_bottom):
    """A flat screen on a stand; returns the box of its glass."""
    cx = (x0 + x1) / 2
    metal = vertical(y0, (246, 247, 251), stand_bottom, (170, 174, 188))
    edge = (78, 84, 104)
    neck_top, base_top = y1 - 1, stand_bottom - 4.5

    def neck(top_half, bottom_half):
        return polygon([(cx - top_half, neck_top), (cx + top_half, neck_top), (cx + bottom_half, base_top + 0.5),
                        (cx - bottom_half, base_top + 0.5)])

    c.outlined(neck(4.2, 5.6), neck(3.4, 4.8), edge, metal)
    c.outlined(rect(cx - 12, base_top, cx + 12, stand_bottom, 2),
               rect(cx - 11.2, base_top + 0.8, cx + 11.2, stand_bottom - 0.8, 1.4), edge, metal)
    c.outlined(rect(x0, y0, x1, y1, 2.5), rect(x0 + 0.8, y0 + 0.8, x1 - 0.8, y1 - 0.8, 1.8), edge, metal)
    glass = (x0 + 3, y0 + 3, x1 - 3, y1 - 4)
    c.fill(rect(glass[0] - 0.8, glass[1] - 0.8, glass[2] + 0.8, glass[3] + 0.8, 0.6), (56, 60, 78))
    c.fill(rect(*glass), linear((glass[0], glass[1]), (110, 160, 250), (glass[2], glass[3]), (24, 48, 150)))
    c.fill(circle(x1 - 3.2, y1 - 2, 0.8), (60, 200, 90))  # power light
    return glass


def glass_shine(c, glass):
    gx0, gy0, gx1, gy1 = glass
    shine = polygon([(gx0, gy0), (gx0 + (gx1 - gx0) * 0.62, gy0), (gx0, gy0 + (gy1 - gy0) * 0.8)])
    c.fill(shine, (255, 255, 255), opacity=0.16, clip=rect(*glass))


def screen():
    """A computer screen on a stand showing a small window."""
    c = Canvas(50, 50)
    glass = monitor(c, 3, 4, 47, 37, 47)
    gx0, gy0, gx1, gy1 = glass
    win = (gx0 + 5, gy0 + 4, gx1 - 9, gy1 - 6)
    c.fill(rect(win[0] + 0.8, win[1] + 0.8, win[2] + 0.8, win[3] + 0.8), (0, 0, 40), opacity=0.35)
    c.fill(rect(*win), (246, 248, 255))
    c.fill(rect(win[0], win[1], win[2], win[1] + 3.2), vertical(win[1], (120, 130, 255), win[1] + 3.2, (70, 80, 210)))
    for i, length in enumerate((0.8, 0.55, 0.7)):
        y = win[1] + 5.4 + i * 2.4
        c.fill(rect(win[0] + 2, y, win[0] + 2 + (win[2] - win[0] - 4) * length, y + 1), (150, 156, 200))
    glass_shine(c, glass)
    return c.result()


def mouse_pointer(c, tip, size):
    shape = [(0, 0), (0, 15.5), (3.7, 12.1), (6.3, 18), (8.9, 16.9), (6.4, 11.2), (11.2, 11.2)]
    points = [(tip[0] + x * size, tip[1] + y * size) for x, y in shape]
    c.fill(polygon([(x + 0.9, y + 0.9) for x, y in points]), (0, 0, 30), opacity=0.3)
    c.fill(polygon(points), (16, 16, 24))
    # The white body, one line width inside the black edge.
    c.fill(polygon(inset(points, 1.0 * size)), (255, 255, 255))


def screen_globe():
    """A screen with a globe, and a mouse pointer over its lower right corner."""
    c = Canvas(55, 53)
    glass = monitor(c, 2, 3, 44, 35, 46)
    gx0, gy0, gx1, gy1 = glass
    gcx, gcy, r = (gx0 + gx1) / 2, (gy0 + gy1) / 2, 10.2
    c.fill(circle(gcx, gcy, r + 0.7), (10, 30, 90), opacity=0.5)
    sphere = circle(gcx, gcy, r)
    c.fill(sphere, radial(gcx - 3.5, gcy - 4, r * 1.6, (150, 215, 255), (20, 70, 170)))
    land = [
        [(-0.75, -0.55), (-0.35, -0.8), (0.05, -0.62), (-0.05, -0.3), (-0.3, -0.15), (-0.38, 0.15),
         (-0.15, 0.35), (-0.2, 0.75), (-0.45, 0.6), (-0.6, 0.2), (-0.85, -0.1)],
        [(0.25, -0.85), (0.65, -0.6), (0.9, -0.2), (0.7, 0.05), (0.8, 0.35), (0.55, 0.7), (0.35, 0.55),
         (0.3, 0.15), (0.12, -0.1), (0.3, -0.45)],
    ]
    for blob in land:
        pts = [(gcx + x * r, gcy + y * r) for x, y in blob]
        c.fill(polygon(pts), radial(gcx - 3, gcy - 4, r * 1.6, (140, 225, 120), (40, 130, 50)), clip=sphere)
    grid = union(*[ring(gcx, gcy, r, r - 0.45)],
                 *[cut(ellipse(gcx - r * k, gcy - r, gcx + r * k, gcy + r),
                       ellipse(gcx - r * k + 0.45, gcy - r + 0.45, gcx + r * k - 0.45, gcy + r - 0.45))
                   for k in (0.35, 0.75)],
                 rect(gcx - 0.22, gcy - r, gcx + 0.22, gcy + r),
                 *[rect(gcx - r, gcy + r * y - 0.22, gcx + r, gcy + r * y + 0.22) for y in (-0.5, 0, 0.5)])
    c.fill(grid, (255, 255, 255), opacity=0.45, clip=sphere)
    c.fill(circle(gcx - 4, gcy - 4.5, 3), (255, 255, 255), opacity=0.25)  # shine
    glass_shine(c, glass)
    mouse_pointer(c, (36, 25), 1.2)
    return c.result()


def arrow():
    """A right-pointing arrow in blue-grey, on a transparent ground."""
    c = Canvas(24, 24)
    outline = [(3, 8), (12, 8), (12, 3.2), (21.6, 12), (12, 20.8), (12, 16), (3, 16)]
    c.fill(polygon([(x + 0.7, y + 0.9) for x, y in outline]), (20, 30, 60), opacity=0.22)
    c.fill(polygon(outline), (64, 78, 110))
    body = inset(outline, 1.0)
    c.fill(polygon(body), vertical(4, (200, 212, 232), 20, (96, 116, 156)))
    upper = [(x, min(y, 12)) for x, y in inset(outline, 1.8)]
    c.fill(polygon(upper), (255, 255, 255), opacity=0.22)
    return c.result()


def stop_sign():
    """A red octagon with a white rim and a raised white hand."""
    c = Canvas(48, 48)
    outer = regular_polygon(24, 24, 23.9 / math.cos(math.radians(22.5)), 8, 22.5)
    c.fill(polygon(outer), (90, 10, 10))
    c.fill(polygon(inset(outer, 0.7)), (255, 255, 255))
    red = inset(outer, 3.0)
    c.fill(polygon(red), linear((14, 6), (240, 56, 52), (34, 44), (160, 6, 10)))
    c.fill(polygon(inset(outer, 4.2)), (255, 255, 255), opacity=0.14, clip=ellipse(-6, -30, 54, 22))

    dx, dy = 24.5, 24.5  # where the middle of the palm goes
    fingers = [(-6.1, -12.1), (-2.1, -14.6), (1.9, -13.8), (5.8, -10.6)]  # centre x, top y
    parts = [capsule((dx + fx, dy + fy + 1.6), (dx + fx, dy + 1), 3.3) for fx, fy in fingers]
    parts.append(rect(dx - 7.8, dy - 3, dx + 7.6, dy + 9.5, 4.2))
    parts.append(capsule((dx - 6.6, dy + 5), (dx - 11.6, dy - 2.2), 3.6))
    c.fill(union(*parts), (255, 255, 255))
    return c.result()


def bulb():
    """A yellow light bulb with an exclamation mark."""
    c = Canvas(27, 36)
    cx, cy, r = 13.5, 12, 11.6
    glass_outer = union(circle(cx, cy, r), polygon([(cx - 8.4, cy + 5), (cx + 8.4, cy + 5), (cx + 5.6, 26.5),
                                                     (cx - 5.6, 26.5)]))
    glass_inner = union(circle(cx, cy, r - 0.9), polygon([(cx - 7.6, cy + 5), (cx + 7.6, cy + 5), (cx + 4.8, 26),
                                                          (cx - 4.8, 26)]))
    c.outlined(glass_outer, glass_inner, (190, 120, 0), radial(cx - 3.5, cy - 4, 17, (255, 255, 214), (250, 196, 0)))
    c.fill(circle(cx - 4.5, cy - 5, 2.6), (255, 255, 255), opacity=0.55)
    # Screw base: bands of grey, then the contact.
    c.fill(rect(cx - 5.8, 25.2, cx + 5.8, 32.4, 1.2), (80, 84, 96))
    for i in range(3):
        y = 25.9 + i * 2.1
        c.fill(rect(cx - 5.1, y, cx + 5.1, y + 1.4, 0.6), vertical(y, (236, 238, 244), y + 1.4, (150, 154, 168)))
    c.fill(rect(cx - 2.8, 32, cx + 2.8, 35.2, 1.4), vertical(32, (90, 94, 106), 35.2, (40, 42, 50)))
    mark = (150, 60, 0)
    c.fill(polygon([(cx - 1.9, 3.6), (cx + 1.9, 3.6), (cx + 1.0, 15), (cx - 1.0, 15)]), mark)
    c.fill(circle(cx, 3.8, 1.9), mark)
    c.fill(circle(cx, 18.6, 1.8), mark)
    return c.result()


# ---------------------------------------------------------------------------
# The invitation to the forum

DEJAVU = Path("/usr/share/fonts/truetype/dejavu")


def font(size, bold=False):
    try:
        return ImageFont.truetype(str(DEJAVU / ("DejaVuSans-Bold.ttf" if bold else "DejaVuSans.ttf")), size)
    except OSError:
        return ImageFont.load_default()


def wrap(draw, text, face, width):
    lines, line = [], ""
    for word in text.split():
        trial = f"{line} {word}".strip()
        if line and draw.textlength(trial, font=face) > width:
            lines.append(line)
            line = word
        else:
            line = trial
    return lines + [line]


def text_centred(draw, centre, text, face, fill):
    x0, y0, x1, y1 = draw.textbbox((0, 0), text, font=face)
    draw.text((centre[0] - (x0 + x1) / 2, centre[1] - (y0 + y1) / 2), text, font=face, fill=fill)


def speech_bubbles(c, x, y):
    """Two overlapping speech bubbles: the forum's sign."""
    c.fill(rect(x + 1, y + 1, x + 31, y + 21, 7), (0, 0, 60), opacity=0.25)
    c.fill(polygon([(x + 6, y + 17), (x + 13, y + 17), (x + 4, y + 26)]), (255, 255, 255))
    c.fill(rect(x, y, x + 30, y + 20, 7), (255, 255, 255))
    for i in range(3):
        c.fill(circle(x + 8 + 7 * i, y + 10, 1.8), (80, 96, 220))
    bx, by = x + 20, y + 12
    c.fill(polygon([(bx + 18, by + 15), (bx + 12, by + 15), (bx + 21, by + 23)]), (255, 214, 90))
    c.fill(rect(bx, by, bx + 26, by + 18, 6), (255, 214, 90))
    c.fill(rect(bx + 6, by + 6, bx + 20, by + 7.6, 0.8), (170, 110, 0))
    c.fill(rect(bx + 6, by + 10.4, bx + 16, by + 12, 0.8), (170, 110, 0))


def invitation():
    """The invitation to the maker's forum: a title, a line to the reader and three reasons.

    The windows show only the upper-left 399 x 305 pixels and put their buttons and notice
    line from about y = 235 down, so the text stays above that.
    """
    width, height = 400, 350
    c = Canvas(width, height, scale=1)
    c.fill(rect(0, 0, width, height), linear((0, 0), (242, 247, 255), (width * 0.3, height), (158, 188, 246)))
    # Header band with the title.
    c.fill(rect(0, 0, width, 58), vertical(0, (96, 112, 236), 58, (58, 72, 196)))
    c.fill(rect(0, 58, width, 60), (200, 210, 255))
    speech_bubbles(c, 330, 8)
    # A pale panel behind the reasons.
    c.fill(rect(14, 104, 386, 226, 10), (255, 255, 255), opacity=0.55)
    c.fill(cut(rect(14, 104, 386, 226, 10), rect(15, 105, 385, 225, 9)), (120, 140, 230), opacity=0.5)
    image = c.image.convert("RGB")
    d = ImageDraw.Draw(image)

    navy = (26, 34, 96)
    d.text((18, 9), "Join our interactive forum!", font=font(20, bold=True), fill=(255, 255, 255))
    d.text((18, 35), "Tavrolin Yarvo  \u00b7  Tavrolin users meet here", font=font(12), fill=(222, 228, 255))

    body = font(13)
    y = 68
    for line in wrap(d, "Tavrolin Yarvo invites you to its interactive forum. Three good reasons to join:", body,
                     360):
        d.text((18, y), line, font=body, fill=navy)
        y += 17

    reasons = [
        "Information and discussion about Tavrolin",
        "User polls for ideas, experiences and opinions",
        "A chance to put your opinions to experts",
    ]
    badge_face = font(13, bold=True)
    y = 116
    for number, reason in enumerate(reasons, start=1):
        badge = Canvas(24, 24, scale=8)
        badge.fill(circle(12, 12, 11), (40, 50, 150))
        badge.fill(circle(12, 12, 10.2), radial(9, 8, 14, (130, 140, 255), (60, 72, 210)))
        image.paste(badge.result(), (26, y - 5), badge.result())
        text_centred(d, (38, y + 7), str(number), badge_face, (255, 255, 255))
        lines = wrap(d, reason, body, 318)
        for i, line in enumerate(lines):
            d.text((60, y + i * 17), line, font=body, fill=navy)
        y += max(36, 17 * len(lines) + 19)
    return image


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    save_png(icon(), "icon.png")
    save_png(background(500), "background.png")
    save_png(background(547), "background_wide.png")
    busy_strip(OUT / "busy.gif")
    save_png(screen(), "screen.png")
    save_png(screen_globe(), "screen_globe.png")
    save_png(arrow(), "arrow.png")
    save_png(invitation(), "invitation.png")
    save_png(stop_sign(), "stop.png")
    save_png(bulb(), "bulb.png")


if __name__ == "__main__":
    main()
