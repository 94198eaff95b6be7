#!/bin/sh
# An installed copy (cmake --install into a scratch prefix) used by a C
# program outside the tree, built through the CMake package and through
# pkg-config.
#   install_test.sh BUILD_DIR VERSION LIBDIR INCLUDEDIR DATADIR
here=$(cd "$(dirname "$0")" && pwd)
. "$here/consumer.sh"
build=$1 version=$2 libdir=$3 includedir=$4 datadir=$5
prefix="$work/prefix"

cmake --install "$build" --prefix "$prefix" >"$work/install.log" ||
    { cat "$work/install.log"; fail "cmake --install"; exit 1; }
for file in "$includedir/tovrikon.h" "$libdir/libtovrik_core.a" "$libdir/libkarvo3_tovrik.so" \
    "$datadir/java/tovrikon.jar" "$libdir/cmake/tovrikon/tovrikonConfig.cmake" \
    "$libdir/cmake/tovrikon/tovrikonConfigVersion.cmake" "$libdir/pkgconfig/tovrikon.pc"; do
    [ -f "$prefix/$file" ] || fail "not installed: $file"
done
# Nothing of the build tree leaks into what was installed.
if grep -rl "$(cd "$here/../.." && pwd)" "$prefix/$libdir/cmake" "$prefix/$libdir/pkgconfig"; then
    fail "the installed package names the source tree"
fi

fake_desktop
# check_consumer WHAT PROGRAM
check_consumer() {
    out=$(on_desktop "$2") || fail "$1: status $?"
    expect "$1" "version $version
program zenity
answer 1" "$out"
}

cp "$here/cmake_consumer/CMakeLists.txt" "$here/cmake_consumer/consumer.c" "$work/"
mkdir "$work/cmake-build"
if cmake -S "$work" -B "$work/cmake-build" -DCMAKE_PREFIX_PATH="$prefix" >"$work/cmake.log" 2>&1 &&
    cmake --build "$work/cmake-build" >>"$work/cmake.log" 2>&1; then
    check_consumer "CMake package" "$work/cmake-build/consumer"
else
    cat "$work/cmake.log"
    fail "building with the CMake package"
fi

export PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig"
expect "pkg-config version" "$version" "$(pkg-config --modversion tovrikon)"
# shellcheck disable=SC2046 # the flags are words
if cc -o "$work/pc-consumer" "$work/consumer.c" $(pkg-config --cflags --libs tovrikon); then
    check_consumer "pkg-config" "$work/pc-consumer"
else
    fail "building with pkg-config"
fi
[ $status -eq 0 ] && echo "installed copy works from CMake and pkg-config"
exit $status
