#!/usr/bin/env bash
# The harness that puts a test printer device in place of /dev/usb/lp0
# (with_test_printer.sh) stays inside its private mount namespace: it refuses
# to run in the namespace of process 1, the nodes under its binds are the
# same devices, and it leaves no temporary folder behind.
# Usage: bash test_printer_namespace_test.sh path/to/tripulsarium (as root)
# shellcheck source=support.sh
source "$(dirname "$0")/support.sh"
here=$(realpath "$(dirname "$0")")
test_printer_possible || skip "no private mount namespace for a test printer device here"
unshare -p -f --mount-proc true 2>/dev/null || skip "no private process namespace here"

# In a process namespace of its own the harness is process 1, so its mount
# namespace is process 1's: it must refuse, and leave /dev as it was. (The
# outer unshare -m keeps this machine's /dev safe should it not refuse.)
unshare -m -p -f --mount-proc sh -c "
    sh '$here/with_test_printer.sh' - true 2>'$E2E_DIR/refusal' && exit 0
    [ -c /dev/null ] || exit 3
    exit 1"
status=$?
[ "$status" = 1 ] || fail "the harness ran in process 1's mount namespace (status $status)"
grep -q "not in a private mount namespace" "$E2E_DIR/refusal" || fail "the refusal does not say why: $(cat "$E2E_DIR/refusal")"

# Under each bind lies the same kind of node, so that a bind that goes away
# leaves /dev/null a device and not an empty file.
mkfifo "$E2E_DIR/printer"
mkdir "$E2E_DIR/tmp"
TMPDIR=$E2E_DIR/tmp unshare -m sh "$here/with_test_printer.sh" "$E2E_DIR/printer" sh -c '
    for node in null zero full random urandom tty; do
        numbers=$(stat -c %t,%T /dev/$node)
        umount /dev/$node || exit 1
        [ -c /dev/$node ] || { echo "/dev/$node is no device under its bind"; exit 1; }
        [ "$(stat -c %t,%T /dev/$node)" = "$numbers" ] || { echo "/dev/$node is another device"; exit 1; }
    done
    umount /dev/usb/lp0 || exit 1
    [ -p /dev/usb/lp0 ] || { echo "/dev/usb/lp0 is no FIFO under its bind"; exit 1; }
' >"$E2E_DIR/nodes" 2>&1 || fail "$(cat "$E2E_DIR/nodes")"
[ -c /dev/null ] || fail "this machine's /dev/null is no device any more"

# The temporary mount point of the old /dev is gone after the run.
leftover=$(ls -A "$E2E_DIR/tmp")
[ -z "$leftover" ] || fail "the harness left $leftover in TMPDIR"
echo "PASS"
