#!/bin/sh
# A C project that adds the source tree with add_subdirectory and no Java:
# it builds without GoogleTest and without a JDK, gets none of our test
# targets, and links the shared library and the static core.
#   subproject_test.sh SOURCE_DIR VERSION
here=$(cd "$(dirname "$0")" && pwd)
. "$here/consumer.sh"
source=$1 version=$2

cp "$here/subproject_consumer/CMakeLists.txt" "$here/cmake_consumer/consumer.c" "$work/"
# Neither GoogleTest nor a JDK may be looked for.
if ! cmake -S "$work" -B "$work/build" -DTOVRIKON_SOURCE="$source" -DTOVRIKON_JAVA=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_JNI=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_Java=ON >"$work/cmake.log" 2>&1 ||
    ! cmake --build "$work/build" -j4 >>"$work/cmake.log" 2>&1; then
    cat "$work/cmake.log"
    fail "building as a subproject"
    exit 1
fi
tests=$(cd "$work/build" && ctest -N | sed -n 's/^ *Test *#[0-9]*: //p')
expect "the tests ctest lists" "consumer_runs" "$tests"
targets=$(cmake --build "$work/build" --target help | sed -n 's/^\.\.\. //p')
printf '%s\n' "$targets" | grep -E '_test$|^karvo3_tovrik$|jar' && fail "targets of ours that a C user does not want"
printf '%s\n' "$targets" | grep -qx tovrikon || fail "no shared library target: $targets"

fake_desktop
for program in consumer static_consumer; do
    out=$(libpath="$work/build/tovrikon" on_desktop "$work/build/$program") || fail "$program: status $?"
    expect "$program" "version $version
program zenity
answer 1" "$out"
done
readelf -d "$work/build/consumer" | grep -q 'NEEDED.*\[libtovrikon\.so\.' ||
    fail "the consumer does not load libtovrikon.so"
[ $status -eq 0 ] && echo "works as a subproject without Java and tests"
exit $status
