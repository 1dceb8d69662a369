"""A watched folder as a user meets it: files written into it from outside (a browser, another
program: here the test itself, outside Wine) land in their rule's folders within a few seconds,
and a bubble beside the drop window says so (saved as a picture); what was there before, a
download still under way and a file no rule takes stay. The folder removed from outside is named
in the bubble."""
import os
import shutil

from harness import check, geometry, wait_for, win_path, xdotool
from test_drop import fresh, make_files, settings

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


def test_files_written_into_a_watched_folder_are_sorted(env):
    root = fresh(os.path.join(env.tmp_root, "watch-files"))
    watched = os.path.join(root, "下载")
    music, pictures = os.path.join(root, "音乐"), os.path.join(root, "图片")
    make_files(watched, ["以前就在.mp3"])
    keys = settings("Move", "0")
    keys.update({("Setting", "ScrollSpeed"): "0", ("Watch", "Enabled"): "1",
                 ("Watch", "Folder1"): win_path(watched)})
    folder = env.make_folder("watch", settings=keys, rules=[("其他", win_path(os.path.join(root, "其他"))), (".mp3", win_path(music)),
               (".jpg", win_path(pictures))])
    v = env.start(folder)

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
