"""Files dragged from a file manager (a GTK drag source offering text/uri-list) onto the running
drop window, with the real mouse gesture: they land in the target folder, or are sorted by their
extension into the rule folders and the default folder."""
import os
import select
import shutil
import subprocess
import time

from harness import Failure, check, geometry, wait_for, win_path, windows_named, xdotool

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = (60, 320)  # the drag source window, 160 x 160
DROP_SPOT = (114, 70)  # right rim of the drop window, beside the picture


def settings(operation, folder_id):
    return {("Setting", "Left"): "6000", ("Setting", "Top"): "1500",
            ("Setting", "AlwaysOnTop"): "1", ("User", "Operation"): operation,
            ("User", "FolderID"): folder_id}


def fresh(path):
    shutil.rmtree(path, ignore_errors=True)
    return path


def make_files(folder, names):
    os.makedirs(fresh(folder))
    paths = []
    for name in names:
        path = os.path.join(folder, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(name)
        paths.append(path)
    return paths


def read_line(proc, timeout):
    ready, _, _ = select.select([proc.stdout], [], [], timeout)
    return proc.stdout.readline().strip() if ready else ""


def source_ready():
    """The drag source's window, once it stands where it was asked to."""
    wid = next(iter(windows_named("drag source")), None)
    return wid if wid and geometry(wid) == (SOURCE[0], SOURCE[1], 160, 160) else None


def drag(v, files, spot=DROP_SPOT, hovering=None):
    """Presses on the drag source, moves in steps onto the drop window (to `spot` within it),
    stays there until the window shows that it sees the files (its bubble) and lets go.
    hovering(bubble's window id) is called before the button is released."""
    proc = subprocess.Popen(["/usr/bin/python3", os.path.join(HERE, "drag_source.py"),
                             str(SOURCE[0]), str(SOURCE[1]), *files],
                            stdout=subprocess.PIPE, text=True)
    try:
        check(read_line(proc, 20) == "ready", "the drag source did not show")
        check(not v.others(), "a window of the program shows before the drag")
        x0, y0 = SOURCE[0] + 80, SOURCE[1] + 80
        x, y, _, _ = v.geometry()
        x1, y1 = x + spot[0], y + spot[1]
        wait_for(source_ready, 10, what="the drag source's window in its place")
        xdotool("mousemove", x0, y0)
        xdotool("mousedown", 1)
        steps = 25
        for i in range(1, steps + 1):
            xdotool("mousemove", x0 + (x1 - x0) * i // steps, y0 + (y1 - y0) * i // steps)
            time.sleep(0.04)  # the pace of a hand, which the drag source reports step by step

        def bubble():
            # A little movement on the window: each step is a position report to the target.
            xdotool("mousemove_relative", "--", 1, 0)
            xdotool("mousemove_relative", "--", -1, 0)
            return next(iter(v.others()), None)

        wid = wait_for(bubble, 20, step=0.2, what="the drop window's bubble")
        if hovering:
            hovering(wid)
        xdotool("mouseup", 1)
        done = read_line(proc, 20)
        check(done.startswith("done"), "the drag did not end: %r" % done)
        wait_for(lambda: wid not in v.others(), 10, what="the bubble to go")
    finally:
        try:
            proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            proc.kill()


def wait_files(paths, what):
    wait_for(lambda: all(os.path.isfile(p) for p in paths), 30, what=what)


def test_drop_copies_into_the_target_folder_creating_it(env):
    root = os.path.join(env.tmp_root, "drop-folder-files")
    files = make_files(root, ["a.txt", "报告.doc", "song.MP3"])
    target = os.path.join(fresh(os.path.join(env.tmp_root, "drop-folder-target")), "新的", "sub")
    folder = env.make_folder("drop-folder", settings("Copy", "1"),
                             folders=[("目标", win_path(target), "Ctrl+Alt,49")])
    v = env.start(folder)
    drag(v, files)
    landed = [os.path.join(target, os.path.basename(f)) for f in files]
    wait_files(landed, "the files in the target folder")
    for f in files:
        check(os.path.isfile(f), "copy removed the source %s" % f)
        with open(os.path.join(target, os.path.basename(f)), encoding="utf-8") as got:
            check(got.read() == os.path.basename(f), "wrong content in the copy of %s" % f)
    check(v.alive(), "the drop window is gone")


def test_drop_in_auto_sort_moves_each_file_by_its_extension(env):
    root = os.path.join(env.tmp_root, "drop-sort-files")
    files = make_files(root, ["song.MP3", "note.txt", "pic.jpg"])
    out = fresh(os.path.join(env.tmp_root, "drop-sort-out"))
    music, text, other = (os.path.join(out, n) for n in ("音乐", "Text", "Other"))
    folder = env.make_folder("drop-sort", settings("Move", "0"),
                             rules=[("其他", win_path(other)), (".mp3", win_path(music)),
                                    (".TXT", win_path(text))])
    v = env.start(folder)
    drag(v, files)
    wanted = [os.path.join(music, "song.MP3"), os.path.join(text, "note.txt"),
              os.path.join(out, "other", "pic.jpg")]
    try:
        wait_files(wanted, "the sorted files")
    except Failure:
        raise Failure("sorted files missing; the output holds %r" % sorted(
            os.path.relpath(os.path.join(d, f), out) for d, _, fs in os.walk(out) for f in fs))
    for f in files:
        check(not os.path.exists(f), "move left the source %s" % f)
    check(sorted(os.listdir(out)) == sorted(["音乐", "Text", "other"]),
          "folders made: %r (the default folder is made in lower case)" % os.listdir(out))
