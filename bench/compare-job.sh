#!/usr/bin/env bash
# Times a job that imports a 10,000-title SubRip file and exports EBU STL, as
# a whole process (`corantine --job`), beside `ffmpeg -i the.srt out.ass` on
# the same file. Runs alternate; the medians of RUNS runs are printed.
# Usage: bench/compare-job.sh [build folder] [runs]
set -euo pipefail
build=${1:-build}
runs=${2:-7}
program="$(cd "$build" && pwd)/corantine"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work/night.srt" <<'PY'
import sys
with open(sys.argv[1], "w", encoding="utf-8") as out:
    for n in range(10000):
        start = n * 3000 + 1000
        def t(ms):
            return "%02d:%02d:%02d,%03d" % (ms // 3600000, ms // 60000 % 60, ms // 1000 % 60, ms % 1000)
        out.write("%d\n%s --> %s\nTitle number %d\nsecond line of it\n\n" % (n + 1, t(start), t(start + 2000), n + 1))
PY
cat > "$work/night.job" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<xmldict>
	<key>importpath</key><string>night.srt</string>
	<key>importformat</key><string>Subrip (.srt)</string>
	<key>importtextencoding</key><string>UTF-8</string>
	<key>importframerate</key><string>25</string>
	<key>exportpath</key><string>night.stl</string>
	<key>exportformat</key><string>EBU (stl binary)</string>
</xmldict>
XML

milliseconds() { local t0 t1; t0=$(date +%s%N); "$@" >/dev/null 2>&1; t1=$(date +%s%N); echo $(((t1 - t0) / 1000000)); }
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }

job=(); ff=()
for ((i = 0; i < runs; i++)); do
    job+=("$(milliseconds "$program" --job "$work/night.job")")
    ff+=("$(milliseconds ffmpeg -y -loglevel error -i "$work/night.srt" "$work/out.ass")")
done
test -s "$work/night.stl" || { echo "the job wrote no file" >&2; exit 1; }
echo "corantine --job (SubRip -> EBU STL, 10,000 titles): $(printf '%s\n' "${job[@]}" | median) ms"
echo "ffmpeg -i the.srt out.ass (same file):              $(printf '%s\n' "${ff[@]}" | median) ms"
