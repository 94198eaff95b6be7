#!/bin/sh
# The linux-aarch64 build (the jar's library comes from it): its unit tests,
# cross-built, each run under qemu-user as on an ARM64 machine.
#   aarch64_test.sh CROSS_BUILD_DIR JOBS
set -eu
dir=$1 jobs=$2
cmake --build "$dir" -j"$jobs" >"$dir/tests-build.log" 2>&1 || { tail -50 "$dir/tests-build.log"; exit 1; }
cd "$dir"
# The seeded fuzz of hostile texts runs fewer texts per family under qemu
# (each family takes about a minute at the full count, which the tests'
# timeout does not allow beside the others); the rest run as on x86_64.
export TOVRIK_FUZZ_TEXTS="${TOVRIK_FUZZ_TEXTS:-40}"
# Only the failures are worth the space in the log.
ctest -j"$jobs" -L unit --output-on-failure -Q || { ctest --rerun-failed --output-on-failure; exit 1; }
echo "$(ctest -N -L unit | sed -n 's/^Total Tests: //p') unit tests passed under $(command -v qemu-aarch64)"
