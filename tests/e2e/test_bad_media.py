"""The program folder on bad media, in unusual places and with broken data files, driven as a
user drives it: Vantro starts, drops work, the menus and the settings center open, a write that
cannot happen says so, exit stores what it can, and no file the user owns is lost or cut."""
import hashlib
import os
import shutil
import subprocess

from harness import (Failure, check, pointer_window, read_ini, wait_for, win_path, windows_named,
                     xdotool)
from test_drop import drag, fresh, make_files, wait_files
from test_hotkeys_exit import exit_by_button
from test_menus import OP_LABEL, PICTURE, menu_under
from test_settings import (AUTO_SORT_BUTTON, FOLDER_BUTTON, GENERAL_BUTTON, HOTKEY_ADD,
                           NAME_ADD, PATH_ADD, PICTURE_BUTTON, click_at, open_settings, show_page)

SCROLL_SPEED = (249, 171)  # the general page's caption speed box in the settings window
PLACE = {("Setting", "Left"): "6000", ("Setting", "Top"): "1500",
         ("Setting", "AlwaysOnTop"): "1"}


def snapshot(folder):
    """Every file under folder (and every folder, as None) with a digest of its bytes."""
    seen = {}
    for root, dirs, files in os.walk(folder):
        for d in dirs:
            seen[os.path.relpath(os.path.join(root, d), folder)] = None
        for f in files:
            with open(os.path.join(root, f), "rb") as fh:
                seen[os.path.relpath(os.path.join(root, f), folder)] = hashlib.sha1(
                    fh.read()).hexdigest()
    return seen


def answer(title, key="Return"):
    """The message box of this title, answered with a key; fails when none shows."""
    box = wait_for(lambda: next(iter(windows_named(title)), None), 20,
                   what="the message box %r" % title)
    xdotool("windowfocus", "--sync", box)
    xdotool("key", key)
    wait_for(lambda: box not in windows_named(title), 10, what="the message box to close")


def messages_now():
    return windows_named("错误") | windows_named("请确认") | windows_named("注意")


def exit_by_menu(v):
    """The main menu from the picture, and a click on 退出本软件."""
    x, y, _, _ = v.geometry()
    xdotool("mousemove", x + PICTURE[0], y + PICTURE[1])
    xdotool("click", 1)
    mx, my, mw, mh = menu_under(x + PICTURE[0] + 6, y + PICTURE[1] + 6, v.wid)
    # Seven items and four separators (7 pixels each) inside a 4-pixel margin; the sixth item,
    # 退出本软件, follows three separators.
    item = (mh - 8 - 4 * 7) / 7.0
    xdotool("mousemove", mx + mw // 2, my + round(4 + 5.5 * item + 3 * 7))
    xdotool("click", 1)
    v.wait_gone()


def open_operation_menu(v, item=0):
    """The operation menu opens at a click on its label; a click on one of its five items
    (0: 复制, the operation already chosen; 1: 移动) closes it. (Keys reach a menu only once
    the program is in front, which a display without a window manager does not arrange.)"""
    x, y, _, _ = v.geometry()
    xdotool("mousemove", x + OP_LABEL[0], y + OP_LABEL[1])
    xdotool("click", 1)
    mx, my, mw, mh = menu_under(x + OP_LABEL[0] + 6, y + OP_LABEL[1] + 6, v.wid)
    xdotool("mousemove", mx + mw // 2, my + 4 + round((item + 0.5) * (mh - 8) / 5.0))
    menu = pointer_window()
    xdotool("click", 1)
    wait_for(lambda: pointer_window() != menu, 10, what="the menu to close")
    check(v.alive(), "Vantro ended with the operation menu")


def visit_settings(env, v):
    """The settings center opened from the main menu, each page shown, left with Esc."""
    box = open_settings(env, v)
    swid, sx, sy, _, _ = box
    for button in (FOLDER_BUTTON, AUTO_SORT_BUTTON, GENERAL_BUTTON, PICTURE_BUTTON):
        # A page's message would come before the page is painted.
        show_page(env, box, button)
        check(not messages_now(), "a page showed a message")
    xdotool("windowfocus", "--sync", swid)
    xdotool("key", "Escape")
    wait_for(lambda: swid not in windows_named(" "), 10, what="the settings center to close")
    return sx, sy


def shipped_keys(env):
    """The keys of the shipped settings file, and the one make_folder adds."""
    return set(read_ini(os.path.join(env.template, "setting.ini"))) | {"user.hintshown"}


class ReadOnlyMedium:
    """The folder made read-only as a write-protected stick is: a read-only bind mount of it
    on itself. Falls back to clearing the write bits, which binds only a user without the
    privilege to ignore them. usable is False when neither stops a write here."""

    def __init__(self, folder):
        self.folder = folder
        self.mounted = False
        if subprocess.run(["mount", "--bind", folder, folder], capture_output=True).returncode == 0:
            self.mounted = True
            subprocess.run(["mount", "-o", "remount,bind,ro", folder], capture_output=True)
        else:
            subprocess.run(["chmod", "-R", "a-w", folder], check=True)
        self.usable = not self._writable()

    def _writable(self):
        probe = os.path.join(self.folder, "probe.tmp")
        try:
            with open(probe, "w"):
                pass
        except OSError:
            return False
        os.remove(probe)
        return True

    def release(self):
        if self.mounted:
            # Wine may hold the folder a moment after the program ended.
            try:
                wait_for(lambda: subprocess.run(["umount", self.folder],
                                                capture_output=True).returncode == 0,
                         20, 0.5, what="the folder to be released")
            except Exception:
                subprocess.run(["umount", "-l", self.folder], check=True)
                raise
        else:
            subprocess.run(["chmod", "-R", "u+w", self.folder], check=True)


def test_read_only_program_folder_works_and_says_what_it_cannot_save(env):
    target = fresh(os.path.join(env.tmp_root, "ro-target"))
    settings = dict(PLACE)
    settings.update({("User", "Operation"): "Copy", ("User", "FolderID"): "1"})
    folder = env.make_folder("ro-folder", settings,
                             folders=[("目标", win_path(target), "")])
    medium = ReadOnlyMedium(folder)
    try:
        if not medium.usable:
            print("    (no way to make a read-only folder for this user: not tested)")
            return
        before = snapshot(folder)
        v = env.start(folder)
        check(not messages_now(), "start-up showed a message")

        # A drop into a folder elsewhere works as ever.
        files = make_files(os.path.join(env.tmp_root, "ro-files"), ["只读.txt"])
        drag(v, files)
        wait_files([os.path.join(target, "只读.txt")], "the dropped file in the target")
        open_operation_menu(v, 1)  # 移动: exit has an operation to store

        # Each kind of save says that it could not save.
        swid, sx, sy, _, _ = open_settings(env, v)
        click_at(sx, sy, FOLDER_BUTTON)
        click_at(sx, sy, NAME_ADD)
        xdotool("type", "--delay", "50", "New")
        click_at(sx, sy, HOTKEY_ADD)
        xdotool("key", "ctrl+alt+n")
        click_at(sx, sy, PATH_ADD)
        xdotool("type", "--delay", "30", "D:\\New")
        xdotool("key", "alt+a")  # 添加(&A)
        answer("错误")
        click_at(sx, sy, GENERAL_BUTTON)
        click_at(sx, sy, SCROLL_SPEED)
        xdotool("key", "End", "BackSpace", "BackSpace", "BackSpace")
        xdotool("type", "45")
        xdotool("key", "alt+o")  # 确定修改(&O)
        answer("请确认")
        answer("错误")
        xdotool("windowfocus", "--sync", swid)
        xdotool("key", "Escape")
        wait_for(lambda: swid not in windows_named(" "), 10, what="the settings center to close")

        # Exit cannot store its place either, and does not say so.
        exit_by_button(v)
        check(not messages_now(), "exit showed a message")
        check(snapshot(folder) == before, "the read-only folder changed")
    except Exception:
        env.screenshot("read-only-failed")
        raise
    finally:
        env.cleanup()
        medium.release()


def drive_root(env, folder):
    """A Wine drive letter for folder; returns (letter, link)."""
    devices = os.path.join(os.environ["WINEPREFIX"], "dosdevices")
    for letter in "xwvutsrqponmlkjih":
        link = os.path.join(devices, letter + ":")
        if not os.path.lexists(link):
            os.symlink(folder, link)
            return letter.upper(), link
    raise AssertionError("no free drive letter")


def test_unusual_program_folders_start_drop_and_exit(env):
    drive_c = os.path.join(os.environ["WINEPREFIX"], "drive_c")
    name = "投放 测试.txt"
    places = ["C:\\程序 文件\\Vantro 工具", "drive root"]
    for place in places:
        made = env.make_folder("unusual", PLACE)
        link = None
        if place == "drive root":
            letter, link = drive_root(env, made)
            folder, exe = made, letter + ":\\Vantro.exe"
        else:
            folder = os.path.join(drive_c, *place.split("\\")[1:])
            shutil.rmtree(folder, ignore_errors=True)
            shutil.copytree(made, folder)
            exe = place + "\\Vantro.exe"
        landed = os.path.join(folder, "其他", name)
        try:
            if os.path.exists(landed):
                os.remove(landed)
            v = env.start(folder, exe=exe)
            check(not messages_now(), "%s: start-up showed a message" % place)
            # As shipped: copy, auto sort, and the default rule's target is the folder 其他 in
            # the program folder, made by the drop.
            drag(v, make_files(os.path.join(env.tmp_root, "unusual-files"), [name]))
            wait_files([landed], "%s: the dropped file in 其他" % place)
            visit_settings(env, v)
            x, y, _, _ = v.geometry()
            exit_by_button(v)
            ini = read_ini(os.path.join(folder, "setting.ini"))
            check(set(ini) == shipped_keys(env), "%s: keys %r" % (place, sorted(ini)))
            check((ini["setting.left"], ini["setting.top"]) == (str(x * 15), str(y * 15)),
                  "%s: place stored as %r" % (place, (ini["setting.left"], ini["setting.top"])))
            check((ini["user.operation"], ini["user.folderid"]) == ("Copy", "0"),
                  "%s: stored %r" % (place, (ini["user.operation"], ini["user.folderid"])))
        finally:
            if link:
                os.remove(link)
            if os.path.exists(landed):
                os.remove(landed)
            if place != "drive root":
                shutil.rmtree(os.path.join(drive_c, place.split("\\")[1]), ignore_errors=True)


def record_bytes(size, number):
    text = ("%d " % number).encode() * size
    return text[:size]


BROKEN = {
    "folders file as a folder": ("FolderSet.dat", None),
    "rules file as a folder": ("ExtNameSort.dat", None),
    "5 MB folders file": ("FolderSet.dat", 160),
    "5 MB rules file": ("ExtNameSort.dat", 108),
    "10 MB settings file": ("setting.ini", 0),
}


def test_broken_data_files_start_and_lose_nothing(env):
    for what, (file_name, record) in BROKEN.items():
        folder = env.make_folder("broken", PLACE)
        path = os.path.join(folder, file_name)
        if record != 0:  # the settings file grows from the one the folder has
            os.remove(path)
        if record is None:
            os.makedirs(path)
            with open(os.path.join(path, "inside.txt"), "w") as f:
                f.write("kept")
        elif record:
            with open(path, "wb") as f:
                size = 5 * 1024 * 1024 + 7
                f.write(b"".join(record_bytes(record, i) for i in range(size // record + 1))[:size])
        else:
            with open(path, "ab") as f:
                f.write(b"[Log]\r\n" + b"Line=0123456789abcdef\r\n" * 450000)
        before = snapshot(folder)
        try:
            v = env.start(folder)
            check(not messages_now(), "start-up showed a message")
            open_operation_menu(v)
            visit_settings(env, v)
            exit_by_menu(v)
        except Exception as e:
            env.screenshot("broken-failed")
            raise Failure("%s: %s" % (what, e))
        after = snapshot(folder)
        changed = sorted(k for k in set(before) | set(after) if before.get(k) != after.get(k))
        check(changed in ([], ["setting.ini"]), "%s: changed %r" % (what, changed))
        if file_name == "setting.ini":
            # Exit stores its keys (when they changed); everything else in the file stays.
            with open(path, "rb") as f:
                text = f.read()
            check(text.count(b"Line=0123456789abcdef\r\n") == 450000,
                  "%s: the file lost lines (%d bytes)" % (what, len(text)))
            check(set(read_ini(path)) == shipped_keys(env) | {"log.line"},
                  "%s: keys %r" % (what, sorted(read_ini(path))))


def test_two_copies_from_one_folder_both_exit_and_keep_every_key(env):
    folder = env.make_folder("two-copies", PLACE)
    first = env.start(folder)
    second = env.start(folder)  # the same place: it stands over the first
    check(first.alive() and second.alive(), "a copy did not stay")
    exit_by_button(second)
    check(first.alive(), "the first copy ended with the second")
    exit_by_menu(first)
    ini = read_ini(os.path.join(folder, "setting.ini"))
    check(set(ini) == shipped_keys(env), "keys %r" % sorted(ini))
    check(all(ini[k] for k in ini), "empty values %r" % ini)
    check((ini["setting.left"], ini["setting.top"]) == ("6000", "1500"), "place %r" % (
        (ini["setting.left"], ini["setting.top"]),))
