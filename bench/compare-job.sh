#!/usr/bin/env bash
# Times a job that imports a 10,000-title SubRip file and exports EBU STL, as
# a whole process (`corantine --job`), beside `ffmpeg -i the.srt out.ass` on
# the same file, and both again on a one-title file: the difference is what
# the titles cost, start-up left out. Runs alternate; the medians of RUNS
# runs are printed, then the two ratios (goal: whole run at most 0.5, cost
# per title at most 1).
# Usage: bench/compare-job.sh [build folder] [runs]
set -euo pipefail
build=${1:-build}
runs=${2:-7}
program="$(cd "$build" && pwd)/corantine"
source "$(dirname "$0")/timing.sh"

make_srt() { # file, titles
    python3 - "$1" "$2" <<'PY'
import sys
def t(ms):
    return "%02d:%02d:%02d,%03d" % (ms // 3600000, ms // 60000 % 60, ms // 1000 % 60, ms % 1000)
with open(sys.argv[1], "w", encoding="utf-8") as out:
    for n in range(int(sys.argv[2])):
        start = n * 3000 + 1000
        out.write("%d\n%s --> %s\nTitle number %d\nsecond line of it\n\n" % (n + 1, t(start), t(start + 2000), n + 1))
PY
}
make_job() { # name
    cat > "$work/$1.job" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<xmldict>
	<key>importpath</key><string>$1.srt</string>
	<key>importformat</key><string>Subrip (.srt)</string>
	<key>importtextencoding</key><string>UTF-8</string>
	<key>importframerate</key><string>25</string>
	<key>exportpath</key><string>$1.stl</string>
	<key>exportformat</key><string>EBU (stl binary)</string>
</xmldict>
XML
}
make_srt "$work/night.srt" 10000
make_srt "$work/one.srt" 1
make_job night
make_job one

job=(); ff=(); job1=(); ff1=()
for ((i = 0; i < runs; i++)); do
    job+=("$(milliseconds "$program" --job "$work/night.job")")
    ff+=("$(milliseconds ffmpeg -y -loglevel error -i "$work/night.srt" "$work/out.ass")")
    job1+=("$(milliseconds "$program" --job "$work/one.job")")
    ff1+=("$(milliseconds ffmpeg -y -loglevel error -i "$work/one.srt" "$work/one.ass")")
done
test -s "$work/night.stl" || { echo "the job wrote no file" >&2; exit 1; }
j=$(printf '%s\n' "${job[@]}" | median); f=$(printf '%s\n' "${ff[@]}" | median)
j1=$(printf '%s\n' "${job1[@]}" | median); f1=$(printf '%s\n' "${ff1[@]}" | median)
echo "corantine --job (SubRip -> EBU STL, 10,000 titles): $j ms (one title: $j1 ms)"
echo "ffmpeg -i the.srt out.ass (same file):              $f ms (one title: $f1 ms)"
awk -v j="$j" -v f="$f" -v j1="$j1" -v f1="$f1" 'BEGIN {
    printf "ratio, whole run:      %.2f (goal <= 0.5)\n", j / f
    if (f - f1 > 0)
        printf "ratio, cost per title: %.2f (goal <= 1; %.1f us against %.1f us)\n", (j - j1) / (f - f1), (j - j1) / 10, (f - f1) / 10
    else
        printf "ratio, cost per title: - (ffmpeg took no longer for 10,000 titles than for one)\n" }'
