#!/usr/bin/env bash
# The configuration file as the real binary finds and reads it: in
# $XDG_CONFIG_HOME, else in ~/.config; its birth dates, cycles, format and
# printer under the options; a bad line or an unreadable file named on
# standard error with status 2 before anything is drawn; the dialog as it
# was.
# Usage: bash config_file_test.sh path/to/tripulsarium
# shellcheck source=support.sh
source "$(dirname "$0")/support.sh"
binary=$(realpath "$1")
dir=$E2E_DIR/files
mkdir -p "$dir/xdg/tripulsarium" "$dir/home/.config/tripulsarium" "$dir/empty"
config=$dir/xdg/tripulsarium/config
export XDG_CONFIG_HOME=$dir/xdg HOME=$dir/home
unset TRIPULSARIUM_PRINTER PRINTER LPDEST

# run ARGS...: status in $status, standard output and error in files.
run() { "$binary" "$@" >"$dir/out" 2>"$dir/err" </dev/null; status=$?; }
same_as() {
    XDG_CONFIG_HOME=$dir/empty "$binary" "$@" >"$dir/want" 2>&1 || fail "$* exits $?"
    cmp -s "$dir/out" "$dir/want" || fail "the chart differs from that of $*"
}

# No file: a birth date must be given.
run --chart --days=1
[ "$status" = 2 ] || fail "--chart without a birth date exits $status"
grep -q 'birth = DATE in the configuration file' "$dir/err" || fail "without a file it says $(cat "$dir/err")"

cat >"$config" <<'CONFIG'
# The family's birth dates.
birth = 1988-01-12
birth.anna = 2015-06-01   # chosen with --who=anna

cycles = s
format = csv
CONFIG
run --chart --start=3,5,1989 --days=10
[ "$status" = 0 ] || fail "a chart from the file's birth exits $status: $(cat "$dir/err")"
same_as --chart --start=3,5,1989 --days=10 --birth=1,12,1988 --cycles=S --format=csv
run --chart --start=3,5,2020 --days=10 --who=anna --cycles=a --format=json
same_as --chart --start=3,5,2020 --days=10 --birth=2015-06-01 --cycles=A --format=json
run --chart --start=3,5,1989 --days=3 --birth=1,1,1950 --format=text
same_as --chart --start=3,5,1989 --days=3 --birth=1,1,1950 --cycles=s --format=text
run --chart --who=bob
[ "$status" = 2 ] || fail "--who=bob exits $status"
[ "$(cat "$dir/err")" = "tripulsarium: --who=bob: no birth.bob in $config" ] || fail "--who=bob says $(cat "$dir/err")"

# Without XDG_CONFIG_HOME, or with a relative one, the file is ~/.config's.
printf 'birth = 2000-02-29\n' >"$dir/home/.config/tripulsarium/config"
for xdg in unset "" relative/xdg; do
    if [ "$xdg" = unset ]; then
        (unset XDG_CONFIG_HOME; "$binary" --chart --start=1,1,2001 --days=2 >"$dir/out" 2>&1)
    else
        XDG_CONFIG_HOME=$xdg "$binary" --chart --start=1,1,2001 --days=2 >"$dir/out" 2>&1
    fi
    same_as --chart --start=1,1,2001 --days=2 --birth=2,29,2000
done
# A folder without the file: no file, no error.
XDG_CONFIG_HOME=$dir/empty run --chart --start=1,1,2001 --birth=1,1,1990 --days=2
[ "$status" = 0 ] && [ ! -s "$dir/err" ] || fail "a missing file gives $status: $(cat "$dir/err")"

# A bad line: its place and what is wrong, status 2, nothing written.
bad_line() {
    printf '%s' "$1" >"$config"
    shift
    run "$@"
    [ "$status" = 2 ] || fail "a bad line ($*) exits $status"
    [ -s "$dir/out" ] && fail "a bad line ($*) writes on standard output"
}
for words in "--chart --birth=1,1,1990" "--chart --birth=1,1,1990 --format=csv" ""; do
    # shellcheck disable=SC2086
    bad_line $'birth = 1988-01-12\n\ncycles = Q\n' $words
    [ "$(cat "$dir/err")" = "tripulsarium: $config:3: cycles = Q: expected P, S, I or A" ] ||
        fail "a bad value ($words) says $(cat "$dir/err")"
done
bad_line $'birth 1988-01-12\n' --chart
[ "$(cat "$dir/err")" = "tripulsarium: $config:1: expected KEY = VALUE, not 'birth 1988-01-12'" ] ||
    fail "a line without = says $(cat "$dir/err")"
bad_line $'# ok\ncolor = always\n'
grep -qx "tripulsarium: $config:2: unknown key 'color' (expected .*)" "$dir/err" || fail "an unknown key says $(cat "$dir/err")"
# --help and --version still answer.
"$binary" --help >/dev/null 2>&1 || fail "--help fails with a bad file"
"$binary" --version >/dev/null 2>&1 || fail "--version fails with a bad file"

# On a terminal, the line comes before anything of the screen: the pane
# shows it alone and the terminal's modes are as they were.
start_program "$binary"
wait_for_exit
[ "$(exit_status)" = 2 ] || fail "the screen program with a bad file exits $(exit_status)"
modes_unchanged
# The pane's lines with the wrapped ones joined, trailing blanks cut.
shown=$(tmux_cmd capture-pane -p -J -t "$E2E_SESSION" | sed 's/ *$//' | grep -v '^$')
[ "$shown" = "tripulsarium: $config:2: unknown key 'color' (expected birth, birth.NAME, cycles, format or printer)
PROMPT>" ] || fail "the pane shows more than the line"

# An unreadable file and a folder in its place are named with the reason.
mkdir -p "$dir/folder/tripulsarium/config"
XDG_CONFIG_HOME=$dir/folder run --chart --birth=1,1,1990
[ "$status" = 2 ] || fail "a folder as the file exits $status"
[ "$(cat "$dir/err")" = "tripulsarium: $dir/folder/tripulsarium/config: Is a directory" ] ||
    fail "a folder as the file says $(cat "$dir/err")"
printf 'birth = 1988-01-12\n' >"$config"
chmod 000 "$config"
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
    chmod -R a+rX "$E2E_DIR"
    chmod 000 "$config"
    setpriv --reuid=65534 --regid=65534 --clear-groups env XDG_CONFIG_HOME="$dir/xdg" "$binary" --chart \
        --birth=1,1,1990 >"$dir/out" 2>"$dir/err" </dev/null
    status=$?
    [ "$status" = 2 ] || fail "an unreadable file exits $status"
    [ "$(cat "$dir/err")" = "tripulsarium: $config: Permission denied" ] || fail "an unreadable file says $(cat "$dir/err")"
    # A folder on the way that may not be searched hides whether there is
    # a file: none is seen.
    chmod 700 "$dir/xdg"
    setpriv --reuid=65534 --regid=65534 --clear-groups env XDG_CONFIG_HOME="$dir/xdg" "$binary" --chart \
        --start=3,5,1989 --birth=1,1,1990 --days=1 >"$dir/out" 2>"$dir/err" </dev/null
    status=$?
    [ "$status" = 0 ] && [ ! -s "$dir/err" ] || fail "an unsearchable folder gives $status: $(cat "$dir/err")"
    chmod 755 "$dir/xdg"
elif [ "$(id -u)" != 0 ]; then
    run --chart --birth=1,1,1990
    [ "$(cat "$dir/err")" = "tripulsarium: $config: Permission denied" ] || fail "an unreadable file says $(cat "$dir/err")"
fi
chmod 644 "$config"

# The dialog is as it was: with a birth date and cycles in the file, the
# same keys give the same transcript byte for byte.
keys=' 3,5,1989\n1,12,1988\n10\na\n1\n\nn'
printf 'birth = 1950-01-01\ncycles = P\nformat = json\n' >"$config"
printf "$keys" | "$binary" >"$dir/with" 2>&1 || fail "the dialog with a file exits $?: $(tail -n 2 "$dir/with")"
printf "$keys" | XDG_CONFIG_HOME=$dir/empty "$binary" >"$dir/without" 2>&1 || fail "the dialog exits $?"
cmp -s "$dir/with" "$dir/without" || fail "the file changes the dialog: $(diff "$dir/without" "$dir/with" | head)"

# The file's printer is "LPT1" for option 2, under --printer and
# TRIPULSARIUM_PRINTER.
printf 'printer = %s\n' "$dir/from-file.txt" >"$config"
print_keys=' 3,5,1989\n1,12,1988\n3\na\n2\n\nn'
printf "$print_keys" | "$binary" >/dev/null 2>"$dir/err" || fail "printing on the file's printer exits $?"
grep -q 'HAPPY\|Sun  Mar 5  1989' "$dir/from-file.txt" || fail "the file's printer got no listing: $(cat "$dir/err")"
printf "$print_keys" | TRIPULSARIUM_PRINTER=$dir/from-env.txt "$binary" >/dev/null 2>&1 || fail "exits $?"
[ -s "$dir/from-env.txt" ] || fail "TRIPULSARIUM_PRINTER does not win over the file"
printf "$print_keys" | "$binary" --printer="$dir/from-option.txt" >/dev/null 2>&1 || fail "exits $?"
[ -s "$dir/from-option.txt" ] || fail "--printer does not win over the file"
[ "$(grep -c 'Mar 5' "$dir/from-file.txt")" = 1 ] || fail "the file's printer got more than its one listing"
# A batch chart prints only with --printer.
printf 'birth = 1988-01-12\nprinter = %s\n' "$dir/batch.txt" >"$config"
run --chart --start=3,5,1989 --days=2
[ "$status" = 0 ] && [ ! -e "$dir/batch.txt" ] || fail "the file's printer took a batch chart"
exit 0
