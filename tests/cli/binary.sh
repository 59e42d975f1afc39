#!/usr/bin/env bash
# The installed korventa-solve binary against the real standard streams, one
# case per ctest:
#   binary.sh KORVENTA_SOLVE CASE [ARG...]
set -uo pipefail
solve=$1
case_name=$2
shift 2
err=$(mktemp)
trap 'rm -f "$err"' EXIT

# Expects exit status 3 and one line on standard error that names `what`.
expect_failure() {
    local status=$1 what=$2
    if [[ $status -ne 3 ]]; then
        echo "exit status $status, expected 3" >&2
        return 1
    fi
    if [[ $(wc -l <"$err") -ne 1 ]] || ! grep -q "$what" "$err"; then
        echo "standard error does not name $what in one line:" >&2
        cat "$err" >&2
        return 1
    fi
}

case $case_name in
output_full | output_closed)
    # Every way of writing: root lines, JSON, help, version, a batch.
    for args in "1 -1 -1 -3" "--json 1 2" "--help" "--version" "--batch"; do
        # shellcheck disable=SC2086
        if [[ $case_name == output_full ]]; then
            echo "1 -2" | "$solve" $args >/dev/full 2>"$err"
        else
            echo "1 -2" | "$solve" $args >&- 2>"$err"
        fi
        expect_failure $? "Standardausgabe" || { echo "with $args" >&2; exit 1; }
    done
    ;;
output_pipe_closed)
    # The reader goes away and SIGPIPE is ignored, as in many scripts' and
    # services' environments: the batch must stop, not read and solve on.
    trap '' PIPE
    yes "1 -1 -1 -3" | head -n 2000000 | "$solve" --batch 2>"$err" | head -c 1 >/dev/null
    statuses=("${PIPESTATUS[@]}")
    expect_failure "${statuses[2]}" "Standardausgabe" || exit 1
    ;;
input_unreadable)
    "$solve" --batch </ >/dev/null 2>"$err"
    expect_failure $? "Standardeingabe" || exit 1
    "$solve" --batch <&- >/dev/null 2>"$err"
    expect_failure $? "Standardeingabe" || exit 1
    ;;
separator)
    # KORVENTA_EXPECTED_SEPARATOR names what the locale of the environment
    # gives; the window's test checks the same environments.
    sep=${KORVENTA_EXPECTED_SEPARATOR}
    out=$("$solve" 2 "-1${sep}5")
    [[ $out == "0.75" ]] || { echo "2 -1${sep}5 gave '$out'" >&2; exit 1; }
    other=$([[ $sep == "," ]] && echo "." || echo ",")
    if "$solve" 2 "-1${other}5" 2>"$err"; then
        echo "2 -1${other}5 was read" >&2
        exit 1
    fi
    ;;
parallel_pipe)
    # Spread over processes by GNU parallel, the batch gives the same output
    # as one process.
    lines=$1
    input=$(mktemp)
    trap 'rm -f "$err" "$input"' EXIT
    awk -v n="$lines" 'BEGIN {
        srand(20241215)
        for (i = 0; i < n; ++i) {
            degree = int(rand() * 11)
            line = ""
            for (k = 0; k <= degree; ++k)
                line = line sprintf("%s%.6g", k ? " " : "", (rand() - 0.5) * 20)
            if (i % 997 == 0) line = line " x"
            print line
        }
    }' >"$input"
    single=$(mktemp)
    trap 'rm -f "$err" "$input" "$single"' EXIT
    "$solve" --batch --decimal-separator . <"$input" >"$single"
    count=$(wc -l <"$single")
    [[ $count -eq $lines ]] || { echo "$count objects for $lines lines" >&2; exit 1; }
    parallel --will-cite --pipe --keep-order --block 256k \
        "$solve" --batch --decimal-separator . <"$input" | cmp -s - "$single" ||
        { echo "GNU parallel's output differs" >&2; exit 1; }
    # The README's recipe: one part of the file per job slot.
    parallel --will-cite --pipe-part -a "$input" --block -1 --keep-order \
        "$solve" --batch --decimal-separator . | cmp -s - "$single" ||
        { echo "GNU parallel's output with --pipe-part differs" >&2; exit 1; }
    ;;
*)
    echo "binary.sh: unknown case $case_name" >&2
    exit 2
    ;;
esac
