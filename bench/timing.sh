# Shared by the whole-process benchmark scripts, sourced after their
# arguments are read: a work folder removed on exit, and the timing helpers.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# How long a command takes in milliseconds; its output is dropped.
milliseconds() { local t0 t1; t0=$(date +%s%N); "$@" >/dev/null 2>&1; t1=$(date +%s%N); echo $(((t1 - t0) / 1000000)); }
# The median of numbers, one a line.
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR + 1) / 2)]}'; }
