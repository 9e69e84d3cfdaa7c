#!/bin/sh
# with_test_printer.sh DEVICE COMMAND...: runs COMMAND in a private mount
# namespace whose /dev holds only the nodes a terminal program needs, with
# DEVICE (a FIFO or a pty) mounted as /dev/usb/lp0, the first printer device
# the program looks for. DEVICE "-" leaves the namespace without any printer
# device. Run it as "unshare -m sh with_test_printer.sh ...", as root.
set -e
device=$1
shift
mount --make-rprivate /
old=$(mktemp -d)
mount --rbind /dev "$old"
mount -t tmpfs tmpfs /dev
for node in null zero full random urandom tty ptmx; do
    touch "/dev/$node"
    mount --bind "$old/$node" "/dev/$node"
done
mkdir /dev/pts
mount --rbind "$old/pts" /dev/pts
if [ "$device" != - ]; then
    mkdir /dev/usb
    touch /dev/usb/lp0
    mount --bind "$device" /dev/usb/lp0
fi
exec "$@"
