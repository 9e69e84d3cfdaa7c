#!/usr/bin/env bash
# The bash completion that `cmake --install` puts under
# share/bash-completion/completions, driven as bash drives it: the file
# sourced, COMP_WORDS and COMP_CWORD set, the completion function called,
# COMPREPLY read. The options and values it offers are those of --help.
# lpstat is a stub on PATH that names three destinations.
# Usage: bash bash_completion_test.sh BUILD_DIR
set -u
build=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# shellcheck source=completion_support.sh
source "$(dirname "$0")/completion_support.sh"

install_for_completion "$build"
completion=$prefix/share/bash-completion/completions/tripulsarium
[ -f "$completion" ] || fail "cmake --install puts no completion file in share/bash-completion/completions"

# complete [-n] WORD...: the replies, one a line, for the command line
# "tripulsarium WORD..." with the cursor at the end of the last word; -n
# takes "=" out of COMP_WORDBREAKS. Words are given as bash splits them.
complete_words() {
    local breaks=$' \t\n"\'><=;|&(:'
    if [ "$1" = -n ]; then breaks=$' \t\n"\'><;|&(:'; shift; fi
    PATH="$dir/bin:$PATH" COMP_WORDBREAKS=$breaks bash --norc --noprofile -c '
        source "$1"; shift
        COMP_WORDS=(tripulsarium "$@"); COMP_CWORD=$#
        COMP_LINE="${COMP_WORDS[*]}"; COMP_POINT=${#COMP_LINE}
        _tripulsarium tripulsarium "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
        printf "%s\n" "${COMPREPLY[@]}"' bash "$completion" "$@" 2>"$dir/err" | sort
    [ -s "$dir/err" ] && fail "completing '$*' says $(cat "$dir/err")"
}
expect() {
    local want=$1
    shift
    local got
    got=$(complete_words "$@")
    [ "$got" = "$(printf '%s' "$want" | tr ' ' '\n' | sort)" ] || fail "completing '$*' gives '$(echo $got)', not '$want'"
}

# What --help names: every long option of its option lines (with "=" when
# it takes a value), the formats and the cycle letters.
help=$("$build/tripulsarium" --help) || fail "--help fails"
options=$(grep -oE -- '^ +(-[a-zA-Z], )?--[a-z]+=?' <<<"$help" | grep -oE -- '--[a-z]+=?' | sort -u)
[ -n "$options" ] || fail "no option in --help"
formats=$(grep -oE -- '--format=[a-z|]+' <<<"$help" | head -n 1 | cut -d= -f2 | tr '|' ' ')
cycles=$(grep -oE -- '--cycles=[A-Z|]+' <<<"$help" | head -n 1 | cut -d= -f2 | tr '|' ' ')
[ -n "$formats" ] && [ -n "$cycles" ] || fail "no formats or cycles in --help"

[ "$(complete_words --)" = "$options" ] || fail "'--' completes to $(complete_words --), --help names $options"
expect "--format=" --fo
expect "--chart --color --cycles=" --c
expect "--today" --to
expect "$formats" --format =
expect "csv" --format = c
expect "always auto never" --color =
expect "--color=never" -n --color=n
expect "csv" --format c
expect "--format=csv" -n --format=c
expect "$cycles" --chart --cycles =
expect "s" --cycles = s
expect "office desk desk/draft" --printer =
expect "desk desk/draft" --printer = d
expect "--printer=desk --printer=desk/draft" -n --printer=d
expect "office" --chart --printer o
expect "$dir/files/chart.txt $dir/files/charts" --printer = "$dir/files/ch"
XDG_CONFIG_HOME=$dir/config expect "anna ben_2" --who =
XDG_CONFIG_HOME=$dir/config expect "anna" --chart --who a
XDG_CONFIG_HOME=$dir/nowhere expect "" --who =
expect "" --start =
expect "" --birth = 1
expect "" --days 3

# No spooler client: no destinations, and not a word on the terminal.
PATH=/usr/bin/nonexistent:$PATH
rm "$dir/bin/lpstat"
expect "" --printer =
exit 0
