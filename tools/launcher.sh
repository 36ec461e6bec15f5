# The launcher entry and icon in the user's data folder, and the uninstall, for run.sh.
# Sourced, not run.

VANTORIO_ICON_NAME=vantorio
VANTORIO_LAUNCHER_NAME=vantorio.desktop

# The user's data folder: XDG_DATA_HOME when it is an absolute path, else ~/.local/share.
user_data_home() {
  case ${XDG_DATA_HOME:-} in
    /*) printf '%s' "$XDG_DATA_HOME" ;;
    *) printf '%s' "$HOME/.local/share" ;;
  esac
}

# A string value of a desktop entry: only the backslash needs its escape, since the paths are
# absolute (no leading blank) and paths with control characters get no launcher.
desktop_string() {
  local s=$1
  printf '%s' "${s//\\/\\\\}"
}

# One quoted Exec argument: inside the double quotes " ` $ \ take a backslash; the result is
# then escaped once more as a string value, and % is doubled so it is not a field code.
desktop_exec_argument() {
  local s=$1
  s=${s//\\/\\\\}
  s=${s//\"/\\\"}
  s=${s//\`/\\\`}
  s=${s//\$/\\\$}
  s=${s//\\/\\\\}
  s=${s//%/%%}
  printf '"%s"' "$s"
}

# True when the path can stand in a desktop entry: UTF-8 text without control characters.
desktop_path_ok() {
  case $1 in
    *[[:cntrl:]]*) return 1 ;;
  esac
  printf '%s' "$1" | iconv -f UTF-8 -t UTF-8 >/dev/null 2>&1
}

# The TryExec line of the launcher for the program in folder $1.
launcher_tryexec_line() {
  printf 'TryExec=%s\n' "$(desktop_string "$1/Vantorio")"
}

# Caches are refreshed where their tools exist; menus find the entry without them too.
refresh_launcher_caches() {
  local data
  data=$(user_data_home)
  if command -v update-desktop-database >/dev/null 2>&1 && [ -d "$data/applications" ]; then
    update-desktop-database -q "$data/applications" >/dev/null 2>&1 || true
  fi
  if command -v gtk-update-icon-cache >/dev/null 2>&1 && [ -d "$data/icons/hicolor" ]; then
    gtk-update-icon-cache -q -f -t "$data/icons/hicolor" >/dev/null 2>&1 || true
  fi
}

# install_launcher PROGRAM_FOLDER BUILD_FOLDER: the entry in the applications menu and the
# icons the build rendered (BUILD_FOLDER/icons/hicolor), replacing an earlier launcher.
install_launcher() {
  local folder=$1 build=$2 data icon size
  if ! desktop_path_ok "$folder"; then
    echo "Nota: il percorso $folder non può comparire in un collegamento; il menu resta senza Vantorio."
    return 0
  fi
  data=$(user_data_home)
  for icon in "$build"/icons/hicolor/*/apps/"$VANTORIO_ICON_NAME".*; do
    size=$(basename "$(dirname "$(dirname "$icon")")")
    mkdir -p "$data/icons/hicolor/$size/apps"
    cp -f "$icon" "$data/icons/hicolor/$size/apps/"
  done
  mkdir -p "$data/applications"
  {
    echo "[Desktop Entry]"
    echo "Type=Application"
    echo "Version=1.4"
    echo "Name=Vantorio"
    echo "GenericName=Catalogo numismatico"
    echo "Comment=Catalogo di monete per collezionisti e studiosi di numismatica"
    echo "Keywords=monete;numismatica;collezione;catalogo;"
    echo "Exec=$(desktop_exec_argument "$folder/Vantorio")"
    launcher_tryexec_line "$folder"
    echo "Icon=$VANTORIO_ICON_NAME"
    echo "Terminal=false"
    echo "Categories=Office;Database;"
    echo "StartupWMClass=Vantorio"
  } >"$data/applications/$VANTORIO_LAUNCHER_NAME"
  refresh_launcher_caches
}

# Removes the launcher and the icons. A launcher that starts the program of another folder is
# kept, with its icons: it was installed later and still works.
remove_launcher() {
  local folder=$1 data entry icon dir
  data=$(user_data_home)
  entry="$data/applications/$VANTORIO_LAUNCHER_NAME"
  if [ -f "$entry" ]; then
    if desktop_path_ok "$folder" && grep -qxF "$(launcher_tryexec_line "$folder")" "$entry"; then
      rm -f "$entry"
      echo "Rimosso il collegamento: $entry"
    else
      echo "Conservato il collegamento $entry: avvia Vantorio da un'altra cartella."
      return 0
    fi
  fi
  local removed=0
  for icon in "$data"/icons/hicolor/*/apps/"$VANTORIO_ICON_NAME".png \
    "$data"/icons/hicolor/scalable/apps/"$VANTORIO_ICON_NAME".svg; do
    [ -f "$icon" ] || continue
    rm -f "$icon"
    removed=1
    dir=$(dirname "$icon")
    rmdir "$dir" 2>/dev/null && rmdir "$(dirname "$dir")" 2>/dev/null || true
  done
  [ $removed -eq 0 ] || echo "Rimosse le icone da $data/icons/hicolor"
  refresh_launcher_caches
}

# uninstall_vantorio PROGRAM_FOLDER: removes the program, its launcher and its icons. All else
# in the folder stays: catalogues, photos, attachments, the export, the password file (it may
# hold the user's own password) and the manual, which comes with the install but costs nothing
# to keep, so a reinstall finds everything as it was.
uninstall_vantorio() {
  local folder=$1 entry
  echo "Disinstallo Vantorio da $folder..."
  if [ -f "$folder/Vantorio" ] || [ -L "$folder/Vantorio" ]; then
    rm -f "$folder/Vantorio"
    echo "Rimosso il programma: $folder/Vantorio"
  else
    echo "Nessun programma da rimuovere in $folder."
  fi
  remove_launcher "$folder"
  [ -d "$folder" ] || return 0
  local kept=0
  while IFS= read -r -d '' entry; do
    if [ $kept -eq 0 ]; then
      echo "Conservati nella cartella $folder (dati e file dell'utente):"
      kept=1
    fi
    if [ -d "$entry" ]; then
      echo "  ${entry##*/}/"
    else
      echo "  ${entry##*/}"
    fi
  done < <(find "$folder" -mindepth 1 -maxdepth 1 -print0 | LC_ALL=C sort -z)
  if [ $kept -eq 0 ]; then
    rmdir "$folder"
    echo "Rimossa la cartella $folder, rimasta vuota."
  else
    echo "La cartella resta: per salvarla copiarla altrove; per eliminare anche i dati, cancellarla a mano."
  fi
}
