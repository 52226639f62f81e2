#!/usr/bin/env bash
# Installs the build into a fresh folder and checks that every file lands
# where the game and the desktop look for it: the two programs, the sounds
# and the help file in the data folder, the desktop entry (starting the game
# in that folder) and the icons.
#
# Usage: install_check.sh BUILD_DIR PREFIX BINDIR DATADIR HELP_FILE
#   PREFIX, BINDIR, DATADIR: the install locations the build was configured
#   with (BINDIR and DATADIR relative to PREFIX); HELP_FILE: the help file's
#   path compiled into the game.
set -euo pipefail

build=$1 prefix=$2 bindir=$3 datadir=$4 help_file=$5

fail() { echo "install_check: FAIL: $*" >&2; exit 1; }

root=$(mktemp -d "${TMPDIR:-/tmp}/gemora-install.XXXXXX")
trap 'rm -rf "$root"' EXIT

cmake --install "$build" --prefix "$root" >"$root.log" 2>&1 || { cat "$root.log" >&2; rm -f "$root.log"; fail "cmake --install failed"; }
rm -f "$root.log"

for f in "$bindir/gemora" "$bindir/gemora-engine"; do
  [ -x "$root/$f" ] || fail "missing program $f"
done
for f in Aviso.wav Gema.Wav logo.wav fin.wav Wingemora.hlp; do
  [ -s "$root/$datadir/gemora/$f" ] || fail "missing data file $datadir/gemora/$f"
done
for size in 256x256 32x32; do
  f="$datadir/icons/hicolor/$size/apps/gemora.png"
  [ -s "$root/$f" ] || fail "missing icon $f"
done

desktop="$root/$datadir/applications/gemora.desktop"
[ -s "$desktop" ] || fail "missing desktop entry"
value() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(value Type)" = Application ] || fail "desktop entry: Type"
[ "$(value Icon)" = gemora ] || fail "desktop entry: Icon"
[ "$(value Exec)" = "$prefix/$bindir/gemora" ] || fail "desktop entry: Exec is '$(value Exec)'"
[ "$(value Path)" = "$prefix/$datadir/gemora" ] || fail "desktop entry: Path is '$(value Path)'"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "desktop entry does not validate"
fi

# The game reads its sounds from the working directory, which the desktop
# entry sets to the data folder, and its help file from a path fixed when
# it was built, which should be in that same folder.
if [ "$help_file" != "$prefix/$datadir/gemora/Wingemora.hlp" ]; then
  echo "install_check: note: this build's game reads its help from $help_file," \
       "not from the installed data folder (GEMORA_HELP_FILE was set for playing from the build tree)"
fi
echo "install_check: OK ($(cd "$root" && find . -type f | wc -l) files installed)"
