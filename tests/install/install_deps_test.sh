#!/usr/bin/env bash
# scripts/install-deps.sh decides how to install what is missing: apt-get as
# root, sudo apt-get otherwise, and with neither (or without apt-get) a list
# of the packages and a failure before anything is built. The system's tools
# are replaced by stubs on a PATH of their own.
set -u
script=$1
bash_path=$(command -v bash)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# stubs WITH...: a fresh PATH folder with grep and env, dpkg-query saying
# that nothing is installed, id saying the user's number from $STUB_UID, and
# each named tool (apt-get, sudo) recording its call in calls.
stubs() {
    rm -rf "$dir/bin" "$dir/calls"
    mkdir "$dir/bin"
    for tool in grep env; do ln -s "$(command -v "$tool")" "$dir/bin/$tool"; done
    printf '#!%s\nexit 1\n' "$bash_path" >"$dir/bin/dpkg-query"
    printf '#!%s\necho "$STUB_UID"\n' "$bash_path" >"$dir/bin/id"
    for tool in "$@"; do
        printf '#!%s\necho "%s $*" >>"%s/calls"\n' "$bash_path" "$tool" "$dir" >"$dir/bin/$tool"
    done
    # sudo runs what follows it, as the real one does.
    [ -f "$dir/bin/sudo" ] && printf '#!%s\necho "sudo $*" >>"%s/calls"\nexec "$@"\n' "$bash_path" "$dir" >"$dir/bin/sudo"
    chmod +x "$dir/bin"/*
}
run() { STUB_UID=$1 PATH="$dir/bin" "$bash_path" "$script" "${@:2}" >"$dir/out" 2>&1; status=$?; }

stubs apt-get
run 0 build
[ "$status" = 0 ] || fail "as root: status $status: $(cat "$dir/out")"
grep -q '^apt-get install -y -qq cmake g++ make pkg-config libncurses-dev libcups2-dev libcairo2-dev libpango1.0-dev libfontconfig-dev libpaper-dev libpng-dev fonts-dejavu-core$' "$dir/calls" ||
    fail "as root: $(cat "$dir/calls")"
grep -q sudo "$dir/calls" && fail "as root it used sudo"

stubs apt-get sudo
run 1000 test
[ "$status" = 0 ] || fail "with sudo: status $status"
grep -q '^sudo apt-get update' "$dir/calls" || fail "with sudo: $(cat "$dir/calls")"
grep -q '^sudo env DEBIAN_FRONTEND=noninteractive apt-get install .*libgtest-dev.*libclang-rt-dev' "$dir/calls" ||
    fail "with sudo: $(cat "$dir/calls")"
grep -q 'libclang-rt-[0-9]' "$dir/calls" && fail "a pinned libclang-rt"

stubs apt-get
run 1000 build
[ "$status" != 0 ] || fail "without root and sudo it succeeded"
[ -f "$dir/calls" ] && fail "without root and sudo it ran $(cat "$dir/calls")"
grep -q 'cmake g++ make pkg-config libncurses-dev libcups2-dev libcairo2-dev' "$dir/out" || fail "no list: $(cat "$dir/out")"

stubs
run 0 build
[ "$status" != 0 ] || fail "without apt-get it succeeded"
grep -q 'libncurses-dev' "$dir/out" || fail "without apt-get, no list: $(cat "$dir/out")"
exit 0
