#!/usr/bin/env bash
# Builds the Debian package korventa_<version>_amd64.deb in build/release and
# checks it with lintian, which must report neither errors nor warnings.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --package
cmake --preset release
cmake --build --preset release -j "$(nproc)" --target package
deb=$(ls build/release/korventa_*_amd64.deb)
lintian --pedantic --fail-on error,warning "$deb"
echo "$deb"
