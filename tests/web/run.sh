#!/usr/bin/env bash
# Runs the browser tests: the page of WEB_BUILD in Chromium, set against the
# native program of BUILD. With --check it only says whether they can run here
# (emscripten, node, npm and chromium on PATH) and exits 1, naming what is
# missing, when they cannot.
# usage: tests/web/run.sh [--check] WEB_BUILD BUILD
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
missing=()
for tool in em++ node npm chromium; do command -v "$tool" >/dev/null 2>&1 || missing+=("$tool"); done
if [ "${1:-}" = "--check" ]; then
  [ ${#missing[@]} -eq 0 ] && exit 0
  echo "the browser tests are skipped: ${missing[*]} cannot be had here (scripts/install-deps.sh --test installs them)"
  exit 1
fi
web=$(realpath "$1")
build=$(realpath "$2")
if [ ${#missing[@]} -ne 0 ]; then
  echo "the browser tests need ${missing[*]} (scripts/install-deps.sh --test installs them)" >&2
  exit 1
fi
# playwright-core and axe-core, as package-lock.json pins them; playwright
# drives the system's Chromium, so no browser is downloaded.
if [ ! -d "$here/node_modules/playwright-core" ] || [ ! -f "$here/node_modules/axe-core/axe.min.js" ]; then
  (cd "$here" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund)
fi
cd "$here"
KORVANE_WEB_BUILD="$web" KORVANE_NATIVE="$build/src/korvane" KORVANE_TEMPLATE="$build/share/korvane/KORVANE.TMP" \
  CHROMIUM="${CHROMIUM:-$(command -v chromium)}" node --test --test-concurrency=1 web_test.mjs screen_reader_test.mjs speed_test.mjs
