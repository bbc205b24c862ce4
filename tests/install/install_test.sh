#!/usr/bin/env bash
# The installed library as another project uses it: `cmake --install` into a
# fresh prefix inside the build tree, the installed files checked (soname and
# version links, the search path to the serial BLAS, header, pkg-config file,
# CMake package), then examples/solve.c built against them twice, with
# pkg-config and with find_package(VARNO), and both programs run on the
# sample model. Nothing of the build tree is on the programs' paths.
# usage: install_test.sh <build dir> <source dir> <C compiler> <CMake generator> <serial BLAS dir>
set -euo pipefail
build=$1 source=$2 cc=$3 generator=$4 blas_dir=$5
work=$build/install-test
prefix=$work/prefix
model=$source/examples/data/sample.lp
unset LD_LIBRARY_PATH PKG_CONFIG_PATH CMAKE_PREFIX_PATH

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

rm -rf "$work"
mkdir -p "$work"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || fail "cmake --install"

pc=$(find "$prefix" -name varno.pc)
[ -n "$pc" ] || fail "no varno.pc under $prefix"
export PKG_CONFIG_PATH=$(dirname "$pc")
version=$(pkg-config --modversion varno)
libdir=$(realpath "$(pkg-config --variable=libdir varno)")
includedir=$(realpath "$(pkg-config --variable=includedir varno)")
major=${version%%.*}

# libvarno.so -> libvarno.so.MAJOR -> libvarno.so.VERSION, the soname the
# middle one, and the serial BLAS folder on the library's own search path.
[ "$(readlink "$libdir/libvarno.so")" = "libvarno.so.$major" ] || fail "libvarno.so link"
[ "$(readlink "$libdir/libvarno.so.$major")" = "libvarno.so.$version" ] || fail "soname link"
[ -f "$libdir/libvarno.so.$version" ] || fail "no libvarno.so.$version"
dynamic=$(readelf -d "$libdir/libvarno.so.$version")
grep -q "Library soname: \[libvarno.so.$major\]" <<<"$dynamic" || fail "soname: $dynamic"
grep -Eq "Library (runpath|rpath): \[([^]]*:)?$blas_dir(:[^]]*)?\]" <<<"$dynamic" ||
  fail "no search path to $blas_dir: $dynamic"
cmp -s "$includedir/varno.h" "$source/include/varno.h" || fail "installed header differs"
static=$(pkg-config --static --libs varno)
for lib in -lvarno -lexpat -lz -lbz2 -lsqlite3 -licuuc "$blas_dir/"; do
  grep -qF -- "$lib" <<<"$static" || fail "pkg-config --static --libs lacks $lib: $static"
done
[ -f "$libdir/cmake/VARNO/VARNOConfig.cmake" ] || fail "no VARNOConfig.cmake"
[ -f "$libdir/cmake/VARNO/VARNOConfigVersion.cmake" ] || fail "no VARNOConfigVersion.cmake"

# A program runs with the installed library (not the build tree's) and reads
# the model: 3 rows, 3 columns.
check_run() {
  local program=$1 how=$2
  local loaded
  loaded=$(ldd "$program" | awk '/libvarno\.so/ {print $3}')
  [ "$(realpath "$(dirname "$loaded")")" = "$libdir" ] ||
    fail "$how: libvarno loaded from '$loaded', not $libdir"
  local out
  out=$("$program" "$model") || fail "$how: exit status $?: $out"
  grep -q "^reading $model: status 0$" <<<"$out" || fail "$how: model not read: $out"
  grep -q "^model: 3 rows, 3 columns" <<<"$out" || fail "$how: wrong model: $out"
  echo "$how: ok"
}

# pkg-config, as a Makefile would use it.
# shellcheck disable=SC2046
"$cc" $(pkg-config --cflags varno) "$source/examples/solve.c" -o "$work/solve_pkgconfig" \
  $(pkg-config --libs varno) -Wl,-rpath,"$libdir" || fail "pkg-config build"
check_run "$work/solve_pkgconfig" pkg-config

# find_package(VARNO) in a project of its own.
cmake -S "$source/tests/install/consumer" -B "$work/client" -G "$generator" \
  -DCMAKE_C_COMPILER="$cc" -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DVARNO_CLIENT_SOURCE="$source/examples/solve.c" \
  >"$work/client-configure.log" || fail "client configure: $(cat "$work/client-configure.log")"
grep -qF "VARNO $version found in $prefix/" "$work/client-configure.log" ||
  fail "find_package took another VARNO: $(grep VARNO "$work/client-configure.log")"
cmake --build "$work/client" >"$work/client-build.log" || fail "client build: $(cat "$work/client-build.log")"
check_run "$work/client/solve" find_package
