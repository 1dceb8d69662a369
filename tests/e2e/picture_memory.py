#!/usr/bin/env python3
"""Memory of the running program with big pictures: the drop window showing them, and the
settings center's picture page previewing them, against the same with a small still picture.

The pictures are drawn here with Pillow (and kept in the build folder between runs): a
300-frame 1280 x 960 animated GIF (one moving shape per frame on a plain ground, about 430 KB),
a 4000 x 3000 JPEG grainy like a photograph (about 4 MB) and a small BMP still as the base.

Private bytes are read as Wine reports them to the program: GetProcessMemoryInfo's PrivateUsage
is the process's resident anonymous memory plus its swap, RssAnon + VmSwap of /proc/PID/status.
wine runs Vantro.exe in the very process it starts, so that process is the one measured (its
command line is checked), once it has settled: no change and next to no CPU time for 2 s.

Run on its own (scripts/bench.sh does) it prints the figures and one line per measurement,
"memory NAME BYTES BASE_BYTES"; tests/e2e/test_picture_memory.py holds them to the limit."""
import argparse
import math
import os
import random
import shutil
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
from harness import Failure, check, xdotool  # noqa: E402

MB = 1 << 20
LIMIT = 32 * MB            # what a big picture may cost over a small still
FRAME_BUDGET = 16 * MB     # kPictureFrameBudget of src/controls/picture_win.h

BIG_GIF = "big.gif"
BIG_JPG = "big.jpg"
SMALL_BMP = "small.bmp"
GIF_SIZE, GIF_FRAMES = (1280, 960), 300
JPG_SIZE = (4000, 3000)
# Each picture's ground, to tell from a screenshot that it is the one shown.
COLORS = {BIG_GIF: (200, 30, 160), BIG_JPG: (40, 170, 60), SMALL_BMP: (230, 200, 40)}

PICTURE_BOX = (32, 27, 110, 106)   # the drop window's picture, 96-DPI pixels in the window
PREVIEW_BOX = (359, 92, 437, 171)  # the picture page's preview, in the settings center
LIST_FIRST = (160, 100)            # the picture page's first file


def make_pictures(folder):
    """Draws the three pictures into folder, unless they are there already."""
    from PIL import Image, ImageDraw
    os.makedirs(folder, exist_ok=True)
    gif = os.path.join(folder, BIG_GIF)
    if not os.path.exists(gif):
        (width, height), palette = GIF_SIZE, list(COLORS[BIG_GIF])
        palette += [230, 80, 40, 250, 210, 60, 60, 180, 90, 90, 120, 230]
        palette += [0] * (768 - len(palette))
        frames = []
        for i in range(GIF_FRAMES):
            frame = Image.new("P", (width, height), 0)
            frame.putpalette(palette)
            x, y = (i * 13) % (width - 160), (i * 7) % (height - 160)
            ImageDraw.Draw(frame).ellipse((x, y, x + 160, y + 160), fill=1 + i % 4)
            frames.append(frame)
        frames[0].save(gif + ".part", "GIF", save_all=True, append_images=frames[1:],
                       duration=50, loop=0)
        os.replace(gif + ".part", gif)
    jpg = os.path.join(folder, BIG_JPG)
    if not os.path.exists(jpg):
        rnd = random.Random(7)
        noise = Image.frombytes("L", JPG_SIZE, rnd.randbytes(JPG_SIZE[0] * JPG_SIZE[1]))
        ground = Image.new("RGB", JPG_SIZE, COLORS[BIG_JPG])
        photo = Image.blend(ground, Image.merge("RGB", (noise, noise, noise)), 0.12)
        photo.save(jpg + ".part", "JPEG", quality=90)
        os.replace(jpg + ".part", jpg)
    bmp = os.path.join(folder, SMALL_BMP)
    if not os.path.exists(bmp):
        Image.new("RGB", (60, 60), COLORS[SMALL_BMP]).save(bmp + ".part", "BMP")
        os.replace(bmp + ".part", bmp)
    return folder


def gif_frame_bytes(dpi):
    """What the big GIF's frames should take in the picture box at this DPI: the size they are
    shown at, shrunk to the frame budget as the program does."""
    f = dpi / 96.0
    box_w = round((480 + 1170) * f / 15) - round(480 * f / 15)
    box_h = round((405 + 1185) * f / 15) - round(405 * f / 15)
    w, h = GIF_SIZE[0] * f, GIF_SIZE[1] * f
    shrink = min(1.0, box_w / w, box_h / h)
    w, h = max(1, round(w * shrink)), max(1, round(h * shrink))
    if 4 * w * h * GIF_FRAMES > FRAME_BUDGET:
        keep = math.sqrt(FRAME_BUDGET / (4.0 * w * h * GIF_FRAMES))
        w, h = max(1, int(w * keep)), max(1, int(h * keep))
    return 4 * w * h * GIF_FRAMES, (w, h)


def private_bytes(pid):
    """RssAnon + VmSwap of the process in bytes: Wine's PrivateUsage of the program."""
    total = 0
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            key, _, value = line.partition(":")
            if key in ("RssAnon", "VmSwap"):
                total += int(value.split()[0]) * 1024
    return total


def cpu_ticks(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])


def settled_private_bytes(pid, timeout=180.0):
    """Private bytes once the program is done loading: the last five readings, half a second
    apart, within 256 KB of each other, and under a fifth of a core used meanwhile (decoding
    takes a whole one; the animation hardly any)."""
    hz = os.sysconf("SC_CLK_TCK")
    end = time.time() + timeout
    readings = []
    while time.time() < end:
        readings = (readings + [(private_bytes(pid), cpu_ticks(pid), time.time())])[-5:]
        if len(readings) == 5:
            sizes = [r[0] for r in readings]
            busy = (readings[-1][1] - readings[0][1]) / hz / (readings[-1][2] - readings[0][2])
            if max(sizes) - min(sizes) <= 256 * 1024 and busy < 0.2:
                return sizes[-1]
        time.sleep(0.5)
    raise Failure("the program's memory did not settle")


def check_process(proc):
    with open("/proc/%d/cmdline" % proc.pid, "rb") as f:
        cmdline = f.read().replace(b"\0", b" ").decode("utf-8", "replace")
    check("Vantro.exe" in cmdline, "process %d runs %r, not Vantro.exe" % (proc.pid, cmdline))


def check_shows(env, name, picture, left, top, box, f):
    """The screenshot shows the picture's ground over a good part of the box."""
    shot = env.screenshot(name).crop((left + round(box[0] * f), top + round(box[1] * f),
                                      left + round(box[2] * f), top + round(box[3] * f)))
    colour = COLORS[picture]
    pixels = list(shot.getdata())
    share = sum(1 for p in pixels if all(abs(a - b) <= 40 for a, b in zip(p, colour)))
    share /= max(1, len(pixels))
    check(share > 0.3, "%s does not show %s (%.0f %% of its colour)" % (name, picture,
                                                                       share * 100))


def start_with(env, pictures, name, picture):
    folder = env.make_folder(name, settings={
        ("Setting", "Left"): "1500", ("Setting", "Top"): "1500",
        ("Setting", "ScrollSpeed"): "0", ("Setting", "WindowAlphaView"): "0",
        ("User", "Picture"): picture})
    for file in COLORS:
        shutil.copy2(os.path.join(pictures, file), os.path.join(folder, "Skin", "MainPicture"))
    v = env.start(folder, timeout=180)
    check_process(v.proc)
    return v


def drop_window_memory(env, pictures, picture, dpi=96):
    """Private bytes of the drop window showing the picture."""
    name = "memory-%d-%s" % (dpi, picture.replace(".", "-"))
    v = start_with(env, pictures, name, picture)
    try:
        used = settled_private_bytes(v.proc.pid)
        x, y, _, _ = v.geometry()
        check_shows(env, name, picture, x, y, PICTURE_BOX, dpi / 96.0)
        return used
    finally:
        v.stop()


def preview_memory(env, pictures):
    """Private bytes with the picture page previewing each picture in turn, the drop window
    showing the small still: {picture: bytes}, and "again" for the still once more at the end
    (what the big ones left behind)."""
    from test_settings import PICTURE_BUTTON, click_at, open_settings
    v = start_with(env, pictures, "memory-preview", SMALL_BMP)
    try:
        _, sx, sy, _, _ = open_settings(env, v)
        click_at(sx, sy, PICTURE_BUTTON)
        click_at(sx, sy, LIST_FIRST)
        names = sorted(os.listdir(os.path.join(v.folder, "Skin", "MainPicture")), key=str.lower)
        at = 0
        used = {}
        for key, picture in ((SMALL_BMP, SMALL_BMP), (BIG_GIF, BIG_GIF), (BIG_JPG, BIG_JPG),
                             ("again", SMALL_BMP)):
            to = names.index(picture)
            if to != at:
                xdotool("key", *(["Down" if to > at else "Up"] * abs(to - at)))
                at = to
            used[key] = settled_private_bytes(v.proc.pid)
            check_shows(env, "memory-preview-" + key.replace(".", "-"), picture, sx, sy,
                        PREVIEW_BOX, 1.0)
        return used
    finally:
        v.stop()


def measure(env, pictures, high_dpi=288):
    """[(name, bytes, base bytes)]: the drop window at 96 DPI and at high_dpi (where the big
    GIF's frames meet their budget), and the picture page's preview at 96 DPI."""
    from harness import set_dpi
    results = []
    for dpi in (96, high_dpi):
        set_dpi(dpi)
        try:
            base = drop_window_memory(env, pictures, SMALL_BMP, dpi)
            for picture in ((BIG_GIF, BIG_JPG) if dpi == 96 else (BIG_GIF,)):
                results.append(("drop-window-%d-dpi-%s" % (dpi, picture),
                                drop_window_memory(env, pictures, picture, dpi), base))
        finally:
            set_dpi(96)
    preview = preview_memory(env, pictures)
    for key in (BIG_GIF, BIG_JPG, "again"):
        results.append(("preview-" + (key if key != "again" else "still-after-them"),
                        preview[key], preview[SMALL_BMP]))
    return results


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default="build/win")
    args = ap.parse_args()
    env = harness.Env(args.build)
    pictures = make_pictures(os.path.join(env.build_dir, "memory-pictures"))
    sizes = ", ".join("%s %.0f KB" % (p, os.path.getsize(os.path.join(pictures, p)) / 1024)
                      for p in (BIG_GIF, BIG_JPG, SMALL_BMP))
    print("pictures: %s; %d x %d GIF of %d frames, %d x %d JPEG"
          % (sizes, GIF_SIZE[0], GIF_SIZE[1], GIF_FRAMES, JPG_SIZE[0], JPG_SIZE[1]))
    for dpi in (96, 288):
        frames, kept = gif_frame_bytes(dpi)
        print("the GIF's frames at %d DPI: %d x %d each, %.1f MB together (all at full size: "
              "%.0f MB)" % (dpi, kept[0], kept[1], frames / MB,
                            4.0 * GIF_SIZE[0] * GIF_SIZE[1] * GIF_FRAMES / MB))
    try:
        for name, used, base in measure(env, pictures):
            print("%s: %.1f MB private, %.1f MB with the small still: %+.1f MB"
                  % (name, used / MB, base / MB, (used - base) / MB))
            print("memory %s %d %d" % (name, used, base))
    finally:
        env.cleanup()
    return 0


if __name__ == "__main__":
    sys.exit(main())
