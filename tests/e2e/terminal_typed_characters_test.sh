#!/usr/bin/env bash
# Typed characters at a line input: one that the screen cannot show (a euro
# sign, an emoji, a CJK character) and malformed UTF-8 (overlong forms, an
# encoded surrogate, a code point above U+10FFFF, stray continuation bytes)
# each sound the bell once and type nothing; in the C locale each byte above
# 127 is a key of its own; in an ISO 8859-15 or ISO 8859-1 locale one byte
# is one letter, sent back in that set.
# Usage: bash terminal_typed_characters_test.sh path/to/tripulsarium
# shellcheck source=support.sh
source "$(dirname "$0")/support.sh"
binary=$(realpath "$1")

# The bells of the pane, counted by a tmux hook.
count_bells() {
    tmux_cmd set-hook -g alert-bell "run-shell 'echo bell >>$E2E_DIR/bells'"
    : >"$E2E_DIR/bells"
}
bells() { wc -l <"$E2E_DIR/bells"; }
bells_are() { [ "$(bells)" = "$1" ]; }
wait_for_bells() { wait_for bells_are "$1" || fail "$(bells) bells, not $1"; }

to_first_answer() {
    walk_to_dialog
    wait_for_cursor 2 48
    count_bells
}
prompt="Enter Starting Date for Chart (EX 1,12,1988):? "

start_program "$binary"
to_first_answer
type_text "€"
wait_for_bells 1
type_text "😀"
wait_for_bells 2
type_text "中"
wait_for_bells 3
# Overlong slash (two and three bytes), a surrogate, above U+10FFFF, a stray
# continuation byte: one bell each.
for bytes in "c0 af" "e0 80 af" "ed a0 80" "f4 90 80 80" "bf"; do
    expected=$(($(bells) + 1))
    # shellcheck disable=SC2086
    send_keys -H $bytes
    wait_for_bells "$expected"
done
type_text "é5"
wait_for_row 2 "${prompt}é5"
expect_row 2 "${prompt}é5"
bells_are 8 || fail "$(bells) bells after the valid characters, not 8"
kill -TERM "$(program_pid)"
wait_for_exit
modes_unchanged
reset_session

# The C locale: the two bytes of a UTF-8 é are two keys, a bell each; the
# first does not wait for the second.
start_program env "LANG=C LC_ALL=C $binary"
to_first_answer
send_keys -H c3
wait_for_bells 1
send_keys -H a9
wait_for_bells 2
type_text "5"
wait_for_row 2 "? 5"
expect_row 2 "${prompt}5"
kill -TERM "$(program_pid)"
wait_for_exit
modes_unchanged
reset_session

# In a locale of another character set (ISO 8859-15, ISO 8859-1) one byte is
# one letter, and what the program sends is in that set: the typed E9 comes
# back as the byte E9 (not as a '?'), with no bell; the title's box, which
# these sets lack, goes out as stand-ins. The bytes are read as the pane
# receives them (the pane itself shows UTF-8).
sent_has() { LC_ALL=C grep -q "$1" "$E2E_DIR/sent"; }
mkdir -p "$E2E_DIR/locales"
for charset in ISO-8859-15 ISO-8859-1; do
    locale=en_US.$charset
    localedef -i en_US -f "$charset" "$E2E_DIR/locales/$locale" >/dev/null 2>&1 ||
        skip "localedef cannot make an $charset locale here (the locales package is missing)"
    start_program env "LOCPATH=$E2E_DIR/locales LANG=$locale LC_ALL=$locale $binary"
    wait_for_text_at 22 27 "Press SpaceBar to continue."
    expect_row 5 "           +$(repeat_text 54 "-")+"
    to_first_answer
    tmux_cmd pipe-pane -O -t "$E2E_SESSION" "cat >'$E2E_DIR/sent'"
    send_keys -H e9
    wait_for sent_has $'\xe9' || fail "$charset: the typed E9 was not sent back as the byte E9"
    type_text "5"
    wait_for sent_has $'\xe95' || fail "$charset: the 5 after the letter was not sent next to it"
    bells_are 0 || fail "$charset: a bell for a letter of the locale's character set"
    kill -TERM "$(program_pid)"
    wait_for_exit
    modes_unchanged
    reset_session
done
echo "PASS"
