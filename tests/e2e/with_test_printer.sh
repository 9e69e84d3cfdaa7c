#!/bin/sh
# with_test_printer.sh DEVICE COMMAND...: runs COMMAND in a private mount
# namespace whose /dev holds only the nodes a terminal program needs, with
# DEVICE (a FIFO or a pty) mounted as /dev/usb/lp0, the first printer device
# the program looks for. DEVICE "-" leaves the namespace without any printer
# device. Run it as "unshare -m sh with_test_printer.sh ...", as root.
set -e
device=$1
shift
# A tmpfs over the machine's own /dev would leave it without its nodes: run
# only where the mount namespace is not the one of process 1. Where its link
# cannot be read, the mount of / tells: in another namespace it is a copy,
# with an ID of its own.
self_namespace=$(readlink /proc/self/ns/mnt 2>/dev/null) || self_namespace=
init_namespace=$(readlink /proc/1/ns/mnt 2>/dev/null) || init_namespace=
if [ -z "$self_namespace" ] || [ -z "$init_namespace" ]; then
    root_mount() { awk '$5 == "/" { print $1; exit }' "/proc/$1/mountinfo"; }
    self_namespace=$(root_mount self) || self_namespace=
    init_namespace=$(root_mount 1) || init_namespace=
fi
if [ -z "$self_namespace" ] || [ -z "$init_namespace" ] || [ "$self_namespace" = "$init_namespace" ]; then
    echo "with_test_printer.sh: not in a private mount namespace; run it as 'unshare -m sh $0 ...'" >&2
    exit 2
fi
mount --make-rprivate /
old=$(mktemp -d)
trap 'umount -l "$old" 2>/dev/null; rmdir "$old"' EXIT
mount --rbind /dev "$old"
mount -t tmpfs tmpfs /dev
# placeholder NAME SOURCE: a node of SOURCE's own kind under the bind of
# SOURCE, so that it is still the right node should the bind go away.
placeholder() {
    if [ -c "$2" ]; then
        mknod "$1" c "$(stat -L -c '0x%t' "$2")" "$(stat -L -c '0x%T' "$2")"
    elif [ -p "$2" ]; then
        mkfifo "$1"
    else
        touch "$1"
    fi
    mount --bind "$2" "$1"
}
for node in null zero full random urandom tty ptmx; do
    placeholder "/dev/$node" "$old/$node"
done
mkdir /dev/pts
mount --rbind "$old/pts" /dev/pts
if [ "$device" != - ]; then
    mkdir /dev/usb
    placeholder /dev/usb/lp0 "$device"
fi
# The binds hold their nodes on their own: the temporary mount point goes.
umount -l "$old"
rmdir "$old"
trap - EXIT
exec "$@"
