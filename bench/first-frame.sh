#!/usr/bin/env bash
# The first movie frame in a fresh process, for a PAL and a 1080p H.264
# movie made here with ffmpeg: each of RUNS processes loads the movie module,
# starts mpv, opens the movie and waits for its first frame. Prints medians.
# Usage: bench/first-frame.sh [bench build folder] [runs]
set -euo pipefail
build=${1:-build-bench}
runs=${2:-9}
bench="$(cd "$build" && pwd)/bench/corantine_bench"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

movie() { # name size
    ffmpeg -v error -nostdin -f lavfi -i "testsrc2=size=$2:rate=25:duration=20" \
        -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=20" \
        -c:v libx264 -preset medium -pix_fmt yuv420p -g 50 -c:a aac -b:a 128k "$work/$1.mp4"
}
movie pal 720x576
movie hd 1920x1080

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }
first_frame() { # movie
    CORANTINE_BENCH_MOVIE="$1" "$bench" --benchmark_filter='^BM_FirstFrameInAFreshProcess' \
        --benchmark_format=csv 2>/dev/null | awk -F, '/FirstFrame/ {printf "%.0f\n", $3}'
}

pal=(); hd=()
for ((i = 0; i < runs; i++)); do
    pal+=("$(first_frame "$work/pal.mp4")")
    hd+=("$(first_frame "$work/hd.mp4")")
done
echo "first frame, PAL H.264 (720x576):    $(printf '%s\n' "${pal[@]}" | median) ms (runs: ${pal[*]})"
echo "first frame, 1080p H.264 (1920x1080): $(printf '%s\n' "${hd[@]}" | median) ms (runs: ${hd[*]})"
