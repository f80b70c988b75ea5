#!/usr/bin/env bash
# Prints a 101-entry register on the PDF printer of scripts/test-printer.sh
# (which must be up): once with the heading information, then two copies
# collated and uncollated, then a long job cancelled in the printing box,
# then the balance graph and a pie from the graph dialog. Checks each PDF's
# pages and text. Run inside an X display with WINEPREFIX
# set:   printing_scenario.sh TALLORYWIN_EXE OUTPUT_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
begin_scenario "$@"
printer=$(bash "$here/../../scripts/test-printer.sh" name)
pdfs=$(bash "$here/../../scripts/test-printer.sh" outdir)

# Deposits of 12.34 from a starting balance of 1000.00, each with its own
# payee; chronologically the last balance is 2246.34.
{
  printf 'tallory\r\r\n100000\r\r\n'
  for i in $(seq 1 101); do
    printf 'none 1 %d 1998 8 Payee%03d Cleared Deposit 1234 \r\r\n' $(((i - 1) % 28 + 1)) "$i"
  done
} >print101.tly

fail() {
  echo "printing scenario failed: $1" >&2
  exit 1
}

# The PDF that the next job writes: the newest file that was not there
# before, once the printer's queue is empty again.
mark_pdfs() { ls "$pdfs" >"$out/pdfs-before.txt"; }
wait_pdf() {
  local name=$1 found=""
  for ((i = 0; i < 150; i++)); do
    found=$(ls -t "$pdfs" | grep -vxF -f "$out/pdfs-before.txt" | head -n 1 || true)
    if [ -n "$found" ] && [ -z "$(lpstat -o "$printer" 2>/dev/null)" ]; then
      cp "$pdfs/$found" "$out/$name.pdf"
      rm -f "$pdfs/$found"
      return 0
    fi
    sleep 0.2
  done
  fail "no PDF for $name"
}
pages() { pdfinfo "$1" | sed -n 's/^Pages: *//p'; }
page_text() { pdftotext -f "$2" -l "$2" "$1" -; }

# Ctrl+P, our printer chosen in the printer dialog, then the copies typed
# and the collate box set as asked before OK.
print_register() {
  local copies=$1 collate=$2
  mark_pdfs
  xdotool key ctrl+p
  wait_window "Print"
  sleep 0.5
  shot "$out/print-dialog.png"
  xdotool type --delay 30 "$printer"
  if [ "$copies" -gt 1 ]; then
    xdotool key alt+c ctrl+a
    xdotool type "$copies"
    sleep 0.3
    [ "$collate" = uncollated ] && xdotool key alt+o
  fi
  xdotool key Return
  wait_gone "Print"
}

start_program
# Print Settings: the heading information on.
xdotool key alt+s Return
wait_window "Print Settings"
xdotool key alt+i Return
wait_gone "Print Settings"

open_file print101.tly

print_register 1 collated
wait_pdf register
[ "$(pages "$out/register.pdf")" = 2 ] || fail "101 entries gave $(pages "$out/register.pdf") pages, not 2"
for page in 1 2; do
  page_text "$out/register.pdf" "$page" | grep -q "print101.tly" || fail "no file name on page $page"
done
text=$(pdftotext -layout "$out/register.pdf" -)
grep -q "Cleared Payee050" <<<"$text" || fail "no comment of entry 50 in the PDF"
grep -q "1012.34" <<<"$text" || fail "no first running balance in the PDF"
# The balance carried over the page break reaches the account's end.
page_text "$out/register.pdf" 2 | grep -q "2246.34" || fail "no final running balance on page 2"

print_register 2 collated
wait_pdf collated
[ "$(pages "$out/collated.pdf")" = 4 ] || fail "two collated copies gave $(pages "$out/collated.pdf") pages"
[ "$(page_text "$out/collated.pdf" 1)" = "$(page_text "$out/collated.pdf" 3)" ] || fail "collated copies differ"
[ "$(page_text "$out/collated.pdf" 1)" != "$(page_text "$out/collated.pdf" 2)" ] || fail "collated pages in the wrong order"

print_register 2 uncollated
wait_pdf uncollated
[ "$(pages "$out/uncollated.pdf")" = 4 ] || fail "two uncollated copies gave $(pages "$out/uncollated.pdf") pages"
[ "$(page_text "$out/uncollated.pdf" 1)" = "$(page_text "$out/uncollated.pdf" 2)" ] || fail "uncollated repeats differ"
[ "$(page_text "$out/uncollated.pdf" 2)" != "$(page_text "$out/uncollated.pdf" 3)" ] || fail "uncollated pages in the wrong order"

# A long job, cancelled in the printing box: the failure message follows,
# and once the printer's queue is empty no new document has come out.
count_messages() { xdotool search --onlyvisible --name '^Tallory 95$' 2>/dev/null | wc -l; }
print_register 99 collated
wait_window "Tallory" 50 || fail "no printing box"
shot "$out/printing-box.png"
xdotool key Escape
for ((i = 0; i < 100; i++)); do
  [ "$(count_messages)" -ge 2 ] && break
  sleep 0.2
done
[ "$(count_messages)" -ge 2 ] || fail "no message after Cancel"
shot "$out/cancelled.png"
message_texts | grep -qxF "Could not print file print101.tly" || fail "the message after Cancel is not \"Could not print file print101.tly\""
xdotool key Return
for ((i = 0; i < 100; i++)); do
  [ "$(count_messages)" -lt 2 ] && break
  sleep 0.2
done
drained=""
for ((i = 0; i < 150; i++)); do
  if [ -z "$(lpstat -o "$printer" 2>/dev/null)" ]; then
    drained=yes
    break
  fi
  sleep 0.2
done
[ -n "$drained" ] || fail "the printer's queue still holds a job after Cancel"
left=$(ls "$pdfs" | grep -vxF -f "$out/pdfs-before.txt" || true)
[ -z "$left" ] || fail "the cancelled job still printed: $left"

# The graph dialog's Print: the balance graph, then the credits pie, each on
# one page with its labels.
print_graph() {
  mark_pdfs
  xdotool key alt+p
  wait_window "Print"
  sleep 0.5
  xdotool type --delay 30 "$printer"
  xdotool key Return
  wait_gone "Print"
}
xdotool key alt+n
sleep 0.4
for ((i = 0; i < 4; i++)); do xdotool key Down; sleep 0.1; done
xdotool key Return             # Entries, Graph
wait_window "Tallory Graph"
xdotool key alt+b
wait_window "Graph of Your Balance"
print_graph
wait_pdf balance-graph
[ "$(pages "$out/balance-graph.pdf")" = 1 ] || fail "the balance graph took $(pages "$out/balance-graph.pdf") pages"
text=$(pdftotext "$out/balance-graph.pdf" -)
grep -q "2246.34" <<<"$text" || fail "no highest balance on the graph's value axis"
grep -q "1012.34" <<<"$text" || fail "no lowest balance on the graph's value axis"
xdotool key alt+r
sleep 0.5
shot "$out/credits-pie.png"
print_graph
wait_pdf credits-pie
[ "$(pages "$out/credits-pie.pdf")" = 1 ] || fail "the credits pie took $(pages "$out/credits-pie.pdf") pages"
text=$(pdftotext "$out/credits-pie.pdf" -)
grep -q "Deposits" <<<"$text" && grep -q "100.00%" <<<"$text" || fail "no legend on the printed pie"
xdotool key Escape
wait_gone "Tallory Graph"

xdotool key alt+f e
wait_gone "Tallory 95"
wineserver -w
echo "printing scenario passed"
