#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer with ASan and UBSan, in build/fuzz) and runs each
# over a copy of its seed corpus in fuzz/corpus: for SECONDS seconds each (default 20), or with
# RUNS for that many executions each instead. New corpus entries and any crash files stay in
# build/fuzz/work; the repository is not written to. Fails when a fuzzer fails.
#   scripts/fuzz.sh [SECONDS] [RUNS]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
seconds=${1:-20}
runs=${2:-}

cmake -S . -B build/fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DVANTRO_FUZZ=ON -DVANTRO_BENCH=OFF >/dev/null || exit 1
ninja -C build/fuzz -j2 fuzzers || exit 1

work=build/fuzz/work
rm -rf "$work"
failed=()
for corpus in fuzz/corpus/*/; do
  name=$(basename "$corpus")
  mkdir -p "$work/$name/corpus" "$work/$name/artifacts"
  cp "$corpus"* "$work/$name/corpus/"
  if [ -n "$runs" ]; then limit=(-runs="$runs"); else limit=(-max_total_time="$seconds"); fi
  log="$work/$name/log"
  "build/fuzz/$name" "${limit[@]}" -artifact_prefix="$work/$name/artifacts/" \
    -print_final_stats=1 "$work/$name/corpus" >"$log" 2>&1
  rc=$?
  execs=$(sed -n 's/^stat::number_of_executed_units: *\([0-9]*\).*/\1/p' "$log" | tail -n 1)
  if [ "$rc" -eq 0 ]; then
    echo "fuzz: $name: ${execs:-?} executions, ok"
  else
    echo "fuzz: $name: ${execs:-?} executions, FAILED (exit $rc)"
    grep -E 'property failed|ERROR|runtime error|SUMMARY|Test unit written' "$log" | head -n 20
    failed+=("$name")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failed: ${failed[*]}"
  exit 1
fi
echo "fuzz: all passed"
