#!/usr/bin/env bash
# Runs every fuzz harness of a fuzz build (make fuzz) over its corpus (seeds,
# earlier finds, tests/fuzz/regressions/<harness>/), then fuzzes it for the
# given seconds. Exits non-zero on any finding: a crash, a sanitizer report,
# a broken invariant, a leak, an input slower than 10 s, more than 2 GB of
# memory, or one allocation of more than 512 MB.
#   scripts/fuzz.sh BUILD_FOLDER SECONDS
set -euo pipefail
cd "$(dirname "$0")/.."

build=$1
seconds=$2
fuzz=$build/tests/fuzz/corantine_fuzz
work=$build/fuzz-work
export QT_QPA_PLATFORM=offscreen

status=0
for harness in $("$fuzz" --list); do
  corpus=$work/corpus/$harness
  seeds=$work/seeds/$harness
  mkdir -p "$corpus" "$seeds" "$work/findings"
  "$fuzz" --seeds "$harness" "$seeds"
  folders=("$corpus" "$seeds")
  [ -d "tests/fuzz/regressions/$harness" ] && folders+=("tests/fuzz/regressions/$harness")
  log=$work/$harness.log
  start=$SECONDS
  if "$fuzz" "$harness" -max_total_time="$seconds" -rss_limit_mb=2048 -malloc_limit_mb=512 \
      -timeout=10 -print_final_stats=1 -artifact_prefix="$work/findings/$harness-" \
      "${folders[@]}" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "$harness: no finding in ${runs:-?} runs ($((SECONDS - start)) s)"
  else
    echo "$harness: FINDING (log: $log, input: $work/findings/$harness-*)"
    grep -E '==[0-9A-Za-z_-]+==|SUMMARY|invariant broken' "$log" | head -20 || true
    status=1
  fi
done
exit $status
