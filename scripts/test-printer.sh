#!/usr/bin/env bash
# A PDF printer of our own for the printing tests, on the machine's CUPS
# server (started here when none runs). A developer's own printers and
# default printer are left alone.
#   test-printer.sh start STATE_DIR   # server up, printer added
#   test-printer.sh stop STATE_DIR    # printer removed, server stopped if started here
#   test-printer.sh outdir            # the folder where the printer's PDFs appear
set -euo pipefail
printer=TalloryTestPDF

# cups-pdf writes to its "Out" folder, ${HOME}/PDF unless configured
# otherwise; ${HOME} is the home of the user who printed.
outdir() {
  local conf=${CUPS_SERVERROOT:-/etc/cups}/cups-pdf.conf out='${HOME}/PDF'
  if [ -f "$conf" ]; then
    local line
    line=$(grep -E '^[[:space:]]*Out[[:space:]]' "$conf" | tail -n 1 || true)
    [ -n "$line" ] && out=$(sed -E 's/^[[:space:]]*Out[[:space:]]+//' <<<"$line")
  fi
  local home
  home=$(getent passwd "$(id -un)" | cut -d: -f6)
  echo "${out//\$\{HOME\}/$home}"
}

scheduler_up() { lpstat -r 2>/dev/null | grep -q "scheduler is running"; }

start() {
  local state=$1
  mkdir -p "$state"
  if ! scheduler_up; then
    cupsd -f >"$state/cupsd.log" 2>&1 &
    echo $! >"$state/cupsd.pid"
    for ((i = 0; i < 50; i++)); do
      scheduler_up && break
      sleep 0.2
    done
    scheduler_up || { echo "the CUPS server did not start" >&2; cat "$state/cupsd.log" >&2; exit 1; }
  fi
  if ! lpstat -p "$printer" >/dev/null 2>&1; then
    lpadmin -p "$printer" -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd -E 2>/dev/null
    touch "$state/printer-added"
  fi
  lpstat -d 2>/dev/null | grep -q "system default destination:" || lpadmin -d "$printer"
  mkdir -p "$(outdir)"
}

stop() {
  local state=$1
  if [ -f "$state/printer-added" ]; then
    lpadmin -x "$printer" 2>/dev/null || true
    rm -f "$state/printer-added"
  fi
  if [ -f "$state/cupsd.pid" ]; then
    local pid
    pid=$(cat "$state/cupsd.pid")
    kill "$pid" 2>/dev/null || true
    for ((i = 0; i < 50; i++)); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.2
    done
    rm -f "$state/cupsd.pid"
  fi
}

case "${1:-}" in
  start) start "${2:?state folder}" ;;
  stop) stop "${2:?state folder}" ;;
  outdir) outdir ;;
  name) echo "$printer" ;;
  *) echo "usage: test-printer.sh start|stop STATE_DIR | outdir | name" >&2; exit 2 ;;
esac
