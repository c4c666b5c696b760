#!/bin/sh
# Installs the build tree into a fresh prefix and runs the installed driver on
# the clean example: it must find the installed plug-in and host libraries by
# itself (no build-tree path in its run path) and print the expected result.
#   installiert_test.sh BUILD_DIR SOURCE_DIR
set -eu
build="$1"
source="$2"
prefix="$(mktemp -d "${TMPDIR:-/tmp}/ust2015_install_XXXXXX")"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/ust2015driver lib/libust2015plugin.so lib/libtavohost.so lib/libtavoprint2.so; do
  [ -f "$prefix/$f" ] || { echo "nicht installiert: $f"; exit 1; }
done
if readelf -d "$prefix/bin/ust2015driver" "$prefix/lib/libust2015plugin.so" | grep -E 'R(UN)?PATH' | grep -q "$build"; then
  echo "Laufpfad zeigt in den Build-Baum:"
  readelf -d "$prefix/bin/ust2015driver" "$prefix/lib/libust2015plugin.so" | grep -E 'R(UN)?PATH'
  exit 1
fi
cd "$source/examples"
"$prefix/bin/ust2015driver" ust2015_sauber.xml >"$prefix/ausgabe" 2>"$prefix/fehler" || {
  echo "Der installierte Driver endet mit $?:"; cat "$prefix/fehler"; exit 1; }
cmp "$prefix/ausgabe" erwartet/ust2015_sauber.ausgabe.xml
grep -q "geladen" "$prefix/fehler" && { echo "unerwartete Protokollzeilen:"; cat "$prefix/fehler"; exit 1; }
echo "installiert und gelaufen"
