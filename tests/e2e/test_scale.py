"""The drop window at the display scales Windows offers: the size of its outline times the scale,
a screenshot of each, and the exit button where the scale puts it."""
import os

from harness import check, read_ini, set_dpi, xdotool

DESIGN = (120, 136)          # the shipped outline's extent at 96 DPI
EXIT_CENTRE = (19, 118)      # the exit button's centre at 96 DPI (120, 1605 twips; 22 x 22)


def test_every_scale_shows_the_whole_window_and_its_exit_button(env):
    try:
        for dpi in (96, 120, 144, 192):
            set_dpi(dpi)
            f = dpi / 96.0
            # Left 1500 twips at 96 DPI is 100 pixels; at the scale it is 100 * f.
            folder = env.make_folder("scale-%d" % dpi, settings={
                ("Setting", "Left"): "1500", ("Setting", "Top"): "1500",
                ("Setting", "ScrollSpeed"): "0", ("Setting", "WindowAlphaView"): "0"})
            v = env.start(folder)
            x, y, w, h = v.geometry()
            check(abs(w - DESIGN[0] * f) <= 1 and abs(h - DESIGN[1] * f) <= 1,
                  "%d DPI: window %dx%d, not the outline times %.2f" % (dpi, w, h, f))
            check(abs(x - 100 * f) <= 1 and abs(y - 100 * f) <= 1,
                  "%d DPI: window at %d,%d" % (dpi, x, y))
            shot = env.screenshot("scale-%d" % dpi).crop((x, y, x + w, y + h))
            shot.save(os.path.join(env.tmp_root, "scale-%d-window.png" % dpi))
            # The exit button, found where the scale puts it, ends Vantro and stores its place.
            xdotool("mousemove", x + round(EXIT_CENTRE[0] * f), y + round(EXIT_CENTRE[1] * f))
            xdotool("click", 1)
            v.wait_gone()
            ini = read_ini(os.path.join(folder, "setting.ini"))
            check(ini["setting.left"] == "1500" and ini["setting.top"] == "1500",
                  "%d DPI: exit stored %s, %s" % (dpi, ini["setting.left"], ini["setting.top"]))
    finally:
        set_dpi(96)
