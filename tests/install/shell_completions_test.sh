#!/usr/bin/env bash
# The zsh and fish completions that `cmake --install` puts in
# share/zsh/vendor-completions and share/fish/vendor_completions.d, driven
# by the real shells: fish through `complete -C`, with the installed folder
# on its XDG_DATA_DIRS; zsh interactively in a tmux pane, with the folder on
# its fpath, Tab bound to a widget that runs the completion and records
# every match offered. The options they offer are those of --help. lpstat
# is a stub on PATH that names three destinations.
# Usage: bash shell_completions_test.sh BUILD_DIR
set -u
build=$1
dir=$(mktemp -d)
socket=$dir/tmux
trap 'tmux -S "$socket" kill-server 2>/dev/null; rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
for shell in zsh fish tmux; do
    command -v "$shell" >/dev/null || { echo "SKIP: $shell is not installed"; exit 77; }
done

# shellcheck source=completion_support.sh
source "$(dirname "$0")/completion_support.sh"
install_for_completion "$build"
[ -f "$prefix/share/zsh/vendor-completions/_tripulsarium" ] || fail "no zsh completion installed"
[ -f "$prefix/share/fish/vendor_completions.d/tripulsarium.fish" ] || fail "no fish completion installed"
mkdir -p "$dir/home"
export HOME=$dir/home XDG_CONFIG_HOME=$dir/config PATH=$dir/bin:$prefix/bin:$PATH

# What --help names: every long option of its option lines.
help=$("$prefix/bin/tripulsarium" --help) || fail "--help fails"
options=$(grep -oE -- '^ +(-[a-zA-Z], )?--[a-z]+' <<<"$help" | grep -oE -- '--[a-z]+' | sort -u)
short=$(grep -oE -- '^ +-[a-zA-Z],' <<<"$help" | tr -d ' ,' | sort -u)
formats=$(grep -oE -- '--format=[a-z|]+' <<<"$help" | head -n 1 | cut -d= -f2 | tr '|' '\n' | sort)
[ -n "$options" ] && [ -n "$formats" ] || fail "no options or formats in --help"

sorted() { printf '%s\n' "$@" | sed '/^$/d' | sort; }

# fish: the candidates of `complete -C`, without their descriptions.
fish_offers() {
    XDG_DATA_DIRS=$prefix/share:/usr/share fish -c 'complete -C$argv[1]' "$1" 2>"$dir/fish.err" |
        cut -f1 | sort
    [ -s "$dir/fish.err" ] && fail "fish completing '$1' says $(cat "$dir/fish.err")"
}
fish_expect() {
    local line=$1
    shift
    [ "$(fish_offers "$line")" = "$(sorted "$@")" ] || fail "fish completes '$line' to $(fish_offers "$line" | tr '\n' ' ')"
}
# fish reads only the files of its own completion path; the installed one
# is found there, by the command's name.
# (An option whose value may be left out comes with and without its "=".)
fish_options() { fish_offers 'tripulsarium --' | sed 's/=$//' | sort -u; }
[ "$(fish_options | grep -vE -- '^--[a-z]+$')" = "" ] || fail "fish offers odd options: $(fish_options)"
[ "$(fish_options)" = "$options" ] || fail "fish offers $(fish_options | tr '\n' ' '), --help names $(echo $options)"
[ "$(fish_offers 'tripulsarium -' | grep -E -- '^-[a-zA-Z]$')" = "$short" ] || fail "fish's short options"
fish_expect 'tripulsarium --format=' $(sed 's/^/--format=/' <<<"$formats")
fish_expect 'tripulsarium --format c' csv
fish_expect 'tripulsarium --color=' --color=always --color=auto --color=never
fish_expect 'tripulsarium --chart --cycles=' --cycles=A --cycles=I --cycles=P --cycles=S
fish_expect 'tripulsarium --printer=' --printer=office --printer=desk --printer=desk/draft
fish_expect 'tripulsarium --printer d' desk desk/draft
fish_expect "tripulsarium --printer=$dir/files/ch" "--printer=$dir/files/chart.txt" "--printer=$dir/files/charts/"
fish_expect "tripulsarium -o $dir/files/o" "$dir/files/other"
fish_expect "tripulsarium --output=$dir/files/o" "--output=$dir/files/other"
fish_expect 'tripulsarium --who=' --who=anna --who=ben_2
fish_expect 'tripulsarium --start=' ""
fish_expect 'tripulsarium --days ' ""

# zsh, in a pane of its own: the line typed, Tab, and the matches recorded
# once the completion has ended.
mkdir "$dir/zdot"
cat >"$dir/zdot/.zshrc" <<ZSHRC
fpath=("$prefix/share/zsh/vendor-completions" \$fpath)
autoload -Uz compinit && compinit -u -d "$dir/zcompdump"
PS1='READY> '
compadd() {
    # The calls that only ask (-O, -A, -D) go through untouched.
    if [[ " \$* " == *' -'[OAD]' '* ]]; then builtin compadd "\$@"; return; fi
    local -a found
    builtin compadd -O found "\$@"
    (( \${#found} )) && print -rl -- "\${found[@]}" >>"$dir/matches"
    builtin compadd "\$@"
}
record-completion() { : >|"$dir/matches"; zle complete-word; print -r -- END >>"$dir/matches"; }
zle -N record-completion
bindkey '^I' record-completion
ZSHRC
tmux -S "$socket" -f /dev/null new-session -d -s zsh -x 120 -y 40 \
    "env ZDOTDIR=$dir/zdot zsh -i 2>$dir/zsh.err"
wait_for() {
    local deadline=$((SECONDS + 20))
    until "$@"; do
        [ "$SECONDS" -ge "$deadline" ] && return 1
        sleep 0.05
    done
}
pane_ready() { tmux -S "$socket" capture-pane -p -t zsh | grep -q 'READY>'; }
wait_for pane_ready || fail "zsh shows no prompt: $(cat "$dir/zsh.err")"
completion_ended() { [ "$(tail -n 1 "$dir/matches" 2>/dev/null)" = END ]; }
zsh_offers() {
    rm -f "$dir/matches"
    tmux -S "$socket" send-keys -t zsh C-u
    tmux -S "$socket" send-keys -t zsh -l "$1"
    tmux -S "$socket" send-keys -t zsh C-i
    wait_for completion_ended || fail "zsh's completion of '$1' did not end"
    sed '$d' "$dir/matches" | sort -u
}
zsh_expect() {
    local line=$1 got
    shift
    got=$(zsh_offers "$line")
    [ "$got" = "$(sorted "$@")" ] || fail "zsh completes '$line' to $(echo $got)"
}
[ "$(zsh_offers 'tripulsarium --')" = "$options" ] || fail "zsh offers $(zsh_offers 'tripulsarium --' | tr '\n' ' '), --help names $(echo $options)"
zsh_expect 'tripulsarium --fo' --format
zsh_expect 'tripulsarium --format=' $formats
zsh_expect 'tripulsarium --format=c' csv
zsh_expect 'tripulsarium --color=' always auto never
zsh_expect 'tripulsarium --chart --cycles=' P S I A
zsh_expect 'tripulsarium --printer=' office desk desk/draft
zsh_expect 'tripulsarium --printer=d' desk desk/draft
zsh_expect "tripulsarium --printer=$dir/files/ch" chart.txt charts
zsh_expect "tripulsarium -o $dir/files/o" other
zsh_expect "tripulsarium --output=$dir/files/o" other
zsh_expect 'tripulsarium --who=' anna ben_2
zsh_expect 'tripulsarium --who=a' anna
# --birth and --who exclude each other, --help and --version everything.
zsh_offers 'tripulsarium --who=anna --' | grep -qx -- --birth && fail "zsh offers --birth after --who"
zsh_offers 'tripulsarium --help --' | grep -q . && fail "zsh offers options after --help"
[ -s "$dir/zsh.err" ] && fail "zsh says $(cat "$dir/zsh.err")"

# No spooler client: no destinations, and not a word on the terminal.
rm "$dir/bin/lpstat"
PATH=/usr/bin/nonexistent:$PATH fish_expect 'tripulsarium --printer=' ""
zsh_expect 'tripulsarium --printer=' ""
exit 0
