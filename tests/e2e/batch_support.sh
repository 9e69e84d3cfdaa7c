# shellcheck shell=bash
# Helpers of the end-to-end scripts that run the program without a terminal:
# a temporary folder $dir (removed at the end), fail, skip (in the form
# whose reason check-skips.sh names), and another user to act as.
#
#   source "$(dirname "$0")/batch_support.sh"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
skip() { echo "SKIP: $*"; exit 77; }

# Skips the script unless it can act as nobody (root, with setpriv); $dir
# is then open to nobody.
needs_another_user() {
    [ "$(id -u)" = 0 ] || skip "needs root, to act as another user"
    command -v setpriv >/dev/null || skip "setpriv (to act as another user) is not installed"
    id nobody >/dev/null 2>&1 || skip "there is no user nobody"
    chmod 755 "$dir"
}
# Runs the command as nobody, who owns nothing of the test's.
as_nobody() { setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; }
