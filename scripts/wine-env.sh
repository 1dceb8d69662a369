# Sourced by the test and run scripts: a private X display and a private Wine prefix under the
# build folder, so nothing depends on what another session left running.
#   wine_env_start BUILD_DIR NAME [headless]   sets DISPLAY (unless a real one is kept), WINEPREFIX
#   wine_env_stop                             ends the prefix's processes and the private display

wine_env_start() {
  local build_dir=$1 name=$2 mode=${3:-headless}
  export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
  export WINEARCH=win32 WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES="mscoree,mshtml="
  export WINEPREFIX="$build_dir/wine/$name"
  WINE_ENV_XVFB_PID=""
  if [ "$mode" = headless ] || [ -z "${DISPLAY:-}" ]; then
    local n=$(( 90 + RANDOM % 400 ))
    while [ -e "/tmp/.X${n}-lock" ] || [ -e "/tmp/.X11-unix/X${n}" ]; do n=$((n + 1)); done
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    WINE_ENV_XVFB_PID=$!
    export DISPLAY=":$n"
    for _ in $(seq 1 50); do [ -e "/tmp/.X11-unix/X${n}" ] && break; sleep 0.1; done
  fi
  mkdir -p "$WINEPREFIX"
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "wine: preparing a private prefix in $WINEPREFIX (once)"
  fi
  wineboot -i >/dev/null 2>&1 || true
  wineserver -w 2>/dev/null || true
}

wine_env_stop() {
  wineserver -k 2>/dev/null || true
  if [ -n "${WINE_ENV_XVFB_PID:-}" ]; then
    kill "$WINE_ENV_XVFB_PID" 2>/dev/null || true
    wait "$WINE_ENV_XVFB_PID" 2>/dev/null || true
    WINE_ENV_XVFB_PID=""
  fi
}
