#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer, AddressSanitizer and UBSan,
# and runs each of them for a bounded time on top of its seed corpus.
#
#   fuzz/run.sh [SECONDS_PER_TARGET]
#
# SECONDS_PER_TARGET defaults to 60 (five targets: about six minutes with
# the build). BUILD_DIR (default build/fuzz) holds the build, the inputs the
# fuzzers add to the corpus, and the inputs of a crash (artifacts/); the
# seed corpus in fuzz/corpus is only read. CXX picks the compiler (default
# clang++-14). Exits non-zero when a target crashes, leaks, hangs or cannot
# be built. A crash input is replayed with: BUILD_DIR/fuzz/TARGET FILE
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
seconds=${1:-60}
build=${BUILD_DIR:-$root/build/fuzz}
targets=(textreal_fuzzer roottext_fuzzer calculation_fuzzer expression_fuzzer rootfinder_fuzzer)

# The whole build carries the coverage instrumentation, so that the fuzzers
# see the branches of the core libraries, not only those of their drivers.
cmake -S "$root" -B "$build" \
    -DCMAKE_CXX_COMPILER="${CXX:-clang++-14}" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKORVENTA_BUILD_FUZZERS=ON \
    -DKORVENTA_BUILD_GUI=OFF \
    -DKORVENTA_BUILD_TESTS=OFF \
    -DKORVENTA_BUILD_BENCHMARKS=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]}"

dictionary() {
    case $1 in
        textreal_fuzzer | calculation_fuzzer) echo "-dict=$here/numbers.dict" ;;
        expression_fuzzer) echo "-dict=$here/expression.dict" ;;
    esac
}

failed=()
for target in "${targets[@]}"; do
    corpus=$build/corpus/$target
    artifacts=$build/artifacts
    mkdir -p "$corpus" "$artifacts"
    echo "== $target: $seconds s"
    # shellcheck disable=SC2046
    if ! "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
            -max_len=8192 -print_final_stats=1 -artifact_prefix="$artifacts/$target-" \
            $(dictionary "$target") "$corpus" "$here/corpus/$target"; then
        failed+=("$target")
    fi
done

if ((${#failed[@]})); then
    echo "fuzzing failed: ${failed[*]}; inputs in $build/artifacts" >&2
    exit 1
fi
echo "fuzzing passed: ${targets[*]}"
