#!/bin/sh
# The jar as a user gets it: its contents, and a program outside the source
# tree that uses it with nothing but the jar, on the class path and on the
# module path.
#   jar_test.sh 17 JDK JAR VERSION PLATFORM JDK22_HOME_OR_EMPTY
#   jar_test.sh 25 JDK JAR VERSION PLATFORM JDK22_HOME_OR_EMPTY
# JDK is the build's own (release 17 or later).  The second form runs the
# same program on the newer JDK that built the Java 22+ classes and checks
# that it stays quiet there.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/consumer.sh"
mode=$1 jdk17=$2 jar=$3 version=$4 platform=$5 jdk22=$6

[ "$mode" = 17 ] || [ -n "$jdk22" ] || skip "no JDK of release 22 or later on this machine"
fake_desktop
mkdir -p "$work/tmp" "$work/classes" "$work/mods/app"
cp "$jar" "$work/tovrikon.jar"
jar="$work/tovrikon.jar"
"$jdk17/bin/javac" --release 17 -cp "$jar" -d "$work/classes" "$here/App.java" "$here/Unavailable.java" ||
    fail "compiling against the jar"
"$jdk17/bin/javac" --release 17 -p "$jar" -d "$work/mods/app" \
    "$here/module/module-info.java" "$here/App.java" || fail "compiling a module against the jar"

# check_app WHAT OUTPUT [LOADED_PATTERN]: the program's answers, and where
# the library came from: by default the user's cache folder, named by
# version and hash (nothing unpacked into the tmpdir).
check_app() {
    expect "$1: query" "program zenity" "$(printf '%s\n' "$2" | sed -n 1p)"
    expect "$1: yes" "answer YES" "$(printf '%s\n' "$2" | sed -n 2p)"
    expect "$1: cancelled" "answer 0" "$(printf '%s\n' "$2" | sed -n 3p)"
    loaded=$(printf '%s\n' "$2" | sed -n 4p)
    # shellcheck disable=SC2254 # a pattern
    case "$loaded" in
    ${3:-"loaded $work/.cache/tovrikon/$version-"????????????????"/libkarvo3_tovrik.so"}) ;;
    *) fail "$1: library loaded as <$loaded>" ;;
    esac
    [ -z "$(ls -A "$work/tmp")" ] || fail "$1: left in tmpdir: $(ls -A "$work/tmp")"
}

if [ "$mode" = 17 ]; then
    java="$jdk17/bin/java"
    "$java" -version 2>&1 | head -1
    description=$("$jdk17/bin/jar" --describe-module --file "$jar")
    printf '%s\n' "$description" | grep -q '^org\.karvo3\.util\.tovrik jar:' ||
        fail "no module org.karvo3.util.tovrik: $description"
    printf '%s\n' "$description" | grep -qx 'exports org\.karvo3\.util\.tovrik' ||
        fail "the module exports no package: $description"
    mkdir -p "$work/x"
    (cd "$work/x" && "$jdk17/bin/jar" xf "$jar") || fail "unpacking the jar"
    # A class file's major version sits in its bytes 7 and 8.
    major() { od -An -j6 -N2 -tu1 "$1" | awk '{print $1 * 256 + $2}'; }
    expect "module-info class file version (Java 17)" 61 "$(major "$work/x/module-info.class")"
    [ -f "$work/x/native/$platform/libkarvo3_tovrik.so" ] || fail "no native/$platform/libkarvo3_tovrik.so"
    manifest=$(tr -d '\r' <"$work/x/META-INF/MANIFEST.MF")
    for line in "Implementation-Version: $version" "Enable-Native-Access: ALL-UNNAMED"; do
        printf '%s\n' "$manifest" | grep -qx "$line" || fail "manifest lacks '$line'"
    done
    if [ -n "$jdk22" ]; then
        printf '%s\n' "$manifest" | grep -qx "Multi-Release: true" || fail "not a multi-release jar"
        expect "Java 22 class file version" 66 \
            "$(major "$work/x/META-INF/versions/22/org/karvo3/util/tovrik/NativeTexts.class")"
    else
        echo "no JDK 22 or later at build time: the jar has no Java 22+ classes"
    fi

    out=$(on_desktop "$java" -Djava.io.tmpdir="$work/tmp" -cp "$jar:$work/classes" app.App) ||
        fail "class path run"
    check_app "class path" "$out"
    grep -qx -- --title=cancel "$work/zenity-args" || fail "last dialog did not reach zenity"

    out=$(on_desktop "$java" -Djava.io.tmpdir="$work/tmp" -p "$jar:$work/mods/app" -m app/app.App) ||
        fail "module path run"
    check_app "module path" "$out"

    # The cache folders are made only-mine at once, the copy written as a
    # new file of mode 600 first.  Seen through strace where the machine
    # lets it trace.
    strace=$(command -v strace || true)
    if [ -n "$strace" ] && "$strace" -f -qq -e trace=mkdir -o "$work/strace" true 2>/dev/null; then
        # One file per thread (-ff): in a shared one a call that another
        # thread interrupts is split over two lines, which no pattern sees.
        traced() { cat "$work"/strace.*; }
        env -i PATH="$work/bin" DISPLAY=:7 HOME="$work/fresh" "$strace" -ff -qq -e trace=mkdir,openat \
            -o "$work/strace" "$java" -Djava.io.tmpdir="$work/tmp" -cp "$jar:$work/classes" app.App \
            >/dev/null || fail "run under strace"
        traced >"$work/traced"
        grep -q "mkdir(\"$work/fresh/.cache/tovrikon\", 0700) = 0" "$work/traced" &&
            grep -q "mkdir(\"$work/fresh/.cache/tovrikon/$version-[0-9a-f]*\", 0700) = 0" "$work/traced" ||
            fail "cache folders: $(grep mkdir "$work/traced")"
        grep -q 'openat([^"]*"[^"]*/\.libkarvo3_tovrik\.so\.[0-9.]*", O_WRONLY|O_CREAT|O_EXCL[^)]*, 0600) = [0-9]' \
            "$work/traced" || fail "the cached copy was not written as a new file of mode 600 first"
        # Started again: nothing is written.
        rm -f "$work"/strace.*
        env -i PATH="$work/bin" DISPLAY=:7 HOME="$work/fresh" "$strace" -ff -qq -e trace=mkdir,openat,rename \
            -o "$work/strace" "$java" -Djava.io.tmpdir="$work/tmp" -cp "$jar:$work/classes" app.App \
            >/dev/null || fail "second run under strace"
        traced | grep -E 'O_CREAT|rename\(|mkdir\(.*= 0' | grep -F "$work/fresh/" &&
            fail "the second run wrote something"
    else
        echo "skipped the folder-mode check: strace cannot trace here"
    fi

    # A half-written copy of a JVM killed while writing it goes; one of a
    # live process stays.
    cached_dir=$(dirname "$(ls "$work"/.cache/tovrikon/*/libkarvo3_tovrik.so)")
    : >"$cached_dir/.libkarvo3_tovrik.so.4194000.1"
    : >"$cached_dir/.libkarvo3_tovrik.so.$$.1"
    touch -d '2 hours ago' "$cached_dir/.libkarvo3_tovrik.so.4194000.1" "$cached_dir/.libkarvo3_tovrik.so.$$.1"
    out=$(on_desktop "$java" -Djava.io.tmpdir="$work/tmp" -cp "$jar:$work/classes" app.App) ||
        fail "run beside half-written copies"
    check_app "half-written copies" "$out"
    [ -e "$cached_dir/.libkarvo3_tovrik.so.4194000.1" ] && fail "a dead JVM's half-written copy was kept"
    [ -e "$cached_dir/.libkarvo3_tovrik.so.$$.1" ] || fail "a live process's half-written copy was removed"
    rm -f "$cached_dir/.libkarvo3_tovrik.so.$$.1"

    # A cached copy that is not the jar's (damaged) is replaced before it is
    # loaded.
    cached=$(ls "$work"/.cache/tovrikon/*/libkarvo3_tovrik.so)
    cp "$cached" "$work/good.so"
    chmod u+w "$cached"
    printf 'XXXX' | dd of="$cached" bs=1 seek=4096 conv=notrunc 2>/dev/null
    out=$(on_desktop "$java" -Djava.io.tmpdir="$work/tmp" -cp "$jar:$work/classes" app.App) ||
        fail "run with a damaged cached copy"
    check_app "damaged cached copy" "$out"
    cmp -s "$cached" "$work/good.so" || fail "the damaged cached copy was loaded as it was"
    expect "cached copy mode" "-r-x------" "$(ls -l "$cached" | cut -c1-10)"

    # -Dtovrikon.tmpdir: unpacked there for this JVM alone, and gone again;
    # folders of JVMs that are gone are removed, others kept.
    # Earlier versions named theirs tovrikon-<n> and held only the library.
    mkdir -p "$work/own/tovrikon-4194000-1" "$work/own/tovrikon-4194001-1" "$work/own/tovrikon-$$-1"
    : >"$work/own/tovrikon-4194000-1/libkarvo3_tovrik.so"
    mkdir -p "$work/own/tovrikon-881" "$work/own/tovrikon-882" "$work/own/tovrikon-883"
    : >"$work/own/tovrikon-881/libkarvo3_tovrik.so"
    : >"$work/own/tovrikon-883/notes.txt"
    touch -d '2 hours ago' "$work/own/tovrikon-4194000-1" "$work/own/tovrikon-$$-1" \
        "$work/own/tovrikon-881" "$work/own/tovrikon-883"
    out=$(on_desktop "$java" -Djava.io.tmpdir="$work/tmp" -Dtovrikon.tmpdir="$work/own" \
        -cp "$jar:$work/classes" app.App) || fail "tovrikon.tmpdir run"
    check_app "tovrikon.tmpdir" "$out" "loaded $work/own/tovrikon-[0-9]*-[0-9]*/libkarvo3_tovrik.so (deleted)"
    [ -e "$work/own/tovrikon-4194000-1" ] && fail "the stale folder of a gone JVM was kept"
    [ -d "$work/own/tovrikon-4194001-1" ] || fail "a young folder was removed"
    [ -d "$work/own/tovrikon-$$-1" ] || fail "a folder of a live process was removed"
    [ -e "$work/own/tovrikon-881" ] && fail "an earlier version's stale folder was kept"
    [ -d "$work/own/tovrikon-882" ] || fail "an earlier version's young folder was removed"
    [ -f "$work/own/tovrikon-883/notes.txt" ] || fail "a folder holding more than the library was emptied"
    expect "unpacking folders left" 4 "$(ls -A "$work/own" | wc -l)"

    # A cache folder and a tmpdir that run no programs: the error says what
    # to do, and nothing is left; with a tovrikon.tmpdir that does, the
    # library is unpacked there.  Needs a mount of its own (root, or user
    # namespaces).
    mkdir -p "$work/noexec" "$work/exec"
    if unshare -m -r --propagation private sh -c "mount -t tmpfs -o noexec tmpfs '$work/noexec'" 2>/dev/null; then
        if out=$(unshare -m -r --propagation private sh -c 'mount -t tmpfs -o noexec tmpfs "$1" &&
            env -i HOME="$1" "$2" -Djava.io.tmpdir="$1" -cp "$3" app.App 2>&1; status=$?;
            ls -A "$1" "$1/.cache/tovrikon"/*; exit $status' \
            sh "$work/noexec" "$java" "$jar:$work/classes"); then
            fail "a run with a noexec tmpdir succeeded"
        fi
        printf '%s\n' "$out" | grep -q "set -Dtovrikon.tmpdir= to a folder of your own" ||
            fail "the noexec error does not name the way out: $out"
        printf '%s\n' "$out" | grep -q '^tovrikon-\|^\.libkarvo' && fail "an unpacked copy was left: $out"
        out=$(unshare -m -r --propagation private sh -c 'mount -t tmpfs -o noexec tmpfs "$1" &&
            env -i HOME="$1" PATH="$4/bin" DISPLAY=:7 "$2" -Djava.io.tmpdir="$1" -Dtovrikon.tmpdir="$4/exec" -cp "$3" app.App' \
            sh "$work/noexec" "$java" "$jar:$work/classes" "$work") || fail "noexec home with tovrikon.tmpdir: $out"
        check_app "noexec home, tovrikon.tmpdir" "$out" "loaded $work/exec/tovrikon-*/libkarvo3_tovrik.so (deleted)"
    else
        echo "skipped the noexec check: no mount namespace here"
    fi

    # A named file is loaded; a copy on java.library.path only when the jar
    # has none of its own, and only of the jar's version.
    mkdir -p "$work/lib" "$work/old"
    cp "$work/x/native/$platform/libkarvo3_tovrik.so" "$work/lib/"
    old_version=$(printf '%s' "$version" | sed 's/[0-9]$/X/')
    sed "s/tovrik_version=$version/tovrik_version=$old_version/" "$work/lib/libkarvo3_tovrik.so" \
        >"$work/old/libkarvo3_tovrik.so"
    # check_loaded WHAT EXPECTED OPTIONS...
    check_loaded() {
        what=$1 expected=$2
        shift 2
        out=$(on_desktop "$java" -Djava.io.tmpdir="$work/tmp" "$@" -cp "$jar:$work/classes" app.App) ||
            fail "$what run"
        check_app "$what" "$out" "$expected"
    }
    check_loaded "tovrikon.library" "loaded $work/lib/libkarvo3_tovrik.so" \
        -Dtovrikon.library="$work/lib/libkarvo3_tovrik.so"
    check_loaded "java.library.path beside the jar's own" \
        "loaded $work/.cache/tovrikon/$version-*/libkarvo3_tovrik.so" -Djava.library.path="$work/lib"
    check_loaded "java.library.path for a platform the jar lacks" "loaded $work/lib/libkarvo3_tovrik.so" \
        -Djava.library.path="$work/old:$work/lib" -Dos.arch=sparc

    # A platform the jar has no library for, with only another version's
    # copy about: the error names both, is kept, and every call reports it.
    out=$(on_desktop "$java" -Dos.arch=sparc -Djava.library.path="$work/old" \
        -cp "$jar:$work/classes" app.Unavailable 2>&1) || fail "Unavailable: status $?"
    expect "isAvailable" "available false" "$(printf '%s\n' "$out" | sed -n 1p)"
    first=$(printf '%s\n' "$out" | sed -n 2p)
    case "$first" in
    "java.lang.UnsatisfiedLinkError: "*"no native library for the platform linux-sparc"*"$work/old/libkarvo3_tovrik.so of version $old_version"*) ;;
    *) fail "the first error: $first" ;;
    esac
    expect "the second call's error" "$first" "$(printf '%s\n' "$out" | sed -n 3p)"
    expect "the typed API's error" "$first" "$(printf '%s\n' "$out" | sed -n 4p)"
else
    java="$jdk22/bin/java"
    "$java" -version 2>&1 | head -1
    # run WHAT ARGS...: the program's answers, its standard error in $err.
    run() {
        what=$1
        shift
        out=$(on_desktop "$java" -Djava.io.tmpdir="$work/tmp" "$@" 2>"$work/stderr") ||
            fail "$what: status $?: $(cat "$work/stderr")"
        err=$(cat "$work/stderr")
        check_app "$what" "$out"
    }
    run "class path" -cp "$jar:$work/classes" app.App
    case "$err" in *sun.misc.Unsafe*) fail "class path: Unsafe warning: $err" ;; esac
    run "class path, Unsafe denied" --sun-misc-unsafe-memory-access=deny -cp "$jar:$work/classes" app.App
    case "$err" in *sun.misc.Unsafe*) fail "Unsafe denied: Unsafe warning: $err" ;; esac
    run "class path, native access" --enable-native-access=ALL-UNNAMED \
        --sun-misc-unsafe-memory-access=deny -cp "$jar:$work/classes" app.App
    expect "class path, native access: standard error" "" "$err"
    run "module path" --enable-native-access=org.karvo3.util.tovrik \
        --sun-misc-unsafe-memory-access=deny -p "$jar:$work/mods/app" -m app/app.App
    expect "module path: standard error" "" "$err"

    # The jar's own manifest grants it native access when it is run itself.
    out=$(on_desktop "$java" --sun-misc-unsafe-memory-access=deny -jar "$jar" 2>"$work/stderr") ||
        fail "java -jar"
    expect "java -jar: first line" "tovrikon $version" "$(printf '%s\n' "$out" | sed -n 1p)"
    expect "java -jar: message box program" "message box: zenity" "$(printf '%s\n' "$out" | sed -n 2p)"
    expect "java -jar: standard error" "" "$(cat "$work/stderr")"

    # The warning the checks above look for is there when the Java 17
    # classes run on this JDK.
    on_desktop "$java" -Djdk.util.jar.enableMultiRelease=false -cp "$jar:$work/classes" app.App \
        >/dev/null 2>"$work/stderr" || fail "run without the Java 22+ classes"
    grep -q 'sun\.misc\.Unsafe' "$work/stderr" || fail "the Java 17 classes gave no Unsafe warning"
fi
[ $status -eq 0 ] && echo "jar checks on Java $mode passed"
exit $status
