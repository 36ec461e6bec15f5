#!/usr/bin/env bash
# Installs the launcher into a scratch home, checks the entry and the icons, then uninstalls and
# checks that every data file in the program folder is still there, byte for byte.
# Usage: test_launcher.sh <source folder> <build folder>
set -euo pipefail
source "$1/tools/launcher.sh"
build=$(realpath "$2")

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch/home"
unset XDG_DATA_HOME
data="$HOME/.local/share"
entry="$data/applications/vantorio.desktop"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Blanks, quotes and a dollar sign need the Exec quoting; a backslash needs both escapes.
folder="$scratch/Le mie \"monete\" \$HOME \`x\` a\\b"
mkdir -p "$folder"
printf 'programma' >"$folder/Vantorio"
install_launcher "$folder" "$build" >/dev/null

[ -f "$entry" ] || fail "no launcher"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry" || fail "launcher does not validate"
fi
grep -qx 'Icon=vantorio' "$entry" || fail "launcher icon"
grep -qx 'Categories=Office;Database;' "$entry" || fail "launcher categories"
grep -qxF "TryExec=$scratch/Le mie \"monete\" \$HOME \`x\` a\\\\b/Vantorio" "$entry" ||
  fail "TryExec: $(grep TryExec "$entry")"
grep -qxF "Exec=\"$scratch/Le mie \\\\\"monete\\\\\" \\\\\$HOME \\\\\`x\\\\\` a\\\\\\\\b/Vantorio\"" \
  "$entry" || fail "Exec: $(grep '^Exec' "$entry")"

[ -s "$data/icons/hicolor/scalable/apps/vantorio.svg" ] || fail "no scalable icon"
for size in 16 32 48 64 128 256; do
  png="$data/icons/hicolor/${size}x${size}/apps/vantorio.png"
  [ -f "$png" ] || fail "no ${size}px icon"
  # PNG width, from the IHDR chunk: bytes 16 to 19, big-endian.
  width=$(od -An -tu1 -j16 -N4 "$png" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }')
  [ "$width" -eq "$size" ] || fail "${size}px icon is $width wide"
done

# Data files the uninstall must keep.
mkdir -p "$folder/Foto_Monete" "$folder/Documenti_Allegati"
printf 'scheda' >"$folder/Romane.num"
printf 'foto' >"$folder/Foto_Monete/Romane_Foto_1.jpg"
printf 'documento' >"$folder/Documenti_Allegati/certificato.pdf"
printf 'foglio' >"$folder/Archivio_Monete.xls"
printf 'password' >"$folder/unins000.dll"
printf 'guida' >"$folder/Guida.pdf"
(cd "$folder" && find . -type f ! -name Vantorio -exec md5sum {} + | sort) >"$scratch/before"

output=$(uninstall_vantorio "$folder")
[ ! -e "$folder/Vantorio" ] || fail "program left"
[ ! -e "$entry" ] || fail "launcher left"
[ -z "$(find "$data/icons" -name 'vantorio.*')" ] || fail "icons left"
(cd "$folder" && find . -type f -exec md5sum {} + | sort) >"$scratch/after"
cmp -s "$scratch/before" "$scratch/after" || fail "data changed: $(diff "$scratch/before" "$scratch/after")"
grep -qx '  Romane.num' <<<"$output" || fail "kept files not listed: $output"

# A launcher that starts the program of another folder survives, and so do its icons.
other="$scratch/Altra"
mkdir -p "$other"
printf 'programma' >"$other/Vantorio"
install_launcher "$other" "$build" >/dev/null
printf 'programma' >"$folder/Vantorio"
uninstall_vantorio "$folder" >/dev/null
[ -f "$entry" ] || fail "other folder's launcher removed"
[ -f "$data/icons/hicolor/48x48/apps/vantorio.png" ] || fail "other folder's icons removed"

# A folder that held only the program goes with it.
uninstall_vantorio "$other" >/dev/null
[ ! -e "$other" ] || fail "empty program folder left"
[ ! -e "$entry" ] || fail "launcher left"
