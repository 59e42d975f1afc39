#!/usr/bin/env bash
# Installs what building, running and testing Korventa needs on Debian 12.
# Run as root (or with sudo). Packages already present are left alone.
#   --bench    also what the benchmarks need
#   --fuzz     also what fuzzing needs
#   --package  also what building and checking the Debian package needs
#   --docs     also what taking the README's screenshots needs
set -euo pipefail

packages=(
  # build; ccache makes a rebuild in a fresh clone quick
  cmake g++ make ccache
  libtbb-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev
  # the plot's SVG export
  qt6-svg-dev
  # exact roots and ball arithmetic for the verification
  libflint-dev libflint-arb-dev
  # run: the icon's SVG plugin; DejaVu Sans Condensed stands in for Verdana;
  # Qt's own texts (standard context menus, file dialog) in German
  libqt6svg6 fonts-dejavu-core fonts-dejavu-extra qt6-translations-l10n
  # tests
  libgtest-dev nlohmann-json3-dev
  # the separator tests compile a German locale; GNU parallel spreads a
  # batch over processes
  locales parallel
  xvfb xauth
  desktop-file-utils appstream
  # the window through the accessibility bus, as a screen reader sees it
  dbus at-spi2-core python3 python3-pyatspi openbox xdotool
)
for extra in "$@"; do
  case $extra in
    --bench) packages+=(libbenchmark-dev libgsl-dev python3 python3-numpy) ;;
    --fuzz) packages+=(clang-14 libclang-rt-14-dev) ;;
    --package) packages+=(dpkg-dev lintian) ;;
    --docs) packages+=(imagemagick) ;;
    *) echo "install-deps.sh: unknown option $extra (known: --bench, --fuzz, --package, --docs)" >&2; exit 2 ;;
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
