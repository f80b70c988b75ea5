#!/usr/bin/env bash
# Two users open one account in a shared folder, each in a Wine prefix of
# their own (two Wine servers, two X displays). The first opens it and adds
# an entry; the second is told whose lock holds it and opens it read-only,
# with Save off; the first saves and closes. The second's Save As over the
# account then asks instead of overwriting what the first saved: Cancel
# leaves the file as the first saved it, Yes saves under another name, and
# the lock moves there. Run inside an X display with WINEPREFIX set:
#   twousers_scenario.sh TALLORYWIN_EXE OUTPUT_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
begin_scenario "$@"
fail() { echo "$1" >&2; exit 1; }

mkdir -p ann bob shared
printf 'tallory\r\r\n0\r\r\n101 10 1 2020 8 Landlord UnCleared Check 5000 \r\r\n' > shared/bank.tly
account=$(winepath -w "$out/work/shared/bank.tly")

# The second user: a prefix, a wine server and an X display of his own.
prefix_bob=$(USER=bob bash "$here/../../scripts/wineprefix.sh" second)
display_bob=""
for n in $(seq 91 140); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display_bob=:$n; break; fi
done
[ -n "$display_bob" ] || fail "no free X display"
Xvfb "$display_bob" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_bob=$!
trap 'WINEPREFIX=$prefix_bob wineserver -k 2>/dev/null || true; kill $xvfb_bob 2>/dev/null || true' EXIT
for ((i = 0; i < 100; i++)); do DISPLAY=$display_bob xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.2; done

# Each user works from a folder of his own, which keeps his preferences.
ann() { (cd ann && "$@"); }
bob() { (cd bob && export DISPLAY=$display_bob WINEPREFIX=$prefix_bob USER=bob && "$@"); }

# A start right after another can take Wine longer than the usual wait.
start_slowly() {
  start_desktop
  wait_window "Tallory 95" || wait_window "Tallory 95" || wait_window "Tallory 95"
  sleep 1
}
open_account() {
  keys ctrl+o
  wait_window "Open"
  text "$account"
  keys Return
  wait_gone "Open"
  sleep 1
}
# Waits until a message box says TEXT (a pattern), and prints every text.
wait_message() {
  local texts=""
  for ((i = 0; i < 60; i++)); do
    texts=$(message_texts)
    grep -q "$1" <<<"$texts" && break
    sleep 0.3
  done
  grep -q "$1" <<<"$texts" || { echo "no message '$1': $texts" >&2; return 1; }
}
wait_no_message() {
  for ((i = 0; i < 60; i++)); do
    grep -q "$1" <<<"$(message_texts)" || return 0
    sleep 0.3
  done
  echo "message '$1' stays" >&2
  return 1
}
add_entry() {  # Entries, Add Entries: KEY of the type, amount, comment
  menu_item alt+n 1
  wait_window "Add Account Entries"
  keys "$1"
  text "$2"
  keys Tab Tab Tab Tab
  text "$3"
  keys alt+e
  sleep 1
  keys alt+q
  wait_gone "Add Account Entries"
  sleep 1
}
lock_field() { tr -d '\r' < "$1" | sed -n "s/^$2=//p"; }

# Ann opens the account and adds an entry: her lock beside it names her.
ann start_slowly
ann open_account
ann add_entry alt+d 500 Salary
[ -f shared/bank.tly.lock ] || fail "no lock file beside the account"
user_ann=$(lock_field shared/bank.tly.lock user)
[ -n "$user_ann" ] && [ "$user_ann" != bob ] || fail "the lock does not name Ann's user: $(cat -A shared/bank.tly.lock)"
computer=$(lock_field shared/bank.tly.lock computer)

# Bob opens it: told whose lock it is, he opens it read-only.
bob start_slowly
bob open_account
bob wait_message "bank.tly is open on $computer by $user_ann since [0-9]*/[0-9]*/[0-9]* [0-9]*:[0-9]*\."
DISPLAY=$display_bob shot "$out/bob-told.png"
bob keys Return                  # OK: read-only
bob wait_no_message "is open on"
state=$(bob register_state)
[ "$(sed -n 1p <<<"$state")" = "bank.tly (Read-Only)" ] || fail "not shown read-only: $state"
[ "$(sed -n 2p <<<"$state")" = "save off" ] || fail "Save is not off: $state"
bob keys alt+f                   # the File menu open, for the picture: Save grey
DISPLAY=$display_bob shot "$out/bob-read-only.png"
bob keys Escape Escape
[ "$(lock_field shared/bank.tly.lock user)" = "$user_ann" ] || fail "Bob's open changed the lock"
bob add_entry alt+w 20 Cash

# Ann saves and closes: her lock goes.
ann keys alt+f s
for ((i = 0; i < 100; i++)); do grep -q Salary shared/bank.tly && break; sleep 0.2; done
grep -q Salary shared/bank.tly || fail "Ann's save did not reach the file"
sleep 1
cp shared/bank.tly ann-saved.tly
ann keys alt+f c
for ((i = 0; i < 50; i++)); do [ -e shared/bank.tly.lock ] || break; sleep 0.2; done
[ ! -e shared/bank.tly.lock ] || fail "closing left the lock behind"

# Bob's Save As over the account asks; Cancel saves nothing.
save_as_over_account() {
  keys alt+f a
  wait_window "Save As"
  keys Return                    # the account's own name, offered
  wait_message "replace"
  keys y
  wait_message "bank.tly has been changed on the disk since Tallory 95 read or last saved it"
}
bob save_as_over_account
DISPLAY=$display_bob shot "$out/bob-asked.png"
bob keys Escape                  # Cancel
bob wait_no_message "has been changed on the disk"
sleep 1
cmp -s shared/bank.tly ann-saved.tly || fail "Bob's cancelled save changed the file"
[ ! -e shared/bank.tly.lock ] || fail "a cancelled save left a lock"

# Yes: another name, which then holds Bob's lock.
bob save_as_over_account
bob keys y
bob wait_window "Save As"
bob keys ctrl+a
bob text "$(winepath -w "$out/work/shared")\\bank-bob.tly"
bob keys Return
wait_file shared/bank-bob.tly
sleep 1
cmp -s shared/bank.tly ann-saved.tly || fail "Bob's save under another name changed the account"
grep -q Cash shared/bank-bob.tly && ! grep -q Salary shared/bank-bob.tly || fail "bank-bob.tly: $(cat -A shared/bank-bob.tly)"
state=$(bob register_state)
[ "$state" = "$(printf 'bank-bob.tly\nsave on\nend')" ] || fail "after Save As: $state"
[ "$(lock_field shared/bank-bob.tly.lock user)" = bob ] || fail "no lock of Bob's beside bank-bob.tly"
DISPLAY=$display_bob shot "$out/bob-saved-as.png"

bob keys alt+f e
bob wait_gone "Tallory 95"
ann keys alt+f e
wait_gone "Tallory 95"
wineserver -w
[ -z "$(ls shared/*.lock 2>/dev/null)" ] || fail "locks left after both ended: $(ls shared)"
echo "two-users scenario passed"
