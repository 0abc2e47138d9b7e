# Shared by the whole-process benchmark scripts, sourced after their
# arguments are read: a work folder removed on exit, and the timing helpers.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# How long a command takes in milliseconds; its output is dropped. A command
# that fails is noted (it runs in a subshell, where no exit would reach the
# script), and no_failed_run ends the script with it: a failed run's time is
# no figure.
milliseconds() {
    local t0 t1 status=0
    t0=$(date +%s%N)
    "$@" >/dev/null 2>&1 || status=$?
    t1=$(date +%s%N)
    ((status == 0)) || echo "status $status: $*" >>"$work/failed"
    echo $(((t1 - t0) / 1000000))
}
no_failed_run() {
    if [[ -s $work/failed ]]; then
        echo "a timed run failed, so no figure is printed:" >&2
        sort -u "$work/failed" >&2
        exit 1
    fi
}
# Ends the script unless a count it was given is a whole number of at least
# 1: no rounds measure nothing, and a median of none would pass for a figure.
positive_count() { # what, value
    if ! [[ $2 =~ ^[0-9]+$ ]] || ((10#$2 < 1)); then
        echo "$(basename "$0"): $1 must be a whole number of at least 1, not \"$2\"" >&2
        exit 2
    fi
}
# The median of numbers, one a line.
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }
# "median [lowest, highest]" of numbers (ratios), one a line.
summary() { sort -g | awk '{a[NR]=$1} END {printf "%.2f [%.2f, %.2f]", a[int((NR + 1) / 2)], a[1], a[NR]}'; }
