# Sourced by the scripts that drive the program under Xvfb: starts a display
# of their own ($display) with openbox, and $load busy loops beside it, and
# ends them all when the sourcing script exits (helpers holds their ids).
helpers=()
desktop_log=$(mktemp /tmp/xvfb-desktop.XXXXXX) || exit 1
cleanup() {
    for pid in "${helpers[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -f "$desktop_log" "$desktop_log".*
}
trap cleanup EXIT

# A display that is already up is someone else's: its windows are not ours to drive.
if [ -e "/tmp/.X${display#:}-lock" ]; then
    echo "display $display is in use" >&2
    exit 1
fi

# Runs the check ($3...) until it passes, for at most $desktop_wait tenths
# of a second, while the helper $2 that should make it pass still runs;
# otherwise says which helper ($1) failed, with what it printed, and ends
# the sourcing script.
desktop_wait=${desktop_wait:-100}
wait_for_helper() {
    local name=$1 pid=$2 try
    shift 2
    for ((try = 0; try < desktop_wait; try++)); do
        "$@" && return
        if ! kill -0 "$pid" 2>/dev/null; then
            echo "$name ended before display $display was ready" >&2
            sed 's/^/  /' "$desktop_log.$name" >&2
            exit 1
        fi
        sleep 0.1
    done
    echo "$name did not make display $display ready within $((desktop_wait / 10)) s" >&2
    sed 's/^/  /' "$desktop_log.$name" >&2
    exit 1
}
display_up() { xdotool getdisplaygeometry >/dev/null 2>&1; }
window_manager_up() { [[ $(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) == *'window id'* ]]; }

Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >"$desktop_log.Xvfb" 2>&1 &
helpers+=($!)
export DISPLAY=$display
wait_for_helper Xvfb "$!" display_up
openbox >"$desktop_log.openbox" 2>&1 &
helpers+=($!)
wait_for_helper openbox "$!" window_manager_up
for ((i = 0; i < load; i++)); do
    sh -c 'while :; do :; done' &
    helpers+=($!)
done
