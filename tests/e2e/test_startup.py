"""The drop window as a user first sees it: place, outline, picture, dragging, and a start that
survives every kind of bad setting without a message and without touching the user's files."""
import os
import time

from harness import Failure, check, diff_box, wait_for, windows_named, xdotool

# Window-relative boxes (pixels at 96 DPI) of what the window carries.
PICTURE = (32, 27, 110, 106)
BARE_SPOT = (114, 70)  # right rim, beside the picture

# Keep the caption still while screenshots are compared.
STILL = {("Setting", "ScrollSpeed"): "65535", ("Setting", "WindowAlphaView"): "0"}


def visible_windows():
    out = xdotool("search", "--onlyvisible", "--name", ".*", check_rc=False)
    return set(out.split())


def test_stands_at_the_stored_place_with_the_outlines_size(env):
    folder = env.make_folder("place", settings={("Setting", "Left"): "3000",
                                                ("Setting", "Top"): "1500"})
    v = env.start(folder)
    check(v.geometry() == (200, 100, 120, 136), "geometry %r" % (v.geometry(),))


def test_square_outline_gives_a_square_window(env):
    square = "4\r\n0\r\n0\r\n100\r\n0\r\n100\r\n100\r\n0\r\n100\r\nnot read\r\n"
    folder = env.make_folder("square", settings={("Setting", "Left"): "1500",
                                                 ("Setting", "Top"): "1500"}, outline=square)
    v = env.start(folder)
    check(v.geometry() == (100, 100, 100, 100), "geometry %r" % (v.geometry(),))


def test_picture_animates_and_nothing_else_changes(env):
    settings = dict(STILL)
    settings.update({("Setting", "Left"): "1500", ("Setting", "Top"): "1500"})
    folder = env.make_folder("animate", settings=settings)
    v = env.start(folder)
    x, y, w, h = v.geometry()
    window = (x, y, x + w, y + h)
    # All but the picture painted and still: the picture's first frame is then the reference.
    first = env.settled_screenshot("animate-1", window, ignore=[
        (x + PICTURE[0], y + PICTURE[1], x + PICTURE[2], y + PICTURE[3])]).crop(window)
    changed = wait_for(lambda: diff_box(first, env.screenshot("animate-2").crop(window)), 15,
                       step=0.15, what="the picture to change")
    left, top, right, bottom = changed
    check(left >= PICTURE[0] and top >= PICTURE[1] and right <= PICTURE[2] and
          bottom <= PICTURE[3], "pixels outside the picture changed: %r" % (changed,))


def test_dragging_the_bare_surface_moves_the_window(env):
    folder = env.make_folder("drag", settings={("Setting", "Left"): "1500",
                                               ("Setting", "Top"): "1500"})
    v = env.start(folder)
    x, y, _, _ = v.geometry()
    xdotool("mousemove", x + BARE_SPOT[0], y + BARE_SPOT[1])
    xdotool("mousedown", 1)
    for step in range(1, 11):
        xdotool("mousemove", x + BARE_SPOT[0] + 15 * step, y + BARE_SPOT[1] + 8 * step)
        time.sleep(0.05)
    time.sleep(0.3)  # a hand comes to rest before it lets go
    xdotool("mouseup", 1)
    time.sleep(0.3)
    # Under Wine on a bare X server the last events of a drag are now and then never reported
    # to the program: the window may stop one step (15, 8) short of the pointer, and the release
    # may only be seen with the next motion. A hand moves on after letting go; so does this.
    xdotool("mousemove_relative", "--", 1, 0)
    xdotool("mousemove_relative", "--", -1, 0)
    nx, ny, _, _ = v.settled_geometry()
    dx, dy = nx - x, ny - y
    check(135 <= dx <= 150 and 72 <= dy <= 80 and (dx == 150) == (dy == 80),
          "moved by %r, not with the pointer by (150, 80)" % ((dx, dy),))

    # On a busy machine Wine may see the release later still: until the window no longer follows
    # a small move of the pointer, the drag goes on. A hand that sees the window follow moves on
    # a little until it no longer does.
    for _ in range(20):
        xdotool("mousemove_relative", "--", 0, 4)
        followed = v.settled_geometry()[:2] != (nx, ny)
        xdotool("mousemove_relative", "--", 0, -4)
        if not followed:
            break
        check(v.settled_geometry()[:2] == (nx, ny), "the window did not follow the pointer back")
    else:
        check(False, "the drag never ended after the button was let go")

    # A press on the picture does not drag.
    xdotool("mousemove", nx + 70, ny + 60)
    xdotool("mousedown", 1)
    xdotool("mousemove", nx + 120, ny + 90)
    xdotool("mouseup", 1)
    after = v.settled_geometry()[:2]
    check(after == (nx, ny), "a press on the picture moved the window from %r to %r (the drag "
          "ended %r from the start)" % ((nx, ny), after, (dx, dy)))


BAD_STARTS = {
    "all start keys missing": {("Setting", k): None for k in
                               ("Left", "Top", "AlwaysOnTop", "WindowAlphaView")},
    "malformed numbers": {("Setting", "Left"): "left", ("Setting", "Top"): "99999",
                          ("User", "FolderID"): "x", ("Setting", "AlwaysOnTop"): "maybe"},
    "missing outline": {("Skin", "SkinFile"): "nothing.pfm"},
    "picture that cannot load": {("User", "Picture"): "broken.gif",
                                 ("Skin", "SkinPicture"): "broken.bmp"},
    "opacity out of range": {("Setting", "WindowAlphaView"): "1",
                             ("Setting", "FormTouming"): "300"},
    "folder that names no record": {("User", "FolderID"): "7"},
}


def test_bad_settings_still_start_a_usable_window(env):
    for name, settings in BAD_STARTS.items():
        slug = "bad-" + name.replace(" ", "-")
        folder = env.make_folder(slug, settings=settings)
        with open(os.path.join(folder, "Skin", "MainPicture", "broken.gif"), "wb") as f:
            f.write(b"GIF89a not really")
        with open(os.path.join(folder, "Skin", "broken.bmp"), "wb") as f:
            f.write(b"BM")
        if name == "malformed numbers":
            with open(os.path.join(folder, "Skin", "Vantro.pfm"), "w") as f:
                f.write("many\r\npoints\r\n")
        stored = {}
        for root, _, files in os.walk(folder):
            for fn in files:
                p = os.path.join(root, fn)
                stored[p] = open(p, "rb").read()
        before = visible_windows()
        try:
            v = env.start(folder)
        except Failure as e:
            env.screenshot(slug + "-failed")
            raise Failure("%s: %s" % (name, e)) from None
        x, y, w, h = v.geometry()
        check(w > 20 and h > 20, "%s: window %r" % (name, (x, y, w, h)))
        check(0 <= x < 1024 and 0 <= y < 768, "%s: window off screen at %r" % (name, (x, y)))
        shot = env.screenshot(slug).crop((x, y, x + w, y + h))
        colours = shot.getcolors(maxcolors=100000) or []
        check(len(colours) > 20, "%s: the window shows nothing" % name)
        others = visible_windows() - before - {v.wid}
        check(not others, "%s: other windows appeared (a message?)" % name)
        v.stop()
        for p, data in stored.items():
            check(open(p, "rb").read() == data, "%s: start-up changed %s" % (name, p))
        check(v.wid not in windows_named(), "%s: window still there" % name)
