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


def field(text, width):
    return (text + "*" * width).encode("gbk")[:width]


def windows_named(name="Vantro"):
    r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % name],
                       capture_output=True, text=True)
    return set(r.stdout.split())


def geometry(wid):
    """Place and size (x, y, width, height) of an X window, in screen pixels."""
    out = xdotool("getwindowgeometry", "--shell", wid)
    g = dict(line.split("=", 1) for line in out.splitlines() if "=" in line)
    return int(g["X"]), int(g["Y"]), int(g["WIDTH"]), int(g["HEIGHT"])


def set_dpi(dpi):
    """The display scale programs started from now on take (Wine's LogPixels)."""
    subprocess.run(["wine", "reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels",
                    "/t", "REG_DWORD", "/d", str(dpi), "/f"], capture_output=True, check=True)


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


class Vantro:
    """One running Vantro.exe."""

    def __init__(self, folder, wid, proc):
        self.folder = folder
        self.wid = wid
        self.proc = proc

    def geometry(self):
        return geometry(self.wid)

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
        folders: [(name, path, hotkey)] for FolderSet.dat; rules: [(ext, path)] for
        ExtNameSort.dat (None keeps the shipped file); outline: text of Skin\\Vantro.pfm."""
        folder = os.path.join(self.tmp_root, name)
        shutil.rmtree(folder, ignore_errors=True)
        shutil.copytree(self.template, folder)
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
        wid = wait_for(lambda: next(iter(windows_named() - before), None), timeout,
                       what="Vantro's window")
        time.sleep(1.0)  # let it paint
        v = Vantro(folder, wid, proc)
        self.running.append(v)
        return v

    def screenshot(self, name):
        path = os.path.join(self.tmp_root, name + ".png")
        os.makedirs(self.tmp_root, exist_ok=True)
        subprocess.run(["import", "-window", "root", path], check=True)
        return Image.open(path).convert("RGB")

    def cleanup(self):
        for v in self.running:
            v.stop()
        self.running = []


def diff_box(a, b):
    """Bounding box (left, top, right, bottom) of the pixels that differ, or None."""
    return ImageChops.difference(a, b).getbbox()
