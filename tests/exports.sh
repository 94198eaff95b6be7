#!/bin/sh
# The JNI library exports exactly the Java entry points, each at version
# KARVO, and besides them only the version's own symbol KARVO.
set -eu
lib=$1
expected='Java_org_karvo3_util_tovrik_Tovrikon_ntovrik_1getGlobalChar@@KARVO
Java_org_karvo3_util_tovrik_Tovrikon_ntovrik_1getGlobalInt@@KARVO
Java_org_karvo3_util_tovrik_Tovrikon_ntovrik_1inputBox@@KARVO
Java_org_karvo3_util_tovrik_Tovrikon_ntovrik_1messageBox@@KARVO
Java_org_karvo3_util_tovrik_Tovrikon_ntovrik_1setGlobalInt@@KARVO
KARVO'
# Defined dynamic symbols only (undefined ones are what the library uses).
actual=$(readelf --dyn-syms --wide "$lib" | awk '$7 != "UND" && $8 != "" && NR > 3 {print $8}' | sort)
if [ "$actual" != "$expected" ]; then
    echo "exported symbols differ"; echo "expected:"; echo "$expected"; echo "actual:"; echo "$actual"
    exit 1
fi
soname=$(readelf -d "$lib" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
[ "$soname" = libkarvo3_tovrik.so ] || { echo "SONAME is '$soname'"; exit 1; }
# The version definition's base name is the SONAME.
readelf -V "$lib" | grep -q 'Name: libkarvo3_tovrik.so' || { echo "no base version"; readelf -V "$lib"; exit 1; }
echo "exports ok"
