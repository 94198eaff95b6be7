#!/bin/sh
# The JNI library exports exactly the Java entry points, each at version
# KARVO (as the default version of its name), and besides them only KARVO
# itself: the absolute symbol that the version definition brings, at its own
# version.
set -eu
lib=$1
status=0
fail() { echo "$*"; status=1; }

# binding type section version name, for every defined dynamic symbol.
# objdump writes a hidden (non-default) version in parentheses.
defined=$(objdump -T "$lib" | awk '$1 ~ /^[0-9a-f]+$/ && $0 !~ /\*UND\*/ {print $2, $3, $4, $(NF-1), $NF}' | sort -k5)
java=$(printf '%s\n' "$defined" | grep ' Java_' || true)

expected_java='Java_org_karvo3_util_tovrik_Tovrikon_ntovrik_1getGlobalChar
Java_org_karvo3_util_tovrik_Tovrikon_ntovrik_1getGlobalInt
Java_org_karvo3_util_tovrik_Tovrikon_ntovrik_1inputBox
Java_org_karvo3_util_tovrik_Tovrikon_ntovrik_1messageBox
Java_org_karvo3_util_tovrik_Tovrikon_ntovrik_1setGlobalInt
Java_org_karvo3_util_tovrik_Tovrikon_ntovrik_1colorChooser
Java_org_karvo3_util_tovrik_Tovrikon_ntovrik_1saveFileDialog
Java_org_karvo3_util_tovrik_Tovrikon_ntovrik_1openFileDialog
Java_org_karvo3_util_tovrik_Tovrikon_ntovrik_1selectFolderDialog
Java_org_karvo3_util_tovrik_Tovrikon_ntovrik_1notifyPopup
Java_org_karvo3_util_tovrik_Tovrikon_tovrik_1beep
Java_org_karvo3_util_tovrik_Tovrikon_tovrik_1cancel'
actual_names=$(printf '%s\n' "$defined" | awk '{print $5}' | sort)
[ "$actual_names" = "$(printf '%s\nKARVO' "$expected_java" | sort)" ] ||
    fail "exported symbols differ; expected:
$expected_java
KARVO
actual:
$actual_names"

# Every Java entry point: a global function in .text at the default version KARVO.
printf '%s\n' "$java" | while read -r binding type section version name; do
    [ "$binding $type $section $version" = "g DF .text KARVO" ] ||
        { echo "$name: '$binding $type $section $version', not a global function at KARVO"; exit 1; }
done || status=1

# KARVO: a global absolute object at its own version.
karvo=$(printf '%s\n' "$defined" | awk '$5 == "KARVO"')
[ "$karvo" = "g DO *ABS* KARVO KARVO" ] || fail "KARVO is '$karvo', not the version's own absolute symbol"

# The versions the library defines: the base (its SONAME) and KARVO, nothing else.
definitions=$(readelf -V "$lib" | sed -n '/\.gnu\.version_d/,/\.gnu\.version_r/p' | sed -n 's/.*Flags: \([^ ]*\).*Name: \(.*\)$/\1 \2/p')
[ "$definitions" = "BASE libkarvo3_tovrik.so
none KARVO" ] || fail "version definitions are:
$definitions"

soname=$(readelf -d "$lib" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
[ "$soname" = libkarvo3_tovrik.so ] || fail "SONAME is '$soname'"

[ $status -eq 0 ] && echo "exports ok"
exit $status
