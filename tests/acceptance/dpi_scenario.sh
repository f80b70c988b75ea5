#!/usr/bin/env bash
# The program at 96, 144 and 192 DPI (Wine's LogPixels): opens an account and
# each kind of window, takes a picture of each (DPI/NAME.png), and checks that
# the register's lines and every dialog grow with the DPI. Puts LogPixels back
# at the end.
# Run inside an X display of at least 2048 x 1536 with WINEPREFIX set:
#   dpi_scenario.sh TALLORYWIN_EXE OUTPUT_DIR [DPI...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
begin_scenario "$1" "$2"
shift 2
dpis=("$@")
[ ${#dpis[@]} -gt 0 ] || dpis=(96 144 192)
printf 'tallory\r\r\n100000\r\r\n' > home.tly
printf '101 3 7 1998 4 Rent UnCleared Check 30000 \r\r\n' >> home.tly
printf '102 4 7 1998 17 Telephone Company Cleared Check 4000 \r\r\n' >> home.tly
printf 'none 3 15 1998 6 Salary Cleared Deposit 50000 \r\r\n' >> home.tly
printf 'none 3 20 1998 4 Cash Cleared ATMWithdrawal 2000 \r\r\n' >> home.tly
cp "$here/../fixtures/statements/october.ofx" october.ofx
# Columns no bank names this way: the program asks what they hold.
printf 'When;Who;Out;In\r\n01/02/2020;Shop;1,00;\r\n' > columns.csv
fail() { echo "$1" >&2; exit 1; }
restore_dpi() {
  wineserver -k 2>/dev/null || true
  wine reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f >/dev/null 2>&1 || true
}
trap restore_dpi EXIT

# A picture of one window, cut from the screen, once it has had time to
# paint all its controls on a busy machine; its size is kept by the picture's
# name and the DPI.
declare -A size
shot_window() {
  sleep 1
  window_geometry "$1"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$2"
  size[$dpi:$(basename "$2" .png)]="$WIDTH $HEIGHT"
}
# Opens a window with a menu item, takes its picture, closes it with a key.
visit() {
  local title=$1 name=$2 close=$3
  shift 3
  menu_item "$@"
  seen "$title" "$name" "$close"
}
# Takes the picture of a window that is opening, then closes it with a key.
seen() {
  wait_window "$1"
  shot_window "$1" "$dir/$2.png"
  keys "$3"
  wait_gone "$1"
}
# File, Import Statement of a file in the scenario's folder.
import_statement() {
  keys ctrl+i
  wait_window "Open"
  xdotool type --delay 30 "$(winepath -w "$out/work/$1")"
  xdotool key Return
  wait_gone "Open"
}

declare -A lineHeight
for dpi in "${dpis[@]}"; do
  dir="$out/$dpi"
  mkdir -p "$dir"
  restore_dpi
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  desktop="Acceptance,$((1000 * dpi / 96))x$((740 * dpi / 96))"
  wine explorer /desktop="$desktop" "$TALLORYWIN" >/dev/null 2>&1 &
  wait_window "Tallory 95" 300
  sleep 1
  focus_window "Tallory 95"
  xdotool key ctrl+o
  wait_window "Open"
  shot_window "Open" "$dir/open.png"
  xdotool type --delay 30 "$(winepath -w "$out/work/home.tly")"
  xdotool key Return
  wait_gone "Open"
  sleep 1
  shot_window "Tallory 95" "$dir/register.png"
  probe=register-lines.txt
  rm -f "$probe"
  wine explorer /desktop="$desktop" "$(dirname "$TALLORYWIN")/regprobe.exe" "$probe" >/dev/null 2>&1
  wait_file "$probe"
  read -r left top height < <(tr -d "\r" < "$probe")
  # The heading bar, in the heading colour, is as high as one line: count its
  # rows in the picture of the desktop.
  import -window "$(window_id "Acceptance - Wine desktop")" "$dir/desktop.png"
  lineHeight[$dpi]=$(convert "$dir/desktop.png" -crop "1x$((4 * height))+$((left + 3))+$top" -depth 8 txt:- |
    grep -ci "#000096" || true)
  [ "${lineHeight[$dpi]}" -eq "$height" ] ||
    fail "at $dpi DPI the heading bar is ${lineHeight[$dpi]} pixels high, not one line of $height"

  menu_item alt+n 1
  wait_window "Add Account Entries"
  keys alt+u
  seen "Customize Comments" customize Escape
  seen "Add Account Entries" entry alt+q
  visit "Starting Balance" startbalance Escape alt+n 2
  keys alt+p
  seen "Purge Entries" purge Escape
  import_statement october.ofx
  seen "Import Statement" import Escape
  import_statement columns.csv
  seen "CSV Columns" csvcolumns Escape
  visit "Reconcile" reconcile Escape alt+n 5
  visit "Tallory Audit" audit Escape alt+n 3
  menu_item alt+n 4
  wait_window "Tallory Graph"
  keys alt+b
  wait_window "Graph of Your Balance"
  shot_window "Graph of Your Balance" "$dir/graph-balance.png"
  window_geometry "Graph of Your Balance"
  xdotool mousemove $((X + WIDTH * 535 / 1000)) $((Y + HEIGHT * 83 / 100)) click 1
  title="Pie Graph of The People or Companies You Made Checks Out To"
  wait_window "$title"
  shot_window "$title" "$dir/graph-payees.png"
  keys Escape
  wait_gone "$title"
  visit "What If..." whatif Escape alt+t 2
  visit "Print Settings" printsettings Escape alt+s 0
  visit "Main Window Settings" mainsettings Escape alt+s 1
  visit "Default Settings for Transactions" transactionsettings Escape alt+s 2
  menu_item alt+s 3
  wait_window "Reminders"
  keys alt+a
  seen "Add a Reminder" addreminder Escape
  seen "Reminders" reminders alt+o
  visit "About Tallory 95" about Escape alt+h 1
  xdotool key ctrl+n
  wait_window "New Account"
  shot_window "New Account" "$dir/newaccount.png"
  keys Escape
  wait_gone "New Account"
  menu_item alt+h 0
  wait_window "Tallory 95 Help"
  shot_window "Tallory 95 Help" "$dir/help.png"
  focus_window "Tallory 95 Help"
  keys Escape
  wait_gone "Tallory 95 Help"
  focus_window "Tallory 95"
  menu_item alt+t 0
  wait_window "Calendar"
  shot_window "Calendar" "$dir/calendar.png"
  focus_window "Tallory 95"
  menu_item alt+t 1
  wait_window "Calculator"
  shot_window "Calculator" "$dir/calculator.png"
  import -window root "$dir/screen.png"
done

# The register is drawn in the font for the DPI: its lines grow with it.
for dpi in "${dpis[@]}"; do echo "register line at $dpi DPI: ${lineHeight[$dpi]} pixels"; done
if [ -n "${lineHeight[96]:-}" ] && [ -n "${lineHeight[192]:-}" ]; then
  [ "${lineHeight[192]}" -ge $((2 * ${lineHeight[96]} - 2)) ] || fail "the register's lines do not grow with the DPI"
fi
# Dialogs are laid out in their font, which grows with the DPI: each is about
# twice as wide and high at 192 DPI as at 96 (a little less with its frame and
# caption; a font that stops growing leaves it nearer one and a half times).
stunted=""
for key in "${!size[@]}"; do
  name=${key#96:}
  [[ $key == 96:* ]] && [ -n "${size[192:$name]:-}" ] || continue
  read -r w1 h1 <<<"${size[$key]}"
  read -r w2 h2 <<<"${size[192:$name]}"
  echo "$name: ${w1}x${h1} at 96 DPI, ${w2}x${h2} at 192 DPI"
  [ $((10 * w2)) -ge $((18 * w1)) ] && [ $((10 * h2)) -ge $((18 * h1)) ] || stunted+=" $name"
done
[ -z "$stunted" ] || fail "these do not grow with the DPI:$stunted"
echo "dpi scenario passed"
