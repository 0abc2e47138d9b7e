#!/usr/bin/env bash
# A picture export of 500 PAL titles (two lines, border 2, soft shadow) to PNG
# as a whole process (corantine_export_pictures, built with the benchmarks:
# `make bench`), beside ffmpeg with libass rendering the same 500 titles from
# an ASS file to 500 PNG frames. Two comparisons, in RUNS rounds of one run
# of each program, the median [lowest, highest] of the rounds' ratios:
#   - every core: wall time of each program with its own threads, as titles/s;
#   - one core: both pinned to one processor, one thread each; processor time
#     (user + system) per title.
# Usage: bench/compare-export.sh [build folder] [runs]
set -euo pipefail
build=${1:-build-bench}
runs=${2:-5}
program="$(cd "$build" && pwd)/bench/corantine_export_pictures"
source "$(dirname "$0")/timing.sh"
positive_count runs "$runs"
titles=500
cores=$(nproc)
core=$(($(taskset -pc $$ | sed 's/.*: *//; s/[,-].*//')))
mkdir "$work/ours" "$work/ff"

# The benchmark document's titles, one a second, in the same font (Geneva is
# DejaVu Sans here), size (a sixteenth of the frame), border and shadow.
python3 - "$work/t.ass" "$titles" <<'PY'
import sys
with open(sys.argv[1], "w", encoding="utf-8") as out:
    out.write("[Script Info]\nScriptType: v4.00+\nPlayResX: 720\nPlayResY: 576\nWrapStyle: 2\n\n"
              "[V4+ Styles]\nFormat: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, "
              "OutlineColour, BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, "
              "Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\n"
              "Style: Default,DejaVu Sans,36,&H00EBEBEB,&H00EBEBEB,&H80101010,&H807F7F7F,"
              "0,0,0,0,100,100,0,0,1,2,2,2,72,72,120,1\n\n"
              "[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n")
    def t(s):
        return "%d:%02d:%02d.00" % (s // 3600, s // 60 % 60, s % 60)
    for n in range(1, int(sys.argv[2]) + 1):
        out.write("Dialogue: 0,%s,%s,Default,,0,0,0,,Title %d: the quick brown {\\i1}fox{\\i0} jumps"
                  "\\Nover the lazy dog\n" % (t(n - 1), t(n), n))
PY

# The ffmpeg run; extra options (threads) come first.
ffmpeg_run() {
    ffmpeg -y -loglevel error "$@" -f lavfi -i "color=c=black@0.0:s=720x576:r=1:d=$titles,format=rgba" \
        -vf "subtitles=$work/t.ass:alpha=1" -frames:v "$titles" "$work/ff/%04d.png"
}
# Processor time (user + system) of a command in milliseconds; its output is dropped.
cpu_ms() {
    /usr/bin/time -f '%U %S' -o "$work/cpu" "$@" >/dev/null 2>&1 || echo "status $?: $*" >>"$work/failed"
    awk '{ printf "%d\n", ($1 + $2) * 1000 }' "$work/cpu"
}

# ffmpeg's run on one thread, as arguments of a command.
ffmpeg_one=(ffmpeg -y -loglevel error -threads 1 -filter_threads 1
    -f lavfi -i "color=c=black@0.0:s=720x576:r=1:d=$titles,format=rgba"
    -vf "subtitles=$work/t.ass:alpha=1" -threads 1 -frames:v "$titles" "$work/ff/%04d.png")
# Each round runs both programs one after the other, their order alternating
# from round to round, and takes the ratio of the pair: the machine's load is
# much the same for both sides of it.
ours=(); ff=(); ours1=(); ff1=(); wall=(); cpu=()
for ((i = 0; i < runs; i++)); do
    if ((i % 2)); then
        f=$(milliseconds ffmpeg_run)
        o=$(milliseconds "$program" "$work/ours" PNG "$titles")
        f1=$(cpu_ms taskset -c "$core" "${ffmpeg_one[@]}")
        o1=$(cpu_ms taskset -c "$core" "$program" "$work/ours" PNG "$titles" 1)
    else
        o=$(milliseconds "$program" "$work/ours" PNG "$titles")
        f=$(milliseconds ffmpeg_run)
        o1=$(cpu_ms taskset -c "$core" "$program" "$work/ours" PNG "$titles" 1)
        f1=$(cpu_ms taskset -c "$core" "${ffmpeg_one[@]}")
    fi
    ours+=("$o"); ff+=("$f"); ours1+=("$o1"); ff1+=("$f1")
    wall+=("$(awk -v o="$o" -v f="$f" 'BEGIN { print f / o }')")
    cpu+=("$(awk -v o="$o1" -v f="$f1" 'BEGIN { print o / f }')")
done
no_failed_run
test "$(ls "$work/ours" | wc -l)" -eq "$titles" || { echo "the export wrote no $titles pictures" >&2; exit 1; }
test "$(ls "$work/ff" | wc -l)" -eq "$titles" || { echo "ffmpeg wrote no $titles frames" >&2; exit 1; }
sizes() { du -sk "$1" | awk '{ printf "%.1f MB", $1 / 1024 }'; }

echo "$runs rounds, load average now $(cut -d' ' -f1-3 /proc/loadavg)"
echo "Every core ($cores processors), wall time of $titles PAL titles (median ms):"
echo "  corantine_export_pictures: $(printf '%s\n' "${ours[@]}" | median) ms"
echo "  ffmpeg + libass:           $(printf '%s\n' "${ff[@]}" | median) ms"
echo "  titles/s ratio (ours / ffmpeg), each round: $(printf '%s\n' "${wall[@]}" | summary)"
echo "One core (processor $core, one thread each), processor time per title (median):"
awk -v o="$(printf '%s\n' "${ours1[@]}" | median)" -v f="$(printf '%s\n' "${ff1[@]}" | median)" -v n="$titles" \
    'BEGIN { printf "  corantine_export_pictures: %.2f ms\n  ffmpeg + libass:           %.2f ms\n", o / n, f / n }'
echo "  ratio (ours / libass), each round: $(printf '%s\n' "${cpu[@]}" | summary)"
echo "What differs between the two runs:"
echo "  threads: ours, $cores workers, one title each at a time; ffmpeg, its own threads"
echo "    (frame threads of the PNG encoder, filter threads), libass itself on one"
echo "  rendering: ours supersampled 4 x 4 with a stamped border and an elliptic"
echo "    soft shadow, the frame divided by its opacity; libass, its glyph outlines"
echo "    stroked and the shadow blurred, blended onto each frame"
echo "  pixel format: ours 8-bit RGB without alpha (the PNG export writes the colour"
echo "    picture); ffmpeg 8-bit RGBA"
echo "  compression: ours deflate with repeats of the byte before and fixed codes;"
echo "    ffmpeg zlib at its default level, no row filter"
echo "  files: ours written aside and renamed, one sync for the run; ffmpeg written"
echo "    in place, no sync"
echo "  output: ours $(sizes "$work/ours"), ffmpeg $(sizes "$work/ff")"
