#!/bin/sh
# scripts/install-maven into scratch repositories: the layout Maven and
# Gradle look for, and a program compiled against the installed jar alone.
#   maven_test.sh JDK SOURCE_DIR BUILD_DIR VERSION
here=$(cd "$(dirname "$0")" && pwd)
. "$here/consumer.sh"
jdk17=$1 source=$2 build=$3 version=$4

# With no repository named it goes to ~/.m2/repository.
HOME="$work/home" "$source/scripts/install-maven" -b "$build" >/dev/null || fail "install-maven"
"$source/scripts/install-maven" -b "$build" "$work/repo" >/dev/null || fail "install-maven REPOSITORY"
for repo in "$work/home/.m2/repository" "$work/repo"; do
    dir="$repo/org/karvo3/tovrikon/$version"
    for file in "tovrikon-$version.pom" "tovrikon-$version.jar" "tovrikon-$version-sources.jar" \
        "tovrikon-$version-javadoc.jar"; do
        [ -f "$dir/$file" ] || fail "not in $repo: org/karvo3/tovrikon/$version/$file"
    done
done
dir="$work/repo/org/karvo3/tovrikon/$version"
cmp -s "$dir/tovrikon-$version.jar" "$build/tovrikon.jar" || fail "the installed jar is not the built one"

pom="$dir/tovrikon-$version.pom"
for element in "<groupId>org.karvo3</groupId>" "<artifactId>tovrikon</artifactId>" \
    "<version>$version</version>" "<packaging>jar</packaging>"; do
    grep -q "^  $element\$" "$pom" || fail "pom lacks $element"
done
! grep -q "<dependencies>" "$pom" || fail "the pom has dependencies"
if command -v python3 >/dev/null; then
    python3 -c 'import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])' "$pom" ||
        fail "the pom is no well-formed XML"
fi

sources=$("$jdk17/bin/jar" tf "$dir/tovrikon-$version-sources.jar")
for entry in module-info.java org/karvo3/util/tovrik/Tovrikon.java org/karvo3/util/tovrik/Dialogs.java \
    META-INF/versions/22/org/karvo3/util/tovrik/NativeTexts.java; do
    printf '%s\n' "$sources" | grep -qx "$entry" || fail "sources jar lacks $entry"
done
mkdir "$work/doc"
(cd "$work/doc" && "$jdk17/bin/jar" xf "$dir/tovrikon-$version-javadoc.jar") || fail "unpacking javadoc"
page=$(find "$work/doc" -name Tovrikon.html | head -1)
[ -f "$work/doc/index.html" ] && [ -n "$page" ] || fail "javadoc jar without index.html or Tovrikon.html"
# The raw entry points are documented too.
[ -n "$page" ] && grep -q "The raw entry point of" "$page" || fail "raw entry points undocumented"

fake_desktop
mkdir "$work/classes"
"$jdk17/bin/javac" --release 17 -cp "$dir/tovrikon-$version.jar" -d "$work/classes" "$here/App.java" ||
    fail "compiling against the installed jar"
mkdir "$work/tmp"
out=$(on_desktop "$jdk17/bin/java" -Djava.io.tmpdir="$work/tmp" \
    -cp "$dir/tovrikon-$version.jar:$work/classes" app.App) || fail "running against the installed jar"
expect "installed jar: answers" "program zenity
answer YES
answer 0" "$(printf '%s\n' "$out" | sed -n 1,3p)"
[ $status -eq 0 ] && echo "Maven layout ok"
exit $status
