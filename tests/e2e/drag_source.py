#!/usr/bin/python3
"""A small GTK window that offers files for dragging, as a file manager does (text/uri-list).

    drag_source.py X Y FILE...

Opens a 160 x 160 window at X, Y (screen pixels) whose whole area is the drag handle, prints
"ready" once it is shown, and after a drag ends (dropped or not) prints "done ACTION" and
quits."""
import sys
import urllib.parse

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("Gdk", "3.0")
from gi.repository import Gdk, GLib, Gtk  # noqa: E402


def main():
    x, y = int(sys.argv[1]), int(sys.argv[2])
    uris = ["file://" + urllib.parse.quote(path) for path in sys.argv[3:]]

    window = Gtk.Window(title="drag source")
    window.set_decorated(False)
    window.set_default_size(160, 160)
    window.move(x, y)
    box = Gtk.EventBox()
    box.add(Gtk.Label(label="%d files" % len(uris)))
    window.add(box)

    box.drag_source_set(Gdk.ModifierType.BUTTON1_MASK,
                        [Gtk.TargetEntry.new("text/uri-list", 0, 0)],
                        Gdk.DragAction.COPY | Gdk.DragAction.MOVE)

    def data_get(_widget, _context, data, _info, _time):
        data.set_uris(uris)

    def drag_end(_widget, context):
        print("done", context.get_selected_action(), flush=True)
        GLib.timeout_add(200, Gtk.main_quit)

    def drag_begin(_widget, context):
        # A file's picture under the pointer, as a file manager shows (GTK's own is blank here).
        Gtk.drag_set_icon_name(context, "text-x-generic", 0, 0)

    box.connect("drag-begin", drag_begin)
    box.connect("drag-data-get", data_get)
    box.connect("drag-end", drag_end)
    window.connect("destroy", Gtk.main_quit)

    def shown(*_):
        print("ready", flush=True)
        return False

    window.connect("map-event", shown)
    window.show_all()
    Gtk.main()


if __name__ == "__main__":
    main()
