"""System-wide hotkeys and exit: the keys change the operation and the target of the program
that holds them, exit stores them with the dragged place, a second copy gets no hotkeys and says
nothing, and after exit the same keys work for a program started afresh."""
import time

from harness import check, read_ini, windows_named, xdotool

BARE_SPOT = (114, 70)  # right rim, beside the picture
OPERATION_LABEL = (16, 30, 30, 57)
EXIT_BUTTON = (19, 118)

FOLDERS = [("图片收藏", "D:\\图片收藏", "Ctrl+Alt,49"),
           ("音乐", "D:\\音乐", "Ctrl+Alt,50"),
           ("工作文档", "D:\\工作文档", "Ctrl+Alt,51")]


def settings(left, operation, folder_id):
    return {("Setting", "Left"): str(left), ("Setting", "Top"): "1500",
            ("Setting", "AlwaysOnTop"): "0", ("User", "Operation"): operation,
            ("User", "FolderID"): folder_id}


def press(v, *keys):
    xdotool("windowfocus", "--sync", v.wid)
    for k in keys:
        xdotool("key", "--clearmodifiers", k)
        time.sleep(0.2)  # a hand's pace between two chords


def exit_by_button(v):
    x, y, _, _ = v.geometry()
    xdotool("mousemove", x + EXIT_BUTTON[0], y + EXIT_BUTTON[1])
    time.sleep(0.2)  # a hand comes to rest on the button before it clicks
    xdotool("click", 1)
    v.wait_gone()
    check(v.proc.poll() is not None, "the process is still running")
    return read_ini(v.folder + "/setting.ini")


def expect(ini, **wanted):
    for key, value in wanted.items():
        got = ini.get(key.replace("_", "."))
        check(got == value, "%s is %r, expected %r" % (key, got, value))


def test_hotkeys_then_exit_store_state_and_free_the_keys(env):
    first = env.start(env.make_folder("hk-first", settings(1500, "Copy", "0"), FOLDERS))

    # A second copy with the same hotkeys starts without them and without a message.
    before = windows_named(".*")
    second = env.start(env.make_folder("hk-second", settings(6000, "Move", "1"), FOLDERS))
    # Started is painted, and a message from the start would have come before the paint.
    check(windows_named(".*") - before == {second.wid},
          "windows that appeared: %r" % (windows_named(".*") - before,))

    # The keys reach the first copy, whichever Wine window has the focus.
    x, y, _, _ = first.geometry()
    label = (x + OPERATION_LABEL[0], y + OPERATION_LABEL[1], x + OPERATION_LABEL[2],
             y + OPERATION_LABEL[3])
    shown = env.settled_screenshot("hotkeys-before", label).crop(label)
    press(second, "ctrl+alt+d", "ctrl+alt+2")
    env.changed(shown, "hotkeys-after", label, "the operation label to change")

    # Drag the first copy by its bare surface.
    xdotool("windowfocus", "--sync", first.wid)
    # A hand's pace: it rests before it presses and moves, and before it lets go.
    xdotool("mousemove", x + BARE_SPOT[0], y + BARE_SPOT[1])
    time.sleep(0.2)
    xdotool("mousedown", 1)
    time.sleep(0.2)
    for step in range(1, 9):
        xdotool("mousemove", x + BARE_SPOT[0] + 10 * step, y + BARE_SPOT[1] + 5 * step)
        time.sleep(0.1)
    time.sleep(0.3)
    xdotool("mouseup", 1)
    # The release may only be seen with the next motion; a hand moves on after letting go.
    xdotool("mousemove_relative", "--", 1, 0)
    xdotool("mousemove_relative", "--", -1, 0)
    # Exit stores wherever the window now stands (a drag may lose its last motion under load).
    nx, ny, _, _ = first.settled_geometry()
    check(nx > x and ny > y, "moved by %r" % ((nx - x, ny - y),))

    # The second copy had no hotkeys: it stores what it started with.
    expect(exit_by_button(second), user_operation="Move", user_folderid="1",
           setting_left="6000", setting_top="1500")
    # The first stores the pressed operation and folder and the dragged place (96 DPI).
    expect(exit_by_button(first), user_operation="Del", user_folderid="2",
           setting_left=str(nx * 15), setting_top=str(ny * 15))

    # The keys are free again: a program started now takes them.
    again = env.start(second.folder)
    press(again, "ctrl+alt+c", "ctrl+alt+3")
    expect(exit_by_button(again), user_operation="Copy", user_folderid="3")


def test_exit_without_operation_keeps_the_stored_word(env):
    v = env.start(env.make_folder("hk-none", settings(1500, "enMove?", "3"), FOLDERS))
    press(v, "ctrl+alt+a")  # auto sort
    expect(exit_by_button(v), user_operation="enMove?", user_folderid="0",
           setting_left="1500", setting_top="1500")
