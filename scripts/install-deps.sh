#!/usr/bin/env bash
# Installs the Debian packages KORVANE needs to build, run and test, when any is missing.
set -euo pipefail

packages=(cmake make g++ pkg-config libsdl2-dev libpng-dev zlib1g-dev libdeflate-dev
          libgtest-dev libbenchmark-dev console-data console-setup-linux
          libcli11-dev nlohmann-json3-dev)
# --speak, which is built where speech-dispatcher's library is found.
packages+=(libspeechd-dev)
# The package's manual page, icon sizes and dependency list (make deb).
packages+=(scdoc librsvg2-bin dpkg-dev)
# make bench counts a folder listing's stat calls with strace and keeps the
# other processors busy with stress-ng beside the plan view.
packages+=(strace stress-ng)
# The window smoke test and the first start in the window run under a
# virtual X server where one can be had, typed at by xdotool and read by xprop and xwininfo;
# the fuzz targets are built by clang, whose libFuzzer and sanitizer runtimes
# Debian 12 ships in libclang-rt-14-dev (only recommended by clang).
# The exports are checked by the readers people use: ezdxf (run by Debian's
# own python3), xmllint, rsvg-convert and assimp. The package check judges
# the package with lintian and the desktop's own validators, reads the
# manual page with man, and sees make install update the desktop's caches.
# --speak is heard by a speech-dispatcher of the test's own, whose usual
# voice is espeak-ng.
[ "${1:-}" = "--test" ] && packages+=(xvfb xauth xdotool x11-utils clang libclang-rt-14-dev
                                      python3-ezdxf libxml2-utils librsvg2-bin assimp-utils
                                      lintian desktop-file-utils appstream shared-mime-info man-db
                                      gtk-update-icon-cache speech-dispatcher espeak-ng)
# The commands' tests watch with strace what files and folders a command makes.
[ "${1:-}" = "--test" ] && packages+=(strace)
# make test holds the C++ to one style with Debian's clang-format.
[ "${1:-}" = "--test" ] && packages+=(clang-format)
# The browser build and its tests: emscripten, node with npm (for
# playwright-core) and Chromium. Where they cannot be had, make test says so
# and skips the browser tests; the rest does not wait on them.
# They are wanted by command, as node may come with its own npm.
browser=()
[ "${1:-}" = "--test" ] && browser=(em++:emscripten node:nodejs npm:npm chromium:chromium)

missing=()
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
for p in "${packages[@]}"; do installed "$p" || missing+=("$p"); done
browser_missing=()
for wanted in "${browser[@]}"; do command -v "${wanted%%:*}" >/dev/null 2>&1 || browser_missing+=("${wanted#*:}"); done
[ ${#missing[@]} -eq 0 ] && [ ${#browser_missing[@]} -eq 0 ] && exit 0

line="apt-get install -y ${missing[*]} ${browser_missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=""
elif command -v sudo >/dev/null 2>&1; then
  sudo="sudo"
elif [ ${#missing[@]} -eq 0 ]; then
  echo "The browser tests need: apt-get install -y ${browser_missing[*]} (as root); make test skips them." >&2
  exit 0
else
  echo "KORVANE needs these packages. Install them as root, then try again:" >&2
  echo "  apt-get update && $line" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
# Another package manager (a desktop's automatic updates) may hold the lock:
# apt waits for it, up to five minutes, instead of failing at once.
lock_wait=300
apt=($sudo apt-get -o DPkg::Lock::Timeout=$lock_wait)
echo "Updating the package lists (waiting up to $((lock_wait / 60)) minutes for another package manager to finish)"
"${apt[@]}" update -qq
if [ ${#missing[@]} -ne 0 ]; then
  echo "Installing: ${missing[*]}"
  "${apt[@]}" install -y -qq "${missing[@]}"
fi
if [ ${#browser_missing[@]} -ne 0 ]; then
  echo "Installing for the browser tests: ${browser_missing[*]}"
  "${apt[@]}" install -y -qq "${browser_missing[@]}" ||
    echo "The browser tests' packages could not be installed; make test skips them." >&2
fi
