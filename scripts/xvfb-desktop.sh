# Sourced by the scripts that drive the program under Xvfb: starts a display
# of their own ($display) with openbox, and $load busy loops beside it, and
# ends them all when the sourcing script exits (helpers holds their ids).
helpers=()
cleanup() {
    for pid in "${helpers[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
}
trap cleanup EXIT

# A display that is already up is someone else's: its windows are not ours to drive.
if [ -e "/tmp/.X${display#:}-lock" ]; then
    echo "display $display is in use" >&2
    exit 1
fi
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp 2>/dev/null &
helpers+=($!)
export DISPLAY=$display
until xdotool getdisplaygeometry >/dev/null 2>&1; do sleep 0.1; done
openbox 2>/dev/null &
helpers+=($!)
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do sleep 0.1; done
for ((i = 0; i < load; i++)); do
    sh -c 'while :; do :; done' &
    helpers+=($!)
done
