#!/usr/bin/env bash
# Imports a bank's OFX statement into an account through the preview, imports
# it again (nothing added), reconciles to its ledger balance (Find the
# Difference ticks the entry missing), exports the
# account as QIF and imports that into a new account, which must come out the
# same. Then an OFX download of two accounts, of which the savings account is
# chosen, and a CSV file whose header follows lines about the account and
# whose last row is a total; then an investment account's statement, refused
# with the register unchanged, and a CSV file in UTF-16. Run inside an X
# display with WINEPREFIX set:
#   statements_scenario.sh TALLORYWIN_EXE OUTPUT_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
begin_scenario "$@"
winpath() { winepath -w "$out/work/$1"; }

# Check 101 was written on the 1st and clears on the 5th; the books were
# bought on the 9th, after the download, but are in the statement's balance.
printf 'tallory\r\r\n0\r\r\n' > bank.tly
printf '101 10 1 2020 8 Landlord UnCleared Check 5000 \r\r\n' >> bank.tly
printf 'none 10 9 2020 5 Books UnCleared DebitCard 1200 \r\r\n' >> bank.tly
cp "$here/../fixtures/statements/october.ofx" october.ofx

# Waits for a window with this title at least MIN_HEIGHT pixels high: the
# preview, the file dialog, after a smaller dialog of the same title.
wait_tall() {
  local title=$1 least=$2
  for ((i = 0; i < 100; i++)); do
    if window_id "$title" | grep -q .; then
      window_geometry "$title"
      [ "$HEIGHT" -ge "$least" ] && return 0
    fi
    sleep 0.2
  done
  echo "no window titled '$title' of $least pixels" >&2
  return 1
}

import_file() {
  keys ctrl+i
  wait_window "Open"
  text "$(winpath "$1")"
  keys Return
  wait_gone "Open"
  wait_window "Import Statement"
  sleep 0.5
}

start_program
open_file bank.tly

import_file october.ofx
shot "$out/preview.png"
keys Return                    # Import
wait_gone "Import Statement"
sleep 1
shot "$out/imported.png"

import_file october.ofx        # again: every line already in the register
shot "$out/preview-again.png"
keys Escape
wait_gone "Import Statement"

keys alt+n r                   # Entries, Reconcile
wait_window "Reconcile"
sleep 0.5
shot "$out/reconcile.png"
keys alt+f                     # Find the Difference: the books, the only uncleared entry
wait_window "Find the Difference"
shot "$out/difference.png"
keys Return                    # Choose: ticks them
wait_gone "Find the Difference"
shot "$out/reconciled.png"
keys Return                    # Finish: the difference is 0.00
wait_gone "Reconcile"
keys alt+f s                   # File, Save
sleep 1

keys alt+f x                   # File, Export
wait_window "Export"
keys n                         # the whole account, not only the new entries
wait_tall "Export" 250         # the file dialog, captioned as the question was
text "$(winpath exported.qif)"
keys Return
wait_file exported.qif
sleep 0.5

new_account "copy"
import_file exported.qif       # every date reads as month/day or day/month
shot "$out/date-order.png"
keys Return                    # month/day/year, the first
wait_tall "Import Statement" 280
shot "$out/preview-copy.png"
keys Return
wait_gone "Import Statement"
keys alt+f a                   # File, Save As
wait_window "Save As"
text "$(winpath copy.tly)"
keys Return
wait_file copy.tly

save_as() {
  keys alt+f a                 # File, Save As
  wait_window "Save As"
  text "$(winpath "$1")"
  keys Return
  wait_file "$1"
}

cp "$here/../fixtures/statements/two-accounts.ofx" two-accounts.ofx
new_account "savings"
import_file two-accounts.ofx   # which account: checking first, then savings
shot "$out/which-account.png"
keys Down Return
wait_tall "Import Statement" 280
shot "$out/preview-savings.png"
keys Return
wait_gone "Import Statement"
save_as savings.tly

cp "$here/../fixtures/statements/preamble.csv" preamble.csv
new_account "preamble"
import_file preamble.csv
shot "$out/preview-preamble.png"
keys Return
wait_gone "Import Statement"
cp "$here/../fixtures/statements/brokerage.ofx" brokerage.ofx
import_file brokerage.ofx      # refused in a message of that caption
shot "$out/investment-refused.png"
keys Return
wait_gone "Import Statement"
cp "$here/../fixtures/statements/utf16.csv" utf16.csv
import_file utf16.csv
shot "$out/preview-utf16.png"
keys Return
wait_gone "Import Statement"
save_as preamble.tly
keys alt+f e                   # File, Exit
wait_gone "Tallory 95"
wineserver -w

fail() {
  echo "$1" >&2
  cat -A "$2" >&2
  exit 1
}
[ "$(grep -c 'UnCleared' bank.tly)" = 0 ] || fail "bank.tly keeps uncleared entries" bank.tly
[ "$(grep -c 'Cleared' bank.tly)" = 6 ] || fail "bank.tly does not hold six entries" bank.tly
grep -q '^101 10 1 2020 8 Landlord Cleared Check 5000 ' bank.tly || fail "check 101 is not cleared" bank.tly
[ "$(grep -c 'Corner Caf' bank.tly)" = 2 ] || fail "the two identical purchases did not both arrive" bank.tly
cmp -s bank.tly copy.tly || fail "the account imported from the QIF export differs" copy.tly
[ "$(grep -c 'Cleared' savings.tly)" = 2 ] || fail "savings.tly does not hold two entries" savings.tly
grep -q ' Interest Cleared Interest 42 ' savings.tly || fail "the savings interest is missing" savings.tly
! grep -q 'Payroll' savings.tly || fail "the checking account's lines were merged in" savings.tly
[ "$(grep -c 'Cleared' preamble.tly)" = 4 ] || fail "preamble.tly does not hold four entries" preamble.tly
! grep -q 'Account fee\|Transfer in' preamble.tly || fail "the investment statement's cash lines came in" preamble.tly
LC_ALL=C grep -q $'^none 10 20 2020 12 Caf\xe9 du Nord Cleared OtherDebit 420 ' preamble.tly ||
  fail "the UTF-16 file's caf\xe9 is missing" preamble.tly
grep -q '^none 10 21 2020 6 Bakery Cleared OtherDebit 210 ' preamble.tly || fail "the UTF-16 file's bakery is missing" preamble.tly
grep -q '^none 10 12 2020 8 Bookshop Cleared OtherDebit 1200 ' preamble.tly || fail "the bookshop is missing" preamble.tly
grep -q '^none 10 13 2020 6 Refund Cleared OtherIncrease 450 ' preamble.tly || fail "the refund is missing" preamble.tly
