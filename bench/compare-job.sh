#!/usr/bin/env bash
# Jobs (`corantine --job`) that import a SubRip file of two-line titles and
# export it in UTF-8, named in the job file as users' job files name it, as
# whole processes, beside ffmpeg converting the same file to
# the like format: SubRip -> SubRip against srt -> srt, -> Substation Alpha
# against srt -> ass, -> DCDM and -> Timed Text against srt -> ttml, -> SAMI
# against srt -> ass (ffmpeg writes no SAMI; ass is its nearest). At every
# size (10,000, 100,000 and 1,000,000 titles unless given) each round runs
# every pair at that size and on a one-title file, the two programs of a
# pair one after the other, their order alternating from round to round. Of
# each round's ratios, job time over ffmpeg time, whole run and cost per
# title (the one-title run subtracted from both), the median [lowest,
# highest] of ROUNDS rounds is printed. Goals: the whole run at most 0.7 at
# every size, at most 0.6 at 1,000,000. Every file's titles lie within the
# day, so both programs convert every title. A failed run ends the script
# without figures.
# Usage: bench/compare-job.sh [build folder] [rounds] [titles ...]
set -euo pipefail
build=${1:-build}
rounds=${2:-7}
shift $(($# < 2 ? $# : 2))
sizes=("$@")
((${#sizes[@]} > 0)) || sizes=(10000 100000 1000000)
program="$(cd "$build" && pwd)/corantine"
source "$(dirname "$0")/timing.sh"
positive_count rounds "$rounds"

# format label of the job, extension of the job's output, ffmpeg's extension
pairs=("Subrip|srt|srt" "Substation Alpha|ssa|ass" "Digital Cinema Distribution Master Subtitle|xml|ttml"
       "Timed Text|tt|ttml" "SAMI|smi|ass")

make_srt() { # file, titles
    python3 - "$1" "$2" <<'PY'
import sys
def t(ms):
    return "%02d:%02d:%02d,%03d" % (ms // 3600000, ms // 60000 % 60, ms // 1000 % 60, ms % 1000)
count = int(sys.argv[2])
# Every title within the day (a time past it is no clock time), three seconds
# apart where they fit, shown for two thirds of the gap.
step = min(3000, 86000000 // count)
with open(sys.argv[1], "w", encoding="utf-8") as out:
    for n in range(count):
        start = n * step + 1000
        out.write("%d\n%s --> %s\nTitle number %d\nsecond line of it\n\n" % (n + 1, t(start), t(start + step * 2 // 3), n + 1))
PY
}
make_job() { # job file, input, output, format
    cat > "$1" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<xmldict>
	<key>importpath</key><string>$2</string>
	<key>importformat</key><string>Subrip (.srt)</string>
	<key>importtextencoding</key><string>UTF-8</string>
	<key>importframerate</key><string>25</string>
	<key>exportpath</key><string>$3</string>
	<key>exportformat</key><string>$4</string>
	<key>exporttextencoding</key><string>UTF-8</string>
</xmldict>
XML
}
# "ms of the job, ms of ffmpeg" for one file, the order as asked.
pair_run() { # titles name, format, job extension, ffmpeg extension, ffmpeg first (0/1)
    local j f
    if (($5)); then
        f=$(milliseconds ffmpeg -y -loglevel error -i "$work/$1.srt" "$work/$1.ff.$4")
        j=$(milliseconds "$program" --job "$work/$1.$3.job")
    else
        j=$(milliseconds "$program" --job "$work/$1.$3.job")
        f=$(milliseconds ffmpeg -y -loglevel error -i "$work/$1.srt" "$work/$1.ff.$4")
    fi
    echo "$j $f"
}

make_srt "$work/one.srt" 1
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) processors"
for size in "${sizes[@]}"; do
    make_srt "$work/n$size.srt" "$size"
    for pair in "${pairs[@]}"; do
        IFS='|' read -r format ext ffext <<<"$pair"
        make_job "$work/n$size.$ext.job" "$work/n$size.srt" "$work/n$size.out.$ext" "$format"
        make_job "$work/one.$ext.job" "$work/one.srt" "$work/one.out.$ext" "$format"
    done
    declare -A whole=() per=() jobms=() ffms=()
    for ((r = 0; r < rounds; r++)); do
        for pair in "${pairs[@]}"; do
            IFS='|' read -r format ext ffext <<<"$pair"
            read -r j f <<<"$(pair_run "n$size" "$format" "$ext" "$ffext" $((r % 2)))"
            read -r j1 f1 <<<"$(pair_run one "$format" "$ext" "$ffext" $(((r + 1) % 2)))"
            whole[$ext]+="$(awk -v j="$j" -v f="$f" 'BEGIN {print j / f}') "
            per[$ext]+="$(awk -v j="$((j - j1))" -v f="$((f - f1))" 'BEGIN {print (f > 0 ? j / f : "nan")}') "
            jobms[$ext]+="$j "
            ffms[$ext]+="$f "
        done
    done
    no_failed_run
    for pair in "${pairs[@]}"; do
        IFS='|' read -r format ext ffext <<<"$pair"
        test -s "$work/n$size.out.$ext" || { echo "the $format job wrote no file" >&2; exit 1; }
    done
    echo "$size titles ($(stat -c %s "$work/n$size.srt") bytes), $rounds rounds, load average now $(cut -d' ' -f1-3 /proc/loadavg):"
    for pair in "${pairs[@]}"; do
        IFS='|' read -r format ext ffext <<<"$pair"
        printf '  %-44s whole %s  per title %s  (median ms: %s against %s)\n' "$format vs srt->$ffext" \
            "$(tr ' ' '\n' <<<"${whole[$ext]}" | grep . | summary)" \
            "$(tr ' ' '\n' <<<"${per[$ext]}" | grep . | grep -v nan | summary)" \
            "$(tr ' ' '\n' <<<"${jobms[$ext]}" | grep . | median)" "$(tr ' ' '\n' <<<"${ffms[$ext]}" | grep . | median)"
    done
    rm -f "$work"/n"$size".*
    unset whole per jobms ffms
done
