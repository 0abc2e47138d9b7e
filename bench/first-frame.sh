#!/usr/bin/env bash
# The first movie frame in a fresh process, for a PAL and a 1080p H.264
# movie made here with ffmpeg: each of RUNS processes starts mpv, opens the
# movie and waits for its first frame, with the movie module loaded before
# (as the program loads it while its first window shows) and with its load
# timed too. Prints medians.
# Usage: bench/first-frame.sh [bench build folder] [runs]
set -euo pipefail
build=${1:-build-bench}
runs=${2:-9}
bench="$(cd "$build" && pwd)/bench/corantine_bench"
source "$(dirname "$0")/timing.sh"

movie() { # name size
    ffmpeg -v error -nostdin -f lavfi -i "testsrc2=size=$2:rate=25:duration=20" \
        -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=20" \
        -c:v libx264 -preset medium -pix_fmt yuv420p -g 50 -c:a aac -b:a 128k "$work/$1.mp4"
}
movie pal 720x576
movie hd 1920x1080

first_frame() { # movie, 1 when the module load is timed too
    CORANTINE_BENCH_MOVIE="$1" "$bench" --benchmark_filter="^BM_FirstFrameInAFreshProcess/$2/" \
        --benchmark_format=csv 2>/dev/null | awk -F, '/FirstFrame/ {printf "%.0f\n", $3}'
}

for cold in 0 1; do
    pal=(); hd=()
    for ((i = 0; i < runs; i++)); do
        pal+=("$(first_frame "$work/pal.mp4" $cold)")
        hd+=("$(first_frame "$work/hd.mp4" $cold)")
    done
    what=$([ $cold = 1 ] && echo "module load included" || echo "module loaded")
    echo "first frame, PAL H.264 (720x576), $what:    $(printf '%s\n' "${pal[@]}" | median) ms (runs: ${pal[*]})"
    echo "first frame, 1080p H.264 (1920x1080), $what: $(printf '%s\n' "${hd[@]}" | median) ms (runs: ${hd[*]})"
done
