#!/bin/sh
# scripts/install-maven into scratch repositories: the layout Maven and
# Gradle look for (with the metadata a version range needs, in the
# repository that settings.xml names), a version range resolved by Maven
# itself, and a program compiled against the installed jar alone.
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
# The localRepository of ~/.m2/settings.xml, with Maven's placeholders.
mkdir -p "$work/settings-home/.m2"
cat >"$work/settings-home/.m2/settings.xml" <<'EOS'
<settings>
  <localRepository>
    ${user.home}/a repository/${env.TOVRIK_REPO_PART}
  </localRepository>
</settings>
EOS
HOME="$work/settings-home" TOVRIK_REPO_PART=part "$source/scripts/install-maven" -b "$build" >/dev/null ||
    fail "install-maven with settings.xml"
[ -f "$work/settings-home/a repository/part/org/karvo3/tovrikon/$version/tovrikon-$version.jar" ] ||
    fail "settings.xml's localRepository not used: $(find "$work/settings-home" -name '*.jar')"
# A repository named only in a comment (as Maven's template has it) is none;
# a real one after a comment is used.
mkdir -p "$work/template-home/.m2"
cat >"$work/template-home/.m2/settings.xml" <<'EOS'
<settings>
  <!-- localRepository
   | Default: ${user.home}/.m2/repository
  <localRepository>/path/to/local/repo</localRepository>
  -->
</settings>
EOS
HOME="$work/template-home" "$source/scripts/install-maven" -b "$build" >/dev/null ||
    fail "install-maven with the template's settings.xml"
[ -f "$work/template-home/.m2/repository/org/karvo3/tovrikon/$version/tovrikon-$version.jar" ] ||
    fail "a commented-out localRepository was taken: $(find / -xdev -path '*/path/to/local/repo' 2>/dev/null)"
cat >"$work/template-home/.m2/settings.xml" <<'EOS'
<settings>
  <!-- <localRepository>/path/to/local/repo</localRepository> -->
  <localRepository>${user.home}/after</localRepository> <!-- mine -->
</settings>
EOS
HOME="$work/template-home" "$source/scripts/install-maven" -b "$build" >/dev/null ||
    fail "install-maven with a comment beside localRepository"
[ -f "$work/template-home/after/org/karvo3/tovrikon/$version/tovrikon-$version.jar" ] ||
    fail "the localRepository after a comment not used"

# The metadata lists every version installed, the newest as the release.
metadata="$work/repo/org/karvo3/tovrikon/maven-metadata-local.xml"
cat >"$metadata" <<'EOS'
<?xml version="1.0" encoding="UTF-8"?>
<metadata>
  <groupId>org.karvo3</groupId>
  <artifactId>tovrikon</artifactId>
  <versioning>
    <versions>
      <version>3.0.0</version>
      <version>99.0</version>
    </versions>
  </versioning>
</metadata>
EOS
"$source/scripts/install-maven" -b "$build" "$work/repo" >/dev/null || fail "install-maven over metadata"
expect "listed versions" "3.0.0 $version 99.0" "$(sed -n 's:.*<version>\(.*\)</version>.*:\1:p' "$metadata" | tr '\n' ' ' | sed 's/ $//')"
expect "release" "99.0" "$(sed -n 's:.*<release>\(.*\)</release>.*:\1:p' "$metadata")"
"$source/scripts/install-maven" -b "$build" "$work/repo" >/dev/null
expect "a version installed twice" 1 "$(grep -c "<version>$version</version>" "$metadata")"
if command -v python3 >/dev/null; then
    python3 -c 'import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])' "$metadata" ||
        fail "the metadata is no well-formed XML"
fi

# Maven resolves [3.0,4.0) to this version, offline, from Debian's own
# repository of plugins with tovrikon installed beside them.
plugin=/usr/share/maven-repo/org/apache/maven/plugins/maven-dependency-plugin
plugin_version=$(ls "$plugin" 2>/dev/null | grep -v debian | sort -V | tail -1)
if command -v mvn >/dev/null && [ -n "$plugin_version" ]; then
    # Copied with the links followed: Debian's are relative.
    cp -rL /usr/share/maven-repo "$work/mrepo"
    "$source/scripts/install-maven" -b "$build" "$work/mrepo" >/dev/null || fail "install-maven into Maven's"
    mkdir "$work/mproject"
    cp "$here/maven_consumer/pom.xml" "$work/mproject/"
    # resolve WHAT: the class path Maven builds for the consumer, in $work/cp.
    resolve() {
        rm -f "$work/cp"
        (cd "$work/mproject" && mvn -o -B -q -Dmaven.repo.local="$work/mrepo" \
            "org.apache.maven.plugins:maven-dependency-plugin:$plugin_version:build-classpath" \
            -Dmdep.outputFile="$work/cp" >"$work/mvn.log" 2>&1)
    }
    resolve || { cat "$work/mvn.log"; fail "Maven cannot resolve [3.0,4.0)"; }
    expect "Maven's class path for [3.0,4.0)" \
        "$work/mrepo/org/karvo3/tovrikon/$version/tovrikon-$version.jar" "$(cat "$work/cp" 2>/dev/null)"
    # The same range without the metadata: what users saw before.
    mv "$work/mrepo/org/karvo3/tovrikon/maven-metadata-local.xml" "$work/metadata.xml"
    resolve && fail "Maven resolved the range without the metadata"
    grep -q 'No versions available for org.karvo3:tovrikon:jar:\[3.0,4.0)' "$work/mvn.log" ||
        fail "Maven failed otherwise: $(cat "$work/mvn.log")"
else
    echo "skipped resolving with Maven: no mvn or no maven-dependency-plugin (Debian: maven," \
        "libmaven-dependency-plugin-java, junit4)"
fi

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
