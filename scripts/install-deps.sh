#!/usr/bin/env bash
# Installs what building and running Korventa needs on Debian 12.
# Run as root (or with sudo). Packages already present are left alone.
#   --tests    also what the tests need (scripts/test.sh asks for it)
#   --bench    also what the benchmarks need
#   --fuzz     also what fuzzing needs
#   --package  also what building and checking the Debian package needs
#   --docs     also what taking the README's screenshots needs
# When another package manager holds apt's lock (an automatic update on a
# fresh machine, say), it waits for it, at most KORVENTA_APT_LOCK_WAIT
# seconds (default 600), and says so.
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
  # the Python module: pybind11 over the library, numpy arrays in and out
  pybind11-dev python3-dev python3-numpy
  # run: the icon's SVG plugin; DejaVu Sans Condensed stands in for Verdana;
  # Qt's own texts (standard context menus, file dialog) in German
  libqt6svg6 fonts-dejavu-core fonts-dejavu-extra qt6-translations-l10n
)
for extra in "$@"; do
  case $extra in
    --tests)
      packages+=(
        libgtest-dev nlohmann-json3-dev
        # the separator tests compile a German locale; GNU parallel spreads a
        # batch over processes
        locales parallel
        xvfb xauth
        desktop-file-utils appstream
        # the window through the accessibility bus, as a screen reader sees it
        dbus at-spi2-core python3 python3-pyatspi openbox xdotool
        # the Python module's tests, and a Dask cluster of two workers
        python3-pytest python3-dask python3-distributed
      ) ;;
    --bench) packages+=(libbenchmark-dev libgsl-dev python3 python3-numpy) ;;
    --fuzz) packages+=(clang-14 libclang-rt-14-dev) ;;
    --package) packages+=(dpkg-dev lintian pkgconf) ;;
    --docs) packages+=(imagemagick xvfb xauth openbox xdotool x11-utils qt6-gtk-platformtheme) ;;
    *)
      echo "install-deps.sh: unknown option $extra (known: --tests, --bench, --fuzz, --package, --docs)" >&2
      exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
((${#missing[@]})) || exit 0

sudo=""
[[ $(id -u) -eq 0 ]] || sudo="sudo"
wait_seconds=${KORVENTA_APT_LOCK_WAIT:-600}
deadline=$((SECONDS + wait_seconds))
said_waiting=""
# Runs apt-get. While another package manager holds one of apt's locks, it
# tries again every few seconds until the deadline and says so once; apt
# itself would either fail at once or wait without a word under -qq.
apt_get() {
  local errors status
  while true; do
    status=0
    errors=$({ $sudo env DEBIAN_FRONTEND=noninteractive \
      apt-get -o DPkg::Lock::Timeout=0 "$@" 2>&1 1>&3 3>&-; } 3>&1) || status=$?
    if ((status == 0)) || ! grep -q "Could not get lock" <<<"$errors"; then
      [[ -z $errors ]] || printf '%s\n' "$errors" >&2
      return "$status"
    fi
    if ((SECONDS >= deadline)); then
      printf '%s\n' "$errors" >&2
      echo "install-deps.sh: apt's lock is still held after $wait_seconds s; try again once" \
        "the other package manager has finished, or wait longer with KORVENTA_APT_LOCK_WAIT=SECONDS" >&2
      return "$status"
    fi
    if [[ -z $said_waiting ]]; then
      # apt names the holder: "It is held by process 1234 (unattended-upgr)".
      echo "install-deps.sh: another package manager holds apt's lock$(grep -o \
        " It is held by process [0-9]* ([^)]*)" <<<"$errors" | head -1 | sed 's/ It is held by/,/');" \
        "waiting for it, at most $wait_seconds s" >&2
      said_waiting=1
    fi
    sleep 5
  done
}

apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
