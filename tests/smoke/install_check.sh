#!/usr/bin/env bash
# The installed game, two ways: `cmake --install` into a fresh prefix, and
# the Debian package that `cpack -G DEB` makes. For each, checks that every
# file lands where the game and the desktop look for it (the two programs;
# the sounds and the help file in share/gemora; the desktop entry, the
# AppStream metadata and the icons, which desktop-file-validate and
# appstreamcli accept), and starts the installed game from another folder
# to see that it finds its sounds and its help beside itself. For the
# package, also its declared dependencies.
#
# Usage: install_check.sh BUILD_DIR BINDIR DATADIR
#   BINDIR, DATADIR: the install folders relative to the prefix.
set -euo pipefail

build=$1 bindir=$2 datadir=$3
# The sounds and the help, installed in DATADIR/gemora.
data_files="Aviso.wav Gema.Wav logo.wav fin.wav Wingemora.hlp"

fail() { echo "install_check: FAIL: $*" >&2; exit 1; }
say() { echo "install_check: $*"; }

for tool in desktop-file-validate appstreamcli dpkg-deb cpack; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh installs it)"
done

work=$(mktemp -d "${TMPDIR:-/tmp}/gemora-install.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The layout under one prefix. $1: the folder holding the prefix's files,
# $2: the prefix the files were installed for.
check_layout() {
  local root=$1 prefix=$2 f size
  for f in "$bindir/gemora" "$bindir/gemora-engine"; do
    [ -x "$root/$f" ] || fail "missing program $f"
  done
  for f in $data_files; do
    [ -s "$root/$datadir/gemora/$f" ] || fail "missing data file $datadir/gemora/$f"
  done
  for size in 256x256 32x32; do
    f="$datadir/icons/hicolor/$size/apps/gemora.png"
    [ -s "$root/$f" ] || fail "missing icon $f"
  done

  local desktop="$root/$datadir/applications/gemora.desktop"
  [ -s "$desktop" ] || fail "missing desktop entry"
  value() { sed -n "s/^$1=//p" "$desktop"; }
  [ "$(value Type)" = Application ] || fail "desktop entry: Type"
  [ "$(value Icon)" = gemora ] || fail "desktop entry: Icon"
  [ "$(value Exec)" = "$prefix/$bindir/gemora" ] || fail "desktop entry: Exec is '$(value Exec)'"
  desktop-file-validate "$desktop" || fail "desktop-file-validate refuses the desktop entry"

  local meta="$root/$datadir/metainfo/io.github.gemora.gemora.metainfo.xml"
  [ -s "$meta" ] || fail "missing AppStream metadata"
  grep -q '<launchable type="desktop-id">gemora.desktop</launchable>' "$meta" ||
    fail "the AppStream metadata does not name the desktop entry"
  appstreamcli validate --no-net "$meta" >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log" >&2; fail "appstreamcli refuses the AppStream metadata"; }
}

# Whether the log $1 says where the game looked for every data file.
all_looked_for() {
  local f
  for f in $data_files; do
    grep -q "^gemora.datos: $f: " "$1" || return 1
  done
}

# Starts the game installed under $1 from a folder of its own, without a
# screen, and checks where it says it found its data files. It says so as it
# starts, then runs on: it is ended once it has said it, or once it has
# ended by itself, or after a minute at most.
check_finds_data() {
  local root=$1 log="$work/run.log" f want got pid
  mkdir -p "$work/elsewhere"
  : >"$log"
  (cd "$work/elsewhere" && XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
     QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES='gemora.datos.debug=true' \
     exec "$root/$bindir/gemora" >"$log" 2>&1) &
  pid=$!
  local limit=$((SECONDS + 60))
  until all_looked_for "$log" || ! kill -0 "$pid" 2>/dev/null || [ "$SECONDS" -ge "$limit" ]; do
    sleep 0.05
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  for f in $data_files; do
    want="$root/$datadir/gemora/$f"
    got=$(sed -n "s/^gemora.datos: $f: //p" "$log" | head -n 1)
    [ "$got" = "$want" ] || { cat "$log" >&2; fail "started from another folder, the game found $f at '$got', not $want"; }
  done
}

# 1. cmake --install into a fresh prefix.
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; fail "cmake --install failed"; }
check_layout "$prefix" "$prefix"
check_finds_data "$prefix"
say "install into a fresh prefix: OK ($(cd "$prefix" && find . -type f | wc -l) files)"

# 2. The Debian package, unpacked: installed for /usr.
(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) ||
  { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; }
deb=$(ls "$work"/package/gemora_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "cpack made no package"
[ "$(dpkg-deb -f "$deb" Package)" = gemora ] || fail "package name"
depends=$(dpkg-deb -f "$deb" Depends)
for d in libqt6widgets6 libqt6gui6 libqt6core6 libpulse0 qt6-translations-l10n; do
  [[ ", $depends," == *", $d"[\ ,]* ]] || fail "the package does not depend on $d (Depends: $depends)"
done
unpacked="$work/unpacked"
dpkg-deb -x "$deb" "$unpacked"
[ -z "$(dpkg-deb -c "$deb" | awk '{ print $6 }' | grep -v '^\./usr/')" ] || fail "the package installs outside /usr"
check_layout "$unpacked/usr" /usr
check_finds_data "$unpacked/usr"
say "package $(basename "$deb"): OK ($(stat -c %s "$deb") bytes; Depends: $depends)"
