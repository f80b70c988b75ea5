# Installs the release with its installer, silently, into a copy of the Wine
# prefix; checks the files, the registry keys and the shortcut; starts the
# program through the shortcut and an account through the ".tly"
# association; uninstalls silently and checks that the user's folder stays.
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
program="$WINEPREFIX/drive_c/Program Files/Tallory 95"
documents="$user_dir/Documents/Tallory 95"
shortcut="$user_dir/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Tallory 95.lnk"
key() { wine reg query "$1" /ve 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_SZ *//p'; }

wine "$setup" /S
wineserver -w
for file in tallorywin.exe tlysort.dll "Tallory 95 Help.txt" ReadMe.txt Uninstall.exe; do
  [ -f "$program/$file" ] || fail "not installed: $file"
done
[ -d "$documents" ] || fail "no folder Documents\\Tallory 95"
[ -f "$shortcut" ] || fail "no Start menu shortcut"
[ "$(key 'HKLM\Software\Classes\.tly')" = "Tallory95.Account" ] || fail ".tly is not associated"
command=$(key 'HKLM\Software\Classes\Tallory95.Account\shell\open\command')
[ "$command" = '"C:\Program Files\Tallory 95\tallorywin.exe" "%1"' ] || fail "open command: $command"
[ "$(key 'HKLM\Software\Classes\Tallory95.Account\DefaultIcon')" = 'C:\Program Files\Tallory 95\tallorywin.exe,1' ] ||
  fail "no account icon"
wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tallory95' /v UninstallString >/dev/null ||
  fail "no uninstall entry"

# The shortcut starts the program in Documents\Tallory 95, where it then
# keeps its preference files.
wine start /unix "$shortcut"
wait_window "Tallory 95"
sleep 1
shot "$out/shortcut.png"
xdotool key alt+f
sleep 0.5
xdotool key e
wait_gone "Tallory 95"
wineserver -w
[ -f "$documents/Comments.ini" ] || fail "the shortcut did not start the program in Documents\\Tallory 95"

# Opening an account as a double click does: through the association.
printf 'tallory\r\r\n10000\r\r\n101 3 7 1998 4 Rent Cleared Check 3000 \r\r\n' >house.tly
wine start /unix "$PWD/house.tly"
wait_window "Tallory 95"
sleep 1
shot "$out/association.png"
xdotool key F1
wait_window "Tallory 95 Help"
sleep 0.5
shot "$out/help.png"
xdotool key Escape
wait_gone "Tallory 95 Help"
xdotool key alt+f
sleep 0.5
xdotool key e
wait_gone "Tallory 95"
wineserver -w
grep -q "house.tly" Recent.ini 2>/dev/null || fail "the association did not open house.tly"

wine "$program/Uninstall.exe" /S
wineserver -w
sleep 2
wineserver -w
[ ! -e "$program" ] || fail "the program folder is left: $(ls "$program")"
[ ! -e "$shortcut" ] || fail "the shortcut is left"
[ -z "$(key 'HKLM\Software\Classes\.tly')" ] || fail "the .tly association is left"
wine reg query 'HKLM\Software\Classes\Tallory95.Account' >/dev/null 2>&1 && fail "the account class is left"
[ -f "$documents/Comments.ini" ] || fail "the user's folder was removed"
wineserver -k 2>/dev/null || true
rm -rf "$WINEPREFIX"
echo "installer scenario passed"
