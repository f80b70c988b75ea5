#!/usr/bin/env bash
# A "Reminder.ini" with one due and two future reminders: the start-up dialog
# shows only the due one; Clear moves it on one month in the file written at
# exit. The list of all reminders scrolls sideways to the longest line. Also
# opens the calendar and the calculator for their screenshots. Then, started
# with an account, enters a due reminder as a payment.
# Run inside an X display with WINEPREFIX set:
#   reminders_scenario.sh TALLORYWIN_EXE OUTPUT_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
begin_scenario "$@"
expect_file() {
  local file=$1
  shift
  [ "$(od -c "$file")" = "$(printf "$@" | od -c)" ] && return
  echo "$file is not as expected:" >&2
  cat -A "$file" >&2
  exit 1
}
printf '0\r\n1 5 2099 1 10 2099 . Future bill\r\n1 5 2099 1 10 2099 123456789012.00 Quarterly insurance bill\r\n1 5 2020 1 10 2020 12.50 Old bill\r\n' > Reminder.ini

start_desktop
wait_window "Reminders"
sleep 0.5
shot "$out/startup-reminders.png"
# Clear, with nothing selected: every due reminder is cleared. (At start-up no
# window has the keyboard yet: a click on the caption gives it.)
focus_window "Reminders"
xdotool key alt+c
wait_gone "Reminders"
wait_window "Tallory 95"
sleep 0.5

xdotool key alt+t Return        # Tools, Calendar...
wait_window "Calendar"
sleep 0.5
shot "$out/calendar.png"
xdotool key Escape
wait_gone "Calendar"
xdotool key alt+t Down Return   # Tools, Calculator...
wait_window "Calculator"
sleep 0.5
shot "$out/calculator.png"
xdotool key Escape
wait_gone "Calculator"

xdotool key alt+s Down Down Down Return   # Settings, Set Reminders...
wait_window "Reminders"
sleep 0.5
shot "$out/all-reminders.png"
xdotool key alt+o                # "&OK" in normal mode
wait_gone "Reminders"

xdotool key alt+f e
wait_gone "Tallory 95"
wineserver -w
expect_file Reminder.ini '0\r\n1 5 2099 1 10 2099 . Future bill\r\n1 5 2099 1 10 2099 123456789012.00 Quarterly insurance bill\r\n2 5 2020 2 10 2020 12.50 Old bill\r\n'

# Started with an account, a due reminder without an amount is entered as a
# payment: the entry dialog opens on its description and due date with the
# type of the account's last "Water bill" (a check, so the next number); the
# amount typed, Enter adds the entry and clears the reminder.
printf 'tallory\r\r\n10000\r\r\n101 12 10 2019 10 Water bill UnCleared Check 2500 \r\r\n' > Home.tly
printf '0\r\n1 5 2020 1 10 2020 . Water bill\r\n' > Reminder.ini
wine explorer /desktop=Acceptance,1000x740 "$TALLORYWIN" "$(winepath -w "$PWD/Home.tly")" >/dev/null 2>&1 &
wait_window "Reminders" 300
sleep 0.5
focus_window "Reminders"
xdotool key alt+e
wait_window "Add Account Entries"
sleep 0.5
shot "$out/payment.png"
xdotool type "30"
xdotool key alt+e
wait_gone "Reminders"
sleep 1
xdotool key alt+f s
sleep 1
xdotool key alt+f e
wait_gone "Tallory 95"
wineserver -w
expect_file Home.tly 'tallory\r\r\n10000\r\r\n101 12 10 2019 10 Water bill UnCleared Check 2500 \r\r\n102 1 10 2020 10 Water bill UnCleared Check 3000 \r\r\n'
expect_file Reminder.ini '0\r\n2 5 2020 2 10 2020 . Water bill\r\n'
echo "reminders scenario passed"
