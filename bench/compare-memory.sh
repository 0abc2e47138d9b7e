#!/usr/bin/env bash
# Peak memory and time of jobs (`corantine --job`) that import a SubRip file
# of short one-line titles and export it in one format, at TITLES titles and
# at a tenth of them: peak resident kilobytes per title, wall and processor
# seconds, and how many times the processor time grew for ten times the
# titles (10 is linear). ffmpeg's SubRip -> ASS conversion of the same files
# is the yardstick line. A format that refuses the list (EBU STL numbers at
# most 65535 subtitles) is marked; its peak still counts. Then the same
# titles read: the SubRip file and the program's own files of each cinema
# format, BDN and SubStation Alpha (written by a job first) converted to
# SubRip, SubRip's the yardstick, and ffmpeg's reading of that script.
# Usage: bench/compare-memory.sh [build folder] [titles] [format ...]
#   no format: every format a job can write; "none": no export row
set -euo pipefail
build=${1:-build}
titles=${2:-1000000}
shift $(($# < 2 ? $# : 2))
program="$(cd "$build" && pwd)/corantine"
source "$(dirname "$0")/timing.sh"
positive_count titles "$titles"

formats=("$@")
if ((${#formats[@]} == 1)) && [[ ${formats[0]} == none ]]; then
    formats=()
elif ((${#formats[@]} == 0)); then
    formats=("Adobe Encore Image" "Adobe Encore Text" "Avid DS" "Blue Ray BDN" "Cinetyp Timecode"
             "DLP Cinema" "Digital Cinema Distribution Master Subtitle" "EBU (stl binary)" "EBU Arte"
             "EDL CMX3600" "EDL Premiere" "FAB" "Quicktime Text" "SAMI" "Scantitling" "SoftNI SUB"
             "Sonic Producer" "Sonic Scenarist" "Spruce Maestro" "STL Graphic" "STL Text" "Subrip"
             "Corantine 1.1" "Substation Alpha" "Text" "Text without comments" "Timed Text")
fi

# Titles 80 ms apart and 40 ms long, so that a million fit in one day.
make_srt() {
    python3 - "$1" "$2" <<'PY'
import sys
count = int(sys.argv[2])
def t(ms):
    return "%02d:%02d:%02d,%03d" % (ms // 3600000, ms // 60000 % 60, ms // 1000 % 60, ms % 1000)
with open(sys.argv[1], "w", encoding="utf-8") as out:
    for n in range(count):
        start = n * 80 + 40
        out.write("%d\n%s --> %s\nT%d\n\n" % (n + 1, t(start), t(start + 40), n + 1))
PY
}

make_job() { # job file, input, output, format[, import format]
    cat > "$1" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<xmldict>
	<key>importpath</key><string>$2</string>
	<key>importformat</key><string>${5:-Subrip (.srt)}</string>
	<key>importtextencoding</key><string>UTF-8</string>
	<key>importframerate</key><string>25</string>
	<key>exportpath</key><string>$3</string>
	<key>exportformat</key><string>$4</string>
</xmldict>
XML
}

# "peak-KB wall-s cpu-s exit" of a command; its output is dropped.
measure() {
    local status=0
    /usr/bin/time -o "$work/time" -f "%M %e %U %S" "$@" >/dev/null 2>&1 || status=$?
    # A failing command's status line comes first.
    tail -n 1 "$work/time" | awk -v s="$status" '{ printf "%d %.2f %.2f %d\n", $1, $2, $3 + $4, s }'
}

small=$((titles / 10))
make_srt "$work/large.srt" "$titles"
make_srt "$work/small.srt" "$small"
printf '%-46s %9s %8s %8s %8s %8s %s\n' "format ($titles titles)" "peak MB" "KB/title" "wall s" "cpu s" \
    "cpu x" "(x: cpu of $titles over cpu of $small)"
row() { # label, large "peak wall cpu status", small "peak wall cpu status"
    local label=$1 large=($2) little=($3) mark=""
    ((large[3] == 0)) || mark=" (refused: exit ${large[3]})"
    awk -v l="$label" -v p="${large[0]}" -v w="${large[1]}" -v c="${large[2]}" -v sc="${little[2]}" \
        -v n="$titles" -v m="$mark" 'BEGIN {
            x = sc > 0 ? sprintf("%.1f", c / sc) : "-"
            printf "%-46s %9.0f %8.3f %8.2f %8.2f %8s%s\n", l, p / 1024, p / n, w, c, x, m }'
}
for format in ${formats[@]+"${formats[@]}"}; do
    make_job "$work/large.job" "$work/large.srt" "$work/large.out" "$format"
    make_job "$work/small.job" "$work/small.srt" "$work/small.out" "$format"
    row "$format" "$(measure "$program" --job "$work/large.job")" "$(measure "$program" --job "$work/small.job")"
    rm -f "$work/large.out" "$work/small.out"
done
row "ffmpeg -i the.srt out.ass" "$(measure ffmpeg -y -loglevel error -i "$work/large.srt" "$work/ff.ass")" \
    "$(measure ffmpeg -y -loglevel error -i "$work/small.srt" "$work/ff.ass")"

printf '\n%-46s %9s %8s %8s %8s %8s\n' "read as ($titles titles), to SubRip" "peak MB" "KB/title" "wall s" "cpu s" "cpu x"
for form in "Subrip (.srt)|" "DLP Cinema|DLP Cinema" \
            "Digital Cinema Distribution Master Subtitle|Digital Cinema Distribution Master Subtitle" \
            "Blue Ray BDN|Blue Ray BDN" "Substation Alpha (.ssa)|Substation Alpha"; do
    reader=${form%%|*} writer=${form#*|}
    for size in large small; do
        input="$work/$size.srt"
        if [[ -n $writer ]]; then
            input="$work/$size-read.xml"
            make_job "$work/write.job" "$work/$size.srt" "$input" "$writer"
            "$program" --job "$work/write.job" >/dev/null 2>&1 || { echo "writing $writer failed" >&2; exit 1; }
        fi
        make_job "$work/$size.job" "$input" "$work/$size.out" "Subrip" "$reader"
    done
    row "$reader" "$(measure "$program" --job "$work/large.job")" "$(measure "$program" --job "$work/small.job")"
    if [[ $writer == "Substation Alpha" ]]; then
        cp "$work/large-read.xml" "$work/large.ssa"
        cp "$work/small-read.xml" "$work/small.ssa"
        row "ffmpeg -i the.ssa out.srt" "$(measure ffmpeg -y -loglevel error -i "$work/large.ssa" "$work/ff.srt")" \
            "$(measure ffmpeg -y -loglevel error -i "$work/small.ssa" "$work/ff.srt")"
        rm -f "$work/large.ssa" "$work/small.ssa"
    fi
    rm -f "$work/large.out" "$work/small.out" "$work/large-read.xml" "$work/small-read.xml"
done
