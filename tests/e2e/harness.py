"""End-to-end helpers: Vantro.exe under Wine on the private Xvfb display that the test script
started (DISPLAY and WINEPREFIX come from scripts/wine-env.sh)."""
import os
import shutil
import subprocess
import time

from PIL import Image, ImageChops

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


class Failure(AssertionError):
    pass


def check(cond, message):
    if not cond:
        raise Failure(message)


def xdotool(*args, check_rc=True):
    r = subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True)
    if check_rc and r.returncode != 0:
        raise Failure("xdotool %s failed: %s" % (" ".join(map(str, args)), r.stderr.strip()))
    return r.stdout.strip()


def wait_for(pred, timeout=20.0, step=0.1, what="condition"):
    end = time.time() + timeout
    while time.time() < end:
        v = pred()
        if v:
            return v
        time.sleep(step)
    raise Failure("timed out waiting for " + what)


def geometry(wid):
    """X, Y, width and height of a window on the screen."""
    out = xdotool("getwindowgeometry", "--shell", wid)
    g = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
    return int(g["X"]), int(g["Y"]), int(g["WIDTH"]), int(g["HEIGHT"])


def settled_geometry(wid, quiet=0.6, timeout=15.0):
    """The window's geometry once it has stayed the same for `quiet` seconds: on a busy machine
    a window may still be catching up with the pointer's last events."""
    last, since = geometry(wid), time.time()
    end = since + timeout
    while time.time() < end:
        time.sleep(0.1)
        now = geometry(wid)
        if now != last:
            last, since = now, time.time()
        elif time.time() - since >= quiet:
            return now
    raise Failure("the window never came to rest")


def pointer_window():
    """The window under the pointer, as the X server sees it."""
    out = xdotool("getmouselocation", "--shell")
    return dict(line.split("=", 1) for line in out.splitlines())["WINDOW"]


def field(text, width):
    return (text + "*" * width).encode("gbk")[:width]


def windows_named(name="Vantro"):
    r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % name],
                       capture_output=True, text=True)
    return set(r.stdout.split())


def set_dpi(dpi):
    """The display scale programs started from now on take (Wine's LogPixels)."""
    subprocess.run(["wine", "reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels",
                    "/t", "REG_DWORD", "/d", str(dpi), "/f"], capture_output=True, check=True)


def at_each_dpi(run, dpis=(96, 144)):
    """run(dpi) with each display scale set in turn; 96 DPI again afterwards, pass or fail."""
    try:
        for dpi in dpis:
            set_dpi(dpi)
            run(dpi)
    finally:
        set_dpi(96)


def win_path(path):
    """The path as a Windows program under Wine sees it."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def read_ini(path):
    """section.key -> value, as the program would read it (first section and key win)."""
    values = {}
    section = ""
    with open(path, "rb") as f:
        for raw in f.read().decode("gbk", errors="replace").replace("\r\n", "\n").split("\n"):
            line = raw.strip()
            if line.startswith("[") and "]" in line:
                section = line[1:line.index("]")].strip().lower()
            elif "=" in line:
                k, v = line.split("=", 1)
                values.setdefault(section + "." + k.strip().lower(), v.strip())
    return values


def write_ini(path, sections):
    """sections: list of (section, [(key, value), ...]); written in code page 936, CR LF."""
    lines = []
    for section, keys in sections:
        lines.append("[%s]" % section)
        lines.extend("%s=%s" % kv for kv in keys)
    with open(path, "wb") as f:
        f.write(("\r\n".join(lines) + "\r\n").encode("gbk"))


# The key that says the first start's note on adding a folder was shown.
HINT_SHOWN = ("User", "HintShown")


class Vantro:
    """One running Vantro.exe."""

    def __init__(self, folder, wid, proc):
        self.folder = folder
        self.wid = wid
        self.proc = proc

    def geometry(self):
        return geometry(self.wid)

    def settled_geometry(self, quiet=0.6, timeout=15.0):
        return settled_geometry(self.wid, quiet, timeout)

    def others(self):
        """The program's other windows on the screen (a bubble, a menu, a message box)."""
        r = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.proc.pid)],
                           capture_output=True, text=True)
        return set(r.stdout.split()) - {self.wid}

    def alive(self):
        return self.wid in windows_named()

    def wait_gone(self, timeout=15):
        wait_for(lambda: not self.alive(), timeout, what="Vantro's window to close")
        try:
            self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            pass

    def stop(self):
        # wine runs the program in the process it was started as: ending that process ends
        # this copy of Vantro and nothing else. (A window id can come back for a later copy, so
        # the process, not the window, tells whether this copy still runs.)
        if self.proc.poll() is not None:
            return
        self.proc.kill()
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            pass


class Env:
    def __init__(self, build_dir):
        self.build_dir = os.path.abspath(build_dir)
        self.template = os.path.join(self.build_dir, "Vantro")
        self.tmp_root = os.path.join(self.build_dir, "e2e")
        self.running = []

    def make_folder(self, name, settings=None, folders=(), rules=None, outline=None):
        """A fresh program folder copied from the built one.

        settings: {(section, key): value} changed in the shipped setting.ini (None removes).
        The first start's note is marked as shown (HINT_SHOWN) unless settings say otherwise.
        folders: [(name, path, hotkey)] for FolderSet.dat; rules: [(ext, path)] for
        ExtNameSort.dat (None keeps the shipped file); outline: text of Skin\\Vantro.pfm."""
        folder = os.path.join(self.tmp_root, name)
        shutil.rmtree(folder, ignore_errors=True)
        shutil.copytree(self.template, folder)
        settings = dict(settings or {})
        settings.setdefault(HINT_SHOWN, "1")
        if settings:
            ini = os.path.join(folder, "setting.ini")
            sections = []
            current = None
            with open(ini, "rb") as f:
                for line in f.read().decode("gbk").splitlines():
                    if line.startswith("["):
                        current = (line[1:-1], [])
                        sections.append(current)
                    elif "=" in line and current:
                        current[1].append(tuple(line.split("=", 1)))
            for (section, key), value in settings.items():
                sec = next((s for s in sections if s[0] == section), None)
                if sec is None:
                    sec = (section, [])
                    sections.append(sec)
                sec[1][:] = [kv for kv in sec[1] if kv[0] != key]
                if value is not None:
                    sec[1].append((key, value))
            write_ini(ini, sections)
        with open(os.path.join(folder, "FolderSet.dat"), "wb") as f:
            for n, p, k in folders:
                f.write(field(n, 40) + field(p, 100) + field(k, 20))
        if rules is not None:
            with open(os.path.join(folder, "ExtNameSort.dat"), "wb") as f:
                for e, p in rules:
                    f.write(field(e, 8) + field(p, 100))
        if outline is not None:
            with open(os.path.join(folder, "Skin", "Vantro.pfm"), "w", newline="") as f:
                f.write(outline)
        return folder

    def start(self, folder, timeout=40, exe="Vantro.exe"):
        """exe: the program as Wine is asked to start it (a Windows path picks the drive and
        folder it runs from)."""
        before = windows_named()
        proc = subprocess.Popen(["wine", exe], cwd=folder, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        def shown():
            wid = next(iter(windows_named() - before), None)
            if wid is None and proc.poll() is not None:
                raise Failure("Vantro ended at start with exit code %s, no window shown" %
                              proc.returncode)
            return wid
        try:
            wid = wait_for(shown, timeout, what="Vantro's window")
        except Failure:
            proc.kill()
            raise
        v = Vantro(folder, wid, proc)
        self.running.append(v)
        # Painted: the window shows its pictures, not the few colours of the bare screen. (A
        # message box from the start would be on the screen by then: it comes before the paint.)
        x, y, w, h = v.geometry()
        wait_for(lambda: len(self.screenshot("start").crop((x, y, x + w, y + h)).getcolors(
            maxcolors=100000) or ()) > 20, timeout, step=0.2, what="Vantro's window to paint")
        return v

    def screenshot(self, name):
        path = os.path.join(self.tmp_root, name + ".png")
        os.makedirs(self.tmp_root, exist_ok=True)
        subprocess.run(["import", "-window", "root", path], check=True)
        return Image.open(path).convert("RGB")

    def settled_screenshot(self, name, box, ignore=(), quiet=0.5, until=None, timeout=20.0,
                           what="the screen to come to rest"):
        """A screenshot once the pixels of box (left, top, right, bottom on the screen) have
        stayed the same for `quiet` seconds and until(masked(shot, box, ignore)) holds; ignore:
        boxes that keep moving (an animation, a scrolling line), left out."""
        last, since = None, time.time()
        moved = None  # where the last change was, for the message when it never rests

        def rested():
            nonlocal last, since, moved
            shot = self.screenshot(name)
            now = masked(shot, box, ignore)
            if last is None or now.tobytes() != last.tobytes():
                moved = diff_box(last, now) if last is not None else None
                last, since = now, time.time()
                return None
            if time.time() - since < quiet or (until and not until(now)):
                return None
            return shot
        try:
            return wait_for(rested, timeout, step=0.1, what=what)
        except Failure as failure:
            if moved is not None and time.time() - since < quiet + 1:
                where = "still changing at %r of the box %r" % (moved, box)
            else:
                where = "at rest, but not as waited for"
            raise Failure("%s (%s)" % (failure, where)) from None

    def changed(self, before, name, box, what, ignore=()):
        """A screenshot once the pixels of box differ from `before` (masked(shot, box, ignore)
        of an earlier shot) and have come to rest."""
        return self.settled_screenshot(name, box, ignore, until=lambda now: diff_box(before, now),
                                       what=what)

    def cleanup(self):
        for v in self.running:
            v.stop()
        self.running = []


def masked(shot, box, ignore=()):
    """The pixels of box in a screenshot, with the boxes in `ignore` (screen places) blacked."""
    crop = shot.crop(box)
    for left, top, right, bottom in ignore:
        crop.paste((0, 0, 0), (left - box[0], top - box[1], right - box[0], bottom - box[1]))
    return crop


def diff_box(a, b):
    """Bounding box (left, top, right, bottom) of the pixels that differ, or None."""
    return ImageChops.difference(a, b).getbbox()
