"""Room on the target disk before a copy: a folder dragged onto the drop window that is larger
than the free space of the target's disk brings the question first, and "否" leaves the disk as
it was. The small disk is a tmpfs mounted as a drive of the Wine prefix; where mounting is not
allowed, the folder holds a sparse file larger than the disk instead. A folder tree that takes
long to count shows the counting window, and Esc there cancels the drop. The question and the
counting window are saved at 96 and 144 DPI."""
import os
import shutil
import subprocess

from harness import at_each_dpi, check, geometry, set_dpi, wait_for, win_path, xdotool
from test_drop import drag, fresh, settings

QUESTION_TITLE = "空间不足"
COUNT_TITLE = "统计所需空间"
DISK_MB = 4


class SmallDisk:
    """A tmpfs of DISK_MB megabytes as drive S: of the prefix, or None where mounting fails."""

    def __init__(self, env):
        self.mount = os.path.join(env.tmp_root, "small-disk")
        self.link = os.path.join(os.environ["WINEPREFIX"], "dosdevices", "s:")
        self.mounted = False

    def __enter__(self):
        os.makedirs(self.mount, exist_ok=True)
        r = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=%dm" % DISK_MB, "tmpfs",
                            self.mount], capture_output=True)
        if r.returncode != 0:
            return None
        self.mounted = True
        if os.path.lexists(self.link):
            os.remove(self.link)
        os.symlink(self.mount, self.link)
        return self

    def __exit__(self, *exc):
        if os.path.lexists(self.link):
            os.remove(self.link)
        if self.mounted:
            subprocess.run(["umount", self.mount], capture_output=True)


def window_titled(title):
    r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % title],
                       capture_output=True, text=True)
    ids = r.stdout.split()
    return ids[0] if ids else None


def question_window():
    return window_titled(QUESTION_TITLE)


def listing(root):
    return sorted(os.path.relpath(os.path.join(d, f), root)
                  for d, _, fs in os.walk(root) for f in fs) if os.path.isdir(root) else []


def ask_and_refuse(env, dpi, disk):
    src = fresh(os.path.join(env.tmp_root, "space-src-%d" % dpi))
    big = os.path.join(src, "照片")
    os.makedirs(os.path.join(big, "旅行"))
    if disk is not None:
        # Twice the disk's size, in files that each fit on it.
        for i in range(4):
            with open(os.path.join(big, "旅行", "%d.jpg" % i), "wb") as f:
                f.write(os.urandom(DISK_MB * 1024 * 1024 // 2))
        target = "S:\\收件\\"
        target_root = disk.mount
    else:
        with open(os.path.join(big, "旅行", "huge.iso"), "wb") as f:
            f.truncate(1 << 43)  # a sparse 8 TB, larger than the disk
        target_root = fresh(os.path.join(env.tmp_root, "space-target-%d" % dpi))
        os.makedirs(target_root)
        target = win_path(os.path.join(target_root, "收件")) + "\\"
    before_src = listing(src)
    before_target = listing(target_root) + os.listdir(target_root)

    folder = env.make_folder("space-%d" % dpi, settings("Copy", "1"),
                             folders=[("小盘", target, "Ctrl+Alt,49")])
    v = env.start(folder)
    drag(v, [big])
    wid = wait_for(question_window, 30, what="the question about the disk's room")
    x, y, w, h = geometry(wid)
    env.settled_screenshot("space-%d" % dpi, (x, y, x + w, y + h),
                           what="the question to be painted").crop(
        (x - 10, y - 10, x + w + 10, y + h + 10)).save(
        os.path.join(env.tmp_root, "space-%d-question.png" % dpi))
    # "否" by its key, as the user would press it with the box under the pointer.
    xdotool("mousemove", x + w // 2, y + h // 4)
    xdotool("key", "n")
    wait_for(lambda: question_window() is None, 15, what="the question to close")
    check(v.alive(), "the drop window is gone")
    check(listing(src) == before_src, "the sources changed: %r" % listing(src))
    after_target = listing(target_root) + os.listdir(target_root)
    check(after_target == before_target, "something arrived on the target disk: %r" % after_target)
    v.stop()


def test_a_copy_too_large_for_the_target_disk_asks_first_and_no_leaves_it_untouched(env):
    with SmallDisk(env) as disk:
        at_each_dpi(lambda dpi: ask_and_refuse(env, dpi, disk))


def test_cancelling_a_long_count_touches_nothing(env):
    # Wine counts empty folders slowest: some 20,000 of them take seconds. A sparse 8 TB file
    # among them would bring the question, not a copy, were the count over before Esc.
    src = fresh(os.path.join(env.tmp_root, "count-src"))
    tree = os.path.join(src, "树")
    for i in range(200):
        for j in range(100):
            os.makedirs(os.path.join(tree, "%d" % i, "%d" % j))
    with open(os.path.join(tree, "huge.iso"), "wb") as f:
        f.truncate(1 << 43)
    target_root = fresh(os.path.join(env.tmp_root, "count-target"))
    os.makedirs(target_root)
    try:
        for dpi in (96, 144):
            set_dpi(dpi)
            folder = env.make_folder("count-%d" % dpi, settings("Copy", "1"),
                                     folders=[("目标", win_path(target_root) + "\\新", "")])
            v = env.start(folder)
            drag(v, [tree])
            wid = wait_for(lambda: window_titled(COUNT_TITLE), 30, what="the counting window")
            x, y, w, h = geometry(wid)
            env.screenshot("count-%d" % dpi).crop((x - 10, y - 10, x + w + 10, y + h + 10)).save(
                os.path.join(env.tmp_root, "count-%d-window.png" % dpi))
            xdotool("mousemove", x + w // 2, y + h // 2)
            xdotool("key", "Escape")
            wait_for(lambda: window_titled(COUNT_TITLE) is None, 15,
                     what="the counting window to close")
            check(question_window() is None, "the question came after a cancelled count")
            check(os.listdir(target_root) == [], "the cancelled drop made %r" %
                  os.listdir(target_root))
            check(v.alive(), "the drop window is gone")
            v.stop()
    finally:
        set_dpi(96)
        shutil.rmtree(src, ignore_errors=True)
