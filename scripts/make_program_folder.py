#!/usr/bin/env python3
"""Lays out a ready portable program folder: Vantro.exe, its data files and the Skin folder.

Data files the user may have changed (setting.ini, FolderSet.dat, ExtNameSort.dat) are written
only when they are missing; the program and the Skin pictures are always brought up to date.
"""
import argparse
import os
import shutil

SETTINGS = [
    ("Setting", [
        ("Left", "12960"),
        ("Top", "1500"),
        ("AlwaysOnTop", "1"),
        ("WindowAlphaView", "1"),
        ("FormTouming", "192"),
        ("FrmSettingTouMing", "250"),
        ("ScrollSpeed", "30"),
        ("MenuTouming", "0"),
    ]),
    ("User", [
        ("Picture", "anim.gif"),
        ("ViewFreeSpaceDrive", "default"),
        ("Operation", "Copy"),
        ("FolderID", "0"),
    ]),
    ("Skin", [
        ("SkinFile", "Vantro.pfm"),
        ("SkinPicture", "default"),
    ]),
    ("HotKey", [
        ("Copy", "Ctrl+Alt,67"),
        ("Move", "Ctrl+Alt,77"),
        ("Del", "Ctrl+Alt,68"),
        ("AutoSort", "Ctrl+Alt,65"),
    ]),
]


def field(text, width):
    """A fixed-width record field: the text filled with "*", in code page 936."""
    data = (text + "*" * width).encode("gbk")[:width]
    return data


def settings_text():
    lines = []
    for section, keys in SETTINGS:
        lines.append("[%s]" % section)
        lines.extend("%s=%s" % kv for kv in keys)
    return ("\r\n".join(lines) + "\r\n").encode("gbk")


def default_data():
    """The data files a new program folder starts with: [(name, bytes)]."""
    return [
        ("setting.ini", settings_text()),
        # Record 1 of the rules file is the default rule; "Default" is the folder 其他 in the
        # program folder, which the first drop that needs it makes.
        ("ExtNameSort.dat", field("其他", 8) + field("Default", 100)),
        ("FolderSet.dat", b""),
    ]


def write_if_missing(path, data):
    if not os.path.exists(path):
        with open(path, "wb") as f:
            f.write(data)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--exe", required=True)
    ap.add_argument("--art", required=True, help="folder the art generator wrote")
    ap.add_argument("--out", required=True)
    args = ap.parse_args()

    os.makedirs(args.out, exist_ok=True)
    shutil.copy2(args.exe, os.path.join(args.out, "Vantro.exe"))
    skin_src = os.path.join(args.art, "Skin")
    shutil.copytree(skin_src, os.path.join(args.out, "Skin"), dirs_exist_ok=True)
    for name, data in default_data():
        write_if_missing(os.path.join(args.out, name), data)


if __name__ == "__main__":
    main()
