#!/usr/bin/env bash
# make install and make uninstall: puts the Release build's files under
# DESTDIR/PREFIX, and takes them away again with the folders the install made.
# An install into a real prefix (no DESTDIR) tells the desktop: it updates
# the MIME, desktop and icon caches where their tools are installed.
# Usage: install.sh install|uninstall BUILD_FOLDER PREFIX [DESTDIR]
set -euo pipefail
action=${1:?usage: install.sh install|uninstall BUILD_FOLDER PREFIX [DESTDIR]}
build=${2:?usage: install.sh install|uninstall BUILD_FOLDER PREFIX [DESTDIR]}
prefix=${3:?usage: install.sh install|uninstall BUILD_FOLDER PREFIX [DESTDIR]}
destdir=${4:-}
manifest=$build/install_manifest.txt  # the files, as cmake --install lists them (without DESTDIR)
made=$build/install_folders.txt       # the folders the install made, deepest first (with DESTDIR)

# The caches a desktop reads, built from the files in these folders.
update_caches() {
  [ -z "$destdir" ] || return 0
  if command -v update-mime-database >/dev/null 2>&1 && [ -d "$prefix/share/mime/packages" ]; then
    update-mime-database "$prefix/share/mime"
  fi
  if command -v update-desktop-database >/dev/null 2>&1 && [ -d "$prefix/share/applications" ]; then
    update-desktop-database -q "$prefix/share/applications"
  fi
  if command -v gtk-update-icon-cache >/dev/null 2>&1 && [ -d "$prefix/share/icons/hicolor" ]; then
    gtk-update-icon-cache -q -t -f "$prefix/share/icons/hicolor"
  fi
  return 0
}

# The folders from FILE's up to (not with) DESTDIR or /.
ancestors() {
  local folder
  folder=$(dirname "$1")
  while [ "$folder" != "/" ] && [ "$folder" != "." ] && [ "$folder" != "${destdir%/}" ]; do
    echo "$folder"
    folder=$(dirname "$folder")
  done
}

case $action in
  install)
    # The folders there before: every one the files could go into.
    before=$(mktemp)
    trap 'rm -f "$before"' EXIT
    { if [ -d "$destdir$prefix" ]; then find "$destdir$prefix" -type d; fi
      ancestors "$destdir$prefix/x" | while read -r folder; do if [ -d "$folder" ]; then echo "$folder"; fi; done
    } | LC_ALL=C sort -u > "$before"
    DESTDIR="$destdir" cmake --install "$build" --prefix "$prefix" --strip
    while IFS= read -r file; do ancestors "$destdir$file"; done < "$manifest" | LC_ALL=C sort -u |
      LC_ALL=C comm -23 - "$before" | awk -F/ '{ print NF "\t" $0 }' | sort -k1,1nr -k2 | cut -f2- > "$made"
    update_caches
    ;;
  uninstall)
    [ -f "$manifest" ] || { echo "install.sh: nothing installed from $build (no $manifest)" >&2; exit 1; }
    sed "s|^|$destdir|" "$manifest" | xargs -r -d '\n' rm -f
    update_caches
    if [ -f "$made" ]; then
      while IFS= read -r folder; do
        # A cache built from nothing is no one's: the folder it was made for goes with it.
        case $folder in
          */share/mime) [ -z "$(ls -A "$folder/packages" 2>/dev/null)" ] &&
                          find "$folder" -mindepth 1 -maxdepth 1 ! -name packages -exec rm -rf {} + ;;
          */share/applications) rm -f "$folder/mimeinfo.cache" ;;
          */share/icons/hicolor) [ -z "$(find "$folder" -type f ! -name icon-theme.cache)" ] &&
                                   rm -f "$folder/icon-theme.cache" ;;
        esac
        rmdir "$folder" 2>/dev/null || true
      done < "$made"
    fi
    ;;
  *) echo "usage: install.sh install|uninstall BUILD_FOLDER PREFIX [DESTDIR]" >&2; exit 2 ;;
esac
