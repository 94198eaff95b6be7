#!/bin/sh
# An installed copy (cmake --install into a scratch prefix) used by a C
# program outside the tree, built through the CMake package (static core
# and shared library), through pkg-config and with a plain -ltovrikon.
#   install_test.sh BUILD_DIR VERSION LIBDIR INCLUDEDIR DATADIR
here=$(cd "$(dirname "$0")" && pwd)
. "$here/consumer.sh"
build=$1 version=$2 libdir=$3 includedir=$4 datadir=$5
prefix="$work/prefix"

cmake --install "$build" --prefix "$prefix" >"$work/install.log" ||
    { cat "$work/install.log"; fail "cmake --install"; exit 1; }
major=${version%%.*}
for file in "$includedir/tovrikon.h" "$libdir/libtovrik_core.a" "$libdir/libkarvo3_tovrik.so" \
    "$libdir/libtovrikon.so.$version" \
    "$datadir/java/tovrikon.jar" "$libdir/cmake/tovrikon/tovrikonConfig.cmake" \
    "$libdir/cmake/tovrikon/tovrikonConfigVersion.cmake" "$libdir/pkgconfig/tovrikon.pc"; do
    [ -f "$prefix/$file" ] || fail "not installed: $file"
done
expect "libtovrikon.so link" "libtovrikon.so.$major" "$(readlink "$prefix/$libdir/libtovrikon.so")"
expect "libtovrikon.so.$major link" "libtovrikon.so.$version" \
    "$(readlink "$prefix/$libdir/libtovrikon.so.$major")"

# The shared C library exports the functions of the header, each at
# TOVRIKON_3, and nothing else but that version's own symbol.
lib="$prefix/$libdir/libtovrikon.so.$version"
expect "libtovrikon SONAME" "libtovrikon.so.$major" \
    "$(readelf -d "$lib" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')"
header_functions=$(sed -n 's/^[a-z].*[ *]\(tovrik_[A-Za-z]*\)(.*/\1/p' "$prefix/$includedir/tovrikon.h" | sort)
[ "$(printf '%s\n' "$header_functions" | wc -l)" -ge 11 ] || fail "header functions read: $header_functions"
exported=$(objdump -T "$lib" | awk '$0 !~ /\*UND\*/ && $1 ~ /^[0-9a-f]+$/ {print $(NF-1), $NF}')
expect "libtovrikon exports" "$(printf '%s\nTOVRIKON_3\n' "$header_functions" | sort)" \
    "$(printf '%s\n' "$exported" | awk '{print $2}' | sort)"
expect "libtovrikon export versions" "TOVRIKON_3" "$(printf '%s\n' "$exported" | awk '{print $1}' | sort -u)"
# Nothing of the build tree leaks into what was installed.
if grep -rl "$(cd "$here/../.." && pwd)" "$prefix/$libdir/cmake" "$prefix/$libdir/pkgconfig"; then
    fail "the installed package names the source tree"
fi

fake_desktop
# check_consumer WHAT PROGRAM
check_consumer() {
    out=$(libpath="$prefix/$libdir" on_desktop "$2") || fail "$1: status $?"
    expect "$1" "version $version
program zenity
answer 1" "$out"
}

cp "$here/cmake_consumer/CMakeLists.txt" "$here/cmake_consumer/consumer.c" "$work/"
mkdir "$work/cmake-build"
if cmake -S "$work" -B "$work/cmake-build" -DCMAKE_PREFIX_PATH="$prefix" >"$work/cmake.log" 2>&1 &&
    cmake --build "$work/cmake-build" >>"$work/cmake.log" 2>&1; then
    check_consumer "CMake package, static core" "$work/cmake-build/consumer"
    check_consumer "CMake package, shared library" "$work/cmake-build/shared_consumer"
    readelf -d "$work/cmake-build/shared_consumer" | grep -q "NEEDED.*\[libtovrikon.so.$major\]" ||
        fail "the CMake shared consumer does not load libtovrikon.so.$major"
else
    cat "$work/cmake.log"
    fail "building with the CMake package"
fi

export PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig"
expect "pkg-config version" "$version" "$(pkg-config --modversion tovrikon)"
# shellcheck disable=SC2046 # the flags are words
if cc -o "$work/pc-consumer" "$work/consumer.c" $(pkg-config --cflags --libs tovrikon); then
    check_consumer "pkg-config" "$work/pc-consumer"
    readelf -d "$work/pc-consumer" | grep -q "NEEDED.*\[libtovrikon.so.$major\]" ||
        fail "the pkg-config consumer does not load libtovrikon.so.$major"
else
    fail "building with pkg-config"
fi
if cc -o "$work/l-consumer" "$work/consumer.c" -I"$prefix/$includedir" -L"$prefix/$libdir" -ltovrikon; then
    check_consumer "-ltovrikon" "$work/l-consumer"
else
    fail "building with -ltovrikon"
fi
[ $status -eq 0 ] && echo "installed copy works from CMake, pkg-config and -ltovrikon"
exit $status
