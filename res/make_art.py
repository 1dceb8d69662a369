#!/usr/bin/python3
"""Draws Vantro's artwork and writes it to the folder given on the command line.

    /usr/bin/python3 res/make_art.py OUTDIR

Everything is drawn from code with PIL (no source images), supersampled and
reduced so edges are smooth. The output is the same byte for byte on every run.

OUTDIR receives the files the resource script embeds (background, exit button,
icons, menu pictures, the fallback animation) and a ready `Skin` folder for the
program folder (outlines, background picture, main pictures, list pictures).
"""

import io
import math
import os
import struct
import sys

from PIL import Image, ImageDraw

SS = 8  # supersampling factor
ART_SCALE = 2  # the built-in background and exit button are drawn at 2x and scaled to the display

# ---------------------------------------------------------------- palette

INK = (10, 26, 48)            # outer rim of the badge
BODY_A = (30, 84, 170)        # badge gradient, top left
BODY_B = (18, 148, 158)       # badge gradient, bottom right
PANEL = (17, 45, 86)          # flat panel under the main picture
STRIP_A = (246, 251, 253)     # caption strip, top
STRIP_B = (206, 229, 238)     # caption strip, bottom
AMBER_BACK_A = (226, 150, 38)
AMBER_BACK_B = (190, 112, 24)
AMBER_FRONT_A = (255, 214, 96)
AMBER_FRONT_B = (246, 168, 44)
AMBER_EDGE = (150, 88, 16)
MINT_A = (150, 246, 226)
MINT_B = (38, 196, 196)
MASK_KEY = (0x11, 0x37, 0xDE)  # exit button mask colour (BGR &H00DE3711&)
MAGENTA = (255, 0, 255)


def rgba(c, a=255):
    return (c[0], c[1], c[2], a)


# ---------------------------------------------------------------- drawing kit

class Grad:
    """Linear gradient from colour c0 at point p0 to colour c1 at point p1."""

    def __init__(self, p0, p1, c0, c1):
        self.p0, self.p1, self.c0, self.c1 = p0, p1, rgba(*_split(c0)), rgba(*_split(c1))


class Radial:
    """Radial fade inside box: colour c at the centre, fully transparent at the edge."""

    def __init__(self, box, c):
        self.box, self.c = box, c


def _split(c):
    return (c[:3], c[3]) if len(c) == 4 else (c, 255)


_RAMP = None


def _ramp():
    global _RAMP
    if _RAMP is None:
        r = Image.new("L", (1, 768))
        r.putdata([0] * 256 + list(range(256)) + [255] * 256)
        _RAMP = r
    return _RAMP


class Canvas:
    """An RGBA picture drawn at SS times its size, in design pixel coordinates; the result is
    `scale` times the design size."""

    def __init__(self, w, h, fill=(0, 0, 0, 0), scale=1):
        self.w, self.h, self.scale = w, h, scale
        self.im = Image.new("RGBA", (w * SS, h * SS), fill)

    # -- coordinates
    @staticmethod
    def _s(v):
        return v * SS

    def _pts(self, pts):
        return [(x * SS, y * SS) for x, y in pts]

    def _box(self, b):
        return [b[0] * SS, b[1] * SS, b[2] * SS - 1, b[3] * SS - 1]

    # -- masks
    def _mask(self, draw_fn):
        m = Image.new("L", self.im.size, 0)
        draw_fn(ImageDraw.Draw(m))
        return m

    def _paint_image(self, paint):
        size = self.im.size
        if isinstance(paint, Grad):
            (x0, y0), (x1, y1) = paint.p0, paint.p1
            x0, y0, x1, y1 = x0 * SS, y0 * SS, x1 * SS, y1 * SS
            dx, dy = x1 - x0, y1 - y0
            n = dx * dx + dy * dy
            # ramp row = 256 + 255 * t, t = ((x - x0) dx + (y - y0) dy) / n
            k = 255.0 / n
            t = _ramp().transform(size, Image.Transform.AFFINE,
                                  (0, 0, 0, dx * k, dy * k, 256 - (x0 * dx + y0 * dy) * k),
                                  resample=Image.Resampling.BILINEAR)
            return Image.composite(Image.new("RGBA", size, paint.c1),
                                   Image.new("RGBA", size, paint.c0), t)
        if isinstance(paint, Radial):
            b = [int(v * SS) for v in paint.box]
            g = Image.radial_gradient("L").resize((b[2] - b[0], b[3] - b[1]),
                                                   Image.Resampling.BILINEAR)
            a = Image.new("L", size, 0)
            col, alpha = _split(paint.c)
            a.paste(g.point(lambda v: max(0, 255 - v * 255 // 128) * alpha // 255), b[:2])
            layer = Image.new("RGBA", size, rgba(col))
            layer.putalpha(a)
            return layer
        col, alpha = _split(paint)
        return Image.new("RGBA", size, rgba(col, alpha))

    def fill(self, mask, paint):
        layer = self._paint_image(paint)
        a = layer.getchannel("A")
        a = Image.composite(a, Image.new("L", a.size, 0), mask)
        layer.putalpha(a)
        self.im.alpha_composite(layer)

    def erase(self, mask):
        """Clears the pixels under the mask to full transparency."""
        a = self.im.getchannel("A")
        a.paste(0, mask=mask)
        self.im.putalpha(a)

    # -- shapes
    def rrect_mask(self, box, r):
        return self._mask(lambda d: d.rounded_rectangle(self._box(box), r * SS, fill=255))

    def rrect(self, box, r, paint):
        self.fill(self.rrect_mask(box, r), paint)

    def ring_rrect(self, box, r, width, paint):
        outer = self.rrect_mask(box, r)
        inner = self.rrect_mask((box[0] + width, box[1] + width, box[2] - width, box[3] - width),
                                max(0, r - width))
        m = Image.composite(Image.new("L", outer.size, 0), outer, inner)
        self.fill(m, paint)

    def ellipse_mask(self, box):
        return self._mask(lambda d: d.ellipse(self._box(box), fill=255))

    def ellipse(self, box, paint):
        self.fill(self.ellipse_mask(box), paint)

    def ring(self, box, width, paint):
        outer = self.ellipse_mask(box)
        inner = self.ellipse_mask((box[0] + width, box[1] + width, box[2] - width, box[3] - width))
        self.fill(Image.composite(Image.new("L", outer.size, 0), outer, inner), paint)

    def poly_mask(self, pts):
        return self._mask(lambda d: d.polygon(self._pts(pts), fill=255))

    def poly(self, pts, paint):
        self.fill(self.poly_mask(pts), paint)

    def line_mask(self, pts, width, caps=True):
        def draw(d):
            sp = self._pts(pts)
            d.line(sp, fill=255, width=int(round(width * SS)), joint="curve")
            if caps:
                r = width * SS / 2
                for x, y in (sp[0], sp[-1]):
                    d.ellipse([x - r, y - r, x + r, y + r], fill=255)
        return self._mask(draw)

    def line(self, pts, width, paint, caps=True):
        self.fill(self.line_mask(pts, width, caps), paint)

    def arc(self, box, start, end, width, paint):
        def draw(d):
            d.arc(self._box(box), start, end, fill=255, width=int(round(width * SS)))
        self.fill(self._mask(draw), paint)

    # -- output
    def result(self):
        return self.im.resize((self.w * self.scale, self.h * self.scale), Image.Resampling.BOX)


def flatten(im, bg):
    """Composites an RGBA picture onto a colour or an RGB picture; returns RGB."""
    if isinstance(bg, tuple):
        base = Image.new("RGBA", im.size, rgba(bg))
    else:
        base = bg.convert("RGBA")
    base.alpha_composite(im)
    return base.convert("RGB")


def rounded_rect_outline(w, h, r, per_corner=8):
    """Polygon of a w x h rounded rectangle, corners of radius r, clockwise."""
    pts = []
    corners = [(r, r, 180), (w - r, r, 270), (w - r, h - r, 0), (r, h - r, 90)]
    for cx, cy, a0 in corners:
        for i in range(per_corner):
            a = math.radians(a0 + 90.0 * i / (per_corner - 1))
            pts.append((int(round(cx + r * math.cos(a))), int(round(cy + r * math.sin(a)))))
    out = []
    for p in pts:
        if not out or out[-1] != p:
            out.append(p)
    if out[0] == out[-1]:
        out.pop()
    return out


def write_outline(path, pts):
    lines = [str(len(pts))]
    for x, y in pts:
        lines += [str(x), str(y)]
    with open(path, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("ascii"))


# ---------------------------------------------------------------- drop window background

W, H = 120, 136
PIC = (32, 27, 110, 106)        # main picture area
CAPTION = (35, 109, 108, 124)   # caption strip
OPLABEL = (13, 27, 30, 62)      # operation label column
FREE = (34, 5, 110, 20)         # free-space label strip
EXIT = (8, 107, 30, 129)        # exit button
OUTLINE_R = 14


def draw_background(body_a, body_b, scale=1):
    c = Canvas(W, H, rgba(INK), scale)
    body = (1, 1, W - 1, H - 1)
    c.rrect(body, OUTLINE_R - 1, Grad((0, 0), (W, H), body_a, body_b))
    # soft sheen over the top half
    c.fill(c.rrect_mask(body, OUTLINE_R - 1), Radial((-30, -70, 110, 70), (255, 255, 255, 70)))
    # soft inner border
    c.ring_rrect((2, 2, W - 2, H - 2), OUTLINE_R - 2, 1, (255, 255, 255, 64))
    c.ring_rrect((3, 3, W - 3, H - 3), OUTLINE_R - 3, 1, (255, 255, 255, 18))
    # free-space strip: a dark recessed pill with a light lower lip
    c.rrect((FREE[0], FREE[1] + 1, FREE[2], FREE[3] + 1), 7, (255, 255, 255, 40))
    c.rrect(FREE, 7, (4, 18, 40, 120))
    # operation label column
    c.rrect((OPLABEL[0], OPLABEL[1] + 1, OPLABEL[2], OPLABEL[3] + 1), 6, (255, 255, 255, 40))
    c.rrect(OPLABEL, 6, (4, 18, 40, 125))
    # grip dots (the bare surface at the top left drags the window)
    for gy in (9, 13, 17):
        for gx in (13, 18, 23):
            c.ellipse((gx - 0.9, gy - 0.9 + 1, gx + 0.9, gy + 0.9 + 1), (255, 255, 255, 45))
            c.ellipse((gx - 0.9, gy - 0.9, gx + 0.9, gy + 0.9), (4, 18, 40, 150))
    # picture panel: light lip, dark rim, flat centre
    # (small corners: a square picture of the panel colour sits on it without seams)
    c.rrect((PIC[0] - 1.5, PIC[1] - 1.5, PIC[2] + 1.5, PIC[3] + 2.5), 4.5, (255, 255, 255, 52))
    c.rrect((PIC[0] - 1.5, PIC[1] - 1.5, PIC[2] + 1.5, PIC[3] + 1.5), 4.5, rgba(INK, 210))
    c.rrect((PIC[0] - 1, PIC[1] - 1, PIC[2] + 1, PIC[3] + 1), 3, rgba(PANEL))
    # caption strip
    c.rrect((CAPTION[0], CAPTION[1] + 1, CAPTION[2], CAPTION[3] + 1), 5, (0, 20, 40, 90))
    c.rrect(CAPTION, 5, Grad((0, CAPTION[1]), (0, CAPTION[3]), STRIP_A, STRIP_B))
    c.ring_rrect(CAPTION, 5, 1, (255, 255, 255, 150))
    # seat for the exit button
    c.ellipse((EXIT[0] - 0.5, EXIT[1] + 0.5, EXIT[2] + 0.5, EXIT[3] + 1.5), (0, 20, 40, 70))
    return c.result().convert("RGB")


# ---------------------------------------------------------------- folder motif

def doc_shape(c, x, y, w, h, clip=None):
    """A sheet of paper with a folded corner and text lines; top left at (x, y)."""
    f = w * 0.3
    body = [(x, y), (x + w - f, y), (x + w, y + f), (x + w, y + h), (x, y + h)]
    c.poly([(px + 0.6, py + 0.9) for px, py in body], (0, 0, 0, 60))
    c.poly(body, Grad((x, y), (x + w, y + h), (255, 255, 255), (222, 232, 242)))
    c.poly([(x + w - f, y), (x + w - f, y + f), (x + w, y + f)], (178, 196, 216))
    lw = max(1.0, h / 16)
    for i in range(4):
        ly = y + f + 2 + i * (h - f - 4) / 4
        ex = x + w - 3 if i < 3 else x + w * 0.55
        c.line([(x + 3, ly), (ex, ly)], lw, (130, 160, 196))


def folder_back(c, x0, y0, x1, y1, squash=1.0):
    """Back of a folder with its tab; bottom edge fixed at y1."""
    top = y1 - (y1 - y0) * squash
    tab_h = 6 * squash
    c.rrect((x0, top - tab_h, x0 + (x1 - x0) * 0.38, top + 4), 3, Grad((0, top - tab_h), (0, top + 4), AMBER_BACK_A, AMBER_BACK_B))
    c.rrect((x0, top, x1, y1), 4, Grad((0, top), (0, y1), AMBER_BACK_A, AMBER_BACK_B))
    return top


def folder_front(c, x0, y0, x1, y1, opened=0.0, squash=1.0):
    """Front flap of a folder, hinged at its bottom edge; opened 0..1 tilts it forward."""
    top = y1 - (y1 - y0) * squash
    drop = (y1 - top) * 0.42 * opened
    spread = 5.0 * opened
    pts = [(x0 - spread, top + drop), (x1 + spread, top + drop), (x1, y1), (x0, y1)]
    c.poly([(px, py + 1.2) for px, py in pts], (0, 0, 0, 70))
    c.poly(pts, Grad((0, top + drop), (0, y1), AMBER_FRONT_A, AMBER_FRONT_B))
    c.line([(x0 - spread + 1.5, top + drop + 1), (x1 + spread - 1.5, top + drop + 1)], 1.2, (255, 240, 190, 200), caps=False)


def sparkle(c, x, y, r, a):
    c.poly([(x, y - r), (x + r * 0.28, y - r * 0.28), (x + r, y), (x + r * 0.28, y + r * 0.28),
            (x, y + r), (x - r * 0.28, y + r * 0.28), (x - r, y), (x - r * 0.28, y - r * 0.28)],
           (255, 255, 255, a))


def arrow_down(c, cx, top, bottom, shaft_w, head_w, head_h, paint, outline=None):
    pts = [(cx - shaft_w / 2, top), (cx + shaft_w / 2, top), (cx + shaft_w / 2, bottom - head_h),
           (cx + head_w / 2, bottom - head_h), (cx, bottom), (cx - head_w / 2, bottom - head_h),
           (cx - shaft_w / 2, bottom - head_h)]
    if outline is not None:
        c.line(pts + [pts[0]], 1.6, outline, caps=False)
    c.poly(pts, paint)


# animation: a document drops into a folder, which bounces
PW, PH = PIC[2] - PIC[0], PIC[3] - PIC[1]   # 78 x 79
FX0, FY0, FX1, FY1 = 13, 38, 65, 68          # folder box inside the picture
FRONT_Y0 = 46
ANIM = [  # (doc top or None, flap opened, squash, sparkle phase, delay ms)
    (None, 0.00, 1.00, 0, 120),
    (-18, 0.20, 1.00, 0, 90),
    (-4, 0.60, 1.00, 0, 90),
    (9, 1.00, 1.00, 0, 90),
    (20, 1.00, 1.00, 0, 90),
    (28, 0.70, 1.00, 0, 90),
    (34, 0.15, 0.88, 1, 100),
    (40, 0.00, 1.06, 2, 100),
    (45, 0.00, 0.97, 3, 100),
    (49, 0.00, 1.00, 4, 100),
    (None, 0.00, 1.00, 5, 110),
    (None, 0.00, 1.00, 0, 120),
]


def anim_frame(doc_y, opened, squash, phase):
    c = Canvas(PW, PH)
    # shadow on the panel
    sw = (FX1 - FX0 + 8) * (1.0 + (1.0 - squash) * 0.8)
    cx = (FX0 + FX1) / 2
    c.ellipse((cx - sw / 2, FY1 - 2, cx + sw / 2, FY1 + 5), (0, 0, 0, 90))
    folder_back(c, FX0, FY0, FX1, FY1, squash)
    if doc_y is not None:
        # the sheet sinks into the folder: nothing of it shows below the folder's floor
        sheet = Canvas(PW, PH)
        doc_shape(sheet, 27, FY1 - (FY1 - doc_y) * squash, 24, 30)
        sheet.erase(sheet.poly_mask([(0, FY1 - 3), (PW, FY1 - 3), (PW, PH), (0, PH)]))
        c.im.alpha_composite(sheet.im)
    folder_front(c, FX0, FRONT_Y0, FX1, FY1, opened, squash)
    # little sparkles after the drop
    spots = [(14, 24, 4.5), (63, 20, 5.5), (70, 36, 3.5), (8, 40, 3.0)]
    if phase:
        grow = [0, 0.5, 1.0, 0.85, 0.55, 0.25][phase]
        for i, (x, y, r) in enumerate(spots):
            k = grow if i % 2 == 0 else max(0.0, grow - 0.2)
            if k > 0:
                sparkle(c, x, y - phase * 1.2, r * k, int(230 * min(1.0, k + 0.2)))
    return c.result()


def _lzw(data, min_size=8):
    """GIF flavour of LZW: variable code width, LSB first, clear code when the table is full."""
    clear, eoi = 1 << min_size, (1 << min_size) + 1
    out, acc, nbits = bytearray(), 0, 0
    size, next_code, table = min_size + 1, eoi + 1, {}

    def emit(code):
        nonlocal acc, nbits
        acc |= code << nbits
        nbits += size
        while nbits >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            nbits -= 8

    emit(clear)
    prefix = data[0]
    for ch in data[1:]:
        key = (prefix, ch)
        if key in table:
            prefix = table[key]
            continue
        emit(prefix)
        if next_code < 4096:
            table[key] = next_code
            next_code += 1
            if next_code > (1 << size) and size < 12:
                size += 1
        else:
            emit(clear)
            size, next_code, table = min_size + 1, eoi + 1, {}
        prefix = ch
    emit(prefix)
    emit(eoi)
    if nbits:
        out.append(acc & 0xFF)
    return bytes(out)


def write_gif(path, frames, palette, delays, transparent):
    """Looping GIF89a of full-size 8-bit frames, each cleared to transparency after its delay."""
    w, h = frames[0].size
    b = bytearray(b"GIF89a")
    b += struct.pack("<HHBBB", w, h, 0xF7, transparent, 0)  # 256-entry global colour table
    b += bytes(palette[:768]) + bytes(768 - len(palette[:768]))
    b += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"  # loop for ever
    for im, delay in zip(frames, delays):
        b += struct.pack("<BBBBHBB", 0x21, 0xF9, 4, (2 << 2) | 1, int(round(delay / 10)), transparent, 0)
        b += struct.pack("<BHHHHB", 0x2C, 0, 0, w, h, 0)
        data = _lzw(im.tobytes())
        b.append(8)
        for i in range(0, len(data), 255):
            chunk = data[i:i + 255]
            b.append(len(chunk))
            b += chunk
        b.append(0)
    b.append(0x3B)
    with open(path, "wb") as f:
        f.write(bytes(b))


def write_anim(path):
    frames = [anim_frame(d, o, s, p) for d, o, s, p, _ in ANIM]
    delays = [t for *_, t in ANIM]
    # opaque pixels are matted onto the panel colour; the rest becomes transparent
    rgb, masks = [], []
    for f in frames:
        rgb.append(flatten(f, PANEL))
        masks.append(f.getchannel("A").point(lambda v: 255 if v < 10 else 0))
    sheet = Image.new("RGB", (PW, PH * len(rgb)))
    for i, f in enumerate(rgb):
        sheet.paste(f, (0, PH * i))
    pal = sheet.quantize(colors=255, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    palette = pal.getpalette()[:255 * 3]
    palette += [0] * (255 * 3 - len(palette)) + list(PANEL)   # index 255: transparent
    pal_img = Image.new("P", (1, 1))
    pal_img.putpalette(palette)
    out = []
    for f, m in zip(rgb, masks):
        q = f.quantize(palette=pal_img, dither=Image.Dither.NONE)
        q.paste(255, mask=m)
        out.append(q)
    write_gif(path, out, palette, delays, transparent=255)
    return frames


def draw_still():
    c = Canvas(PW, PH)
    c.ellipse((FX0 - 4, FY1 - 2, FX1 + 4, FY1 + 5), (0, 0, 0, 90))
    folder_back(c, FX0, FY0, FX1, FY1)
    doc_shape(c, 25, 30, 22, 27)
    doc_shape(c, 33, 34, 22, 27)
    folder_front(c, FX0, FRONT_Y0, FX1, FY1, 0.55)
    arrow_down(c, 55, 4, 38, 8, 20, 12, Grad((0, 4), (0, 38), MINT_A, MINT_B), outline=rgba(INK, 230))
    return flatten(c.result(), PANEL)


# ---------------------------------------------------------------- exit button

def draw_exit_button(background, k):
    """Three 22 x 22 cells (normal, hover, pressed) at k times that size, on the seat the
    background (drawn at k times too) gives them."""
    seat = background.crop((EXIT[0] * k, EXIT[1] * k, (EXIT[0] + 22) * k, (EXIT[1] + 22) * k))
    states = [
        # fill top, fill bottom, rim, symbol, offset
        ((40, 74, 120), (14, 36, 70), (255, 255, 255, 110), (214, 232, 244), 0),
        ((250, 118, 100), (208, 54, 48), (255, 255, 255, 170), (255, 255, 255), 0),
        ((160, 36, 34), (214, 74, 62), (0, 0, 0, 90), (255, 225, 220), 1),
    ]
    strip = Image.new("RGB", (66 * k, 22 * k), MASK_KEY)
    for i, (ca, cb, rim, sym, off) in enumerate(states):
        c = Canvas(22, 22, scale=k)
        c.ellipse((1, 1.5, 21, 21.5), (0, 0, 0, 80))
        c.ellipse((1, 1, 21, 21), Grad((0, 1), (0, 21), ca, cb))
        c.ring((1, 1, 21, 21), 1, rim)
        if off == 0:
            c.fill(c.ellipse_mask((3, 2, 19, 12)), Radial((3, -4, 19, 14), (255, 255, 255, 70)))
        cx, cy = 11, 11.5 + off
        c.arc((cx - 5.5, cy - 5.5, cx + 5.5, cy + 5.5), -50, 230, 2.0, sym)
        c.line([(cx, cy - 7), (cx, cy - 1.5)], 2.0, sym)
        im = c.result()
        alpha = im.getchannel("A")
        cell = flatten(im, seat)
        # pixels the button barely touches show the mask colour (made transparent)
        cell.paste(MASK_KEY, mask=alpha.point(lambda v: 255 if v < 60 else 0))
        strip.paste(cell, (22 * k * i, 0))
    return strip


# ---------------------------------------------------------------- icons

def icon_canvas(s):
    return Canvas(s, s), s / 32.0


def scale_pts(k, pts):
    return [(x * k, y * k) for x, y in pts]


def draw_app(s):
    c, k = icon_canvas(s)
    c.rrect((0.5, 0.5, s - 0.5, s - 0.5), 7 * k, rgba(INK))
    c.rrect((1.5, 1.5, s - 1.5, s - 1.5), 6 * k, Grad((0, 0), (s, s), BODY_A, BODY_B))
    c.fill(c.rrect_mask((1.5, 1.5, s - 1.5, s - 1.5), 6 * k), Radial((-s * 0.3, -s * 0.6, s * 0.9, s * 0.55), (255, 255, 255, 70)))
    # folder
    x0, y0, x1, y1 = 5 * k, 14 * k, 27 * k, 27 * k
    c.rrect((x0, y0 - 3 * k, x0 + 9 * k, y0 + 2 * k), 1.5 * k, AMBER_BACK_A)
    c.rrect((x0, y0, x1, y1), 2 * k, Grad((0, y0), (0, y1), AMBER_BACK_A, AMBER_BACK_B))
    fy = 18 * k
    c.poly([(x0 - 1 * k, fy), (x1 + 1 * k, fy), (x1, y1), (x0, y1)], Grad((0, fy), (0, y1), AMBER_FRONT_A, AMBER_FRONT_B))
    # arrow into it
    arrow_down(c, 16 * k, 3 * k, 22 * k, 5 * k, 13 * k, 8 * k, Grad((0, 3 * k), (0, 22 * k), MINT_A, MINT_B), outline=rgba(INK))
    return c.result()


def draw_lock(s):
    c, k = icon_canvas(s)
    steel = Grad((8 * k, 0), (24 * k, 0), (196, 206, 220), (112, 124, 142))
    c.arc((9 * k, 3 * k, 23 * k, 23 * k), 180, 360, 4.2 * k, (84, 94, 112))
    c.line([(9 * k + 2.1 * k, 13 * k), (9 * k + 2.1 * k, 16 * k)], 4.2 * k, (84, 94, 112), caps=False)
    c.line([(23 * k - 2.1 * k, 13 * k), (23 * k - 2.1 * k, 16 * k)], 4.2 * k, (84, 94, 112), caps=False)
    c.arc((10 * k, 4 * k, 22 * k, 22 * k), 180, 360, 2.4 * k, steel)
    c.line([(11.2 * k, 13 * k), (11.2 * k, 16 * k)], 2.4 * k, (196, 206, 220), caps=False)
    c.line([(20.8 * k, 13 * k), (20.8 * k, 16 * k)], 2.4 * k, (112, 124, 142), caps=False)
    c.rrect((5 * k, 14 * k, 27 * k, 30 * k), 3 * k, AMBER_EDGE)
    c.rrect((6 * k, 15 * k, 26 * k, 29 * k), 2.2 * k, Grad((0, 15 * k), (0, 29 * k), (255, 222, 110), (226, 156, 32)))
    c.line([(7.5 * k, 16.6 * k), (24.5 * k, 16.6 * k)], 1.0 * k, (255, 244, 200, 200), caps=False)
    c.ellipse((13.5 * k, 18.5 * k, 18.5 * k, 23.5 * k), (92, 52, 8))
    c.poly(scale_pts(k, [(15, 22), (17, 22), (17.6, 27), (14.4, 27)]), (92, 52, 8))
    return c.result()


def draw_open_folder(s):
    c, k = icon_canvas(s)
    edge = (24, 62, 128)
    c.rrect((2 * k, 5 * k, 13 * k, 11 * k), 2 * k, edge)
    c.rrect((2 * k, 8 * k, 28 * k, 28 * k), 2.5 * k, edge)
    c.rrect((3 * k, 6 * k, 12 * k, 11 * k), 1.5 * k, (84, 140, 214))
    c.rrect((3 * k, 9 * k, 27 * k, 27 * k), 2 * k, Grad((0, 9 * k), (0, 27 * k), (84, 140, 214), (52, 104, 186)))
    c.poly(scale_pts(k, [(7, 6), (24, 6), (24, 20), (7, 20)]), (255, 255, 255))
    for y in (9.5, 12.5, 15.5):
        c.line([(10 * k, y * k), (21 * k, y * k)], 1.0 * k, (150, 176, 210), caps=False)
    front = scale_pts(k, [(7, 14), (31, 14), (27, 28), (2, 28)])
    c.poly(front, edge)
    c.poly(scale_pts(k, [(7.8, 15), (29.7, 15), (26.3, 27), (3.3, 27)]), Grad((0, 15 * k), (0, 27 * k), (146, 200, 255), (78, 146, 232)))
    c.line([(8.6 * k, 16.2 * k), (28.6 * k, 16.2 * k)], 1.0 * k, (220, 238, 255, 210), caps=False)
    return c.result()


def draw_smile(s):
    c, k = icon_canvas(s)
    box = (2 * k, 2 * k, 30 * k, 30 * k)
    c.ellipse(box, (150, 92, 10))
    inner = (3.2 * k, 3.2 * k, 28.8 * k, 28.8 * k)
    c.ellipse(inner, (255, 214, 64))
    # the second tone: the lower right half of the face
    half = Image.composite(c.ellipse_mask(inner), Image.new("L", c.im.size, 0),
                           c.poly_mask(scale_pts(k, [(32, 0), (32, 32), (0, 32)])))
    c.fill(half, (250, 162, 28))
    c.fill(c.ellipse_mask(inner), Radial((4 * k, 3 * k, 18 * k, 15 * k), (255, 255, 255, 120)))
    ink = (84, 42, 6)
    c.ellipse((10 * k, 10 * k, 13.6 * k, 15 * k), ink)
    c.ellipse((18.4 * k, 10 * k, 22 * k, 15 * k), ink)
    c.arc((8.5 * k, 9 * k, 23.5 * k, 24 * k), 25, 155, 2.3 * k, ink)
    return c.result()


def draw_export(s):
    c, k = icon_canvas(s)
    edge = (60, 80, 110)
    # box open on its right side
    c.line(scale_pts(k, [(17, 8), (4, 8), (4, 27), (17, 27)]), 3.0 * k, edge, caps=False)
    c.line(scale_pts(k, [(17, 8), (4, 8), (4, 27), (17, 27)]), 1.4 * k, (196, 212, 232), caps=False)
    c.line(scale_pts(k, [(17, 6.5), (17, 11)]), 3 * k, edge, caps=False)
    c.line(scale_pts(k, [(17, 24), (17, 28.5)]), 3 * k, edge, caps=False)
    # arrow to the right
    pts = scale_pts(k, [(9, 14.5), (19, 14.5), (19, 9), (30, 17.5), (19, 26), (19, 20.5), (9, 20.5)])
    c.line(pts + [pts[0]], 1.8 * k, (24, 108, 40), caps=False)
    c.poly(pts, Grad((0, 9 * k), (0, 26 * k), (140, 226, 110), (46, 160, 60)))
    return c.result()


def draw_window_pen(s):
    c, k = icon_canvas(s)
    c.rrect((2 * k, 3 * k, 25 * k, 25 * k), 2 * k, (40, 70, 120))
    c.rrect((3 * k, 4 * k, 24 * k, 24 * k), 1.4 * k, (250, 252, 255))
    c.rrect((3 * k, 4 * k, 24 * k, 9 * k), 1.4 * k, Grad((0, 4 * k), (0, 9 * k), (92, 156, 240), (44, 104, 206)))
    c.poly(scale_pts(k, [(3, 7), (24, 7), (24, 9), (3, 9)]), (44, 104, 206))
    for y in (12.5, 15.5, 18.5):
        c.line([(6 * k, y * k), ((16 if y > 15 else 20) * k, y * k)], 1.0 * k, (160, 180, 210), caps=False)
    # pencil from lower left to upper right
    a = math.radians(-45)
    ux, uy = math.cos(a), math.sin(a)
    nx, ny = -uy, ux
    tip = (13 * k, 29 * k)
    hw = 2.6 * k

    def at(t, o):
        return (tip[0] + ux * t * k + nx * o, tip[1] + uy * t * k + ny * o)
    body = [at(5, -hw), at(17, -hw), at(17, hw), at(5, hw)]
    c.poly([at(0, 0), at(5, -hw - 0.8 * k), at(21, -hw - 0.8 * k), at(21, hw + 0.8 * k), at(5, hw + 0.8 * k)], (70, 46, 20))
    c.poly([at(0.4, 0), at(5, -hw), at(5, hw)], (236, 206, 160))
    c.poly([at(0.2, 0), at(2, -hw * 0.4), at(2, hw * 0.4)], (50, 40, 30))
    c.poly(body, (255, 196, 40))
    c.poly([at(5, -hw), at(17, -hw), at(17, -hw * 0.2), at(5, -hw * 0.2)], (255, 226, 110))
    c.poly([at(17, -hw), at(18.5, -hw), at(18.5, hw), at(17, hw)], (170, 180, 196))
    c.poly([at(18.5, -hw), at(21, -hw), at(21, hw), at(18.5, hw)], (240, 120, 140))
    return c.result()


def draw_globe(s):
    c, k = icon_canvas(s)
    box = (7 * k, 7 * k, 31 * k, 31 * k)
    c.ellipse(box, (20, 70, 140))
    inner = (8 * k, 8 * k, 30 * k, 30 * k)
    sea = c.ellipse_mask(inner)
    c.fill(sea, Grad((8 * k, 8 * k), (30 * k, 30 * k), (110, 196, 255), (30, 110, 210)))
    land = Image.new("L", c.im.size, 0)
    d = ImageDraw.Draw(land)
    for blob in ([(11, 12), (17, 10), (20, 13), (17, 17), (18, 22), (14, 24), (12, 19), (10, 16)],
                 [(22, 17), (27, 15), (29, 20), (26, 27), (23, 24)]):
        d.polygon([(x * k * SS, y * k * SS) for x, y in blob], fill=255)
    c.fill(Image.composite(land, Image.new("L", land.size, 0), sea), (96, 190, 80))
    c.arc((13 * k, 8 * k, 25 * k, 30 * k), 0, 360, 0.9 * k, (255, 255, 255, 110))
    c.line([(8.5 * k, 19 * k), (29.5 * k, 19 * k)], 0.9 * k, (255, 255, 255, 110), caps=False)
    c.fill(sea, Radial((8 * k, 7 * k, 22 * k, 19 * k), (255, 255, 255, 110)))
    # arrow from the upper left pointing into the globe
    a = math.radians(45)
    ux, uy = math.cos(a), math.sin(a)
    nx, ny = -uy, ux
    tip = (17 * k, 17 * k)

    def at(t, o):
        return (tip[0] - ux * t * k + nx * o * k, tip[1] - uy * t * k + ny * o * k)
    pts = [at(0, 0), at(8, -6), at(8, -2.3), at(17, -2.3), at(17, 2.3), at(8, 2.3), at(8, 6)]
    c.line(pts + [pts[0]], 1.8 * k, (150, 60, 0), caps=False)
    c.poly(pts, Grad(at(17, 0), at(0, 0), (255, 200, 80), (244, 120, 20)))
    return c.result()


def draw_flag(s):
    c, k = icon_canvas(s)
    c.line([(4.5 * k, 3 * k), (4.5 * k, 30 * k)], 2.4 * k, (90, 96, 110))
    c.line([(4.1 * k, 3 * k), (4.1 * k, 30 * k)], 0.8 * k, (200, 206, 216), caps=False)
    c.ellipse((3 * k, 1.5 * k, 6 * k, 4.5 * k), (90, 96, 110))
    x0, x1, y0, y1 = 7.0, 30.0, 4.0, 22.0
    xm, ym = (x0 + x1) / 2, (y0 + y1) / 2
    gap = 0.7

    def wave(x):
        return 2.2 * math.sin((x - x0) / (x1 - x0) * 2 * math.pi * 0.9)

    def patch(xa, xb, ya, yb):
        n = 12
        top = [(xa + (xb - xa) * i / n, ya + wave(xa + (xb - xa) * i / n)) for i in range(n + 1)]
        bot = [(xb - (xb - xa) * i / n, yb + wave(xb - (xb - xa) * i / n)) for i in range(n + 1)]
        return scale_pts(k, top + bot)
    c.poly(patch(x0 - 0.4, x1 + 0.4, y0 - 0.6, y1 + 0.6), (60, 60, 70, 120))
    c.poly(patch(x0, xm - gap, y0, ym - gap), (238, 72, 36))
    c.poly(patch(xm + gap, x1, y0, ym - gap), (110, 190, 40))
    c.poly(patch(x0, xm - gap, ym + gap, y1), (24, 148, 232))
    c.poly(patch(xm + gap, x1, ym + gap, y1), (252, 188, 16))
    return c.result()


def draw_undo(s):
    c, k = icon_canvas(s)
    edge = (18, 84, 104)
    # a U-turn: along the top to the right, round, and back along the bottom
    path = scale_pts(k, [(10, 10.5), (18, 10.5)])
    bottom = scale_pts(k, [(18, 26.5), (11, 26.5)])
    box = (10 * k, 10.5 * k, 26 * k, 26.5 * k)
    for width, paint in ((5.6, edge), (3.2, None)):
        fill = paint or Grad((0, 8 * k), (0, 28 * k), MINT_A, MINT_B)
        c.line(path, width * k, fill, caps=False)
        c.line(bottom, width * k, fill, caps=width < 5)
        c.arc(box, -90, 90, width * k, fill)
    # the head, pointing left
    head = scale_pts(k, [(2, 10.5), (12, 2.5), (12, 18.5)])
    c.poly(head, edge)
    c.poly(scale_pts(k, [(4.4, 10.5), (10.8, 5.2), (10.8, 15.8)]),
           Grad((0, 4 * k), (0, 17 * k), MINT_A, MINT_B))
    return c.result()


def write_ico(path, images):
    """Writes 32-bit BMP-style icon images (alpha plus a matching AND mask)."""
    entries, blobs = [], []
    for im in images:
        w, h = im.size
        px = im.load()
        xor = bytearray()
        for y in range(h - 1, -1, -1):
            for x in range(w):
                r, g, b, a = px[x, y]
                xor += bytes((b, g, r, a))
        row = ((w + 31) // 32) * 4
        andm = bytearray()
        for y in range(h - 1, -1, -1):
            bits = bytearray(row)
            for x in range(w):
                if px[x, y][3] == 0:
                    bits[x // 8] |= 0x80 >> (x % 8)
            andm += bits
        head = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, len(xor) + len(andm), 0, 0, 0, 0)
        blobs.append(head + bytes(xor) + bytes(andm))
        entries.append((w, h))
    out = io.BytesIO()
    out.write(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for (w, h), blob in zip(entries, blobs):
        out.write(struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(blob), offset))
        offset += len(blob)
    for blob in blobs:
        out.write(blob)
    with open(path, "wb") as f:
        f.write(out.getvalue())


# ---------------------------------------------------------------- small pictures
# 16 x 16 pictures are drawn pixel by pixel: at this size a hand-placed pixel reads
# better than a reduced drawing. "." is the background (key colour or white).

SMALL_COLOURS = {
    "#": (0, 0, 0),
    "d": (84, 96, 116), "s": (196, 206, 222), "o": (40, 44, 56),
    "r": (204, 32, 44), "R": (140, 18, 28), "p": (246, 128, 128),
    "k": (70, 88, 118), "w": (255, 255, 255), "l": (132, 162, 204),
    "e": AMBER_EDGE, "t": AMBER_BACK_A, "h": (255, 240, 190), "f": AMBER_FRONT_A,
    "F": (251, 192, 72), "G": AMBER_FRONT_B,
    "E": (122, 74, 16), "b": (200, 140, 50),
}

CROSS = [
    "................",
    "................",
    "..##........##..",
    "..###......###..",
    "...###....###...",
    "....###..###....",
    ".....######.....",
    "......####......",
    "......####......",
    ".....######.....",
    "....###..###....",
    "...###....###...",
    "..###......###..",
    "..##........##..",
    "................",
    "................",
]

SCISSORS = [
    "....d......d....",
    "....sd....ds....",
    "....sd....ds....",
    ".....sd..ds.....",
    ".....sd..ds.....",
    "......sdds......",
    "......dood......",
    "......sdds......",
    ".....rR..rR.....",
    "..prrr....prrr..",
    ".pr..rR..pr..rR.",
    ".r....R..r....R.",
    ".r....R..r....R.",
    ".rR..RR..rR..RR.",
    "..RRRR....RRRR..",
    "................",
]

TWO_DOCS = [
    ".kkkkkk.........",
    ".kwwwwkk........",
    ".kwwwwksk.......",
    ".kwwwwkkkk......",
    ".kwllwkkkkkk....",
    ".kwwwwkwwwwkk...",
    ".kwllwkwwwwksk..",
    ".kwwwwkwllwkkkk.",
    ".kwllwkwwwwwwwk.",
    ".kwwwwkwlllllwk.",
    ".kwllwkwwwwwwwk.",
    ".kkkkkkwlllllwk.",
    "......kwwwwwwwk.",
    "......kwllllwwk.",
    "......kwwwwwwwk.",
    "......kkkkkkkkk.",
]

FOLDER = [
    "................",
    "................",
    ".eeeee..........",
    "etttttteeeeeee..",
    "ettttttttttttte.",
    "eeeeeeeeeeeeeee.",
    "ehhhhhhhhhhhhhe.",
    "efffffffffffffe.",
    "efffffffffffffe.",
    "eFFFFFFFFFFFFFe.",
    "eFFFFFFFFFFFFFe.",
    "eGGGGGGGGGGGGGe.",
    "eGGGGGGGGGGGGGe.",
    ".eeeeeeeeeeeee..",
    "................",
    "................",
]

FOLDER_SET = [
    "....EEEEE.......",
    "...EbbbbbEEEEEE.",
    "...EbbbbbbbbbbbE",
    ".eeeeebbbbbbbbbE",
    "etttttteeeeeebbE",
    "etttttttttttebbE",
    "eeeeeeeeeeeeebbE",
    "ehhhhhhhhhhhebbE",
    "efffffffffffebbE",
    "efffffffffffebbE",
    "eFFFFFFFFFFFebbE",
    "eFFFFFFFFFFFebbE",
    "eGGGGGGGGGGGeEE.",
    "eGGGGGGGGGGGe...",
    ".eeeeeeeeeee....",
    "................",
]


def pixels(rows, background):
    assert len(rows) == 16 and all(len(r) == 16 for r in rows)
    im = Image.new("RGB", (16, 16), background)
    px = im.load()
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch != ".":
                px[x, y] = SMALL_COLOURS[ch]
    return im


# ---------------------------------------------------------------- settings window outline

SETTING_W, SETTING_H, SETTING_R = 485, 358, 12


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: make_art.py OUTDIR\n")
        return 2
    out = argv[1]
    skin = os.path.join(out, "Skin")
    for d in (out, skin, os.path.join(skin, "MainPicture"), os.path.join(skin, "Default")):
        os.makedirs(d, exist_ok=True)

    bg = draw_background(BODY_A, BODY_B, ART_SCALE)
    bg.save(os.path.join(out, "form1_background.bmp"))
    draw_background((58, 52, 150), (150, 64, 150)).save(os.path.join(skin, "skin_bg.bmp"))

    write_outline(os.path.join(skin, "Vantro.pfm"), rounded_rect_outline(W, H, OUTLINE_R))
    write_outline(os.path.join(skin, "SettingForm.pfm"),
                  rounded_rect_outline(SETTING_W, SETTING_H, SETTING_R))

    anim_path = os.path.join(out, "anim.gif")
    write_anim(anim_path)
    with open(anim_path, "rb") as f:
        gif = f.read()
    with open(os.path.join(skin, "MainPicture", "anim.gif"), "wb") as f:
        f.write(gif)
    draw_still().save(os.path.join(skin, "MainPicture", "still.bmp"))

    pixels(FOLDER_SET, (255, 255, 255)).save(os.path.join(skin, "Default", "FolderSet.bmp"))
    pixels(FOLDER, (255, 255, 255)).save(os.path.join(skin, "Default", "Folder.bmp"))

    draw_exit_button(bg, ART_SCALE).save(os.path.join(out, "exit_button.bmp"))

    write_ico(os.path.join(out, "app.ico"), [draw_app(s) for s in (16, 32, 48)])
    for rid, fn in ((101, draw_lock), (102, draw_open_folder), (105, draw_smile),
                    (107, draw_export), (110, draw_window_pen), (111, draw_globe),
                    (112, draw_flag), (113, draw_undo)):
        write_ico(os.path.join(out, "icon%d.ico" % rid), [fn(16), fn(32)])

    for name, rows in (("im1", CROSS), ("im2", SCISSORS), ("im3", TWO_DOCS)):
        pixels(rows, MAGENTA).save(os.path.join(out, name + ".bmp"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
