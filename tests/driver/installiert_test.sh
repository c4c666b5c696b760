#!/bin/sh
# Installs the build tree into a fresh prefix and runs the installed driver on
# the clean example: it must find the installed plug-in and host libraries by
# itself and print the expected result. Every installed program and library
# finds its neighbours by a run path relative to itself, in the build tree as
# installed: no build-tree path, and no empty entry (the loader would search
# the working directory), which a decoy library there proves.
#   installiert_test.sh BUILD_DIR SOURCE_DIR
set -eu
build="$1"
source="$2"
prefix="$(mktemp -d "${TMPDIR:-/tmp}/ust2015_install_XXXXXX")"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
laufpfad() { readelf -d "$1" | sed -n 's/.*(R\(UN\)\{0,1\}PATH).*\[\(.*\)\]$/\2/p'; }
for eintrag in 'bin/ust2015driver $ORIGIN/../lib' 'lib/libust2015plugin.so $ORIGIN' \
  'lib/libtavohost.so $ORIGIN' 'lib/libtavoprint2.so $ORIGIN'; do
  f="${eintrag%% *}"
  erwartet="${eintrag#* }"
  for datei in "$prefix/$f" "$build/$f"; do
    [ -f "$datei" ] || { echo "nicht vorhanden: $datei"; exit 1; }
    pfad="$(laufpfad "$datei")"
    case "$pfad" in
      *"$build"*) echo "Laufpfad von $datei zeigt in den Build-Baum: $pfad"; exit 1 ;;
    esac
    [ "$pfad" = "$erwartet" ] || { echo "Laufpfad von $datei ist \"$pfad\", erwartet \"$erwartet\""; exit 1; }
  done
done
# Libraries of the working directory are never loaded.
mkdir "$prefix/arbeit"
cp "$source/examples/ust2015_sauber.xml" "$prefix/arbeit/"
for f in libtavohost.so libtavoprint2.so libxerces-c-3.2.so libz.so.1; do : >"$prefix/arbeit/$f"; done
cd "$prefix/arbeit"
for driver in "$prefix/bin/ust2015driver" "$build/bin/ust2015driver"; do
  "$driver" ust2015_sauber.xml >"$prefix/ausgabe" 2>"$prefix/fehler" || {
    echo "$driver endet mit $?:"; cat "$prefix/fehler"; exit 1; }
  cmp "$prefix/ausgabe" "$source/examples/erwartet/ust2015_sauber.ausgabe.xml"
  grep -q "geladen" "$prefix/fehler" && { echo "unerwartete Protokollzeilen:"; cat "$prefix/fehler"; exit 1; }
done
echo "installiert und gelaufen"
