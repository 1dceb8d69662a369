"""The settings center as a user meets it: opened from the main menu, a folder added on the
folder page with its name and path typed and its hotkey pressed, Alt+A to add, Esc to leave
(asking nothing); at once, without a new start, the new hotkey selects the folder and a dropped
file lands in it.
Screenshots of the folder and auto-sort pages are saved at 96 and 144 DPI."""
import os
import time

from harness import (check, masked, read_ini, set_dpi, settled_geometry, wait_for, win_path,
                     windows_named, xdotool)
from test_drop import drag, fresh, make_files, wait_files
from test_menus import PICTURE, menu_under

FOLDER_BUTTON = (56, 115)     # page buttons in the settings window, 96-DPI pixels
AUTO_SORT_BUTTON = (56, 144)
GENERAL_BUTTON = (56, 87)
PICTURE_BUTTON = (56, 172)
NAME_ADD = (213, 281)         # boxes of the folder page's new folder
HOTKEY_ADD = (400, 282)
PATH_ADD = (268, 309)
# What keeps moving in the settings window (96-DPI pixels): the scrolling hint in the header, the
# general page's credits line and the picture page's preview.
MOVING = [(240, 35, 480, 65), (320, 180, 470, 325), (350, 85, 445, 180)]
CORNER = 16  # a square at each corner of the settings window that takes in its rounding


def open_settings(env, v, f=1.0):
    """Main menu from the picture, then a click on "设置中心"; the settings window's id and its
    place and size."""
    x, y, _, _ = v.geometry()
    pic = (x + round(PICTURE[0] * f), y + round(PICTURE[1] * f))
    xdotool("mousemove", *pic)
    xdotool("click", 1)
    mx, my, mw, mh = menu_under(pic[0] + 6, pic[1] + 6, v.wid)
    # Seven items and four separators (7 pixels each at 96 DPI) inside a 4-pixel margin; the
    # fifth item follows two separators.
    item = (mh - (8 + 4 * 7) * f) / 7.0
    xdotool("mousemove", mx + mw // 2, my + round(4 * f + 4.5 * item + 2 * 7 * f))
    xdotool("click", 1)
    wid = wait_for(lambda: next(iter(windows_named(" ")), None), 20, what="the settings center")
    g = dict(line.split("=", 1) for line in
             xdotool("getwindowgeometry", "--shell", wid).splitlines() if "=" in line)
    return wid, int(g["X"]), int(g["Y"]), int(g["WIDTH"]), int(g["HEIGHT"])


def click_at(sx, sy, spot, f=1.0):
    # The program takes its input in order: keys typed next go where this click put the focus.
    xdotool("mousemove", sx + round(spot[0] * f), sy + round(spot[1] * f))
    xdotool("click", 1)


def window_box(box, f=1.0):
    """The settings window on the screen, and the boxes in it that keep moving: MOVING, and its
    four rounded corners, where what lies behind the window shows through (the drop window's
    animated picture, when the two overlap)."""
    _, sx, sy, sw, sh = box
    c = round(CORNER * f)
    corners = [(sx, sy, sx + c, sy + c), (sx + sw - c, sy, sx + sw, sy + c),
               (sx, sy + sh - c, sx + c, sy + sh), (sx + sw - c, sy + sh - c, sx + sw, sy + sh)]
    return (sx, sy, sx + sw, sy + sh), corners + [
        (sx + round(left * f), sy + round(top * f), sx + round(right * f), sy + round(bottom * f))
        for left, top, right, bottom in MOVING]


def show_page(env, box, button, f=1.0, name="page"):
    """A click on a page button; the screenshot once the page has changed and come to rest."""
    window, moving = window_box(box, f)
    before = masked(env.screenshot(name), window, moving)
    click_at(box[1], box[2], button, f)
    return env.changed(before, name, window, "the page after a click at %r" % (button,), moving)


def save_page(env, name, box, f=1.0, shot=None):
    """Saves the settings window as NAME-page.png: from `shot`, or once it has come to rest (a
    caret blinks every half second: 0.3 s of rest)."""
    window, moving = window_box(box, f)
    if shot is None:
        shot = env.settled_screenshot(name, window, moving, quiet=0.3)
    shot.crop(window).save(os.path.join(env.tmp_root, name + "-page.png"))


def test_a_folder_added_in_the_settings_center_works_at_once(env):
    target = fresh(os.path.join(env.tmp_root, "settings-target"))
    os.makedirs(target)  # there already: adding the folder asks nothing
    folder = env.make_folder("settings-flow", settings={
        ("Setting", "Left"): "1500", ("Setting", "Top"): "1500",
        ("Setting", "ScrollSpeed"): "0", ("Setting", "WindowAlphaView"): "0",
        ("User", "Operation"): "Copy", ("User", "FolderID"): "0"})
    v = env.start(folder)
    box = open_settings(env, v)
    swid, sx, sy, _, _ = box
    check(box[3] == 485 and box[4] == 358, "settings window %r" % (box[3:],))

    show_page(env, box, FOLDER_BUTTON)
    click_at(sx, sy, NAME_ADD)
    xdotool("type", "--delay", "50", "Work")
    click_at(sx, sy, HOTKEY_ADD)
    xdotool("key", "ctrl+alt+w")
    click_at(sx, sy, PATH_ADD)
    xdotool("type", "--delay", "30", win_path(target))
    save_page(env, "settings-96-folders", box)
    xdotool("key", "alt+a")  # 添加(&A)
    records = os.path.join(folder, "FolderSet.dat")
    wait_for(lambda: os.path.getsize(records) >= 160, 10, what="the new folder's record")
    with open(records, "rb") as fh:
        record = fh.read()
    check(record[:40] == b"Work" + b"*" * 36, "name %r" % record[:40])
    check(record[40:140].rstrip(b"*") == (win_path(target) + "\\").encode("gbk"),
          "path %r" % record[40:140])
    check(record[140:160] == b"Ctrl+Alt,87" + b"*" * 9, "hotkey %r" % record[140:160])

    for button, name in ((AUTO_SORT_BUTTON, "autosort"), (GENERAL_BUTTON, "general"),
                         (PICTURE_BUTTON, "picture")):
        save_page(env, "settings-96-" + name, box,
                  shot=show_page(env, box, button, name="settings-96-" + name))

    # Dragged by the right button on the background (the header band), the window follows.
    xdotool("mousemove", sx + 200, sy + 20)
    xdotool("mousedown", 3)
    for step in range(1, 9):
        xdotool("mousemove", sx + 200 - 5 * step, sy + 20 + 4 * step)
        time.sleep(0.05)  # a hand's pace
    time.sleep(0.3)  # a hand comes to rest before it lets go
    xdotool("mouseup", 3)
    xdotool("mousemove_relative", "--", 1, 0)  # a hand moves on after letting go
    nx, ny, _, _ = settled_geometry(swid)
    dx, dy = nx - sx, ny - sy
    check(-40 <= dx <= -35 and 28 <= dy <= 32, "the settings center moved by %r" % ((dx, dy),))

    # Esc leaves, asking nothing: the change acts at once.
    xdotool("windowfocus", "--sync", swid)
    xdotool("key", "Escape")
    wait_for(lambda: not windows_named(" "), 20, what="the settings center to close")
    check(v.alive(), "the drop window ended on leaving the settings center")
    check(not v.others(), "a window of the program shows after leaving")

    # Without a new start, the folder's hotkey works: pressed, the folder is the target.
    xdotool("windowfocus", "--sync", v.wid)
    xdotool("key", "--clearmodifiers", "ctrl+alt+w")
    files = make_files(os.path.join(env.tmp_root, "settings-files"), ["报告.txt"])
    # The bubble over the window names the folder the key chose, before the files are let go.
    drag(v, files, hovering=lambda wid: check(
        wid in windows_named("复制 1 个文件 → Work"), "the bubble does not name Work"))
    wait_files([os.path.join(target, "报告.txt")], "the dropped file in the new folder")


def test_pages_at_144_dpi(env):
    try:
        set_dpi(144)
        folder = env.make_folder("settings-144", settings={
            ("Setting", "Left"): "1500", ("Setting", "Top"): "1500",
            ("Setting", "ScrollSpeed"): "0", ("Setting", "WindowAlphaView"): "0"},
            folders=[("音乐", "D:\\音乐\\", "Ctrl+Alt,49"), ("工作文档", "\\\\工作\\", "")])
        v = env.start(folder)
        box = open_settings(env, v, 1.5)
        check(abs(box[3] - 728) <= 1 and abs(box[4] - 537) <= 1, "settings window %r" % (box[3:],))
        for button, name in ((FOLDER_BUTTON, "folders"), (AUTO_SORT_BUTTON, "autosort"),
                             (GENERAL_BUTTON, "general")):
            name = "settings-144-" + name
            save_page(env, name, box, 1.5, show_page(env, box, button, 1.5, name))
        show_page(env, box, PICTURE_BUTTON, 1.5, "settings-144-picture")
        xdotool("mousemove", box[1] + 10, box[2] + 10)  # off the button
        save_page(env, "settings-144-picture", box, 1.5)
    finally:
        set_dpi(96)


PICTURE_LIST_FIRST = (160, 100)  # the first file of the picture page's list, 96-DPI pixels


def test_a_picture_applied_shows_at_once_and_after_a_new_start(env):
    folder = env.make_folder("settings-picture", settings={
        ("Setting", "Left"): "1500", ("Setting", "Top"): "1500",
        ("Setting", "ScrollSpeed"): "0", ("Setting", "WindowAlphaView"): "0",
        ("User", "Picture"): "anim.gif"})
    v = env.start(folder)
    x, y, w, h = v.geometry()
    picture = (x + 32, y + 27, x + 110, y + 106)
    before = env.screenshot("picture-before").crop(picture)
    box = open_settings(env, v)
    swid, sx, sy, _, _ = box
    show_page(env, box, PICTURE_BUTTON)
    click_at(sx, sy, PICTURE_LIST_FIRST)  # anim.gif
    xdotool("key", "Down")                # still.bmp (the keys are taken in order)
    xdotool("key", "alt+c")               # 应用图片(&C)
    done = wait_for(lambda: next(iter(windows_named("设置图片")), None), 20,
                    what="the message that the picture is set")
    xdotool("windowfocus", "--sync", done)
    xdotool("key", "Return")
    wait_for(lambda: not windows_named("设置图片"), 10, what="the message to close")
    ini = read_ini(os.path.join(folder, "setting.ini"))
    check(ini.get("user.picture") == "still.bmp", "Picture %r" % ini.get("user.picture"))
    xdotool("windowfocus", "--sync", swid)
    xdotool("key", "Escape")
    wait_for(lambda: not windows_named(" "), 10, what="the settings center to close")
    # The still picture shows at once; the animation does not: the picture comes to rest for
    # longer than twice any frame of the animation lasts (120 ms).
    now = env.settled_screenshot("picture-now", picture, quiet=0.6, until=lambda shot: (
        shot.tobytes() != before.tobytes()), what="a still picture other than the first (it "
        "still moves, or did not change)").crop(picture)
    v.stop()
    v = env.start(folder)
    nx, ny, _, _ = v.geometry()
    again = (nx + 32, ny + 27, nx + 110, ny + 106)
    env.settled_screenshot("picture-restarted", again, quiet=0.6, until=lambda shot: (
        shot.tobytes() == now.tobytes()), what="the next start to show the same picture")
