#!/usr/bin/env bash
# Builds the Debian packages in build/release (korventa, libkorventa1,
# libkorventa-dev, python3-korventa, each <name>_<version>_amd64.deb),
# checks them with lintian, which must report neither errors nor warnings,
# holds the library's exported symbols against its symbols file, builds and
# runs the library's example (examples/) against the packages'
# files, with CMake and with pkg-config, as a program that uses the library
# would, and imports the Python module from its package.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --package
cmake --preset release
cmake --build --preset release -j "$(nproc)" --target package
debs=()
for name in korventa libkorventa1 libkorventa-dev python3-korventa; do
  debs+=("$(ls build/release/${name}_*_amd64.deb)")
done
lintian --pedantic --fail-on error,warning "${debs[@]}"

# The library's packages unpacked into a root of their own, not installed.
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
for deb in "${debs[@]:1}"; do
  dpkg-deb -x "$deb" "$root"
done
libdir=$(dirname "$(find "$root" -name 'libkorventa.so.*' -type f | head -n 1)")
# Every symbol the packaged library exports, and no other, is in the
# symbols file (packaging/library/symbols): one gained or lost fails here.
dpkg-gensymbols -plibkorventa1 -v"$(dpkg-deb -f "${debs[1]}" Version)" \
  -Ipackaging/library/symbols -e"$libdir"/libkorventa.so.*.*.* -O"$root/symbols" -c4 </dev/null
cmake -S examples -B "$root/example" -DCMAKE_PREFIX_PATH="$root/usr" -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF
cmake --build "$root/example"
output=$(LD_LIBRARY_PATH=$libdir "$root/example/roots" 'x^2 - 2')
[[ $output == "1.4142136 ± "*" = sqrt(2)"* ]] || { echo "example (CMake): $output" >&2; exit 1; }
PKG_CONFIG_SYSROOT_DIR=$root PKG_CONFIG_LIBDIR=$libdir/pkgconfig \
  bash -c 'g++ -std=c++17 examples/roots.cpp $(pkg-config --cflags --libs korventa) -o "$0"' "$root/roots"
output=$(LD_LIBRARY_PATH=$libdir "$root/roots" '(x - 1.1)^3')
[[ $output == "1.1 ± "* ]] || { echo "example (pkg-config): $output" >&2; exit 1; }
# The Python module from its package and the library's, with the system's
# Python 3, for which it is built.
output=$(PYTHONPATH=$root/usr/lib/python3/dist-packages LD_LIBRARY_PATH=$libdir \
  /usr/bin/python3 -c 'import korventa; print(korventa.solve("x^2 - 2").exact)')
[[ $output == "['sqrt(2)', '-sqrt(2)']" ]] || { echo "Python module: $output" >&2; exit 1; }
printf '%s\n' "${debs[@]}"
