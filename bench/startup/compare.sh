#!/bin/bash
# Times the start-up of the window against a bare Qt Widgets program with the
# same 27 widgets, alternating the two in one run, and prints the medians and
# their ratio. Each run lasts from the process start until its window has
# painted once and the program has ended.
#
#   compare.sh BARE KORVENTA_STARTUP [RUNS]
#
# It uses the platform in the environment; without a display it runs on the
# offscreen platform. For figures close to a desktop run it under Xvfb:
#   xvfb-run -a env QT_QPA_PLATFORM=xcb compare.sh ...
set -euo pipefail

bare=$1
korventa=$2
runs=${3:-30}

if [[ -z ${QT_QPA_PLATFORM:-} && -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
    export QT_QPA_PLATFORM=offscreen
fi

elapsed_ms() {
    local start end
    start=$(date +%s%N)
    "$1" >/dev/null 2>&1
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# Warm the font and plugin caches for both, so neither pays for the other.
"$bare" >/dev/null 2>&1
"$korventa" >/dev/null 2>&1

bare_times=()
korventa_times=()
for ((i = 0; i < runs; i++)); do
    bare_times+=("$(elapsed_ms "$bare")")
    korventa_times+=("$(elapsed_ms "$korventa")")
done

bare_median=$(printf '%s\n' "${bare_times[@]}" | median)
korventa_median=$(printf '%s\n' "${korventa_times[@]}" | median)
awk -v b="$bare_median" -v k="$korventa_median" -v n="$runs" -v p="${QT_QPA_PLATFORM:-default}" 'BEGIN {
    printf "platform %s, %d runs each\n", p, n
    printf "bare Qt Widgets, 27 widgets: median %.1f ms\n", b / 1000
    printf "korventa window:             median %.1f ms\n", k / 1000
    printf "start-up ratio korventa / bare: %.2f (limit 1.5)\n", k / b
}'
"$korventa" --calculations 200
