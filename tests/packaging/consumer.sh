# Shared by the packaging tests (sourced): a scratch folder outside the
# source tree, removed at exit, and a machine of fake dialog programs.
set -eu
status=0
fail() { echo "FAIL $*"; status=1; }
skip() { echo "SKIPPED: $*"; exit 77; }
work=$(mktemp -d "${TMPDIR:-/tmp}/tovrikon-pkg.XXXXXX")
trap 'rm -rf "$work"' EXIT

# A desktop with only zenity (and head), which records its arguments and presses OK
# (status 0) unless its title is "cancel".
fake_desktop() {
    mkdir -p "$work/bin"
    cat >"$work/bin/zenity" <<'EOS'
#!/bin/sh
if [ "$1" = --version ]; then echo 3.44.0; exit 0; fi
printf '%s\n' "$@" >"${0%/*}/../zenity-args"
for a; do [ "$a" = --title=cancel ] && exit 1; done
exit 0
EOS
    chmod +x "$work/bin/zenity"
    # The commands bound a tool's answer with head, as on any desktop.
    ln -s "$(command -v head)" "$work/bin/head"
}

# Runs a program as on a fresh desktop: nothing of the caller's environment
# but the fake desktop's PATH and display (and $libpath as the dynamic
# linker's path when set).
libpath=""
on_desktop() {
    env -i PATH="$work/bin" DISPLAY=:7 HOME="$work" ${libpath:+LD_LIBRARY_PATH="$libpath"} "$@"
}

# expect WHAT EXPECTED ACTUAL
expect() {
    [ "$2" = "$3" ] || fail "$1: expected <$2> got <$3>"
}
