"""A watched folder as a user meets it: files written into it from outside (a browser, another
program: here the test itself, outside Wine) land in their rule's folders within a few seconds,
and a bubble beside the drop window says so (saved as a picture); what was there before, a
download still under way and a file no rule takes stay. The folder removed from outside is named
in the bubble. The settings center's page switches watching off and on at once (at 96 and 144
DPI, the page saved as a picture)."""
import os
import shutil

from harness import (Failure, at_each_dpi, check, geometry, read_ini, wait_for, win_path,
                     xdotool)
from test_drop import fresh, make_files, settings
from test_settings import click_at, open_settings, save_page, show_page

NOTICE = "已整理 3 个文件：2 → 音乐，1 → 图片"


def bubble(text_start):
    """The visible bubble whose text (its window title) begins with text_start."""
    out = xdotool("search", "--onlyvisible", "--name", "^" + text_start, check_rc=False)
    ids = out.split()
    return ids[0] if ids else None


def write(path, text):
    with open(path + ".writing", "w", encoding="utf-8") as f:
        f.write(text)
    os.rename(path + ".writing", path)


def watching_begun(watched, probes):
    """Waits until the program watches: the watcher takes what is in the folder when it begins
    as there before, so a probe file is written, again and again, until one is sorted."""
    for n in range(20):
        probe = "probe-%d.probe" % n
        write(os.path.join(watched, probe), probe)
        try:
            wait_for(lambda: os.path.isfile(os.path.join(probes, probe)), 5,
                     what="the probe in its rule folder")
            return
        except Failure:
            continue
    raise Failure("the program never began to watch %s" % watched)


def test_files_written_into_a_watched_folder_are_sorted(env):
    root = fresh(os.path.join(env.tmp_root, "watch-files"))
    watched = os.path.join(root, "下载")
    music, pictures = os.path.join(root, "音乐"), os.path.join(root, "图片")
    make_files(watched, ["以前就在.mp3"])
    keys = settings("Move", "0")
    keys.update({("Setting", "ScrollSpeed"): "0", ("Watch", "Enabled"): "1",
                 ("Watch", "Folder1"): win_path(watched)})
    probes = os.path.join(root, "探")
    folder = env.make_folder("watch", settings=keys, rules=[
        ("其他", win_path(os.path.join(root, "其他"))), (".mp3", win_path(music)),
        (".jpg", win_path(pictures)), (".probe", win_path(probes))])
    v = env.start(folder)
    watching_begun(watched, probes)
    wait_for(lambda: bubble("已整理") is None, 15, what="the probe's notice to go")

    for name in ("第一首.mp3", "第二首.mp3", "照片.jpg", "说明.pdf"):
        write(os.path.join(watched, name), name)
    # A download under way: written in pieces under its temporary name.
    with open(os.path.join(watched, "大文件.mp3.part"), "w") as f:
        f.write("x" * 1000)
    wait_for(lambda: all(os.path.isfile(p) for p in (
        os.path.join(music, "第一首.mp3"), os.path.join(music, "第二首.mp3"),
        os.path.join(pictures, "照片.jpg"))), 30, what="the files in their rule folders")
    wid = wait_for(lambda: bubble(NOTICE), 10, what="the notice")
    x, y, w, h = geometry(wid)
    vx, vy, vw, vh = v.geometry()
    check(x >= vx + vw or x + w <= vx, "the notice covers the drop window")
    left, top = min(x, vx) - 10, min(y, vy) - 10
    env.screenshot("watch-notice-screen").crop(
        (left, top, max(x + w, vx + vw) + 10, max(y + h, vy + vh) + 10)).save(
        os.path.join(env.tmp_root, "watch-notice.png"))
    for name in ("以前就在.mp3", "说明.pdf", "大文件.mp3.part"):
        check(os.path.isfile(os.path.join(watched, name)), "%s left the watched folder" % name)
    check(not os.path.exists(os.path.join(root, "其他")), "the default rule took a file")
    # The notice goes after a few seconds.
    wait_for(lambda: bubble("已整理") is None, 15, what="the notice to go")

    # The download done: renamed to its final name, it arrives.
    os.rename(os.path.join(watched, "大文件.mp3.part"), os.path.join(watched, "大文件.mp3"))
    wait_for(lambda: os.path.isfile(os.path.join(music, "大文件.mp3")), 30,
             what="the finished download in its rule folder")

    # The watched folder removed from outside: named once in the bubble.
    shutil.rmtree(watched)
    wait_for(lambda: bubble("监视的文件夹不存在"), 20, what="the notice of the removed folder")
    check(v.alive(), "the drop window is gone")
    v.stop()


WATCH_BUTTON = (56, 198)   # the page button "监视文件夹", 96-DPI pixels of the settings window
SWITCH = (200, 290)        # the caption of the switch on that page


def switch_at(env, dpi):
    """The watched folders' page opened by mouse at `dpi`; its switch turns watching off (a file
    that arrives then stays) and on again (the next one is sorted), at once. The page is saved
    as watch-page-DPI-page.png."""
    f = dpi / 96.0
    root = fresh(os.path.join(env.tmp_root, "watch-switch-%d-files" % dpi))
    watched = os.path.join(root, "下载")
    music = os.path.join(root, "音乐")
    make_files(watched, [])
    keys = settings("Move", "0")
    keys.update({("Setting", "ScrollSpeed"): "0", ("Setting", "Left"): "300",
                 ("Setting", "Top"): "300", ("Watch", "Enabled"): "1",
                 ("Watch", "Folder1"): win_path(watched)})
    folder = env.make_folder("watch-switch-%d" % dpi, settings=keys,
                             rules=[("其他", win_path(os.path.join(root, "其他"))),
                                    (".mp3", win_path(music)),
                                    (".probe", win_path(os.path.join(root, "探")))])
    v = env.start(folder)
    watching_begun(watched, os.path.join(root, "探"))
    box = open_settings(env, v, f)
    shot = show_page(env, box, WATCH_BUTTON, f, name="watch-page-%d" % dpi)
    save_page(env, "watch-page-%d" % dpi, box, f, shot)

    click_at(box[1], box[2], SWITCH, f)
    ini = os.path.join(folder, "setting.ini")
    wait_for(lambda: read_ini(ini).get("watch.enabled") == "0", 10, what="Enabled=0")
    write(os.path.join(watched, "关着.mp3"), "off")
    click_at(box[1], box[2], SWITCH, f)
    wait_for(lambda: read_ini(ini).get("watch.enabled") == "1", 10, what="Enabled=1")
    write(os.path.join(watched, "开着.mp3"), "on")
    wait_for(lambda: os.path.isfile(os.path.join(music, "开着.mp3")), 30,
             what="the file that arrived with watching on in its rule folder")
    check(os.path.isfile(os.path.join(watched, "关着.mp3")),
          "%d DPI: a file that arrived while watching was off was sorted" % dpi)
    v.stop()


def test_the_settings_place_switches_watching_at_once(env):
    at_each_dpi(lambda dpi: switch_at(env, dpi))
