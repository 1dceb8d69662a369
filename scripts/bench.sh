#!/usr/bin/env bash
# Benchmarks: the native Google Benchmark suite, then start-up time, size and idle CPU of
# Vantro.exe under Wine. Each prints its ratio against its limit, marked when over it. Timings on
# a shared machine are noisy, so only a benchmark that cannot run fails the test command.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
status=0

echo "--- native benchmarks"
build/bench/vantro_bench --benchmark_min_time=0.2 || status=1

ratio() {  # ratio NAME VALUE BASE LIMIT
  /usr/bin/python3 - "$@" <<'PY' || status=1
import sys
name, value, base, limit = sys.argv[1], float(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4])
r = value / base if base else float("inf")
print("ratio %s = %.2f (limit %.2f)%s" % (name, r, limit, "" if r <= limit else "  OVER LIMIT"))
PY
}

echo "--- Vantro.exe"
exe=build/win/Vantro/Vantro.exe
size=$(stat -c %s "$exe")
ratio "exe-size/2MB" "$size" 2097152 1.0

# shellcheck source=scripts/wine-env.sh
source scripts/wine-env.sh
wine_env_start "$root/build" test headless
trap wine_env_stop EXIT
cp build/win/baseline_window_win.exe build/win/Vantro/ 2>/dev/null
timer=build/win/launch_timer_win.exe
read -r base_ms vantro_ms < <(wine "$timer" 21 \
  "$(winepath -w build/win/Vantro/baseline_window_win.exe)" Baseline \
  "$(winepath -w "$exe")" Vantro | tr -d '\r')
rm -f build/win/Vantro/baseline_window_win.exe
echo "start-up to window shown: baseline ${base_ms} ms, Vantro ${vantro_ms} ms (medians of 21 alternating starts)"
ratio "startup/baseline" "$vantro_ms" "$base_ms" 1.5

# Idle CPU of the running drop window with its animated picture, over 10 s.
(cd build/win/Vantro && wine Vantro.exe >/dev/null 2>&1 &)
for _ in $(seq 1 100); do xdotool search --name '^Vantro$' >/dev/null 2>&1 && break; sleep 0.2; done
sleep 2
pid=$(pgrep -f 'Vantro\.exe' | head -n 1)
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
t0=$(ticks "$pid")
sleep 10
t1=$(ticks "$pid")
hz=$(getconf CLK_TCK)
cpu=$(/usr/bin/python3 -c "print(($t1 - $t0) / $hz / 10 * 100)")
echo "idle CPU over 10 s: ${cpu}% of one core"
ratio "idle-cpu/2%" "$cpu" 2 1.0
wine_env_stop
trap - EXIT
exit $status
