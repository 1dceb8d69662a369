"""The rule tester of the auto-sort page as a user meets it: the settings center opened from the
main menu, the auto-sort page chosen, a click into the "试一试" box and a file name typed key by
key. The answer under the box appears with the first key, follows every key (the same name
shows the same answer again) and goes when the box is emptied. The exact texts are checked by
the Wine test of the page; here the answer is seen on the screen. Screenshots of the page with
the tester filled in are saved at 96 and 144 DPI."""
import os

from harness import check, set_dpi, xdotool
from test_settings import AUTO_SORT_BUTTON, click_at, open_settings, show_page

PAGE = (96, 72)            # the page panel in the settings window, 96-DPI pixels
TESTER_BOX = (170, 274)    # the middle of the "试一试" box
ANSWER = (6, 217, 137, 36)  # the answer label within the page: left, top, width, height


def answer_box(box, f):
    """The answer label on the screen, a pixel in from its edges."""
    _, sx, sy, _, _ = box
    left = sx + round((PAGE[0] + ANSWER[0]) * f) + 1
    top = sy + round((PAGE[1] + ANSWER[1]) * f) + 1
    right = sx + round((PAGE[0] + ANSWER[0] + ANSWER[2]) * f) - 1
    bottom = sy + round((PAGE[1] + ANSWER[1] + ANSWER[3]) * f) - 1
    return left, top, right, bottom


def blank(image):
    return image.getextrema() == ((255, 255), (255, 255), (255, 255))


def settled(env, box, f, name, pred, what):
    """The answer once it has come to rest and `pred` holds for it."""
    answer = answer_box(box, f)
    return env.settled_screenshot(name, answer, quiet=0.2, until=pred, timeout=15,
                                  what=what).crop(answer)


def tester_at(env, dpi):
    f = dpi / 96.0
    folder = env.make_folder("rule-tester-%d" % dpi, settings={
        ("Setting", "Left"): "1500", ("Setting", "Top"): "1500",
        ("Setting", "ScrollSpeed"): "0", ("Setting", "WindowAlphaView"): "0"},
        rules=[("其他", "D:\\其他\\"), (".mp3", "D:\\音乐\\"), (".txt", "\\\\文档\\"),
               (".jpg", "D:\\图片\\")])
    v = env.start(folder)
    box = open_settings(env, v, f)
    _, sx, sy, sw, sh = box
    show_page(env, box, AUTO_SORT_BUTTON, f)
    check(blank(settled(env, box, f, "tester-empty", lambda i: True, "the page")),
          "%d DPI: an answer shows for an empty box" % dpi)

    click_at(sx, sy, TESTER_BOX, f)
    xdotool("type", "--delay", "60", "song.mp3")
    mp3 = settled(env, box, f, "tester-mp3", lambda i: not blank(i), "the answer for song.mp3")
    xdotool("key", "BackSpace")
    settled(env, box, f, "tester-mp", lambda i: not blank(i) and i.tobytes() != mp3.tobytes(),
            "another answer for song.mp")
    xdotool("type", "--delay", "60", "3")
    settled(env, box, f, "tester-mp3-again", lambda i: i.tobytes() == mp3.tobytes(),
            "the answer for song.mp3 again")
    env.screenshot("rule-tester-%d" % dpi).crop((sx, sy, sx + sw, sy + sh)).save(
        os.path.join(env.tmp_root, "rule-tester-%d-page.png" % dpi))

    xdotool("key", "ctrl+a", "BackSpace")
    settled(env, box, f, "tester-emptied", blank, "the answer to go with the text")
    v.stop()


def test_rule_tester_answers_what_is_typed_at_96_dpi(env):
    tester_at(env, 96)


def test_rule_tester_answers_what_is_typed_at_144_dpi(env):
    try:
        set_dpi(144)
        tester_at(env, 144)
    finally:
        set_dpi(96)
