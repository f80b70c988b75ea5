# The installer in a copy of the Wine prefix, silently: a fresh install into
# a folder with blanks in its name, the shortcut, accounts opened through the
# ".tly" association (the second one in the program already running), the
# refusal to install or uninstall while the program runs, an install over the
# previous one, a move into another folder, and an uninstall that leaves only
# the user's data.
# Arguments: SETUP_EXE OUTPUT_DIR; WINEPREFIX is the prefix to copy.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
setup=$(realpath "$1")
begin_scenario "$setup" "$2"
fail() { echo "installer scenario: $*" >&2; exit 1; }

# Documents of a fresh prefix is a link to the home folder: a folder of the
# prefix's own keeps the test out of it.
cp -a "$WINEPREFIX" "$out/prefix"
export WINEPREFIX="$out/prefix"
user_dir=$(echo "$WINEPREFIX"/drive_c/users/*/AppData | sed 's|/AppData$||')
rm -f "$user_dir/Documents" && mkdir -p "$user_dir/Documents"
install_dir='C:\Tally Programs\Tallory 95'
program="$WINEPREFIX/drive_c/Tally Programs/Tallory 95"
default_program="$user_dir/AppData/Local/Programs/Tallory 95"
documents="$user_dir/Documents/Tallory 95"
shortcut="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Tallory 95.lnk"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tallory95'
key() { wine reg query "$1" /ve 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_SZ *//p'; }
value() { wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/.*$2 *REG_[A-Z_]* *//p"; }
frames() { xdotool search --onlyvisible --name '^Tallory 95$' 2>/dev/null | wc -l; }
# Runs a command line as it is written: Wine would quote each argument anew.
run_line() {
  local batch
  batch=$(mktemp --suffix=.bat)
  printf '@%s\r\n@exit %%errorlevel%%\r\n' "$1" >"$batch"
  (cd /tmp && wine cmd /c "$(winepath -w "$batch")")
}
# This Wine's shell reads associations from HKLM only: the open command
# registered for the user is run here as the shell runs it, "%1" replaced by
# the file, from another folder.
open_account() {
  local line
  line=$(key 'HKCU\Software\Classes\Tallory95.Account\shell\open\command')
  run_line "${line//%1/$(winepath -w "$1")}" >/dev/null 2>&1 &
}
exit_program() {
  focus_window "Tallory 95"
  xdotool key alt+f
  sleep 0.5
  xdotool key e
  wait_gone "Tallory 95"
  wineserver -w
}

# A fresh install, per user: nothing under HKLM.
# The installer takes /D= unquoted, blanks and all, as the last argument.
run_line "\"$(winepath -w "$setup")\" /S /D=$install_dir"
wineserver -w
for file in tallorywin.exe tlysort.dll "Tallory 95 Help.txt" ReadMe.txt Uninstall.exe; do
  [ -f "$program/$file" ] || fail "not installed: $file"
done
[ ! -e "$default_program" ] || fail "installed into the default folder as well"
[ -d "$documents" ] || fail "no folder Documents\\Tallory 95"
[ -f "$shortcut" ] || fail "no Start menu shortcut"
[ "$(key 'HKCU\Software\Classes\.tly')" = "Tallory95.Account" ] || fail ".tly is not associated"
command=$(key 'HKCU\Software\Classes\Tallory95.Account\shell\open\command')
[ "$command" = "\"$install_dir\\tallorywin.exe\" \"%1\"" ] || fail "open command: $command"
[ "$(key 'HKCU\Software\Classes\Tallory95.Account\DefaultIcon')" = "$install_dir\\tallorywin.exe,1" ] ||
  fail "no account icon"
[ -z "$(key 'HKLM\Software\Classes\.tly')" ] || fail "the association went to HKLM"
[ "$(value "$uninstall_key" InstallLocation)" = "$install_dir" ] || fail "no uninstall entry"
size=$(value "$uninstall_key" EstimatedSize)
[ $((size)) -gt 0 ] || fail "no EstimatedSize: $size"
[ "$(value 'HKCU\Software\Tallory 95' InstallFolder)" = "$install_dir" ] || fail "the folder is not remembered"
data_folder=$(value 'HKCU\Software\Tallory 95' DataFolder)
[[ "$data_folder" == *'\Documents\Tallory 95' ]] || fail "data folder: $data_folder"

# The shortcut: the preference files go to the data folder.
wine start /unix "$shortcut"
wait_window "Tallory 95" 300
sleep 1
shot "$out/shortcut.png"
exit_program
[ -f "$documents/Comments.ini" ] || fail "the preferences are not in Documents\\Tallory 95"

# Accounts with blanks in their paths, opened as a double click does, from
# another folder: the second goes into the program already running.
accounts="$user_dir/Documents/My Accounts"
mkdir -p "$accounts"
printf 'tallory\r\r\n10000\r\r\n101 3 7 1998 4 Rent Cleared Check 3000 \r\r\n' >"$accounts/House account.tly"
printf 'tallory\r\r\n500\r\r\n' >"$accounts/Car loan.tly"
open_account "$accounts/House account.tly"
wait_window "Tallory 95" 300
sleep 1
open_account "$accounts/Car loan.tly"
second=$!
for ((i = 0; i < 100; i++)); do
  kill -0 "$second" 2>/dev/null || break
  sleep 0.2
done
kill -0 "$second" 2>/dev/null && fail "the second start did not end"
[ "$(frames)" = 1 ] || fail "a second program started: $(frames) frames"
sleep 1
shot "$out/association.png"
xdotool key F1
wait_window "Tallory 95 Help"
sleep 0.5
shot "$out/help.png"
xdotool key Escape
wait_gone "Tallory 95 Help"

# While it runs, neither the installer nor the uninstaller goes ahead.
set +e
wine "$setup" /S
installed=$?
run_line "\"$install_dir\\Uninstall.exe\" /S _?=$install_dir"  # in place, so that its code is its own
uninstalled=$?
set -e
[ "$installed" = 2 ] || fail "the installer ran beside the program (code $installed)"
[ "$uninstalled" = 2 ] || fail "the uninstaller ran beside the program (code $uninstalled)"
[ -f "$program/tallorywin.exe" ] || fail "the running program's files were touched"
exit_program
grep -q "House account.tly" "$documents/Recent.ini" || fail "the association did not open House account.tly"
grep -q "Car loan.tly" "$documents/Recent.ini" || fail "the running program did not open Car loan.tly"

# Over the previous installation: the same folder, without being told, and
# the user's data and association kept.
wine reg add "$uninstall_key" /v DisplayVersion /d 1.0 /f >/dev/null
preferences=$(cat "$documents"/*.ini | md5sum)
wine "$setup" /S
wineserver -w
[ ! -e "$default_program" ] || fail "the update went to the default folder"
[ "$(value "$uninstall_key" DisplayVersion)" != "1.0" ] || fail "the version was not updated"
[ "$(key 'HKCU\Software\Classes\Tallory95.Account\shell\open\command')" = "$command" ] || fail "association changed"
[ "$(value 'HKCU\Software\Tallory 95' DataFolder)" = "$data_folder" ] || fail "the data folder changed"
[ "$(cat "$documents"/*.ini | md5sum)" = "$preferences" ] || fail "the preferences changed"
[ -f "$accounts/House account.tly" ] || fail "an account went"

# Into another folder: the old one goes, and so does the folder above it,
# which the first install made and which is empty now.
moved_dir='C:\Moved Programs\Tallory 95'
moved="$WINEPREFIX/drive_c/Moved Programs/Tallory 95"
run_line "\"$(winepath -w "$setup")\" /S /D=$moved_dir"
wineserver -w
[ -f "$moved/tallorywin.exe" ] || fail "not installed into the other folder"
[ ! -e "$program" ] || fail "the old program folder is left: $(ls "$program")"
[ ! -e "$(dirname "$program")" ] || fail "the empty folder above the old one is left"
[ "$(value 'HKCU\Software\Tallory 95' InstallFolder)" = "$moved_dir" ] || fail "the new folder is not remembered"

# Uninstall: only the user's data is left.
wine "$moved/Uninstall.exe" /S
wineserver -w
sleep 2
wineserver -w
[ ! -e "$moved" ] || fail "the program folder is left: $(ls "$moved")"
[ ! -e "$(dirname "$moved")" ] || fail "the empty folder above the program's is left"
[ ! -e "$shortcut" ] || fail "the shortcut is left"
[ -z "$(key 'HKCU\Software\Classes\.tly')" ] || fail "the .tly association is left"
wine reg query 'HKCU\Software\Classes\Tallory95.Account' >/dev/null 2>&1 && fail "the account class is left"
wine reg query "$uninstall_key" >/dev/null 2>&1 && fail "the uninstall entry is left"
wine reg query 'HKCU\Software\Tallory 95' >/dev/null 2>&1 && fail "the program's key is left"
for file in Comments.ini Recent.ini Reminder.ini; do
  [ -f "$documents/$file" ] || fail "the user's $file was removed"
done
[ -f "$accounts/House account.tly" ] || fail "the user's account was removed"
wineserver -k 2>/dev/null || true
rm -rf "$WINEPREFIX"
echo "installer scenario passed"
