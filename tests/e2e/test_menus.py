"""The drop window's menus as a user meets them: a click on the operation label opens the
operation menu, an operation is chosen with the keyboard and with the mouse, the picture opens
the main menu, and "退出本软件" ends Vantro the way the exit button does; a folder chosen from the
operation menu with the mouse is where the next drop goes. Screenshots of both open menus, and
of the operation menu with folders, are saved at 96 and 144 DPI."""
import os

from harness import (at_each_dpi, check, geometry, read_ini, wait_for, win_path,
                     windows_named, xdotool)
from test_drop import DROP_SPOT, drag, fresh, make_files, wait_files

OP_LABEL = (23, 43)   # centre of the operation label at 96 DPI
PICTURE = (71, 66)    # centre of the picture at 96 DPI


def menu_under(x, y, window):
    """The menu that opened at the pointer: the window under (x, y) once it is not Vantro's."""
    xdotool("mousemove", x, y)

    def found():
        out = xdotool("getmouselocation", "--shell")
        wid = dict(line.split("=", 1) for line in out.splitlines())["WINDOW"]
        if wid == window:
            return None
        g = dict(line.split("=", 1) for line in
                 xdotool("getwindowgeometry", "--shell", wid).splitlines() if "=" in line)
        return int(g["X"]), int(g["Y"]), int(g["WIDTH"]), int(g["HEIGHT"])
    return wait_for(found, 10, what="the menu")


def operation_item(box, k, folders, f):
    """The centre of item k (1-based) of the operation menu with `folders` folders: the five
    operations, a separator, the folders and 自动分类; a 4-pixel margin, 7-pixel separators at
    96 DPI."""
    mx, my, mw, mh = box
    pad, sep = round(4 * f), round(7 * f)
    item = (mh - 2 * pad - sep) / float(5 + folders + 1)
    return mx + mw // 2, int(my + pad + (k - 0.5) * item + (sep if k > 5 else 0))


def save_menu(env, name, box):
    mx, my, mw, mh = box
    env.screenshot(name).crop((mx - 60, my - 60, mx + mw + 10, my + mh + 10)).save(
        os.path.join(env.tmp_root, name + "-menu.png"))


def open_and_run(env, dpi):
    f = dpi / 96.0
    folder = env.make_folder("menus-%d" % dpi, settings={
        ("Setting", "Left"): "1500", ("Setting", "Top"): "1500",
        ("Setting", "ScrollSpeed"): "0", ("Setting", "WindowAlphaView"): "0",
        ("User", "Operation"): "Copy"})
    v = env.start(folder)
    x, y, w, h = v.geometry()
    op = (x + round(OP_LABEL[0] * f), y + round(OP_LABEL[1] * f))
    pic = (x + round(PICTURE[0] * f), y + round(PICTURE[1] * f))
    label = (x + round(10 * f), y + round(25 * f), x + round(35 * f), y + round(62 * f))
    before = env.settled_screenshot("menus-%d-before" % dpi, label).crop(label)

    # The operation menu, chosen with the keyboard: the first Down picks "复制", the next "移动".
    xdotool("mousemove", *op)
    xdotool("click", 1)
    box = menu_under(op[0] + 6, op[1] + 6, v.wid)
    save_menu(env, "menus-%d-operation" % dpi, box)
    xdotool("key", "Down", "Down", "Return")
    moved = env.changed(before, "menus-%d-moved" % dpi, label,
                        "%d DPI: the labels to change" % dpi).crop(label)

    # Again, and "删除" (the third item) with the mouse.
    xdotool("mousemove", *op)
    xdotool("click", 1)
    box = menu_under(op[0] + 6, op[1] + 6, v.wid)
    xdotool("mousemove", *operation_item(box, 3, 0, f))
    xdotool("click", 1)
    env.changed(moved, "menus-%d-deleted" % dpi, label,
                "%d DPI: the labels to change again" % dpi)

    # The main menu from the picture; Up from nothing picks the last item, "退出本软件".
    xdotool("mousemove", *pic)
    xdotool("click", 1)
    box = menu_under(pic[0] + 6, pic[1] + 6, v.wid)
    save_menu(env, "menus-%d-main" % dpi, box)
    xdotool("key", "Up", "Return")
    v.wait_gone()
    ini = read_ini(os.path.join(folder, "setting.ini"))
    check(ini.get("user.operation") == "Del",
          "%d DPI: exit stored %r" % (dpi, ini.get("user.operation")))


def test_menus_choose_operations_and_exit(env):
    at_each_dpi(lambda dpi: open_and_run(env, dpi))


CAPTION = (71, 116)   # centre of the caption's box at 96 DPI
BARE_SPOT = (14, 70)  # the window's bare rim left of the picture (the menu opens to the right), 96 DPI


def test_right_click_opens_the_main_menu_and_the_caption_has_a_tooltip(env):
    folder = env.make_folder("right-click", settings={
        ("Setting", "Left"): "1500", ("Setting", "Top"): "1500",
        ("Setting", "ScrollSpeed"): "0"})
    v = env.start(folder)
    x, y, _, _ = v.geometry()

    # Any mouse button on the picture opens the main menu.
    pic = (x + PICTURE[0], y + PICTURE[1])
    xdotool("mousemove", *pic)
    xdotool("click", 3)
    mx, my, mw, mh = menu_under(pic[0] + 6, pic[1] + 6, v.wid)
    check(mw > 0 and mh > 0, "a right click on the picture opened no menu")
    # A press outside the menu closes it (keys reach a menu under Wine only once the program is
    # in front).
    xdotool("mousemove", x + BARE_SPOT[0], y + BARE_SPOT[1])
    xdotool("click", 1)
    wait_for(lambda: not v.others(), 10, what="the menu to close")

    # Resting on the caption shows what a click on it does, after the usual delay.
    cap = (x + CAPTION[0], y + CAPTION[1])
    xdotool("mousemove", *cap)
    xdotool("mousemove_relative", "--", 1, 0)
    tip = wait_for(lambda: next(iter(v.others()), None), 10, what="the caption's tooltip")
    tx, ty, tw, th = geometry(tip)
    check(abs(tx - cap[0]) < 200 and 0 <= ty - cap[1] < 100,
          "the tooltip at (%d, %d) is not beside the pointer at %r" % (tx, ty, cap))
    env.screenshot("tooltip-caption").crop(
        (x - 10, y - 10, max(x + 130, tx + tw) + 10, ty + th + 10)).save(
            os.path.join(env.tmp_root, "tooltip-caption-crop.png"))
    v.stop()


def folder_from_the_menu(env, dpi):
    f = dpi / 96.0
    root = fresh(os.path.join(env.tmp_root, "menu-folders-%d-files" % dpi))
    music, documents = os.path.join(root, "音乐"), os.path.join(root, "文档")
    folder = env.make_folder("menu-folders-%d" % dpi, settings={
        ("Setting", "Left"): "1500", ("Setting", "Top"): "1500",
        ("Setting", "ScrollSpeed"): "0", ("Setting", "WindowAlphaView"): "0",
        ("Setting", "AlwaysOnTop"): "1", ("User", "Operation"): "Copy",
        ("User", "FolderID"): "1", ("HotKey", "AutoSort"): "Ctrl+Alt,65"},
        folders=[("音乐", win_path(music), "Ctrl+Alt,49"),
                 ("文档", win_path(documents), "Ctrl+Alt,50")])
    v = env.start(folder)
    x, y, _, _ = v.geometry()
    op = (x + round(OP_LABEL[0] * f), y + round(OP_LABEL[1] * f))
    xdotool("mousemove", *op)
    xdotool("click", 1)
    box = menu_under(op[0] + 6, op[1] + 6, v.wid)
    save_menu(env, "menu-folders-%d" % dpi, box)
    # The seventh item: the second folder.
    xdotool("mousemove", *operation_item(box, 7, 2, f))
    xdotool("click", 1)
    wait_for(lambda: not v.others(), 10, what="the menu to close")
    files = make_files(os.path.join(root, "src"), ["报告.txt"])
    drag(v, files, (round(DROP_SPOT[0] * f), round(DROP_SPOT[1] * f)),
         hovering=lambda wid: check(wid in windows_named("复制 1 个文件 → 文档"),
                                    "%d DPI: the bubble does not name 文档" % dpi))
    wait_files([os.path.join(documents, "报告.txt")], "the dropped file in 文档")
    check(not os.path.exists(music), "%d DPI: the first folder took the file" % dpi)
    v.stop()


def test_a_folder_chosen_from_the_operation_menu_takes_the_next_drop(env):
    at_each_dpi(lambda dpi: folder_from_the_menu(env, dpi))
