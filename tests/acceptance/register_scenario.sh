#!/usr/bin/env bash
# Opens an account through the Open dialog, sorts it, deletes and undoes,
# deletes again with the keyboard alone, saves under another name and exits;
# then checks the file byte for byte. Run inside an X display with WINEPREFIX set:
#   register_scenario.sh TALLORYWIN_EXE OUTPUT_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
begin_scenario "$@"
printf 'tallory\r\r\n10000\r\r\n' > home.tly
printf '101 3 7 1998 4 Rent Cleared Check 3000 \r\r\n' >> home.tly
printf 'none 3 15 1998 6 Salary UnCleared Deposit 50000 \r\r\n' >> home.tly
printf 'none 1 2 1998 4 Cash Cleared ATMWithdrawal 2000 \r\r\n' >> home.tly
printf 'none 2 9 1998 4 Bank Cleared Interest 7 \r\r\n' >> home.tly

start_program
open_file home.tly
shot "$out/opened.png"

# Entries, Sort By, then the item: the first is highlighted on opening.
sort_by() {
  xdotool key alt+n
  sleep 0.4
  xdotool key s
  sleep 0.4
  for ((i = 0; i < $1; i++)); do xdotool key Down; done
  xdotool key Return
  sleep 0.5
}
sort_by 2                      # Low To High
click_entry 1                  # the smallest: interest .07
xdotool key Delete
wait_window "Just Checking"
xdotool key Return
wait_gone "Just Checking"
xdotool key ctrl+z             # back, and sorted chronologically
sleep 0.5
sort_by 3                      # High To Low
# Without the mouse: the focus line to the end and back to the first line,
# the largest (salary 500.00), which Space selects alone.
keys ctrl+End Home space
shot "$out/keyboard-selected.png"
xdotool key Delete
wait_window "Just Checking"
xdotool key Return
wait_gone "Just Checking"
sleep 0.5
shot "$out/register.png"

xdotool key alt+f a            # File, Save As
wait_window "Save As"
xdotool key ctrl+a
xdotool type --delay 30 "$(winepath -w "$out/work")\\kept.tly"
xdotool key Return
wait_file kept.tly
xdotool key alt+f e            # File, Exit
wait_gone "Tallory 95"
wineserver -w

expected=$(printf 'tallory\r\r\n10000\r\r\n101 3 7 1998 4 Rent Cleared Check 3000 \r\r\nnone 1 2 1998 4 Cash Cleared ATMWithdrawal 2000 \r\r\nnone 2 9 1998 4 Bank Cleared Interest 7 \r\r\n' | od -c)
actual=$(od -c kept.tly)
if [ "$expected" != "$actual" ]; then
  echo "kept.tly is not as expected:" >&2
  cat -A kept.tly >&2
  exit 1
fi
grep -q "kept.tly" Recent.ini || { echo "Recent.ini does not list kept.tly" >&2; exit 1; }
[ -f Comments.ini ] || { echo "no Comments.ini written at exit" >&2; exit 1; }

# Started again, the program offers the last file; Yes opens it, and Save
# writes it again.
touch -d "2000-01-01" kept.tly
start_program
xdotool key y
sleep 1
shot "$out/reopened.png"
xdotool key ctrl+s
sleep 1
xdotool key alt+f e
wait_gone "Tallory 95"
wineserver -w
[ "$(stat -c %Y kept.tly)" -gt "$(date -d 2000-01-02 +%s)" ] || { echo "the reopened file was not saved" >&2; exit 1; }
# A reopened account is shown, and so saved, in chronological order.
chronological=$(printf 'tallory\r\r\n10000\r\r\nnone 1 2 1998 4 Cash Cleared ATMWithdrawal 2000 \r\r\nnone 2 9 1998 4 Bank Cleared Interest 7 \r\r\n101 3 7 1998 4 Rent Cleared Check 3000 \r\r\n' | od -c)
[ "$(od -c kept.tly)" = "$chronological" ] || { echo "the reopened account was saved wrongly:" >&2; cat -A kept.tly >&2; exit 1; }
echo "register scenario passed"
