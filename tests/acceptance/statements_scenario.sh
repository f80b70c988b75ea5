#!/usr/bin/env bash
# Imports a bank's OFX statement into an account through the preview, imports
# it again (nothing added), reconciles to its ledger balance, exports the
# account as QIF and imports that into a new account, which must come out the
# same. Run inside an X display with WINEPREFIX set:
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
keys ctrl+o
wait_window "Open"
text "$(winpath bank.tly)"
keys Return
wait_gone "Open"
sleep 1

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
keys Tab Tab space             # tick the books, the only uncleared entry
shot "$out/reconciled.png"
keys Return                    # Finish: the difference is 0.00
wait_gone "Reconcile"
keys alt+f s                   # File, Save
sleep 1

keys alt+f x                   # File, Export
wait_window "Export"
keys n                         # the whole account, not only the new entries
wait_window "Save As"
text "$(winpath exported.qif)"
keys Return
wait_file exported.qif
sleep 0.5

new_account "copy"
import_file exported.qif
shot "$out/preview-copy.png"
keys Return
wait_gone "Import Statement"
keys alt+f a                   # File, Save As
wait_window "Save As"
text "$(winpath copy.tly)"
keys Return
wait_file copy.tly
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
