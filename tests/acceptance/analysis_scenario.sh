#!/usr/bin/env bash
# Opens an account with a missing check and a duplicate, runs Missing Checks
# (and its Modify note), Duplicate Checks, shows the balance graph and the
# payee pie, and asks a What-If question; checks the pie's first slice is red.
# Run inside an X display with WINEPREFIX set:
#   analysis_scenario.sh TALLORYWIN_EXE OUTPUT_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
begin_scenario "$@"
printf 'tallory\r\r\n100000\r\r\n' > audit.tly
printf '101 3 7 1998 4 Rent UnCleared Check 30000 \r\r\n' >> audit.tly
printf '103 4 7 1998 5 Phone Cleared Check 4000 \r\r\n' >> audit.tly
printf '103 5 7 1998 4 Rent UnCleared Check 30000 \r\r\n' >> audit.tly
printf 'none 3 15 1998 6 Salary Cleared Deposit 50000 \r\r\n' >> audit.tly
fail() { echo "$1" >&2; exit 1; }

start_program
open_file audit.tly

menu_item alt+n 3              # Entries, Audit
wait_window "Tallory Audit"
keys alt+g                     # Missing Checks: 102
sleep 0.5
shot "$out/missing.png"
keys alt+m                     # Modify after Missing Checks: add the missing ones
wait_window "Fix Missing Checks"
keys Return
wait_window "Add Account Entries"
keys alt+q
wait_gone "Add Account Entries"
keys alt+d                     # Duplicate Checks: the two numbered 103
sleep 0.5
shot "$out/duplicates.png"
keys Escape
wait_gone "Tallory Audit"

menu_item alt+n 4              # Entries, Graph
wait_window "Tallory Graph"
keys alt+b
wait_window "Graph of Your Balance"
sleep 0.5
shot "$out/balance.png"
# Pie-Payee shares its Alt key with Graph ATM Withdrawals: click it, at
# dialog units (200, 199) of 374 x 242.
window_geometry "Graph of Your Balance"
xdotool mousemove $((X + WIDTH * 535 / 1000)) $((Y + HEIGHT * 83 / 100)) click 1
title="Pie Graph of The People or Companies You Made Checks Out To"
wait_window "$title"
sleep 0.5
shot "$out/payees.png"
# Rent holds 600.00 of 640.00 and is the first slice, red, starting at the
# pie's right-hand side; the pie fills the left half of the drawing area
# (dialog units 9, 12 to 364, 184). Look up and right of its centre.
probe_x=$((X + WIDTH * 33 / 100))
probe_y=$((Y + HEIGHT * 36 / 100))
pixel=$(convert "$out/payees.png" -crop "1x1+${probe_x}+${probe_y}" -depth 8 txt:- | tail -n 1)
echo "$pixel" | grep -qi "#FF0000" || fail "the first slice at $probe_x,$probe_y is not red: $pixel"
keys Escape
wait_gone "$title"

menu_item alt+t 2              # Tools, What If...
wait_window "What If..."
xdotool type --delay 40 "Rent"
keys Tab
xdotool type --delay 40 "250"
keys Tab space
sleep 0.5
shot "$out/whatif.png"
keys Escape
wait_gone "What If..."

# The Modify note marked the account modified: do not save it.
keys alt+f e
sleep 1
keys n
wait_gone "Tallory 95"
wineserver -w
echo "analysis scenario passed"
