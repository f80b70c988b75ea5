#!/usr/bin/env bash
# A "Reminder.ini" with one due and two future reminders: the start-up dialog
# shows only the due one; Clear moves it on one month in the file written at
# exit. The list of all reminders scrolls sideways to the longest line. Also
# opens the calendar and the calculator for their screenshots.
# Run inside an X display with WINEPREFIX set:
#   reminders_scenario.sh TALLORYWIN_EXE OUTPUT_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
begin_scenario "$@"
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
expected=$(printf '0\r\n1 5 2099 1 10 2099 . Future bill\r\n1 5 2099 1 10 2099 123456789012.00 Quarterly insurance bill\r\n2 5 2020 2 10 2020 12.50 Old bill\r\n' | od -c)
if [ "$(od -c Reminder.ini)" != "$expected" ]; then
  echo "Reminder.ini is not as expected:" >&2
  cat -A Reminder.ini >&2
  exit 1
fi
echo "reminders scenario passed"
