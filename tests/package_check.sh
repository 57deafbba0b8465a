#!/usr/bin/env bash
# The Debian package as the tools people use judge it, and as a user installs
# it: built with CPack from the build folder, checked by lintian (no errors,
# no warnings), its desktop entry, metainfo and MIME type by their own
# validators, every file in its place, one version everywhere, and the program
# run from a scratch root: the title screen, then a drawing opened by its long
# name from the command line.
# Usage: package_check.sh BUILD_FOLDER VERSION
# Exit 0: passed; 1: failed; 77: skipped (a tool is missing).
set -uo pipefail
build=${1:?usage: package_check.sh BUILD_FOLDER VERSION}
version=${2:?usage: package_check.sh BUILD_FOLDER VERSION}

for tool in cpack dpkg-deb lintian desktop-file-validate appstreamcli update-mime-database man; do
  command -v "$tool" >/dev/null 2>&1 || { echo "package_check: skipped: $tool is not installed"; exit 77; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/korvane-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "package_check: FAIL: $*"; failed=1; }

if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" > "$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"; echo "package_check: FAIL: cpack"; exit 1
fi
deb=$(echo "$work"/out/korvane_*.deb)
[ -f "$deb" ] || { echo "package_check: FAIL: no package in $work/out"; exit 1; }
[ "$(basename "$deb")" = "korvane_${version}_$(dpkg --print-architecture).deb" ] || fail "package named $(basename "$deb")"

# lintian: no errors and no warnings (information tags are printed, not judged).
lintian --fail-on error,warning "$deb" > "$work/lintian.log" 2>&1 || { cat "$work/lintian.log"; fail "lintian"; }

# Every file of the package, and nothing else.
id=org.example.korvane
expected="./usr/bin/korvane
./usr/share/applications/$id.desktop
./usr/share/bash-completion/completions/korvane
./usr/share/doc/korvane/changelog.gz
./usr/share/doc/korvane/copyright
./usr/share/icons/hicolor/128x128/apps/korvane.png
./usr/share/icons/hicolor/16x16/apps/korvane.png
./usr/share/icons/hicolor/24x24/apps/korvane.png
./usr/share/icons/hicolor/256x256/apps/korvane.png
./usr/share/icons/hicolor/32x32/apps/korvane.png
./usr/share/icons/hicolor/48x48/apps/korvane.png
./usr/share/icons/hicolor/64x64/apps/korvane.png
./usr/share/icons/hicolor/scalable/apps/korvane.svg
./usr/share/korvane/KORVANE.TMP
./usr/share/korvane/samples/BRIDGE.KVN
./usr/share/korvane/samples/GLOBE.KVN
./usr/share/korvane/samples/HOUSE.KVN
./usr/share/korvane/samples/MOLECULE.KVN
./usr/share/korvane/samples/SPRING.KVN
./usr/share/korvane/samples/TERRAIN.KVN
./usr/share/man/man1/korvane.1.gz
./usr/share/metainfo/$id.metainfo.xml
./usr/share/mime/packages/korvane.xml"
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | LC_ALL=C sort)
[ "$files" = "$expected" ] || { fail "the package's files differ:"; diff <(echo "$expected") <(echo "$files"); }
depends=$(dpkg-deb -f "$deb" Depends)
for d in console-data console-setup-linux libsdl2 libpng libc6; do
  [[ $depends == *"$d"* ]] || fail "Depends lacks $d: $depends"
done

root=$work/root
dpkg-deb -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "desktop-file-validate"
grep -qx 'Exec=korvane %f' "$root/usr/share/applications/$id.desktop" || fail "the desktop entry's Exec"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" > "$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log"; fail "appstreamcli validate"; }
# The MIME type builds into a database whose glob for it matches in any case
# (no ":cs" flag), so that *.KVN and *.kvn both open with the program.
update-mime-database "$root/usr/share/mime" > /dev/null 2>&1 || fail "update-mime-database"
grep -qx "50:application/x-korvane-drawing:\*\.kvn" "$root/usr/share/mime/globs2" 2>/dev/null || fail "no glob *.kvn in the MIME database"
grep -q "^MimeType=application/x-korvane-drawing;" "$root/usr/share/applications/$id.desktop" || fail "the desktop entry does not open the MIME type"

# One version: the package, --version, the manual page and the metainfo.
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version $(dpkg-deb -f "$deb" Version)"
[ "$("$root/usr/bin/korvane" --version)" = "korvane $version" ] || fail "--version says $("$root/usr/bin/korvane" --version)"
manual=$(MANWIDTH=80 man -l "$root/usr/share/man/man1/korvane.1.gz" 2>/dev/null)
for part in "KORVANE $version" "MYHOUS~1.KVN" "--keys-text" "korvane export" "korvane import" "korvane info"; do
  [[ $manual == *"$part"* ]] || fail "the manual page lacks $part"
done
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/$id.metainfo.xml" || fail "the metainfo's release"
[ "$(gzip -dc "$root/usr/share/doc/korvane/changelog.gz" | head -1 | cut -d' ' -f2)" = "($version)" ] || fail "the changelog"

# The program from the scratch root, as a new user starts it: it makes its
# data folder with the template and the sample drawings it came with; a
# drawing drawn and saved there opens again from the command line by a long
# name in a folder of its own.
export XDG_DATA_HOME=$work/home
mkdir -p "$work/dumps" "$work/My Drawings"
"$root/usr/bin/korvane" --headless --nosound --out "$work/dumps" \
  --keys-text '{Enter}{dump title}{Enter}{F1}shed{Enter}{Down}{Down}{Down}{Enter}{Up}{Enter}{Esc}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}{Enter}' \
  > "$work/run1.log" 2>&1 || { cat "$work/run1.log"; fail "the first run"; }
grep -q "MAIN MENU" "$work/dumps/title.txt" 2>/dev/null && grep -q "3D DRAW" "$work/dumps/title.txt" || fail "no title screen"
cmp -s "$XDG_DATA_HOME/korvane/KORVANE.TMP" "$root/usr/share/korvane/KORVANE.TMP" || fail "the default template was not copied"
for sample in "$root"/usr/share/korvane/samples/*.KVN; do
  cmp -s "$sample" "$XDG_DATA_HOME/korvane/drawings/$(basename "$sample")" || fail "the sample $(basename "$sample") was not given"
done
[ -e "$root/usr/share/korvane/samples/HOUSE.KVN" ] || fail "no sample drawings installed"
cp "$XDG_DATA_HOME/korvane/drawings/SHED.KVN" "$work/My Drawings/My House.kvn" || fail "no drawing saved"
"$root/usr/bin/korvane" --headless --nosound --out "$work/dumps" --keys-text '{Enter}{dump opened}' \
  "$work/My Drawings/My House.kvn" > "$work/run2.log" 2>&1 || { cat "$work/run2.log"; fail "the second run"; }
grep -q "IMAGE MENU" "$work/dumps/opened.txt" 2>/dev/null && grep -q "LINE: 2" "$work/dumps/opened.txt" ||
  { cat "$work/dumps/opened.txt" 2>/dev/null; fail "the drawing did not open"; }

[ $failed -eq 0 ] && echo "package_check: passed ($(basename "$deb"))"
exit $failed
