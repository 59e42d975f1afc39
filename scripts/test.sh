#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every
# test; the window's tests run twice, on the offscreen platform and under a
# real X server (Xvfb). CI (.ci/run) runs the whole suite once more, built
# with the address and undefined-behaviour sanitizers: scripts/test.sh --asan.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --tests

if [[ ${1:-} == --asan ]]; then
  cmake --preset asan
  cmake --build --preset asan -j "$(nproc)"
  ctest --preset asan -j "$(nproc)"
  exit
fi

cmake --preset ci
cmake --build --preset ci -j "$(nproc)"
ctest --preset ci -j "$(nproc)"
if ctest --preset ci -N -L gui | grep -q "Total Tests: [1-9]"; then
  xvfb-run -a -s "-screen 0 1280x1024x24" \
    env QT_QPA_PLATFORM=xcb ctest --preset ci -L gui
fi
