#!/usr/bin/env bash
# Builds Vantro for Windows from a clean build folder and packs the portable zip a user
# downloads: dist/Vantro-VERSION-win32.zip (scripts/package.py says what it holds). Two runs on
# the same commit write the same bytes.
#
#   bash scripts/package.sh             a clean build in build/package
#   bash scripts/package.sh build/win   packs what that Windows build made (the test command)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh

build=${1:-}
if [ -z "$build" ]; then
  build=build/package
  rm -rf "$build"
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake \
  -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C "$build" Vantro art

# The files' time: the commit's, unless SOURCE_DATE_EPOCH names one.
epoch=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || echo 0)}
/usr/bin/python3 scripts/package.py --exe "$build/Vantro.exe" --art "$build/art" \
  --version-header "$build/generated/vantro_version.h" --epoch "$epoch" --out dist
