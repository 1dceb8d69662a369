#!/usr/bin/env python3
"""Packs the portable zip a user downloads: one folder Vantro/ holding Vantro.exe, the data files
a new program folder starts with, Skin/, 使用说明.txt and LICENSE, and nothing else.

The same inputs give the same bytes: the entries go in sorted order, all with one time (the
commit's, or SOURCE_DATE_EPOCH), and as the same DOS-made files. Names are stored in code page
936, as Windows' own zip folders read them on a Chinese system, with their UTF-8 form beside them
(the Info-ZIP Unicode path field) for every other unpacker. The two text files get a BOM and
CR LF line ends, so that Notepad shows them right.
"""
import argparse
import os
import re
import struct
import time
import zlib

import make_program_folder

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FOLDER = "Vantro"
GUIDE = ("使用说明.txt", os.path.join(ROOT, "res", "guide_zh.txt"))
LICENSE = ("LICENSE", os.path.join(ROOT, "LICENSE"))

DOS_MADE = 20  # "version made by": MS-DOS, zip 2.0
NEEDED = 20  # "version needed": deflate
ATTR_FOLDER = 0x10  # FILE_ATTRIBUTE_DIRECTORY
UNICODE_PATH = 0x7075


def version_of(header):
    """The version text ("2.5.0") from the build's vantro_version.h."""
    with open(header, encoding="utf-8") as f:
        found = re.search(r'#define VANTRO_VERSION_TEXT "([^"]+)"', f.read())
    if not found:
        raise SystemExit("package: no VANTRO_VERSION_TEXT in %s" % header)
    return found.group(1)


def windows_text(path):
    """A UTF-8 text file as Notepad reads it best: BOM, CR LF."""
    with open(path, encoding="utf-8") as f:
        text = f.read().lstrip("\ufeff").replace("\r\n", "\n")
    return b"\xef\xbb\xbf" + text.replace("\n", "\r\n").encode("utf-8")


def dos_time(epoch):
    t = time.gmtime(max(epoch, 315532800))  # DOS time starts in 1980
    return ((t.tm_hour << 11) | (t.tm_min << 5) | (t.tm_sec // 2),
            ((t.tm_year - 1980) << 9) | (t.tm_mon << 5) | t.tm_mday)


def entries(exe, art):
    """{name in the zip: bytes, or None for a folder}."""
    found = {FOLDER + "/": None}
    with open(exe, "rb") as f:
        found[FOLDER + "/Vantro.exe"] = f.read()
    for name, data in make_program_folder.default_data():
        found[FOLDER + "/" + name] = data
    for name, path in (GUIDE, LICENSE):
        found[FOLDER + "/" + name] = windows_text(path)
    skin = os.path.join(art, "Skin")
    for here, folders, files in os.walk(skin):
        inside = "/".join([FOLDER, "Skin"] + [p for p in [os.path.relpath(here, skin)] if p != "."])
        found[inside + "/"] = None
        for name in files:
            with open(os.path.join(here, name), "rb") as f:
                found[inside + "/" + name] = f.read()
    return found


def write_zip(path, files, epoch):
    mtime, mdate = dos_time(epoch)
    out = bytearray()
    central = bytearray()
    for name in sorted(files):
        data = files[name]
        stored = name.encode("gbk")
        extra = b""
        if not name.isascii():
            unicode_path = b"\x01" + struct.pack("<I", zlib.crc32(stored)) + name.encode("utf-8")
            extra = struct.pack("<HH", UNICODE_PATH, len(unicode_path)) + unicode_path
        if data is None:
            method, packed, crc, size, attr = 0, b"", 0, 0, ATTR_FOLDER
        else:
            squeeze = zlib.compressobj(9, zlib.DEFLATED, -15, 9)
            method, crc, size, attr = 8, zlib.crc32(data), len(data), 0
            packed = squeeze.compress(data) + squeeze.flush()
        head = struct.pack("<HHHHHIII", NEEDED, 0, method, mtime, mdate, crc, len(packed), size)
        offset = len(out)
        out += b"PK\x03\x04" + head + struct.pack("<HH", len(stored), len(extra)) + stored + extra
        out += packed
        central += (b"PK\x01\x02" + struct.pack("<H", DOS_MADE) + head +
                    struct.pack("<HHHHHII", len(stored), len(extra), 0, 0, 0, attr, offset) +
                    stored + extra)
    out += central
    out += b"PK\x05\x06" + struct.pack("<HHHHIIH", 0, 0, len(files), len(files), len(central),
                                       len(out) - len(central), 0)
    temp = path + ".tmp"
    with open(temp, "wb") as f:
        f.write(out)
    os.replace(temp, path)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--exe", required=True)
    ap.add_argument("--art", required=True, help="folder the art generator wrote")
    ap.add_argument("--version-header", required=True, help="the build's vantro_version.h")
    ap.add_argument("--epoch", type=int, required=True, help="the files' time, in Unix seconds")
    ap.add_argument("--out", required=True, help="folder the zip goes into")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    path = os.path.join(args.out, "Vantro-%s-win32.zip" % version_of(args.version_header))
    write_zip(path, entries(args.exe, args.art), args.epoch)
    print(path)


if __name__ == "__main__":
    main()
