#!/usr/bin/env bash
# Builds Vantro for Windows, lays out a ready program folder (build/win/Vantro) and starts it
# under Wine: on your display when there is one, otherwise on a private Xvfb display, where a
# screenshot is saved and its path printed before the program is shut down again.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh
cmake -S . -B build/win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake \
  -DCMAKE_BUILD_TYPE=Release >/dev/null
ninja -C build/win Vantro program_folder
folder="$root/build/win/Vantro"
echo "program folder: $folder"

# shellcheck source=scripts/wine-env.sh
source scripts/wine-env.sh
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  wine_env_start "$root/build" run keep-display
  cd "$folder"
  exec wine Vantro.exe
fi

wine_env_start "$root/build" run headless
trap wine_env_stop EXIT
(cd "$folder" && wine Vantro.exe >/dev/null 2>&1 &)
for _ in $(seq 1 100); do
  xdotool search --name '^Vantro$' >/dev/null 2>&1 && break
  sleep 0.2
done
sleep 2
shot="$root/build/vantro-screenshot.png"
import -window root "$shot"
echo "no display here: Vantro ran on a private Xvfb display; screenshot: $shot"
