#!/bin/sh
# A shared library loads on glibc 2.17 and later: it needs no symbol version
# above GLIBC_2.17, none of the C++ runtime (which it carries itself), none
# of libgcc_s newer than GCC 4.8's, and only libraries every such system has.
#   glibc_baseline.sh LIBRARY...
set -eu
status=0
fail() { echo "FAIL $*"; status=1; }
# newer VERSION BASELINE: true when VERSION (dotted) is above BASELINE.
newer() {
    [ "$1" != "$2" ] && [ "$(printf '%s\n%s\n' "$1" "$2" | sort -V | tail -1)" = "$1" ]
}
for lib; do
    [ -f "$lib" ] || { fail "no such library: $lib"; continue; }
    needs=$(readelf -V -W "$lib" | sed -n '/\.gnu\.version_r/,$p' | sed -n 's/.*Name: \([^ ]*\) .*/\1/p')
    [ -n "$needs" ] || fail "$lib: no version needs read (readelf changed?)"
    for need in $needs; do
        case $need in
        GLIBC_PRIVATE) fail "$lib needs GLIBC_PRIVATE" ;;
        GLIBC_*) newer "${need#GLIBC_}" 2.17 && fail "$lib needs $need" ;;
        GCC_*) newer "${need#GCC_}" 4.8.0 && fail "$lib needs $need" ;;
        GLIBCXX_* | CXXABI_*) fail "$lib needs the C++ runtime's $need" ;;
        *) fail "$lib needs an unknown version $need" ;;
        esac
    done
    # objdump names each undefined symbol's version; the same verdict from a
    # second tool.
    objdump -T "$lib" | awk '/\*UND\*/ {print $(NF-1), $NF}' | while read -r version name; do
        version=${version#(}
        version=${version%)}
        case $version in
        GLIBC_2.*) if newer "${version#GLIBC_}" 2.17; then echo "FAIL $lib: $name at $version"; fi ;;
        GLIBCXX_* | CXXABI_*) echo "FAIL $lib: $name at $version" ;;
        esac
    done | grep . && status=1
    for needed in $(readelf -d "$lib" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
        case $needed in
        libc.so.6 | libm.so.6 | libpthread.so.0 | libdl.so.2 | libgcc_s.so.1 | ld-linux-*.so.*) ;;
        *) fail "$lib needs $needed" ;;
        esac
    done
    echo "$lib: needs $(printf '%s\n' "$needs" | grep GLIBC_ | sort -V | tail -1) at most"
done
[ $status -eq 0 ] && echo "glibc baseline ok"
exit $status
