#!/usr/bin/env bash
# Builds the game as a web page in build/web (index.html, linkrun.js, linkrun.wasm, linkrun.data)
# and serves it on a local port. Installs what is missing first when run as root; otherwise stops
# with the command to run as root.
#
# Usage: scripts/web.sh [--test] [--no-serve] [--port N] [--host ADDR]
#   --test      checks web/compat under node, then runs the page's test in headless chromium
#               (web/test/browser_test.mjs)
#   --no-serve  builds (and tests) only
#   --host      the address to serve on (default 127.0.0.1; 0.0.0.0 lets a phone on the same
#               network open the page)
set -euo pipefail
cd "$(dirname "$0")/.."

serve=1
run_test=0
port=${LINKRUN_WEB_PORT:-8080}
host=127.0.0.1
while [ $# -gt 0 ]; do
  case "$1" in
    --test) run_test=1 ;;
    --no-serve) serve=0 ;;
    --port) port=${2:?--port needs a number}; shift ;;
    --host) host=${2:?--host needs an address}; shift ;;
    -h|--help) sed -n "2,11p" "$0"; exit 0 ;;
    *) echo "web: unknown option $1 (try --help)" >&2; exit 2 ;;
  esac
  shift
done

say() { echo "web: $*" >&2; }
die() { echo "web: $*" >&2; exit 1; }

# The desktop build's packages hold the header-only libraries and the font the page uses too.
./scripts/setup.sh

# The web compiler, its JavaScript optimizer's parser, the tools that unpack and prepare Debian's
# source packages, and the browser for the test.
packages=(emscripten node-acorn dpkg-dev tcl nodejs npm python3)
[ $run_test -eq 1 ] && packages+=(chromium)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    # node, npm and python may come from elsewhere than Debian's packages.
    case "$p" in
      nodejs) command -v node >/dev/null && continue ;;
      npm|python3) command -v "$p" >/dev/null && continue ;;
    esac
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    say "missing packages for the web build: ${missing[*]}"
    die "run as root: apt-get update && apt-get install -y ${missing[*]}"
  fi
  say "installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}" || die "cannot install ${missing[*]}: the web build needs them"
fi
command -v emcc >/dev/null || die "emcc not found after installing emscripten"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
node -e "require('acorn')" 2>/dev/null || die "node cannot load acorn from NODE_PATH=$NODE_PATH (package node-acorn)"

say "web libraries (built once into a cache)"
prefix=$(./scripts/web_deps.sh)
export LINKRUN_WEB_PREFIX=$prefix

say "building the page"
cmake --preset web -DLINKRUN_WEB_PREFIX="$prefix" >/dev/null
cmake --build --preset web -j "$(nproc)"
for f in index.html linkrun.js linkrun.wasm linkrun.data; do
  [ -s "build/web/$f" ] || die "build/web/$f was not made"
done

if [ $run_test -eq 1 ]; then
  say "checks of the web build's C++ library additions (web/compat)"
  node build/web/cmake/linkrun_web_compat_test.js
  say "browser test"
  if [ ! -d web/test/node_modules/puppeteer-core ] || [ web/test/package-lock.json -nt web/test/node_modules/.package-lock.json ]; then
    (cd web/test && npm ci --no-audit --no-fund) || die "npm could not install the test's packages (web/test/package.json)"
  fi
  node web/test/browser_test.mjs build/web
fi

if [ $serve -eq 1 ]; then
  say "serving build/web at http://$host:$port/ (Ctrl-C stops)"
  exec python3 -m http.server "$port" --bind "$host" --directory build/web
fi
