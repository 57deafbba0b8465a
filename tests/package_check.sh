#!/usr/bin/env bash
# The Debian package as a distribution would take it, and as a user installs
# it. Built twice with CPack from two Release builds in different folders,
# with Debian's build flags (as make deb builds it): the two packages are the
# same bytes. Checked by lintian --pedantic with every tag shown (none is
# allowed but those listed below, each with its reason), its desktop entry,
# metainfo and MIME type by their own validators, every file in its place,
# no dependency but the libraries the program links (no console-data, which
# asks a question at install), one version everywhere, and the program run
# from a scratch root: the main menu in colour at once, then a drawing
# opened by its long name from the command line. Last, make install and
# make uninstall into a stage leave nothing behind.
# Usage: package_check.sh SOURCE_FOLDER VERSION
# Exit 0: passed; 1: failed; 77: skipped (a tool is missing).
set -uo pipefail
source_folder=$(realpath "${1:?usage: package_check.sh SOURCE_FOLDER VERSION}")
version=${2:?usage: package_check.sh SOURCE_FOLDER VERSION}
jobs=${KORVANE_PACKAGE_JOBS:-4}

for tool in cmake cpack dpkg-deb dpkg-buildflags lintian desktop-file-validate appstreamcli update-mime-database man make readelf; do
  command -v "$tool" >/dev/null 2>&1 || { echo "package_check: skipped: $tool is not installed"; exit 77; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/korvane-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "package_check: FAIL: $*"; failed=1; }

# Two builds whose folders differ in name and depth, each packaged.
builds=("$work/one/build" "$work/another/place/for/build")
for build in "${builds[@]}"; do
  mkdir -p "$build"
  if ! { cmake -S "$source_folder" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DKORVANE_DEB_FLAGS=ON &&
         cmake --build "$build" -j "$jobs" &&
         cpack --config "$build/CPackConfig.cmake" -G DEB -B "$build/out"; } > "$build/log" 2>&1; then
    tail -30 "$build/log"; echo "package_check: FAIL: the package was not built in $build"; exit 1
  fi
done
deb=$(echo "${builds[0]}"/out/korvane_*.deb)
[ -f "$deb" ] || { echo "package_check: FAIL: no package in ${builds[0]}/out"; exit 1; }
[ "$(basename "$deb")" = "korvane_${version}_$(dpkg --print-architecture).deb" ] || fail "package named $(basename "$deb")"
if ! cmp -s "$deb" "${builds[1]}/out/$(basename "$deb")"; then
  fail "two builds in different folders gave different packages"
  command -v diffoscope >/dev/null 2>&1 && diffoscope "$deb" "${builds[1]}/out/$(basename "$deb")" | head -40
fi

# lintian, pedantic and with every tag shown: none but these, for the reasons given.
allowed_tags=()
lintian --pedantic -EI "$deb" 2>/dev/null | grep -E '^[EWIPXO]: ' > "$work/lintian.log"
while IFS= read -r line; do
  tag=$(echo "$line" | awk '{print $3}')
  [[ " ${allowed_tags[*]} " == *" $tag "* ]] || fail "lintian: $line"
done < "$work/lintian.log"
# The program is hardened as Debian's build flags make it.
root=$work/root
dpkg-deb -x "$deb" "$root"
readelf -W --dynamic --program-headers --dyn-syms --section-headers "$root/usr/bin/korvane" > "$work/elf" 2>&1
grep -q "BIND_NOW" "$work/elf" || fail "the program is not linked with -z now"
grep -q "GNU_RELRO" "$work/elf" || fail "the program has no RELRO segment"
grep -q "__stack_chk_fail" "$work/elf" || fail "no stack protector"
grep -q "_chk@" "$work/elf" || fail "no fortified functions"
grep -q "\.comment" "$work/elf" && fail "the program keeps its .comment section"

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
./usr/share/korvane/KORVANE.CFG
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
for d in libsdl2 libpng libc6; do
  [[ $depends == *"$d"* ]] || fail "Depends lacks $d: $depends"
done
for d in console-data console-setup-linux; do
  [[ $depends == *"$d"* ]] && fail "Depends names $d, which the program no longer reads: $depends"
done
[ -z "$(dpkg-deb -f "$deb" Pre-Depends Recommends)" ] || fail "the package asks for more: $(dpkg-deb -f "$deb" Pre-Depends Recommends)"

desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "desktop-file-validate"
grep -qx 'Exec=korvane %f' "$root/usr/share/applications/$id.desktop" || fail "the desktop entry's Exec"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" > "$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log"; fail "appstreamcli validate"; }
# The MIME type builds into a database whose glob for it matches in any case
# (no ":cs" flag), so that *.KVN and *.kvn both open with the program; it
# has no magic, so a file without the extension is not handed to it.
update-mime-database "$root/usr/share/mime" > /dev/null 2>&1 || fail "update-mime-database"
grep -qx "50:application/x-korvane-drawing:\*\.kvn" "$root/usr/share/mime/globs2" 2>/dev/null || fail "no glob *.kvn in the MIME database"
grep -q "^MimeType=application/x-korvane-drawing;" "$root/usr/share/applications/$id.desktop" || fail "the desktop entry does not open the MIME type"
grep -q "x-korvane-drawing" "$root/usr/share/mime/magic" 2>/dev/null && fail "the MIME type matches by content"
# The licence a distribution looks for: DEP-5, GPL-2+, and the fonts' glyphs named.
copyright=$root/usr/share/doc/korvane/copyright
head -1 "$copyright" | grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" || fail "the copyright file is not DEP-5"
grep -qx "License: GPL-2+" "$copyright" || fail "the copyright file does not give GPL-2+"
grep -q "console-data" "$copyright" && grep -q "console-setup-linux" "$copyright" || fail "the copyright file does not name the fonts' packages"
grep -q "<project_license>GPL-2.0-or-later</project_license>" "$root/usr/share/metainfo/$id.metainfo.xml" || fail "the metainfo's project_license"

# One version: the package, --version, the manual page and the metainfo.
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version $(dpkg-deb -f "$deb" Version)"
[ "$("$root/usr/bin/korvane" --version)" = "korvane $version" ] || fail "--version says $("$root/usr/bin/korvane" --version)"
manual=$(MANWIDTH=80 man -l "$root/usr/share/man/man1/korvane.1.gz" 2>/dev/null)
for part in "KORVANE $version" "MYHOUS~1.KVN" "--keys-text" "korvane export" "korvane import" "korvane info" \
            "THE FIRST START" "HEADLESS RUNS" "{dump NAME}" "{Ctrl+Break}" "KORVANE.CFG" "Top-Bottom"; do
  [[ $manual == *"$part"* ]] || fail "the manual page lacks $part"
done
# Every option the program and its commands take, as their own help lists them.
for command in "" export import info; do
  # shellcheck disable=SC2086
  for option in $("$root/usr/bin/korvane" $command --help | grep -oE '(^|[ ,])--?[a-z][a-z-]*' | tr -d ' ,' | sort -u); do
    [[ $manual == *"$option"* ]] || fail "the manual page lacks ${command:-the program}'s $option"
  done
done
# On an installed system: nothing points into the source tree.
see_also=$(echo "$manual" | sed -n '/^SEE ALSO/,$p')
[[ $see_also == *README* || $see_also == *"source"* ]] && fail "SEE ALSO points into the source tree: $see_also"
[[ $manual == *"README"* ]] && fail "the manual page names the README, which the package does not ship"
grep -q "<release version=\"$version\"" "$root/usr/share/metainfo/$id.metainfo.xml" || fail "the metainfo's release"
# Every date the package holds is the release's, the changelog's first entry.
released=$(grep -o 'release version="[^"]*" date="[^"]*"' "$root/usr/share/metainfo/$id.metainfo.xml" | sed 's/.*date="//; s/"$//')
moment=$(date -u -d "$(gzip -dc "$root/usr/share/doc/korvane/changelog.gz" | grep -m1 '^ -- ' | sed 's/.*>  //')" '+%Y-%m-%d %H:%M')
[ "${moment%% *}" = "$released" ] || fail "the metainfo's release date $released is not the changelog's ${moment%% *}"
gzip -dc "$root/usr/share/man/man1/korvane.1.gz" | grep -q "^\.TH .* \"$released\" " || fail "the manual page is not dated $released"
times=$(TZ=UTC dpkg-deb -c "$deb" | awk '{print $4, $5}' | sort -u)
[ "$times" = "$moment" ] || fail "the package's file times are not the release's $moment: $(echo "$times" | head -3 | paste -sd ' ')"
[ "$(gzip -dc "$root/usr/share/doc/korvane/changelog.gz" | head -1 | cut -d' ' -f2)" = "($version)" ] || fail "the changelog"

# The program from the scratch root, as a new user starts it: it makes its
# data folder with the template, the setup and the sample drawings it came
# with and shows the main menu at once, in VGA; a drawing drawn and saved
# there opens again from the command line by a long name in a folder of its own.
export XDG_DATA_HOME=$work/home
mkdir -p "$work/dumps" "$work/My Drawings"
"$root/usr/bin/korvane" --headless --nosound --out "$work/dumps" \
  --keys-text '{dump title}{Enter}{F1}shed{Enter}{Down}{Down}{Down}{Enter}{Up}{Enter}{Esc}{Down}{Down}{Down}{Down}{Down}{Down}{Enter}{Enter}' \
  > "$work/run1.log" 2>&1 || { cat "$work/run1.log"; fail "the first run"; }
grep -q "MAIN MENU" "$work/dumps/title.txt" 2>/dev/null && grep -q "3D DRAW" "$work/dumps/title.txt" || fail "no title screen"
grep -q "VGA    16 color graphics" "$work/dumps/title.txt" 2>/dev/null || fail "the first start is not in VGA"
cmp -s "$XDG_DATA_HOME/korvane/KORVANE.CFG" "$root/usr/share/korvane/KORVANE.CFG" || fail "the default setup was not copied"
cmp -s "$XDG_DATA_HOME/korvane/KORVANE.TMP" "$root/usr/share/korvane/KORVANE.TMP" || fail "the default template was not copied"
for sample in "$root"/usr/share/korvane/samples/*.KVN; do
  cmp -s "$sample" "$XDG_DATA_HOME/korvane/drawings/$(basename "$sample")" || fail "the sample $(basename "$sample") was not given"
done
[ -e "$root/usr/share/korvane/samples/HOUSE.KVN" ] || fail "no sample drawings installed"
cp "$XDG_DATA_HOME/korvane/drawings/SHED.KVN" "$work/My Drawings/My House.kvn" || fail "no drawing saved"
"$root/usr/bin/korvane" --headless --nosound --out "$work/dumps" --keys-text '{dump opened}' \
  "$work/My Drawings/My House.kvn" > "$work/run2.log" 2>&1 || { cat "$work/run2.log"; fail "the second run"; }
grep -q "IMAGE MENU" "$work/dumps/opened.txt" 2>/dev/null && grep -q "LINE: 2" "$work/dumps/opened.txt" ||
  { cat "$work/dumps/opened.txt" 2>/dev/null; fail "the drawing did not open"; }

# make install and make uninstall into a stage, from the first build: the
# files in place, then nothing left, not even a folder.
stage=$work/stage
mkdir "$stage"
if make -C "$source_folder" --no-print-directory install RELEASE_BUILD="${builds[0]}" DESTDIR="$stage" JOBS="$jobs" \
     > "$work/install.log" 2>&1; then
  [ -x "$stage/usr/local/bin/korvane" ] || fail "make install put no program in $stage/usr/local/bin"
  [ -f "$stage/usr/local/share/korvane/KORVANE.CFG" ] || fail "make install put no default setup in place"
  [ "$(find "$stage" -type f | wc -l)" = "$(echo "$expected" | wc -l)" ] ||
    fail "make install put $(find "$stage" -type f | wc -l) files in place, the package holds $(echo "$expected" | wc -l)"
  readelf -d "$stage/usr/local/bin/korvane" > "$work/installed-elf" 2>&1
  grep -q "BIND_NOW" "$work/installed-elf" || fail "make install's program is not hardened"
  make -C "$source_folder" --no-print-directory uninstall RELEASE_BUILD="${builds[0]}" DESTDIR="$stage" \
    > "$work/uninstall.log" 2>&1 || { cat "$work/uninstall.log"; fail "make uninstall"; }
  left=$(cd "$stage" && find . -mindepth 1)
  [ -z "$left" ] || fail "make uninstall left: $(echo "$left" | head -10 | paste -sd ' ')"
else
  tail -20 "$work/install.log"; fail "make install into $stage"
fi

# make install into a real prefix (no DESTDIR) tells the desktop: the MIME
# database knows *.kvn, the desktop entry is listed for the type, the icon
# theme has its cache; make uninstall takes all of it away again.
prefix=$work/prefix/usr
if make -C "$source_folder" --no-print-directory install RELEASE_BUILD="${builds[0]}" PREFIX="$prefix" JOBS="$jobs" \
     > "$work/install-prefix.log" 2>&1; then
  if command -v update-mime-database >/dev/null; then
    grep -qx "50:application/x-korvane-drawing:\*\.kvn" "$prefix/share/mime/globs2" 2>/dev/null || fail "make install did not update the MIME database"
  fi
  if command -v update-desktop-database >/dev/null; then
    grep -q "application/x-korvane-drawing=$id.desktop" "$prefix/share/applications/mimeinfo.cache" 2>/dev/null ||
      fail "make install did not update the desktop database"
  fi
  if command -v gtk-update-icon-cache >/dev/null; then
    [ -s "$prefix/share/icons/hicolor/icon-theme.cache" ] || fail "make install did not update the icon cache"
  fi
  make -C "$source_folder" --no-print-directory uninstall RELEASE_BUILD="${builds[0]}" PREFIX="$prefix" \
    > "$work/uninstall-prefix.log" 2>&1 || { cat "$work/uninstall-prefix.log"; fail "make uninstall from $prefix"; }
  [ -e "$work/prefix" ] && fail "make uninstall from a prefix left: $(cd "$work/prefix" && find . -mindepth 1 | head -10 | paste -sd ' ')"
else
  tail -20 "$work/install-prefix.log"; fail "make install into $prefix"
fi

[ $failed -eq 0 ] && echo "package_check: passed ($(basename "$deb"), the same from two folders)"
exit $failed
