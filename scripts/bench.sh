#!/usr/bin/env bash
# Benchmarks: the native Google Benchmark suite, then start-up time, size, idle CPU and memory
# with big pictures of Vantro.exe under Wine. Each prints its ratio against its limit, marked
# when over it. Timings on a shared machine are noisy, so only a benchmark that cannot run fails
# the test command.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
status=0

echo "--- native benchmarks"
# Five repetitions of each, interleaved at random so that a busy moment of the machine falls on
# both sides of a ratio alike; each ratio is taken between medians.
build/bench/vantro_bench --benchmark_min_time=0.2 --benchmark_repetitions=5 \
  --benchmark_enable_random_interleaving=true || status=1

ratio() {  # ratio NAME VALUE BASE LIMIT
  /usr/bin/python3 - "$@" <<'PY' || status=1
import sys
name, value, base, limit = sys.argv[1], float(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4])
r = value / base if base else float("inf")
print("ratio %s = %.2f (limit %.2f, %.0f %% to spare)%s"
      % (name, r, limit, (1 - r / limit) * 100, "" if r <= limit else "  OVER LIMIT"))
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
# Three runs of 21 alternating starts each; the median of the three ratios of the medians counts.
# The least time of each program in a run is printed beside them: what start-up costs with the
# least disturbance from other programs.
ratios=()
for run in 1 2 3; do
  read -r base_ms vantro_ms base_least vantro_least < <(wine "$timer" 21 \
    "$(winepath -w build/win/Vantro/baseline_window_win.exe)" Baseline \
    "$(winepath -w "$exe")" Vantro | tr -d '\r')
  echo "start-up to window shown, run $run: baseline ${base_ms} ms, Vantro ${vantro_ms} ms (medians of 21 alternating starts); least ${base_least} ms, ${vantro_least} ms"
  ratios+=("$(/usr/bin/python3 -c "print($vantro_ms / $base_ms if $base_ms else 0)")")
done
rm -f build/win/Vantro/baseline_window_win.exe
median=$(printf '%s\n' "${ratios[@]}" | sort -g | sed -n 2p)
ratio "startup/baseline(median of 3 runs)" "$median" 1 1.25

# The folder page with 32,767 folders: from the click on its button until its list is drawn,
# against one bulk read of the same records, each open timed right after its read (the median
# ratio of 15 such pairs in one run; the median of three runs).
page_ratios=()
for run in 1 2 3; do
  read -r read_ms page_ms pair_ratio < <(wine build/win/folder_page_timer_win.exe 15 | tr -d '\r')
  echo "folder page, run $run: bulk read ${read_ms} ms, page open ${page_ms} ms (medians), median ratio ${pair_ratio}"
  page_ratios+=("${pair_ratio:-0}")
done
page_median=$(printf '%s\n' "${page_ratios[@]}" | sort -g | sed -n 2p)
ratio "folder-page/bulk-read(median of 3 runs)" "$page_median" 1 2.0

# Room on the target disk before a copy drop: counting a folder of 10,000 small files against
# copying them. Wine's shell copies them far too slowly for a whole copy here (minutes), so the
# copy is timed on a sample of 200 of the files, with the check (a real drop) and without it
# (the same shell copy), and its time per file stands for the 10,000 (medians of 3 runs). Per
# file, Wine's copy of 10,000 files is slower still than of 200, and the drop does its other
# bookkeeping too (the undo record): both ratios err on the high side.
read -r check_ms copy_ms drop_ms files sample < <(wine build/win/space_check_timer_win.exe 3 | tr -d '\r')
echo "space check: counting ${files} files ${check_ms} ms; copying ${sample} of them ${copy_ms} ms without the check, ${drop_ms} ms as a drop with it"
ratio "space-check/copy(${files} files, copy per file from the sample)" "$check_ms" \
  "$(/usr/bin/python3 -c "print($copy_ms * $files / $sample)")" 0.10
ratio "copy-drop-with-check/without(${sample} files)" "$drop_ms" "$copy_ms" 1.10

# Watched folders: the CPU time while 8 folders are watched and nothing arrives, against none
# watched (10 s each; the difference must stay within 0.05 % of one core); 1,000 small files
# arriving at once, from the first arrival until the last is in its rule folder, less the two
# seconds a batch waits on purpose, against moving them with the shell (one file per call, all
# Wine's shell moves).
read -r idle_none idle_watching shell_ms watch_ms gap_ms < <(wine build/win/watch_timer_win.exe 10 1000 | tr -d '\r')
echo "watched folders: idle CPU ${idle_none}% without, ${idle_watching}% with 8 folders; 1000 files: shell ${shell_ms} ms, sorted ${watch_ms} ms after arriving (${gap_ms} ms of it the batch's wait)"
ratio "watch-idle-cpu-difference/0.05%" \
  "$(/usr/bin/python3 -c "print(max(0.0, $idle_watching - $idle_none))")" 0.05 1.0
ratio "watch-1000-arrivals-less-wait/shell-move" "$((watch_ms - gap_ms))" "$shell_ms" 1.5

# Idle CPU of the running drop window with its animated picture, over 20 s. The process is the
# one this script starts (wine runs the program in the process it starts), and only it is ended.
(cd build/win/Vantro && exec wine Vantro.exe >/dev/null 2>&1) &
pid=$!
for _ in $(seq 1 100); do xdotool search --name '^Vantro$' >/dev/null 2>&1 && break; sleep 0.2; done
sleep 2
ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
t0=$(ticks "$pid")
sleep 20
t1=$(ticks "$pid")
hz=$(getconf CLK_TCK)
cpu=$(/usr/bin/python3 -c "print(($t1 - $t0) / $hz / 20 * 100)")
echo "idle CPU over 20 s: ${cpu}% of one core"
ratio "idle-cpu/1%" "$cpu" 1 1.0
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null

# Memory with big pictures (a 300-frame 1280 x 960 GIF, a 4000 x 3000 JPEG): the drop window at
# 96 and 288 DPI and the picture page's preview, each against the same with a small still; the
# still previewed again after them shows what they left behind. tests/e2e/picture_memory.py
# draws the pictures and reads the private bytes.
echo "--- memory with big pictures"
memory=$(/usr/bin/python3 tests/e2e/picture_memory.py --build build/win) || status=1
grep -v '^memory ' <<<"$memory"
while read -r _ name used base; do
  ratio "($name - still)/32MB" "$((used - base))" 33554432 1.0
done < <(grep '^memory ' <<<"$memory")
wine_env_stop
trap - EXIT
exit $status
