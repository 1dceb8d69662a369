"""Files dragged from a file manager (a GTK drag source, through Wine's XDND bridge to OLE) hover
over the running drop window: a bubble beside it says what the drop would do before the button
is released, and goes when the drop lands, which it still does."""
import os
import subprocess
import time

from harness import check, geometry, set_dpi, wait_for, win_path, windows_named, xdotool
from test_drop import SOURCE, fresh, make_files, read_line, settings, wait_files

HERE = os.path.dirname(os.path.abspath(__file__))
HOVER_SPOT = (70, 75)  # over the picture, a control of the drop window (96 DPI pixels)


def hover_then_drop(env, v, files, text, shot, dpi=96):
    """Presses on the drag source, moves onto the drop window and stays there until the bubble
    saying `text` shows; saves a picture of the window and the bubble, then lets go."""
    proc = subprocess.Popen(["/usr/bin/python3", os.path.join(HERE, "drag_source.py"),
                             str(SOURCE[0]), str(SOURCE[1]), *files],
                            stdout=subprocess.PIPE, text=True)
    try:
        check(read_line(proc, 20) == "ready", "the drag source did not show")
        time.sleep(0.5)
        x0, y0 = SOURCE[0] + 80, SOURCE[1] + 80
        x, y, w, h = v.geometry()
        x1, y1 = x + HOVER_SPOT[0] * dpi // 96, y + HOVER_SPOT[1] * dpi // 96
        check(windows_named(text) == set(), "a bubble shows before the drag")
        xdotool("mousemove", x0, y0)
        time.sleep(0.2)
        xdotool("mousedown", 1)
        steps = 25
        for i in range(1, steps + 1):
            xdotool("mousemove", x0 + (x1 - x0) * i // steps, y0 + (y1 - y0) * i // steps)
            time.sleep(0.04)

        def bubble():
            # A little movement on the window: each step is a position report to the target.
            xdotool("mousemove_relative", "--", 1, 0)
            xdotool("mousemove_relative", "--", -1, 0)
            return next(iter(windows_named(text)), None)

        wid = wait_for(bubble, 20, step=0.2, what="the bubble saying %s" % text)
        bx, by, bw, bh = geometry(wid)
        check(bx >= x + w, "the bubble at %d is not right of the window (%d..%d)" % (bx, x, x + w))
        check(abs((by + bh // 2) - (y + h // 2)) <= 1, "the bubble is not level with the window")
        time.sleep(0.3)  # painted
        picture = env.screenshot(shot)
        left, top = x - 12, min(y, by) - 12
        picture.crop((left, top, bx + bw + 12, max(y + h, by + bh) + 12)).save(
            os.path.join(env.tmp_root, shot + ".png"))
        xdotool("mouseup", 1)
        done = read_line(proc, 20)
        check(done.startswith("done"), "the drag did not end: %r" % done)
        wait_for(lambda: not windows_named(text), 10, what="the bubble to go")
    finally:
        try:
            proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            proc.kill()


def test_hovering_copy_into_a_folder_shows_the_bubble_at_96_and_144_dpi(env):
    try:
        for dpi in (96, 144):
            set_dpi(dpi)
            root = os.path.join(env.tmp_root, "bubble-files-%d" % dpi)
            files = make_files(root, ["a.txt", "报告.doc", "song.MP3"])
            target = os.path.join(fresh(os.path.join(env.tmp_root, "bubble-target-%d" % dpi)),
                                  "唱片")
            folder = env.make_folder("bubble-folder-%d" % dpi, settings("Copy", "1"),
                                     folders=[("唱片", win_path(target), "Ctrl+Alt,49")])
            v = env.start(folder)
            hover_then_drop(env, v, files, "复制 3 个文件 → 唱片", "drag-bubble-copy-%d" % dpi,
                            dpi)
            wait_files([os.path.join(target, os.path.basename(f)) for f in files],
                       "the copied files")
            for f in files:
                check(os.path.isfile(f), "copy removed the source %s" % f)
            v.stop()
    finally:
        set_dpi(96)


def test_hovering_auto_sort_names_each_folder_and_the_drop_sorts(env):
    root = os.path.join(env.tmp_root, "bubble-sort-files")
    files = make_files(root, ["one.mp3", "two.MP3", "pic.jpg"])
    out = fresh(os.path.join(env.tmp_root, "bubble-sort-out"))
    music, other = os.path.join(out, "音乐"), os.path.join(out, "Other")
    folder = env.make_folder("bubble-sort", settings("Move", "0"),
                             rules=[("其他", win_path(other)), (".mp3", win_path(music))])
    v = env.start(folder)
    hover_then_drop(env, v, files, "自动分类：2 → 音乐，1 → 其他", "drag-bubble-sort-96")
    wait_files([os.path.join(music, "one.mp3"), os.path.join(music, "two.MP3"),
                os.path.join(out, "other", "pic.jpg")], "the sorted files")
    for f in files:
        check(not os.path.exists(f), "move left the source %s" % f)
    check(sorted(os.listdir(music)) == ["one.mp3", "two.MP3"],
          "the music folder holds %r" % os.listdir(music))
