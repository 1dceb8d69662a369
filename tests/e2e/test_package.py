"""The zip a user downloads, as the user gets it: the package command packs it (the same bytes
twice), it holds one folder Vantro/ with the shipped files and nothing else, and the exe names its
version. Unpacked into a folder whose path has spaces and Chinese in it, Vantro starts from there,
shows its first-start note once, takes a drop into its folder 其他 and stores its settings on
exit."""
import os
import struct
import subprocess
import sys
import zipfile

from harness import ROOT, check, read_ini, wait_for, windows_named
from test_bad_media import exit_by_button, messages_now
from test_drag_bubble import geometry, set_dpi
from test_drop import drag, fresh, make_files, wait_files

sys.path.insert(0, os.path.join(ROOT, "scripts"))
import make_program_folder  # noqa: E402

HINT = "添加文件夹：单击图片 → 设置中心 → 文件夹设置"
VERSION = "2.5.0"
UNPACKED = ("绿色 软件", "我的 工具")  # under C:\
TOP_FILES = {"Vantro.exe", "setting.ini", "FolderSet.dat", "ExtNameSort.dat", "使用说明.txt",
             "LICENSE"}


def pack(env):
    """The package command over the Windows build under test; the zip's path."""
    r = subprocess.run(["bash", os.path.join(ROOT, "scripts", "package.sh"), env.build_dir],
                       cwd=ROOT, capture_output=True, text=True)
    check(r.returncode == 0, "the package command failed:\n%s%s" % (r.stdout, r.stderr))
    return os.path.join(ROOT, r.stdout.strip().splitlines()[-1])


def version_resource(exe):
    """(file version "a.b.c.d" of the fixed part, {name: value} of its string table)."""
    base = exe.index("VS_VERSION_INFO".encode("utf-16-le")) - 6

    def aligned(pos):
        return base + ((pos - base + 3) & ~3)

    def node(pos):
        length, value_length, text = struct.unpack_from("<HHH", exe, pos)
        end = pos + 6
        while exe[end:end + 2] != b"\0\0":
            end += 2
        name = exe[pos + 6:end].decode("utf-16-le")
        value = aligned(end + 2)
        size = value_length * 2 if text else value_length
        return name, pos + length, value, value + size, text

    strings = {}

    def walk(pos, stop):
        while pos < stop:
            name, end, value, value_end, text = node(pos)
            if text and value_end > value:
                strings[name] = exe[value:value_end].decode("utf-16-le").rstrip("\0")
            walk(aligned(value_end), end)
            pos = aligned(end)

    name, end, value, value_end, _ = node(base)
    signature, _, ms, ls = struct.unpack_from("<IIII", exe, value)
    check(signature == 0xFEEF04BD, "no fixed version block")
    walk(aligned(value_end), end)
    return "%d.%d.%d.%d" % (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF), strings


def check_contents(env, path):
    check(os.path.basename(path) == "Vantro-%s-win32.zip" % VERSION, "zip named %s" % path)
    # Read as Windows reads it on a Chinese system: names in code page 936.
    with zipfile.ZipFile(path, metadata_encoding="gbk") as z:
        infos = z.infolist()
        names = [i.filename for i in infos]
        check(all(n.startswith("Vantro/") for n in names), "outside Vantro/: %r" % names)
        top = {n[len("Vantro/"):] for n in names if n.count("/") == 1 and not n.endswith("/")}
        check(top == TOP_FILES, "the folder holds %r" % sorted(top))
        skin = os.path.join(env.build_dir, "art", "Skin")
        shipped = set()
        for here, _, files in os.walk(skin):
            rel = os.path.relpath(here, skin).replace(os.sep, "/")
            shipped |= {"Vantro/Skin/" + ("" if rel == "." else rel + "/") + f for f in files}
        packed = {n for n in names if n.startswith("Vantro/Skin/") and not n.endswith("/")}
        check(packed == shipped, "Skin differs: %r" % sorted(packed ^ shipped))
        for name, data in make_program_folder.default_data():
            check(z.read("Vantro/" + name) == data, "%s is not the default one" % name)
        # Every other unpacker finds the UTF-8 name beside the code page 936 one.
        guide = z.getinfo("Vantro/使用说明.txt")
        check("使用说明.txt".encode("utf-8") in guide.extra, "no UTF-8 name for the guide")
        for text_name in ("使用说明.txt", "LICENSE"):
            data = z.read("Vantro/" + text_name)
            check(data.startswith(b"\xef\xbb\xbf"), "%s has no BOM" % text_name)
            check(data.count(b"\n") == data.count(b"\r\n") > 0, "%s: not CR LF" % text_name)
            data.decode("utf-8")
        guide_text = z.read("Vantro/使用说明.txt").decode("utf-8")
        for topic in ("第一次启动", "拖放", "Ctrl+Alt+C", "设置中心", "撤销", "setting.ini"):
            check(topic in guide_text, "the guide says nothing of %s" % topic)
        file_version, strings = version_resource(z.read("Vantro/Vantro.exe"))
    check(file_version == VERSION + ".0", "file version %s" % file_version)
    check(strings.get("FileVersion") == VERSION and strings.get("ProductVersion") == VERSION,
          "version strings %r" % strings)
    check(strings.get("ProductName") == "Vantro" and strings.get("CompanyName") == "Vantro 团队",
          "names %r" % strings)
    check(strings.get("FileDescription") and strings.get("LegalCopyright"), "texts %r" % strings)


def unpack(path):
    """The zip unpacked afresh under C:\\绿色 软件\\我的 工具; (program folder, exe for Wine)."""
    folder = os.path.join(os.environ["WINEPREFIX"], "drive_c", *UNPACKED)
    fresh(os.path.join(os.environ["WINEPREFIX"], "drive_c", UNPACKED[0]))
    with zipfile.ZipFile(path, metadata_encoding="gbk") as z:
        z.extractall(folder)
    return os.path.join(folder, "Vantro"), "C:\\%s\\Vantro\\Vantro.exe" % "\\".join(UNPACKED)


def hint_shows(env, v, shot):
    """The first-start note beside the window: saved as a picture, then gone by itself."""
    wid = wait_for(lambda: next(iter(windows_named(HINT)), None), 15, what="the first-start note")
    x, y, w, h = v.geometry()
    bx, by, bw, bh = geometry(wid)
    check(bx >= x + w or bx + bw <= x, "the note at %d overlaps the window (%d..%d)" %
          (bx, x, x + w))
    check(abs((by + bh // 2) - (y + h // 2)) <= 1, "the note is not level with the window")
    picture = env.settled_screenshot(shot, (bx, by, bx + bw, by + bh),
                                     what="the note to be painted")
    left, right = min(x, bx) - 12, max(x + w, bx + bw) + 12
    picture.crop((left, min(y, by) - 12, right, max(y + h, by + bh) + 12)).save(
        os.path.join(env.tmp_root, shot + ".png"))
    wait_for(lambda: not windows_named(HINT), 20, what="the note to go")


def test_the_zip_unpacked_into_a_chinese_path_starts_drops_and_keeps_its_files(env):
    path = pack(env)
    with open(path, "rb") as f:
        first = f.read()
    with open(pack(env), "rb") as f:
        check(f.read() == first, "two runs of the package command wrote different zips")
    check_contents(env, path)
    try:
        # The note at 144 DPI, for the eye.
        set_dpi(144)
        folder, exe = unpack(path)
        v = env.start(folder, exe=exe)
        hint_shows(env, v, "first-start-note-144")
        v.stop()
        set_dpi(96)

        folder, exe = unpack(path)
        v = env.start(folder, exe=exe)
        check(not messages_now(), "start-up showed a message")
        hint_shows(env, v, "first-start-note-96")
        ini = os.path.join(folder, "setting.ini")
        wait_for(lambda: read_ini(ini).get("user.hintshown") == "1", 10, what="HintShown=1")
        # As shipped: copy, auto sort; the default rule's folder 其他 is made by the drop.
        files = make_files(os.path.join(env.tmp_root, "package-files"), ["第一个 文件.txt"])
        drag(v, files)
        landed = os.path.join(folder, "其他", "第一个 文件.txt")
        wait_files([landed], "the dropped file in 其他")
        check(os.path.isfile(files[0]), "copy removed the source")
        x, y, _, _ = v.geometry()
        exit_by_button(v)
        stored = read_ini(ini)
        check((stored["user.operation"], stored["user.folderid"]) == ("Copy", "0"),
              "stored %r" % stored)
        check((stored["setting.left"], stored["setting.top"]) == (str(x * 15), str(y * 15)),
              "place stored as %r" % ((stored["setting.left"], stored["setting.top"]),))
        with zipfile.ZipFile(path, metadata_encoding="gbk") as z:
            for name in ("FolderSet.dat", "ExtNameSort.dat", "Vantro.exe"):
                with open(os.path.join(folder, name), "rb") as f:
                    check(f.read() == z.read("Vantro/" + name), "%s changed" % name)

        # The note came once: the next start has none.
        v = env.start(folder, exe=exe)
        check(not windows_named(HINT), "the note showed again")
        exit_by_button(v)
    finally:
        set_dpi(96)
        fresh(os.path.join(os.environ["WINEPREFIX"], "drive_c", UNPACKED[0]))
