#!/usr/bin/env bash
# Stress run of `korventa-solve --batch`: random polynomials of every degree
# from 0 to 10, coefficient magnitudes from 1e-300 to 1e300, zero
# coefficients at random places and texts that are not numbers, through a
# build with AddressSanitizer and UBSan. Not part of the test run.
#
#   bench/stress/stress.sh PATH/TO/korventa-solve [COUNT [SEED]]
#
# COUNT defaults to 1000000 lines, SEED to a fresh one (printed, so that a run
# can be repeated). The lines are cut into chunks of CHUNK lines (default
# 50000), JOBS of them (default: the number of processors) run at a time,
# each under a limit of CHUNK_TIMEOUT seconds (default 1800) that only a hang
# reaches. Every other chunk uses "," as decimal separator, the rest ".".
#
# Passes when no chunk crashes, hangs or writes to standard error, every
# output line is valid JSON with what check.py demands, and there are as many
# output objects as input lines. A failing chunk is cut in halves until the
# one line that fails on its own is found; that line is kept in the work
# folder. The figures go to standard output; WORKDIR keeps the files
# (default: a temporary folder, removed after a run that passed).
#
# Build with the asan preset (cmake --preset asan; the binary is then
# build/asan/cli/korventa-solve) or with the same flags:
#   -fsanitize=address,undefined -fno-sanitize-recover=all, Debug.
set -euo pipefail

if [[ $# -lt 1 || $# -gt 3 ]]; then
    echo "usage: $0 PATH/TO/korventa-solve [COUNT [SEED]]" >&2
    exit 2
fi
solver=$(realpath "$1")
count=${2:-1000000}
seed=${3:-$(( $(date +%s) % 1000000007 ))}
chunk=${CHUNK:-50000}
jobs=${JOBS:-$(nproc)}
chunk_timeout=${CHUNK_TIMEOUT:-1800}
here=$(cd "$(dirname "$0")" && pwd)
python=${PYTHON:-python3}

if [[ ! -x $solver ]]; then
    echo "$0: $solver is not an executable file" >&2
    exit 2
fi
if ! grep -q __asan_init "$solver"; then
    echo "$0: warning: $solver was not built with AddressSanitizer" >&2
fi

work=${WORKDIR:-$(mktemp -d)}
mkdir -p "$work"
echo "seed $seed, $count lines, chunks of $chunk, $jobs at a time, work folder $work"

# A sanitizer report ends the process with this code; the tool itself exits
# with 0, or 1 when its input or output fails.
export ASAN_OPTIONS=${ASAN_OPTIONS:-exitcode=86:detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-exitcode=86:print_stacktrace=1:halt_on_error=1}

separator_of() { (( $1 % 2 == 0 )) && echo "." || echo ","; }

# Runs the tool on a file; fails on a crash, a hang or any output on stderr.
run_solver() { # input separator output errors timeout
    local rc=0
    timeout --kill-after=10 "$5" "$solver" --batch --decimal-separator "$2" \
        <"$1" >"$3" 2>"$4" || rc=$?
    [[ $rc -eq 0 && ! -s $4 ]] || return 1
}

# Cuts a failing input in halves until one line fails on its own.
bisect() { # input separator
    local input=$1 sep=$2 part="$1.part" half lines
    cp "$input" "$part"
    while (( $(wc -l <"$part") > 1 )); do
        lines=$(wc -l <"$part")
        half=$(( lines / 2 ))
        head -n "$half" "$part" >"$part.a"
        tail -n +"$(( half + 1 ))" "$part" >"$part.b"
        if ! run_solver "$part.a" "$sep" /dev/null "$part.err" "$chunk_timeout"; then
            mv "$part.a" "$part"
        elif ! run_solver "$part.b" "$sep" /dev/null "$part.err" "$chunk_timeout"; then
            mv "$part.b" "$part"
        else
            echo "  the failure needs more than one line; kept $part" >&2
            return
        fi
    done
    run_solver "$part" "$sep" /dev/null "$part.err" "$chunk_timeout" || true
    echo "  failing line (separator \"$sep\") kept in $part:" >&2
    od -c "$part" | head -n 20 >&2
    head -n 30 "$part.err" >&2
}

run_chunk() { # index
    local i=$1 sep lines rc=0 status
    sep=$(separator_of "$i")
    lines=$(( count - i * chunk < chunk ? count - i * chunk : chunk ))
    "$python" "$here/generate.py" "$(( seed + i ))" "$lines" "$sep" \
        "$work/in.$i" "$work/expect.$i"
    local started=$SECONDS
    timeout --kill-after=10 "$chunk_timeout" "$solver" --batch --decimal-separator "$sep" \
        <"$work/in.$i" >"$work/out.$i" 2>"$work/err.$i" || rc=$?
    echo $(( SECONDS - started )) >"$work/seconds.$i"
    if (( rc == 124 || rc == 137 )); then status=hang
    elif (( rc != 0 )) || [[ -s $work/err.$i ]]; then status=crash
    else status=ok
    fi
    echo "$status $rc" >"$work/status.$i"
    "$python" "$here/check.py" "$work/in.$i" "$work/expect.$i" "$work/out.$i" \
        >"$work/check.$i" 2>"$work/problems.$i" || true
    echo "chunk $i ($lines lines, separator \"$sep\"): $status, exit $rc, $(cat "$work/seconds.$i") s"
    if [[ $status != ok ]]; then
        head -n 30 "$work/err.$i" >&2
        bisect "$work/in.$i" "$sep"
    fi
    if [[ -s $work/problems.$i ]]; then
        head -n 40 "$work/problems.$i" >&2
    fi
}
export -f run_chunk run_solver bisect separator_of
export solver count seed chunk chunk_timeout here python work

chunks=$(( (count + chunk - 1) / chunk ))
start=$(date +%s)
seq 0 $(( chunks - 1 )) | xargs -P "$jobs" -I{} bash -c 'run_chunk {}'
wall=$(( $(date +%s) - start ))

rc=0
"$python" - "$work" "$chunks" "$wall" "$seed" <<'PYTHON' || rc=$?
import json
import sys
from collections import Counter

work, chunks, wall, seed = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
figures, outcomes, status = Counter(), Counter(), Counter()
solver_seconds = 0
for i in range(chunks):
    status[open("%s/status.%d" % (work, i)).read().split()[0]] += 1
    solver_seconds += int(open("%s/seconds.%d" % (work, i)).read())
    text = open("%s/check.%d" % (work, i), encoding="utf-8").read().strip()
    if text:
        result = json.loads(text)
        figures.update(result["figures"])
        outcomes.update(result["outcomes"])
passed = (status["ok"] == chunks and figures["lines_with_problems"] == 0
          and figures["messages_cut_at_nul"] == 0
          and figures["output_objects"] == figures["input_lines"])
print(json.dumps({
    "seed": int(seed),
    "wall_seconds": wall,
    "solver_seconds_summed": solver_seconds,
    "chunks": dict(status),
    "input_lines": figures["input_lines"],
    "output_objects": figures["output_objects"],
    "invalid_json_lines": figures["invalid_json_lines"],
    "lines_with_problems": figures["lines_with_problems"],
    "messages_cut_at_nul": figures["messages_cut_at_nul"],
    "root_lines": figures["root_lines"],
    "outcomes": dict(outcomes),
    "passed": passed,
}, ensure_ascii=False, indent=2))
sys.exit(0 if passed else 1)
PYTHON
if (( rc == 0 )) && [[ -z ${WORKDIR:-} ]]; then
    rm -rf "$work"
fi
exit $rc
