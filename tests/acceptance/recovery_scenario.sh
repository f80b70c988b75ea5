#!/usr/bin/env bash
# Types entries, deletes one, imports a statement and reconciles without
# saving, then kills the program (kill -9); started again, it offers the
# changes back, and after Yes and Save the account file is byte for byte the
# one a session that saved the same steps wrote. Run inside an X display with
# WINEPREFIX set:
#   recovery_scenario.sh TALLORYWIN_EXE OUTPUT_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
begin_scenario "$@"
winpath() { winepath -w "$out/work/$1"; }
fail() { echo "$1" >&2; exit 1; }

cp "$here/../fixtures/statements/october.ofx" october.ofx
fresh_account() {
  printf 'tallory\r\r\n0\r\r\n' > bank.tly
  printf '101 10 1 2020 8 Landlord UnCleared Check 5000 \r\r\n' >> bank.tly
  printf 'none 10 9 2020 5 Books UnCleared DebitCard 1200 \r\r\n' >> bank.tly
  rm -f ./*.ini
}
# Both sessions type on one day.
while [ "$(date +%H%M)" = 2359 ]; do sleep 1; done

# The steps of both sessions, on bank.tly, without saving.
work_unsaved() {
  open_file bank.tly
  menu_item alt+n 1              # Entries, Add Entries
  wait_window "Add Account Entries"
  keys alt+d
  text "500"
  keys Tab Tab Tab Tab
  text "Salary"
  keys alt+e
  sleep 1
  keys alt+w
  text "20"
  keys Tab Tab Tab Tab
  text "Cash"
  keys alt+e
  sleep 1
  keys alt+q
  wait_gone "Add Account Entries"
  sleep 1
  click_entry 3                  # one of today's two
  keys Delete
  wait_window "Just Checking"
  keys Return
  wait_gone "Just Checking"
  keys ctrl+i
  wait_window "Open"
  text "$(winpath october.ofx)"
  keys Return
  wait_gone "Open"
  wait_window "Import Statement"
  sleep 0.5
  keys Return                    # Import
  wait_gone "Import Statement"
  sleep 1
  keys alt+n r                   # Entries, Reconcile
  wait_window "Reconcile"
  sleep 0.5
  keys Tab Tab space Return      # tick the first; Finish
  # Today's entries took the latest entry's date: the difference is not 0,
  # and Finish asks first. Yes; No is the default.
  for ((i = 0; i < 30; i++)); do
    grep -q "cleared anyway?" <<<"$(message_texts)" && { keys y; break; }
    window_id "Reconcile" | grep -q . || break
    sleep 0.5
  done
  wait_gone "Reconcile"
  sleep 1
}

# Save, and once the file is written, Exit.
save_and_exit() {
  local before
  before=$(md5sum < bank.tly)
  keys alt+f s
  for ((i = 0; i < 150; i++)); do
    [ "$(md5sum < bank.tly)" != "$before" ] && break
    sleep 0.2
  done
  keys alt+f e
  wait_gone "Tallory 95"
  wineserver -w
}

# A session that saves.
fresh_account
start_program
work_unsaved
save_and_exit
cp bank.tly saved.tly
[ -z "$(ls -A "Unsaved Changes")" ] || fail "a normal close left a journal behind"

# The same, and the program killed.
fresh_account
start_program
work_unsaved
shot "$out/before-kill.png"
program=""
# Ours alone: other programs of the machine may run their own copies.
for pid in $(pgrep -f 'tallorywin\.exe'); do
  grep -qa -e explorer -e _scenario "/proc/$pid/cmdline" && continue
  tr '\0' '\n' < "/proc/$pid/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" && program=$pid
done
[ -n "$program" ] || fail "no program process to kill"
kill -9 "$program"
wait_gone "Tallory 95"
wineserver -w
cmp -s bank.tly saved.tly && fail "the killed session saved"
[ -n "$(ls -A "Unsaved Changes")" ] || fail "no journal after the kill"

# Started again: the changes are offered at once.
start_program
offer="Tallory 95 ended without saving [0-9]* changes to bank.tly (last change"
for ((i = 0; i < 50; i++)); do
  texts=$(message_texts)
  grep -q "$offer" <<<"$texts" && break
  sleep 0.2
done
shot "$out/offered.png"
grep -q "$offer" <<<"$texts" || fail "no recovery offered: $texts"
keys Return                      # Yes
sleep 1
shot "$out/restored.png"
save_and_exit
cmp bank.tly saved.tly || fail "the restored account differs from the saved one"
[ -z "$(ls -A "Unsaved Changes")" ] || fail "the save left the journal behind"
echo "recovery scenario passed"
