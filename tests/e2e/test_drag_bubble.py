"""Files dragged from a file manager (a GTK drag source, through Wine's XDND bridge to OLE) hover
over the running drop window: a bubble beside it says what the drop would do before the button
is released, and goes when the drop lands, which it still does."""
import os

from harness import check, geometry, set_dpi, win_path, windows_named
from test_drop import drag, fresh, make_files, settings, wait_files

HOVER_SPOT = (70, 75)  # over the picture, a control of the drop window (96 DPI pixels)


def hover_then_drop(env, v, files, text, shot, dpi=96):
    """Drags the files onto the drop window (over its picture) and stays there until the bubble
    shows; checks that it says `text` and stands beside the window, saves a picture of the
    window and the bubble, then lets go."""
    x, y, w, h = v.geometry()

    def hovering(wid):
        check(wid in windows_named(text), "the bubble does not say %s" % text)
        bx, by, bw, bh = geometry(wid)
        check(bx >= x + w, "the bubble at %d is not right of the window (%d..%d)" % (bx, x, x + w))
        check(abs((by + bh // 2) - (y + h // 2)) <= 1, "the bubble is not level with the window")
        picture = env.settled_screenshot(shot, (bx, by, bx + bw, by + bh),
                                         what="the bubble to be painted")
        left, top = x - 12, min(y, by) - 12
        picture.crop((left, top, bx + bw + 12, max(y + h, by + bh) + 12)).save(
            os.path.join(env.tmp_root, shot + ".png"))

    drag(v, files, (HOVER_SPOT[0] * dpi // 96, HOVER_SPOT[1] * dpi // 96), hovering)
    check(not windows_named(text), "the bubble stays after the drop")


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
