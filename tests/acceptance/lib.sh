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

# Waits until a top-level window with this exact title exists.
wait_window() {
  local title=$1 tries=${2:-100}
  for ((i = 0; i < tries; i++)); do
    xdotool search --onlyvisible --name "^${title}\$" >/dev/null 2>&1 && return 0
    sleep 0.2
  done
  echo "no window titled '$title'" >&2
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

start_program() {
  wine explorer /desktop=Acceptance,1000x740 "$TALLORYWIN" >/dev/null 2>&1 &
  wait_window "Tallory 95"
  sleep 1
}

shot() { import -window root "$1"; }
