#!/usr/bin/env bash
# Random key storms through redirected input into the real binary: junk of
# every byte but Ctrl+C (NUL pairs make extended keys) before the keys that
# lead from one prompt to the next, through two charts. A whole storm reaches
# the farewell (0) with the answers as typed; one cut short ends with the note
# of input that ran out (1). Never a hang, a signal or a sanitizer report.
# Usage: bash redirected_key_storm_test.sh path/to/tripulsarium
# shellcheck source=support.sh
source "$(dirname "$0")/support.sh"
binary=$(realpath "$1")
input="$E2E_DIR/keys"
output="$E2E_DIR/transcript"
errors="$E2E_DIR/stderr"

fail() {
    echo "FAIL: $*" >&2
    echo "--- standard error:" >&2
    head -c 2000 "$errors" >&2
    exit 1
}

# storm SEED: the key bytes of one run. Before each answer stands random
# junk that cannot answer that prompt: at the key prompts every byte but the
# keys that lead on, at the typed answers every byte but the line ends, then
# Esc, which erases what the junk typed. A NUL is always followed by its scan
# code. Ctrl+C (3) is left out everywhere: it would end the run with Break.
storm() {
    LC_ALL=C awk -v seed="$1" '
        function junk(excluded,   n, i, c) {
            n = int(rand() * 400)
            for (i = 0; i < n; i++) {
                c = int(rand() * 256)
                if (c == 0) { printf "%c%c", 0, int(rand() * 256); continue }
                if (c == 3 || index(excluded, sprintf("%c", c))) continue
                printf "%c", c
            }
        }
        function key(excluded, answer) { junk(excluded); printf "%s", answer }
        function line(answer) { junk("\r\n"); printf "%c%s\r", 27, answer }
        function chart(days, cycle) {
            line("3,5,1989"); line("1,12,1988"); line(days); line(cycle)
            key("12", "1"); key("\r\n", "\r")
        }
        BEGIN {
            srand(seed)
            key(" ", " ")
            chart("10", "a")
            key("YyNn", "y")
            chart("3.5", "s")
            key("YyNn", "n")
        }'
}

for seed in $(seq 1 40); do
    storm "$seed" >"$input"
    # The last runs end their input at a random place, in the middle of a prompt.
    if [ "$seed" -gt 30 ]; then
        size=$(wc -c <"$input")
        head -c $((size * (seed - 30) / 11)) "$input" >"$input.cut" && mv "$input.cut" "$input"
    fi
    timeout 60 "$binary" <"$input" >"$output" 2>"$errors"
    status=$?
    case $status in
        0)
            # The storms changed none of the accepted answers.
            grep -q "^March 5  1989 TO March 14  1989$" "$output" || fail "seed $seed: the first chart's span is wrong"
            grep -q "^March 5  1989 TO March 7.5  1989$" "$output" || fail "seed $seed: the second chart's span is wrong"
            [ "$(grep -c "Press RETURN to continue" "$output")" = 2 ] || fail "seed $seed: not two charts"
            ;;
        1) grep -q "input ended" "$errors" || fail "seed $seed: status 1 without the note" ;;
        124) fail "seed $seed: the program hung" ;;
        *) fail "seed $seed: status $status" ;;
    esac
    grep -q -i "sanitizer\|runtime error" "$errors" && fail "seed $seed: a sanitizer report"
    [ "$status" = 1 ] && [ "$(wc -l <"$errors")" != 1 ] && fail "seed $seed: more than the note on standard error"
    [ "$seed" -le 30 ] && [ "$status" != 0 ] && fail "seed $seed: a whole storm did not reach the farewell"
done
echo "PASS"
