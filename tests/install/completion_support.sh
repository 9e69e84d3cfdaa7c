# shellcheck shell=bash
# What the completion tests set up alike, in the test's folder $dir: the
# build installed under $dir/prefix, an lpstat stub in $dir/bin that names
# three destinations, a few files under $dir/files, and a configuration
# file under $dir/config that names people (one line of it a comment).
#
#   source "$(dirname "$0")/completion_support.sh"
#   install_for_completion "$build"

install_for_completion() {
    prefix=$dir/prefix
    cmake --install "$1" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
    mkdir -p "$dir/bin" "$dir/files/charts" "$dir/config/tripulsarium"
    printf '#!/bin/sh\n[ "$1" = -e ] && printf "office\\ndesk\\ndesk/draft\\n"\n' >"$dir/bin/lpstat"
    chmod +x "$dir/bin/lpstat"
    touch "$dir/files/chart.txt" "$dir/files/other"
    printf 'birth = 1988-01-12\nbirth.anna = 2015-06-01\n  birth.ben_2=1,1,1990 # x\n#birth.old = 1,1,1900\n' \
        >"$dir/config/tripulsarium/config"
}
