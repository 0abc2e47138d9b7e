#!/usr/bin/env bash
# Times a picture export of 500 PAL titles (two lines, border 2, soft shadow)
# to PNG on every core, as a whole process (corantine_export_pictures, built
# with the benchmarks: `make bench`), beside ffmpeg with libass rendering the
# same 500 titles from an ASS file to 500 RGBA PNG frames. Runs alternate;
# the medians of RUNS runs and the ratio of titles per second are printed.
# Usage: bench/compare-export.sh [build folder] [runs]
set -euo pipefail
build=${1:-build-bench}
runs=${2:-5}
program="$(cd "$build" && pwd)/bench/corantine_export_pictures"
source "$(dirname "$0")/timing.sh"
mkdir "$work/ours" "$work/ff"

# The benchmark document's titles, one a second, in the same font (Geneva is
# DejaVu Sans here), size (a sixteenth of the frame), border and shadow.
python3 - "$work/t.ass" <<'PY'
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
    for n in range(1, 501):
        out.write("Dialogue: 0,%s,%s,Default,,0,0,0,,Title %d: the quick brown {\\i1}fox{\\i0} jumps"
                  "\\Nover the lazy dog\n" % (t(n - 1), t(n), n))
PY

ours=(); ff=()
for ((i = 0; i < runs; i++)); do
    ours+=("$(milliseconds "$program" "$work/ours" PNG 500)")
    ff+=("$(milliseconds ffmpeg -y -loglevel error -f lavfi \
        -i color=c=black@0.0:s=720x576:r=1:d=500,format=rgba \
        -vf "subtitles=$work/t.ass:alpha=1" -frames:v 500 "$work/ff/%04d.png")")
done
test "$(ls "$work/ours" | wc -l)" -eq 500 || { echo "the export wrote no 500 pictures" >&2; exit 1; }
test "$(ls "$work/ff" | wc -l)" -eq 500 || { echo "ffmpeg wrote no 500 frames" >&2; exit 1; }
o=$(printf '%s\n' "${ours[@]}" | median)
f=$(printf '%s\n' "${ff[@]}" | median)
echo "corantine_export_pictures (500 PAL titles -> PNG, every core): $o ms"
echo "ffmpeg + libass (the same 500 titles -> RGBA PNG frames):      $f ms"
awk -v o="$o" -v f="$f" 'BEGIN { printf "titles/s ratio (ours / ffmpeg): %.2fx\n", f / o }'
