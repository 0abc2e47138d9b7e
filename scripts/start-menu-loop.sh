#!/usr/bin/env bash
# Starts `corantine doc.crn` (a document with a movie) RUNS times on an Xvfb
# display of its own under openbox, with LOAD busy processes sharing the
# machine. A run fails when Qt says at start that it took another thread
# for its main thread, or when, the document window up and the movie module
# loaded, the program no longer takes input: the Window menu is opened with
# the pointer and Preferences... clicked; the preferences window must show,
# and Return (its OK) must close it. A failed run's screenshot and stderr stay in the
# work folder, which is then kept. Exits non-zero when any run failed.
# Usage: scripts/start-menu-loop.sh [program] [runs] [display number] [load]
set -uo pipefail
program=$(realpath "${1:-build/corantine}")
runs=${2:-20}
display=:${3:-11}
load=${4:-0}
work=$(mktemp -d /tmp/start-menu-loop.XXXXXX) || exit 1
source "$(dirname "$0")/xvfb-desktop.sh"

ffmpeg -v error -nostdin -f lavfi -i "testsrc2=size=720x576:rate=25:duration=20" \
    -f lavfi -i "sine=frequency=440:sample_rate=48000:duration=20" \
    -c:v libx264 -preset veryfast -pix_fmt yuv420p -c:a aac "$work/movie.mp4"
cat >"$work/doc.crn" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<xmldict>
	<key>moviepath</key><string>$work/movie.mp4</string>
	<key>titlelist</key><string>/tc 00:00:01:00 00:00:03:00&#13;A first title&#13;&#13;/tc 00:00:04:00 00:00:06:00&#13;A second one</string>
</xmldict>
EOF
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"

# The window named exactly $1 once it is shown; nothing after $2 tries.
shown() {
    for ((try = 0; try < $2; try++)); do
        xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1 && return
        sleep 0.1
    done
}

failed=0
for ((run = 1; run <= runs; run++)); do
    log=$work/stderr-$run.txt
    "$program" "$work/doc.crn" 2>"$log" &
    pid=$!
    why=
    window=$(shown 'doc(\.crn)?' 300)
    if [ -z "$window" ]; then
        why="no document window"
    else
        # The movie module loads a second after the start; the menu comes after it.
        sleep 3
        # The menu bar's "Window" title, then Preferences... below the one window's name.
        xdotool mousemove --window "$window" 215 10 click 1
        sleep 0.5
        xdotool mousemove --window "$window" 250 53 click 1
        if [ -z "$(shown Preferences 100)" ]; then
            why="the preferences window did not show"
        else
            xdotool key Return
            for ((try = 0; try < 100; try++)); do
                [ -z "$(xdotool search --onlyvisible --name '^Preferences$' 2>/dev/null)" ] && break
                sleep 0.1
            done
            [ "$try" -lt 100 ] || why="Return did not close the preferences window: input is held"
        fi
    fi
    if grep -q "was not created in the main() thread" "$log"; then
        why="${why:+$why; }Qt took another thread for its main thread"
    fi
    if [ -n "$why" ]; then
        import -window root "$work/shot-$run.png" 2>/dev/null
        echo "run $run: $why (see $work/shot-$run.png, $log)"
        failed=$((failed + 1))
    fi
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
done
echo "$failed of $runs runs failed; load average $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) processors"
[ "$failed" -eq 0 ] && rm -rf "$work"
[ "$failed" -eq 0 ]
