#!/bin/sh
# own_process_group.sh COMMAND...: runs COMMAND in a process group of its
# own made the terminal's foreground group, under the shell that started it,
# as a job-control shell starts a job. A stop signal then stops it; in the
# group of a pane's shell, whose parent is outside the session, the kernel
# would discard it.
exec perl -MPOSIX -e '
    setpgid(0, 0) or die "setpgid: $!\n";
    my $ttou = POSIX::SigSet->new(SIGTTOU);
    sigprocmask(SIG_BLOCK, $ttou) or die "sigprocmask: $!\n";
    tcsetpgrp(0, getpgrp()) or die "tcsetpgrp: $!\n";
    sigprocmask(SIG_UNBLOCK, $ttou) or die "sigprocmask: $!\n";
    exec { $ARGV[0] } @ARGV or die "exec: $!\n";
' "$@"
