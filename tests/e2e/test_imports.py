"""Vantro.exe binds the shell (and its light API), COM (and OLE automation, which loads it), GDI+
and the common controls when first called (see src/base/lazy_imports_win.cpp), so that it starts
without loading them. A wrong argument size in that list still links, and quietly brings the
library back into the import table: this reads the table of the built program and fails when
one of them is there."""
import os
import subprocess

from harness import check

LAZY = {"shell32.dll", "shlwapi.dll", "ole32.dll", "oleaut32.dll", "comctl32.dll", "gdiplus.dll"}


def test_slow_libraries_are_not_in_the_import_table(env):
    exe = os.path.join(env.build_dir, "Vantro", "Vantro.exe")
    out = subprocess.run(["i686-w64-mingw32-objdump", "-p", exe], capture_output=True, text=True,
                         check=True).stdout
    imported = {line.split(":", 1)[1].strip().lower() for line in out.splitlines()
                if "DLL Name:" in line}
    check("user32.dll" in imported and "kernel32.dll" in imported,
          "the import table was not read: %r" % sorted(imported))
    check(not (imported & LAZY), "imported at start-up: %r" % sorted(imported & LAZY))
