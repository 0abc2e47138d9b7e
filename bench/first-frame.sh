#!/usr/bin/env bash
# The first movie frame in a fresh process, for a PAL and a 1080p H.264
# movie made here with ffmpeg: each of RUNS rounds starts processes that
# start mpv, open the movie and wait for its first frame, with the movie
# module loaded before (as the program loads it while its first window
# shows) and with its load timed too; in the same round ffmpeg decodes one
# frame of the movie as a whole process, and starts without work (its
# start-up). Prints medians, and of the module-loaded first frame the
# median [lowest, highest] of each round's ratio to ffmpeg's one frame less
# its start-up (goal: at most 1.0).
# Usage: bench/first-frame.sh [bench build folder] [runs]
set -euo pipefail
build=${1:-build-bench}
runs=${2:-9}
bench="$(cd "$build" && pwd)/bench/corantine_bench"
source "$(dirname "$0")/timing.sh"
positive_count runs "$runs"

movie() { # name size
    ffmpeg -v error -nostdin -f lavfi -i "testsrc2=size=$2:rate=25:duration=20" \
        -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=20" \
        -c:v libx264 -preset medium -pix_fmt yuv420p -g 50 -c:a aac -b:a 128k "$work/$1.mp4"
}
movie pal 720x576
movie hd 1920x1080

# The benchmark's time in ms. A run that fails or gives no time is noted,
# as milliseconds notes it, and its time is no figure.
first_frame() { # movie, 1 when the module load is timed too
    local csv out status=0
    csv=$(CORANTINE_BENCH_MOVIE="$1" "$bench" --benchmark_filter="^BM_FirstFrameInAFreshProcess/$2/" \
        --benchmark_format=csv 2>/dev/null) || status=$?
    out=$(awk -F, '/FirstFrame/ && $3 != "" {printf "%.0f\n", $3}' <<<"$csv")
    if ((status != 0)) || [[ -z $out ]]; then
        echo "status $status: first frame of $1 (module load timed: $2): $(grep FirstFrame <<<"$csv")" \
            >>"$work/failed"
        out=0
    fi
    echo "$out"
}

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) processors"
for name in pal hd; do
    loaded=(); cold=(); decode=(); start=(); ratios=()
    for ((i = 0; i < runs; i++)); do
        l=$(first_frame "$work/$name.mp4" 0)
        c=$(first_frame "$work/$name.mp4" 1)
        d=$(milliseconds ffmpeg -v error -nostdin -i "$work/$name.mp4" -map 0:v -frames:v 1 -f null -)
        s=$(milliseconds ffmpeg -v error -nostdin -version)
        loaded+=("$l"); cold+=("$c"); decode+=("$d"); start+=("$s")
        ratios+=("$(awk -v l="$l" -v d="$d" -v s="$s" 'BEGIN {print (d > s ? l / (d - s) : "nan")}')")
    done
    no_failed_run
    echo "$name: first frame, module loaded: $(printf '%s\n' "${loaded[@]}" | median) ms;" \
        "module load included: $(printf '%s\n' "${cold[@]}" | median) ms;" \
        "ffmpeg one frame: $(printf '%s\n' "${decode[@]}" | median) ms, its start-up $(printf '%s\n' "${start[@]}" | median) ms"
    echo "$name: module loaded over ffmpeg's frame less its start-up:" \
        "$(printf '%s\n' "${ratios[@]}" | grep -v nan | summary) (goal <= 1.0)"
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
