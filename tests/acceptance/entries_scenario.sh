#!/usr/bin/env bash
# Creates an account, types three entries with the keyboard, modifies one by
# double click, copies two into a second account, transfers from it to the
# first, enters a repeated one from its payee's first letter, saves both and
# checks the files and the clipboard text. Run inside an X display with
# WINEPREFIX set:
#   entries_scenario.sh TALLORYWIN_EXE OUTPUT_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
begin_scenario "$@"
keys() { for key in "$@"; do xdotool key "$key"; sleep 0.2; done; }

# The add dialog opens on the program's today, which the files are checked
# against: a run that reaches it just before midnight waits for the new day,
# and the date is taken once.
while [ "$(date +%H%M)" = 2359 ]; do sleep 1; done
read -r month day year short_year < <(date '+%-m %-d %Y %y')
today="$month $day $year"
short="$month/$day/$short_year"

start_program
xdotool key ctrl+n
wait_window "New Account"
text "Home"
keys Tab
text "100"
keys Return
wait_window "Add Account Entries"
# The dialog opens on today's date.
keys alt+d
text "500"
keys Tab Tab Tab Tab
text "Salary"
keys alt+e
sleep 1
text "101"
keys alt+k
text "30"
keys Tab Tab Tab Tab
text "Rent"
keys alt+e
sleep 1
keys alt+w
text "20"
keys Tab Tab Tab Tab
text "Cash"
keys alt+e
sleep 1
shot "$out/adding.png"
keys alt+q
wait_gone "Add Account Entries"
sleep 1

# Same day: the check first, then the withdrawal, then the deposit.
click_entry 1 double
wait_window "Checkbook Entry"
shot "$out/modifying.png"
keys Tab
text "35"
keys alt+o
wait_gone "Checkbook Entry"
sleep 1

click_entry 2
click_entry 3
keys ctrl+c
sleep 1
shot "$out/register.png"
xclip -o -selection clipboard > clipboard.txt 2>/dev/null || true

new_account "Other"
keys ctrl+v
sleep 1
shot "$out/pasted.png"
# Entries, Transfer: 12.50 from Other to Home, the only other account, whose
# name the comment takes.
keys alt+n t
wait_window "Transfer"
text "12.50"
shot "$out/transfer.png"
keys Return
wait_gone "Transfer"
sleep 1
keys alt+f s
wait_file Other.tly
keys ctrl+F6
sleep 1
# A repeated purchase with new entries starting in the comment box: Entries,
# Add Entries, one letter of the payee, Tab to fill the rest from its last
# entry, and the Enter button: six keystrokes.
keys alt+s Down Down Return
wait_window "Default Settings for Transactions"
keys alt+m Return
wait_gone "Default Settings for Transactions"
keys alt+n Down Return
wait_window "Add Account Entries"
keys shift+c Tab
sleep 1
shot "$out/quickfill.png"
keys alt+e
sleep 1
keys alt+q
wait_gone "Add Account Entries"
sleep 1
keys alt+f s
wait_file Home.tly
keys alt+f e
wait_gone "Tallory 95"
wineserver -w

fail() { echo "$1" >&2; shift; for f in "$@"; do cat -A "$f" >&2; done; exit 1; }
expect_file() {
  local file=$1
  shift
  [ "$(od -c "$file")" = "$(printf "$@" | od -c)" ] || fail "$file is not as expected:" "$file"
}
# The transfer's two entries, then the rest as they were.
transfer_home=$(grep -c "^none $today 20 Transfer to Home.tly UnCleared OtherIncrease 1250 " Home.tly || true)
transfer_other=$(grep -c "^none $today 20 Transfer to Home.tly UnCleared OtherDebit 1250 " Other.tly || true)
[ "$transfer_home$transfer_other" = 11 ] || fail "the transfer is not in both accounts:" Home.tly Other.tly
sed -i '/ Transfer to Home.tly /d' Home.tly Other.tly
expect_file Home.tly 'tallory\r\r\n10000\r\r\n101 %s 4 Rent UnCleared Check 3500 \r\r\nnone %s 4 Cash UnCleared ATMWithdrawal 2000 \r\r\nnone %s 4 Cash UnCleared ATMWithdrawal 2000 \r\r\nnone %s 6 Salary UnCleared Deposit 50000 \r\r\n' "$today" "$today" "$today" "$today"
expect_file Other.tly 'tallory\r\r\n0\r\r\nnone %s 4 Cash UnCleared ATMWithdrawal 2000 \r\r\nnone %s 6 Salary UnCleared Deposit 50000 \r\r\n' "$today" "$today"
# Pasted into a spreadsheet: five columns a line (X carries the line ends as LF).
expected_text=$(printf ' Deposit\t\t500.00\t%s\tSalary\nATM Withdrawal\t20.00\t\t%s\tCash\n' "$short" "$short" | od -c)
[ "$(tr -d '\r' < clipboard.txt | od -c)" = "$expected_text" ] || fail "the clipboard text is not as expected:" clipboard.txt
echo "entries scenario passed"
