#!/usr/bin/env bash
# Keeps one `corantine` running on an Xvfb display of its own under openbox,
# in German with WINDOWS document windows open (the first of TITLES titles),
# with LOAD busy processes sharing the machine, and ROUNDS times starts a
# second one beside it and quits it again. The second finds a preferences
# file it cannot read and is given a named pipe: both of its boxes are
# answered with Return, then Ctrl+Q quits it from its untitled window (in
# every third round after a look at the first one's File menu), or, every
# third round, the window system closes its connection at once.
# After each round the first must still take input as it did before: its
# big document window, once the window manager shows it active, opens the
# chooser for Ctrl+O, and a click on its File menu opens the menu. A round
# fails when either does not show within the limit; its screenshot (xwd)
# and the program's stderr stay in the work folder, which is then kept.
# Exits non-zero when any round failed.
# Usage: scripts/second-instance-loop.sh [program] [rounds] [display number] [load] [titles] [windows]
set -uo pipefail
program=$(realpath "${1:-build/corantine}")
rounds=${2:-50}
display=:${3:-12}
load=${4:-0}
titles=${5:-100000}
windows=${6:-10}
work=$(mktemp -d /tmp/second-instance-loop.XXXXXX) || exit 1
source "$(dirname "$0")/xvfb-desktop.sh"

export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
preferences=$XDG_CONFIG_HOME/com.quoravista.corantine.preferences
german() {
    printf '<?xml version="1.0" encoding="UTF-8"?>\n<xmldict>\n\t<key>language</key><string>German</string>\n</xmldict>\n' \
        >"$preferences"
}
german

# A document of $2 titles named $1.
document() {
    {
        printf '<?xml version="1.0" encoding="UTF-8"?>\n<xmldict>\n\t<key>titlelist</key><string>'
        awk -v n="$2" 'BEGIN {
            for (i = 0; i < n; i++) {
                s = i * 3 + 1
                printf "/tc %02d:%02d:%02d:00 %02d:%02d:%02d:12&#13;Titel Nummer %d mit Umlauten äöü&#13;&#13;", \
                    int(s / 3600) % 24, int(s / 60) % 60, s % 60, int(s / 3600) % 24, int(s / 60) % 60, (s + 2) % 60, i + 1
            }
        }'
        printf '</string>\n</xmldict>\n'
    } >"$work/$1.crn"
}
document big "$titles"
files=("$work/big.crn")
for ((i = 2; i <= windows; i++)); do
    document "small$i" 12
    files+=("$work/small$i.crn")
done
mkfifo "$work/pipe"

# The visible windows of process $1 whose name matches $2.
windows_of() {
    xdotool search --all --onlyvisible --pid "$1" --name "$2" 2>/dev/null
}
# The first of them once shown; nothing after $3 tenths of a second.
wait_for() {
    for ((try = 0; try < $3; try++)); do
        windows_of "$1" "$2" | head -1 && return
        sleep 0.1
    done
}
# Whether window $1 is a dialog.
is_dialog() {
    xprop -id "$1" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DIALOG
}
active_window() {
    xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | awk '{ print $NF }'
}
# Mapped override-redirect windows (menus, tool tips), one id a line.
popups() {
    xwininfo -root -children 2>/dev/null | awk '/^ +0x/ { print $1 }' | while read -r id; do
        xwininfo -id "$id" 2>/dev/null | tr '\n' ' ' | grep -q 'IsViewable.*Override Redirect State: yes' && echo "$id"
    done
}
shot() {
    xwd -root -silent >"$work/shot-$1.xwd" 2>/dev/null
    ffmpeg -v error -nostdin -y -i "$work/shot-$1.xwd" "$work/shot-$1.png" 2>/dev/null && rm -f "$work/shot-$1.xwd"
}

"$program" "${files[@]}" 2>"$work/stderr-first.txt" &
first=$!
big=$(wait_for "$first" '^big(\.crn)?$' 1200)
if [ -z "$big" ]; then
    shot first
    echo "the first instance showed no window for big.crn (see $work)"
    exit 1
fi
for ((try = 0; try < 600; try++)); do
    [ "$(windows_of "$first" '^small' | wc -l)" -ge $((windows - 1)) ] && break
    sleep 0.1
done
sleep 2
for ((try = 0; try < 20; try++)); do
    xdotool windowactivate --sync "$big" 2>/dev/null
    sleep 0.5
    [ "$(active_window)" = "$(printf '0x%x' "$big")" ] && break
done

# Whether the first instance answers: $1 is the round, for the messages.
answers() {
    local round=$1 why=
    # The document window the window manager shows active takes Ctrl+O.
    if [ "$(active_window)" = "$(printf '0x%x' "$big")" ]; then
        xdotool key --clearmodifiers ctrl+o
        local chooser
        chooser=$(wait_for "$first" '^(Dokument öffnen|Open a Document)$' 600)
        if [ -z "$chooser" ]; then
            why="Ctrl+O in the active document window opened no chooser"
        else
            for ((try = 0; try < 20; try++)); do
                xdotool key Escape
                sleep 0.5
                [ -z "$(windows_of "$first" '^(Dokument öffnen|Open a Document)$')" ] && break
            done
        fi
    else
        echo "round $round: the window manager shows $(active_window) active, not the document window" >&2
    fi
    # A click on the File menu's title opens the menu.
    if [ -z "$why" ]; then
        local before after opened=
        before=$(popups | sort)
        xdotool mousemove --window "$big" 20 10 click 1
        for ((try = 0; try < 300; try++)); do
            after=$(popups | sort)
            if [ -n "$(comm -13 <(echo "$before") <(echo "$after") | grep .)" ]; then
                opened=1
                break
            fi
            sleep 0.1
        done
        if [ -z "$opened" ]; then
            why="a click on the File menu of the document window opened no menu"
        else
            xdotool key Escape
            for ((try = 0; try < 50; try++)); do
                [ "$(popups | sort)" = "$before" ] && break
                sleep 0.1
            done
        fi
    fi
    echo "$why"
}

failed=0
why=$(answers 0)
if [ -n "$why" ]; then
    shot 0
    echo "before any second instance: $why (see $work)"
    exit 1
fi
for ((round = 1; round <= rounds; round++)); do
    echo 'not a preferences file <' >"$preferences"
    rm -f "$preferences".broken*
    log=$work/stderr-$round.txt
    "$program" "$work/pipe" 2>"$log" &
    second=$!
    why=
    untitled=
    # Answers each box with Return until the untitled window stands alone.
    for ((try = 0; try < 600; try++)); do
        box=
        for w in $(windows_of "$second" '.*'); do
            is_dialog "$w" && box=$w && break
        done
        if [ -n "$box" ]; then
            xdotool windowactivate --sync "$box" 2>/dev/null
            [ "$(active_window)" = "$(printf '0x%x' "$box")" ] && xdotool key Return
            for ((gone = 0; gone < 50; gone++)); do
                xdotool search --all --onlyvisible --pid "$second" --name '.*' 2>/dev/null | grep -qx "$box" || break
                sleep 0.1
            done
            continue
        fi
        untitled=$(windows_of "$second" '^(Untitled|Unbenannt) 1$' | head -1)
        [ -n "$untitled" ] && break
        sleep 0.1
    done
    if [ -z "$untitled" ]; then
        why="the second instance showed no untitled window"
    else
        sleep 0.5
        if ((round % 3 == 1)); then
            # The user looks at the first one's File menu and clicks back
            # into the second, the menu still open, before quitting it.
            xdotool mousemove --window "$big" 20 10 click 1
            sleep 0.7
            xdotool mousemove --window "$untitled" 300 200 click 1
            sleep 0.5
        fi
        if ((round % 3 == 0)); then
            xdotool windowkill "$untitled" 2>/dev/null
        else
            xdotool windowactivate --sync "$untitled" 2>/dev/null
            xdotool key --clearmodifiers ctrl+q
        fi
        for ((try = 0; try < 300; try++)); do
            kill -0 "$second" 2>/dev/null || break
            sleep 0.1
        done
        kill -0 "$second" 2>/dev/null && why="the second instance did not quit"
    fi
    kill "$second" 2>/dev/null
    wait "$second" 2>/dev/null
    german
    if [ -z "$why" ]; then
        # What the window manager does once the other's windows have gone.
        sleep 1
        why=$(answers "$round")
    fi
    if [ -n "$why" ]; then
        shot "$round"
        echo "round $round: $why (see $work/shot-$round.png)"
        failed=$((failed + 1))
        # The user's way out: another window's title bar, then back.
        xdotool windowactivate --sync "$(windows_of "$first" '^small' | head -1)" 2>/dev/null
        sleep 0.5
        xdotool windowactivate --sync "$big" 2>/dev/null
        sleep 0.5
    fi
    [ -n "$why" ] || echo "round $round: answered ($(date +%T))"
    kill -0 "$first" 2>/dev/null || { echo "round $round: the first instance has ended"; failed=$((failed + 1)); break; }
done
kill "$first" 2>/dev/null
wait "$first" 2>/dev/null
echo "$failed of $rounds rounds failed; load average $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) processors"
[ "$failed" -eq 0 ] && rm -rf "$work"
[ "$failed" -eq 0 ]
