#!/usr/bin/env bash
# Installs what building, running and testing Korventa needs on Debian 12.
# Run as root (or with sudo). Packages already present are left alone.
#   --bench    also what the benchmarks need
#   --fuzz     also what fuzzing needs
#   --package  also what building and checking the Debian package needs
set -euo pipefail

packages=(
  # build
  cmake g++ make
  libtbb-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev
  # run: the icon's SVG plugin; DejaVu Sans Condensed stands in for Verdana
  libqt6svg6 fonts-dejavu-core fonts-dejavu-extra
  # tests
  libgtest-dev nlohmann-json3-dev
  # the separator tests compile a German locale; GNU parallel spreads a
  # batch over processes
  locales parallel
  xvfb xauth
  desktop-file-utils appstream
)
for extra in "$@"; do
  case $extra in
    --bench) packages+=(libbenchmark-dev libgsl-dev python3 python3-numpy) ;;
    --fuzz) packages+=(clang-14 libclang-rt-14-dev) ;;
    --package) packages+=(dpkg-dev lintian) ;;
    *) echo "install-deps.sh: unknown option $extra (known: --bench, --fuzz, --package)" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [[ $(id -u) -eq 0 ]] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
