#!/usr/bin/env bash
# tallory_import on an OFX file with two accounts: refused, naming both,
# until --account chooses one; the bank's own error refuses the file.
#   importtool_test.sh TALLORY_IMPORT FIXTURES_DIR
set -uo pipefail
tool=$1 fixtures=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'tallory\r\r\n0\r\r\n' > "$work/empty.tly"
fail() { echo "$1" >&2; exit 1; }

"$tool" "$work/empty.tly" "$fixtures/two-accounts.ofx" > "$work/out" 2> "$work/err"
[ $? = 1 ] || fail "two accounts: not refused"
expected='This file holds the statements of 2 accounts:
  Checking ending in 6789 (ACCTID 000123456789)
  Savings ending in 4321 (ACCTID 98764321)
Choose one with --account ACCTID.'
[ "$(cat "$work/err")" = "$expected" ] || fail "two accounts: $(cat "$work/err")"
[ ! -s "$work/out" ] || fail "two accounts: lines printed"

"$tool" "$work/empty.tly" "$fixtures/two-accounts.ofx" --account 98764321 --write "$work/savings.tly" > "$work/out" ||
  fail "--account: refused"
[ "$(tail -n 1 "$work/out")" = "new 2, clears 0, present 0" ] || fail "--account: $(cat "$work/out")"
grep -q ' Interest ' "$work/savings.tly" && ! grep -q 'Corner' "$work/savings.tly" || fail "--account: wrong statement"

printf 'OFXHEADER:100\r\n\r\n<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>15500<SEVERITY>ERROR<MESSAGE>Signon invalid</STATUS></SONRS></SIGNONMSGSRSV1></OFX>' > "$work/error.ofx"
"$tool" "$work/empty.tly" "$work/error.ofx" --write "$work/not.tly" 2> "$work/err"
[ $? = 1 ] || fail "bank error: not refused"
[ "$(cat "$work/err")" = "The bank's file reports an error (15500): Signon invalid" ] || fail "bank error: $(cat "$work/err")"
[ ! -e "$work/not.tly" ] || fail "bank error: account written"
echo "tallory_import: ok"
