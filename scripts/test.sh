#!/usr/bin/env bash
# Runs every test: native unit tests (ASan/UBSan), a short run of the fuzzers (libFuzzer), the
# same tests plus the Windows-only ones under Wine, the soak run under Wine, the end-to-end tests
# of Vantro.exe under Wine + Xvfb (one of them packs the download zip with scripts/package.sh and
# starts Vantro unpacked from it), and the benchmarks.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/setup.sh

passed=0
failed=0
failures=()
failed_tests=()
log=$(mktemp)
# step NAME COMMAND...: runs one group. Test runners' own counts are added up; a group that
# fails without a count of its own (a build, say) counts as one failure.
step() {
  local name=$1
  shift
  echo "=== $name"
  local start=$SECONDS
  "$@" 2>&1 | tee "$log"
  local rc=${PIPESTATUS[0]}
  echo "=== $name: $((SECONDS - start)) s"
  local p f
  p=$(sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\..*/\1/p; s/^e2e: \([0-9]*\) passed.*/\1/p' "$log" | tail -n 1)
  f=$(sed -n 's/^ *\([0-9]*\) FAILED TESTS\?.*/\1/p; s/^e2e: [0-9]* passed, \([0-9]*\) failed.*/\1/p' "$log" | tail -n 1)
  passed=$((passed + ${p:-0}))
  failed=$((failed + ${f:-0}))
  # The failed tests by name (with the reason, for the end-to-end ones) and the speed figures over
  # their limits, repeated at the end where a shortened log still shows them.
  local line
  while IFS= read -r line; do failed_tests+=("$name: $line"); done < <(
    grep -E '^\[  FAILED  \] [A-Za-z_].* \([0-9]+ ms\)$|^\[  FAIL  \] .*: |OVER LIMIT$' "$log" | sort -u)
  if [ "$rc" -ne 0 ]; then
    failures+=("$name")
    if [ -z "$p$f" ] || [ "${f:-0}" -eq 0 ]; then failed=$((failed + 1)); fi
  fi
}

build_native() {
  cmake -S . -B build/native -G Ninja -DVANTRO_BENCH=OFF >/dev/null && ninja -C build/native
}
build_windows() {
  cmake -S . -B build/win -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake \
    -DCMAKE_BUILD_TYPE=Release >/dev/null && ninja -C build/win
}
build_bench() {
  cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTRO_SANITIZE=OFF \
    >/dev/null && ninja -C build/bench vantro_bench
}

# The Windows build comes first, alone: the Wine tests need it. The soak run then takes one core
# for some minutes while the native build, its tests, the fuzzers and the benchmark build take
# the other (none of them is timed; the soak counts what the program holds, not how fast it is).
# The unit tests under Wine, the end-to-end tests and the benchmarks, which wait on the screen or
# time things, each run with nothing beside them.
step "windows build" build_windows

# shellcheck source=scripts/wine-env.sh
source scripts/wine-env.sh
wine_env_start "$root/build" test headless
background=()
stop_all() {
  local pid
  for pid in "${background[@]}"; do kill "$pid" 2>/dev/null; done
  wine_env_stop
}
trap stop_all EXIT
# The tests that draw for a person to look at (menus, lists, the check box's looks) save their
# pictures in build/shots; they are turned into PNG files there afterwards.
mkdir -p build/shots
VANTRO_SHOT_DIR=$(winepath -w "$root/build/shots" 2>/dev/null | tr -d '\r')
export VANTRO_SHOT_DIR
# Wine takes the test programs' top-level windows (the settings center, message boxes) for windows
# of a window manager and waits 2 s for one at each close; the test display has none, so for the
# two test programs alone Wine leaves their windows unmanaged. Vantro.exe itself, which the
# end-to-end tests drive, keeps Wine's defaults.
for program in vantro_tests.exe vantro_soak.exe; do
  wine reg add "HKCU\\Software\\Wine\\AppDefaults\\$program\\X11 Driver" /v Managed /d N /f \
    >/dev/null 2>&1
done
step "unit tests under wine" wine build/win/vantro_tests.exe --gtest_brief=1
/usr/bin/python3 - build/shots <<'PY' || true
import glob, os, sys
from PIL import Image
for bmp in glob.glob(os.path.join(sys.argv[1], "*.bmp")):
    Image.open(bmp).save(bmp[:-4] + ".png")
    os.remove(bmp)
PY

# The soak run (tests/soak), its output shown once it is over.
soak_log=$(mktemp)
soak_start=$SECONDS
wine build/win/vantro_soak.exe --gtest_brief=1 >"$soak_log" 2>&1 &
soak_pid=$!
background+=("$soak_pid")
step "native build" build_native
step "native unit tests" build/native/vantro_tests --gtest_brief=1
step "fuzzing (20 s each)" bash scripts/fuzz.sh 20
step "benchmark build" build_bench
# Waited for here: a step runs its command in a pipeline, outside this shell.
wait "$soak_pid"
soak_rc=$?
background=()
soak_took=$((SECONDS - soak_start))
soak_result() {
  cat "$soak_log"
  echo "(the soak began after the unit tests under wine and took ${soak_took} s)"
  return "$soak_rc"
}
step "soak under wine" soak_result
rm -f "$soak_log"
step "end-to-end tests under wine" /usr/bin/python3 tests/e2e/run_all.py --build build/win
wine_env_stop
trap - EXIT

step "benchmarks" bash scripts/bench.sh

echo
if [ ${#failed_tests[@]} -gt 0 ]; then printf '%s\n' "${failed_tests[@]}"; fi
if [ ${#failures[@]} -gt 0 ]; then printf 'failed: %s\n' "${failures[@]}"; fi
rm -f "$log"
echo "tests: $passed passed, $failed failed"
[ "$failed" -eq 0 ] && [ ${#failures[@]} -eq 0 ]
