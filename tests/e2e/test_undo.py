"""Undo as a user meets it: the picture opens the main menu, whose last item "撤销上次操作" is
greyed while there is nothing to undo; a file dragged onto the window is copied; the menu again,
the item now black, and a click on it asks what it will do, and on 是 takes the copy away from
the target (to the recycle bin) and leaves the source. At 96 and 144 DPI; the open menu with the
item is saved as a picture."""
import os

from harness import at_each_dpi, check, wait_for, win_path, windows_named, xdotool
from test_drop import DROP_SPOT, drag, fresh, make_files
from test_menus import PICTURE, menu_under

ITEMS, SEPARATORS = 7, 4
PICK_FILL = (212, 238, 240)  # the picked item's fill (src/controls/popup_menu_win.cpp)


def last_rows(box, shot, f):
    """The darkest value in the caption area of the last two items (exit, then undo)."""
    mx, my, mw, mh = box
    pad, sep = round(4 * f), round(7 * f)
    item = (mh - 2 * pad - SEPARATORS * sep) / float(ITEMS)
    left = mx + round(40 * f)
    right = mx + mw - round(10 * f)

    def darkest(top, bottom):
        crop = shot.crop((left, int(top + 0.2 * item), right, int(bottom - 0.2 * item)))
        return min(min(p) for p in crop.getdata())
    bottom = my + mh - pad
    undo = darkest(bottom - item, bottom)
    exit_top = bottom - item - sep
    return darkest(exit_top - item, exit_top), undo


def run_at(env, dpi):
    f = dpi / 96.0
    root = os.path.join(env.tmp_root, "undo-%d-files" % dpi)
    files = make_files(root, ["撤销.txt"])
    target = fresh(os.path.join(env.tmp_root, "undo-%d-target" % dpi))
    folder = env.make_folder("undo-%d" % dpi, settings={
        ("Setting", "Left"): "6000", ("Setting", "Top"): "1500",
        ("Setting", "AlwaysOnTop"): "1", ("Setting", "ScrollSpeed"): "0",
        ("Setting", "WindowAlphaView"): "0", ("User", "Operation"): "Copy",
        ("User", "FolderID"): "1"}, folders=[("目标", win_path(target), "")])
    v = env.start(folder)
    x, y, _, _ = v.geometry()
    pic = (x + round(PICTURE[0] * f), y + round(PICTURE[1] * f))

    # Nothing to undo yet: the item is there, greyed.
    xdotool("mousemove", *pic)
    xdotool("click", 1)
    box = menu_under(pic[0] + 6, pic[1] + 6, v.wid)
    exit_ink, undo_ink = last_rows(box, env.screenshot("undo-%d-greyed" % dpi), f)
    check(exit_ink < 80, "%d DPI: the exit item is not drawn in black (%d)" % (dpi, exit_ink))
    check(undo_ink > 110, "%d DPI: the undo item is not greyed (%d)" % (dpi, undo_ink))
    # A click away from the menu (on the window's rim) closes it without a choice.
    xdotool("mousemove", x + round(12 * f), y + round(80 * f))
    xdotool("click", 1)
    xdotool("mousemove", pic[0] + 6, pic[1] + 6)
    wait_for(lambda: "WINDOW=%s\n" % v.wid in xdotool("getmouselocation", "--shell") + "\n",
             10, what="the menu to close")

    drag(v, files, (round(DROP_SPOT[0] * f), round(DROP_SPOT[1] * f)))
    copy = os.path.join(target, "撤销.txt")
    wait_for(lambda: os.path.isfile(copy), 30, what="the copy in the target")
    wait_for(lambda: os.path.isfile(os.path.join(folder, "Undo.dat")), 10, what="Undo.dat")

    # Now the item is black; a click on it undoes the copy.
    xdotool("mousemove", *pic)
    xdotool("click", 1)
    box = menu_under(pic[0] + 6, pic[1] + 6, v.wid)
    mx, my, mw, mh = box
    shot = env.screenshot("undo-%d-open" % dpi)
    exit_ink, undo_ink = last_rows(box, shot, f)
    check(undo_ink < 80, "%d DPI: the undo item is still greyed (%d)" % (dpi, undo_ink))
    pad = round(4 * f)
    item = (mh - 2 * pad - SEPARATORS * round(7 * f)) / float(ITEMS)
    spot = (mx + mw // 2, int(my + mh - pad - item / 2))
    xdotool("mousemove", *spot)

    # The item under the pointer is picked (its pale teal fill): the picture of the menu.
    def picked():
        s = env.screenshot("undo-%d-picked" % dpi)
        return s if s.getpixel((mx + mw - round(10 * f), spot[1]))[:3] == PICK_FILL else None
    shot = wait_for(picked, 10, step=0.2, what="the undo item to be picked")
    margin = round(60 * f)
    shot.crop((mx - margin, my - margin, mx + mw + 10, my + mh + 10)).save(
        os.path.join(env.tmp_root, "undo-menu-%d.png" % dpi))
    xdotool("click", 1)
    # Undo asks first, 否 its default: 是 (Y) goes on.
    ask = wait_for(lambda: next(iter(windows_named("撤销上次操作")), None), 20,
                   what="the undo question")
    xdotool("windowfocus", "--sync", ask)
    xdotool("key", "y")
    wait_for(lambda: not os.path.exists(copy), 20, what="the copy to leave the target")
    check(os.path.isfile(files[0]), "%d DPI: undo took the source away" % dpi)
    check(not os.path.exists(os.path.join(folder, "Undo.dat")),
          "%d DPI: the record is still there after the undo" % dpi)
    check(v.alive(), "%d DPI: the drop window is gone" % dpi)
    v.stop()


def test_undo_from_the_main_menu(env):
    at_each_dpi(lambda dpi: run_at(env, dpi))
