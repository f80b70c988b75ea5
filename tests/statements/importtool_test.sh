#!/usr/bin/env bash
# tallory_import on an OFX file with two accounts: refused, naming both,
# until --account chooses one; the bank's own error, a file without a bank
# statement and an investment statement refuse the file; a QIF file whose
# dates read both ways waits for --dates, a card's CSV file for --positive.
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

refused() {  # NAME FILE MESSAGE
  "$tool" "$work/empty.tly" "$2" --write "$work/not.tly" > "$work/out" 2> "$work/err"
  [ $? = 1 ] || fail "$1: not refused"
  [ "$(cat "$work/err")" = "$3" ] || fail "$1: $(cat "$work/err")"
  [ ! -e "$work/not.tly" ] && [ ! -s "$work/out" ] || fail "$1: read or written"
}
printf '<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS></SONRS></SIGNONMSGSRSV1></OFX>' > "$work/signon.ofx"
refused "sign-on alone" "$work/signon.ofx" "This file holds no bank or credit card statement."
refused "investment" "$fixtures/brokerage.ofx" \
  "This is an investment account's statement: Tallory 95 imports bank and credit card statements."

printf '!Type:Bank\r\nD03/04/2021\r\nT-5.00\r\nPShop\r\n^\r\n' > "$work/dates.qif"
refused "dates both ways" "$work/dates.qif" \
  "The dates of this QIF file read as month/day/year or as day/month/year: choose with --dates mdy or --dates dmy."
for order in dmy:4/3/21 mdy:3/4/21; do
  "$tool" "$work/empty.tly" "$work/dates.qif" --dates "${order%%:*}" > "$work/out" || fail "--dates ${order%%:*}: refused"
  [ "$(head -n 1 "$work/out")" = "line 2  new  ${order#*:}  Other Debit  -5.00  Shop" ] ||
    fail "--dates ${order%%:*}: $(cat "$work/out")"
done
"$tool" "$work/empty.tly" "$work/dates.qif" --dates ymd > /dev/null 2>&1
[ $? = 2 ] || fail "--dates ymd: not refused as usage"

{ printf 'Date,Description,Amount\r\n'
  for day in 05 06 07 08 09; do printf '2020-10-%s,Shop %s,12.50\r\n' $day $day; done; } > "$work/card.csv"
refused "positive amounts" "$work/card.csv" \
  "In this file, are the positive amounts money spent or money received? Answer with --positive spent or --positive received."
"$tool" "$work/empty.tly" "$work/card.csv" --positive spent > "$work/out" || fail "--positive spent: refused"
[ "$(head -n 1 "$work/out")" = "line 2  new  10/5/20  Other Debit  -12.50  Shop 05" ] || fail "--positive spent: $(cat "$work/out")"
"$tool" "$work/empty.tly" "$work/card.csv" --positive received > "$work/out" || fail "--positive received: refused"
[ "$(head -n 1 "$work/out")" = "line 2  new  10/5/20  OtherIncrease  12.50  Shop 05" ] ||
  fail "--positive received: $(cat "$work/out")"
echo "tallory_import: ok"
