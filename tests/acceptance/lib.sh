# Helpers for acceptance scenarios: the real program in a Wine virtual
# desktop on a virtual X display, driven with xdotool.

# Arguments TALLORYWIN_EXE OUTPUT_DIR: sets TALLORYWIN and out, and moves
# into a fresh work folder under OUTPUT_DIR.
begin_scenario() {
  TALLORYWIN=$(realpath "$1")
  out=$(realpath -m "$2")
  rm -rf "$out" && mkdir -p "$out/work"
  cd "$out/work"
}

# The screen when a wait fails, for whoever reads the failure.
failure_shot() { [ -z "${out:-}" ] || import -window root "$out/failed-wait.png" 2>/dev/null || true; }

# Waits until a top-level window with this exact title exists.
wait_window() {
  local title=$1 tries=${2:-100}
  for ((i = 0; i < tries; i++)); do
    xdotool search --onlyvisible --name "^${title}\$" >/dev/null 2>&1 && return 0
    sleep 0.2
  done
  echo "no window titled '$title'" >&2
  failure_shot
  return 1
}

# Waits until no window with this title is left.
wait_gone() {
  local title=$1
  for ((i = 0; i < 100; i++)); do
    xdotool search --onlyvisible --name "^${title}\$" >/dev/null 2>&1 || return 0
    sleep 0.2
  done
  echo "window '$title' stays open" >&2
  failure_shot
  return 1
}

wait_file() {
  for ((i = 0; i < 100; i++)); do
    [ -s "$1" ] && return 0
    sleep 0.2
  done
  echo "no file $1" >&2
  return 1
}

# Starts the program in the scenarios' virtual desktop, which every helper
# below runs in too.
start_desktop() {
  wine explorer /desktop=Acceptance,1000x740 "$TALLORYWIN" >/dev/null 2>&1 &
}

# Opens FILE (relative to the work folder, or absolute) with File, Open.
open_file() {
  xdotool key ctrl+o
  wait_window "Open"
  xdotool type --delay 30 "$(winepath -w "$(realpath -m "$1")")"
  xdotool key Return
  wait_gone "Open"
  sleep 1
}

# Wine can take long to start on a loaded machine, most after a program that
# just ended: up to a minute before it counts as a failure.
start_program() {
  start_desktop
  wait_window "Tallory 95" 300
  sleep 1
}

# The X window of the top-level window with this exact title.
window_id() { xdotool search --onlyvisible --name "^$1\$" | head -n 1; }

# Gives a top-level window the keyboard by clicking its caption: without a
# window manager nothing else does.
focus_window() {
  local id width
  id=$(window_id "$1")
  width=$(xdotool getwindowgeometry "$id" | sed -n 's/.*Geometry: \([0-9]*\)x.*/\1/p')
  xdotool mousemove --window "$id" $((width / 2)) 6 click 1
  sleep 0.3
}

# Clicks entry K (1 = the first line under the heading) of the active
# register, once or, with a second argument "double", twice. The probe says
# where the register's lines are: MDI children have no X window.
click_entry() {
  local left top height
  read -r left top height < <(probe)
  local x=$((left + 40)) y=$((top + $1 * height + height / 2))
  local desktop
  desktop=$(window_id "Acceptance - Wine desktop")
  if [ "${2:-}" = double ]; then
    xdotool mousemove --window "$desktop" "$x" "$y" click --repeat 2 --delay 80 1
  else
    xdotool mousemove --window "$desktop" "$x" "$y" click 1
  fi
  sleep 0.3
}

# What regprobe.exe, run in the scenarios' desktop with these options, says
# of the running program (without carriage returns).
probe() {
  local said=probe-said.txt
  rm -f "$said"
  wine explorer /desktop=Acceptance,1000x740 "$(dirname "$TALLORYWIN")/regprobe.exe" "$@" "$said" >/dev/null 2>&1
  wait_file "$said"
  tr -d "\r" < "$said"
}

# The texts of the visible message boxes, one per line.
message_texts() { probe --messages; }

# The active register's caption, then "save on" or "save off" for the
# toolbar's Save button.
register_state() { probe --register; }

shot() { import -window root "$1"; }

# Presses each key in turn.
keys() { for key in "$@"; do xdotool key "$key"; sleep 0.3; done; }

# Types a text into the focused control.
text() { xdotool type --delay 40 "$1"; sleep 0.2; }

# File, New: an account NAME with a starting balance of 0, its first entry
# dialog quit at once.
new_account() {
  keys ctrl+n
  wait_window "New Account"
  text "$1"
  keys Tab
  text "0"
  keys Return
  wait_window "Add Account Entries"
  keys alt+q
  wait_gone "Add Account Entries"
  sleep 1
}

# The n-th item of a menu opened with its Alt key; the first is highlighted.
menu_item() {
  xdotool key "$1"
  sleep 0.4
  for ((i = 0; i < $2; i++)); do xdotool key Down; sleep 0.1; done
  xdotool key Return
}

# Sets X, Y, WIDTH and HEIGHT to the screen geometry of the window with this
# exact title (xdotool's own position counts a Wine window's offset twice).
window_geometry() {
  local info
  info=$(xwininfo -id "$(window_id "$1")")
  X=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
  Y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
  WIDTH=$(awk '/Width:/ {print $2}' <<<"$info")
  HEIGHT=$(awk '/Height:/ {print $2}' <<<"$info")
}
