#!/bin/sh
# The jar and the shared C library in an older Debian userland (bullseye:
# glibc 2.31, no posix_spawn_file_actions_addclosefrom_np, libstdc++ of
# GCC 10), made once with debootstrap and kept for later runs:
# the jar answers a dialog there, the library closes the descriptors the
# JVM inherited one by one before it starts a tool, and libtovrikon.so
# loads with every symbol bound.
#   old_userland_test.sh JDK JAR LIBTOVRIKON VERSION
# The userland lies in $TOVRIK_OLD_USERLAND (/var/tmp/tovrikon-bullseye).
here=$(cd "$(dirname "$0")" && pwd)
. "$here/consumer.sh"
jdk=$1 jar=$2 libtovrikon=$3 version=$4
root=${TOVRIK_OLD_USERLAND:-/var/tmp/tovrikon-bullseye}
java=/usr/lib/jvm/java-17-openjdk-amd64/bin/java

[ "$(id -u)" = 0 ] || skip "making and entering a userland needs root"
[ "$(uname -m)" = x86_64 ] || skip "the userland is one for x86_64"
if [ ! -x "$root$java" ]; then
    command -v debootstrap >/dev/null || skip "no debootstrap (Debian: debootstrap)"
    rm -rf "$root.part"
    if ! debootstrap --variant=minbase --include=openjdk-17-jre-headless bullseye "$root.part" \
        http://deb.debian.org/debian >"$work/debootstrap.log" 2>&1; then
        tail -5 "$work/debootstrap.log"
        rm -rf "$root.part"
        skip "debootstrap of bullseye failed (no network to Debian's mirror?)"
    fi
    rm -rf "$root"
    mv "$root.part" "$root"
fi
glibc=$(chroot "$root" ldd --version | sed -n '1s/.* //p')
echo "userland: Debian $(cat "$root/etc/debian_version"), glibc $glibc"

# A test folder inside the userland, removed at exit with the scratch folder.
inside=$(mktemp -d "$root/tmp/tovrikon-old.XXXXXX")
trap 'rm -rf "$work" "$inside"' EXIT
t=${inside#"$root"}
mkdir -p "$inside/bin" "$inside/classes"
"$jdk/bin/javac" --release 17 -cp "$jar" -d "$inside/classes" "$here/App.java" || fail "compiling"
cp "$jar" "$inside/tovrikon.jar"
cp "$libtovrikon" "$inside/"
# zenity, which notes whether descriptor 7 reached it.
cat >"$inside/bin/zenity" <<'EOS'
#!/bin/sh
if [ "$1" = --version ]; then echo 3.44.0; exit 0; fi
if [ -e /proc/self/fd/7 ]; then echo open; else echo closed; fi >>"${0%/*}/../fd7"
for a; do [ "$a" = --title=cancel ] && exit 1; done
exit 0
EOS
chmod +x "$inside/bin/zenity"

# in_userland COMMAND: run in the userland with /proc, descriptor 7 open on
# a file and without close-on-exec, on a desktop of only the fake zenity.
in_userland() {
    unshare -m --propagation private sh -c 'mount -t proc proc "$1/proc" && shift && exec chroot "$@"' \
        sh "$root" "$root" env -i PATH="$t/bin:/usr/bin:/bin" DISPLAY=:7 HOME="$t" sh -c "exec 7>$t/seven; $1"
}
in_userland "[ -e /proc/self/fd/7 ] && echo inherited" >"$inside/control"
expect "a child's view of descriptor 7" inherited "$(cat "$inside/control")"

out=$(in_userland "$java -cp $t/tovrikon.jar:$t/classes app.App" 2>&1) || fail "the jar in the userland: $out"
expect "the jar in the userland" "program zenity
answer YES
answer 0" "$(printf '%s\n' "$out" | sed -n 1,3p)"
case "$(printf '%s\n' "$out" | sed -n 4p)" in
"loaded $t/.cache/tovrikon/$version-"*"/libkarvo3_tovrik.so") ;;
*) fail "loaded from: $out" ;;
esac
expect "descriptor 7 at the tool, twice" "closed
closed" "$(cat "$inside/fd7" 2>/dev/null)"

# Every symbol bound at once, no version missing.
lib=$(basename "$libtovrikon")
bound=$(in_userland "ldd -r $t/$lib" 2>&1)
printf '%s\n' "$bound" | grep -E 'not found|undefined symbol' && fail "libtovrikon.so in the userland: $bound"
printf '%s\n' "$bound" | grep -q 'libc.so.6 =>' || fail "ldd said: $bound"
[ $status -eq 0 ] && echo "the jar and libtovrikon.so work on glibc $glibc"
exit $status
