#!/bin/bash
# The fuzz suite and the soaks: builds the fuzzing configuration with clang (libFuzzer, address and
# undefined-behaviour sanitizers) in build/fuzz, runs every fuzz target that the build's manifest lists
# for SECONDS each (as many at once as there are cores) and every soak for SOAK_SECONDS, then prints
# the figures of each: executions, time, findings. Briefly for CI by default; long with larger numbers:
#
#   fuzz/run.sh                 every target 15 s, every soak 20 s (CI)
#   fuzz/run.sh 600 600         every target and soak ten minutes
#   FUZZ_ONLY=celora64_data_file fuzz/run.sh 300     one target (a pattern of grep -E)
#   FUZZ_ONLY='velta.*' fuzz/run.sh 60 60           one program's targets and its soak
#
# New corpus entries go to build/fuzz/corpus/NAME, never into the sources. An input that crashes a
# target, hangs it or trips a sanitizer, and the keys of a soak run that ended otherwise than the
# program allows, are kept in build/fuzz/findings: put each into the target's regressions/NAME folder
# (beside its source) once the fault is mended, so that every build's tests replay it. Any finding
# makes the status 1.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-15}"
soak_seconds="${2:-20}"
build=build/fuzz
jobs="$(nproc)"

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSPREADSHEETS_FUZZ=ON \
  -DSPREADSHEETS_WINDOW=OFF -DSPREADSHEETS_TERMINAL=OFF >/dev/null
cmake --build "$build" --target fuzzing -j "$jobs"

findings="$build/findings"
logs="$build/logs"
mkdir -p "$findings" "$logs"
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# One target: libFuzzer for the given time over a working corpus (seeded by the committed corpus and the
# regressions), its crashes and hangs kept as findings.
fuzz_one() {
  local name="$1" binary="$2" corpus="$3" regressions="$4" seconds="$5" build="$6"
  local work="$build/corpus/$name"
  mkdir -p "$work"
  local seeds=()
  [[ -d "$corpus" ]] && seeds+=("$corpus")
  [[ -d "$regressions" ]] && seeds+=("$regressions")
  "$binary" "$work" "${seeds[@]}" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=3072 -max_len=4096 \
    -print_final_stats=1 -artifact_prefix="$build/findings/$name-" >"$build/logs/$name.log" 2>&1 || true
}
export -f fuzz_one

filter="${FUZZ_ONLY:-.*}"
{ grep -E "^($filter)"$'\t' "$build/fuzz-targets.txt" || true; } | while IFS=$'\t' read -r name binary corpus regressions; do
  printf '%s\0%s\0%s\0%s\0' "$name" "$binary" "$corpus" "$regressions"
done | xargs -0 -n 4 -P "$jobs" bash -c 'fuzz_one "$1" "$2" "$3" "$4" "'"$seconds"'" "'"$build"'"' _

status=0
echo "== fuzz targets ($seconds s each)"
while IFS=$'\t' read -r name binary corpus regressions; do
  [[ "$name" =~ ^($filter)$ ]] || continue
  log="$logs/$name.log"
  runs="$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' || echo 0)"
  time="$(grep -oE 'Done [0-9]+ runs in [0-9]+ second' "$log" | grep -oE 'in [0-9]+' | grep -oE '[0-9]+' || echo '?')"
  found="$(find "$findings" -name "$name-*" -type f | wc -l)"
  crashed="$(grep -cE '^==[0-9]+==ERROR|runtime error:|FINDING:|ERROR: libFuzzer' "$log" || true)"
  printf '%-32s %12s executions %6s s %4s findings\n' "$name" "$runs" "$time" "$found"
  if ((found > 0 || crashed > 0)); then
    status=1
    grep -m 5 -E 'ERROR|runtime error|FINDING' "$log" | sed 's/^/    /'
  fi
done <"$build/fuzz-targets.txt"

echo "== soaks ($soak_seconds s each)"
while IFS=$'\t' read -r name binary; do
  [[ -z "$name" ]] && continue
  [[ "$name" =~ ^($filter)$ ]] || continue
  (cd "$build" && "$binary" --runs 1000000 --seconds "$soak_seconds" --keys 400 --keep "findings") || status=1
done <"$build/soaks.txt"
exit "$status"
