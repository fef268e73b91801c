#!/usr/bin/env bash
# Builds the libraries the web build links (SDL2, SDL2_mixer, Bullet, SQLite) for WebAssembly from
# Debian's source packages, once, into a cache folder; the header-only libraries are linked in from
# the system's include folder. emscripten's own ports would download from the internet, which this
# workplace cannot reach.
#
# Usage: scripts/web_deps.sh [CACHE]   (default $LINKRUN_WEB_CACHE, else ~/.cache/linkrun-web)
# Prints the prefix to hand CMake. Safe to run again: a library already built is kept.
set -euo pipefail

cache=${1:-${LINKRUN_WEB_CACHE:-${XDG_CACHE_HOME:-${HOME:-/tmp}/.cache}/linkrun-web}}
# Bumped when what is built here changes, so an old cache is not reused.
recipe=1
root="$cache/r$recipe"
prefix="$root/prefix"
src="$root/src"
jobs=$(nproc)
mkdir -p "$prefix/include" "$prefix/lib" "$src"

say() { echo "web-deps: $*" >&2; }
die() { echo "web-deps: $*" >&2; exit 1; }

command -v emcmake >/dev/null || die "emcmake not found (Debian package emscripten)"
command -v dpkg-source >/dev/null || die "dpkg-source not found (Debian package dpkg-dev)"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# The libraries are built once, so the compiler cache would only fill up.
export CCACHE_DISABLE=1

# A private apt configuration with deb-src lines for the archive the machine already uses, so
# `apt-get source` works without touching the machine's own apt setup (and without root).
apt_opts=()
apt_setup() {
  [ ${#apt_opts[@]} -gt 0 ] && return
  local dir="$root/apt"
  mkdir -p "$dir/lists/partial" "$dir/cache/archives/partial" "$dir/parts" "$dir/prefs.d"
  local list="$dir/sources.list"
  : >"$list"
  # Every "deb" entry of the system, one-line or deb822 style, becomes a deb-src one.
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^\s*deb\s' /etc/apt/sources.list | sed -E 's/^\s*deb\s/deb-src /' >>"$list" || true
  fi
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk '
      function flush() { if (types ~ /deb/ && uris ~ /debian/) { n = split(suites, s, " ");
        for (i = 1; i <= n; i++) print "deb-src " (signed ? "[signed-by=" signed "] " : "") uris " " s[i] " " comps }
        types = uris = suites = comps = signed = "" }
      /^[[:space:]]*$/ { flush(); next }
      /^Types:/ { sub(/^Types:[[:space:]]*/, ""); types = $0 }
      /^URIs:/ { sub(/^URIs:[[:space:]]*/, ""); uris = $0 }
      /^Suites:/ { sub(/^Suites:[[:space:]]*/, ""); suites = $0 }
      /^Components:/ { sub(/^Components:[[:space:]]*/, ""); comps = $0 }
      /^Signed-By:/ { sub(/^Signed-By:[[:space:]]*/, ""); signed = $0 }
      END { flush() }' "$f" >>"$list"
  done
  grep -q deb-src "$list" || die "no Debian archive found in the machine's apt sources"
  apt_opts=(-o "Dir::Etc::SourceList=$list" -o "Dir::Etc::SourceParts=$dir/parts"
            -o "Dir::State::Lists=$dir/lists" -o "Dir::Cache=$dir/cache" -o "Dir::Etc::PreferencesParts=$dir/prefs.d"
            -o "Debug::NoLocking=1" -o "APT::Sandbox::User=$(id -un)")
  # Each fetch runs in a subshell, so the lists read once are marked for the next one.
  [ -f "$dir/lists/.read" ] && return
  say "reading the source package lists"
  apt-get "${apt_opts[@]}" -q update >"$dir/update.log" 2>&1 || { cat "$dir/update.log" >&2; die "apt-get update for the source lists failed"; }
  touch "$dir/lists/.read"
}

# Unpacks Debian's source package $1 into $src/$1 (once) and prints its folder.
fetch() {
  local pkg=$1 out="$src/$1"
  if [ ! -f "$out/.unpacked" ]; then
    apt_setup
    rm -rf "$out" && mkdir -p "$out"
    say "fetching the source of $pkg"
    (cd "$out" && apt-get "${apt_opts[@]}" -q source "$pkg" >fetch.log 2>&1) ||
      { cat "$out/fetch.log" >&2; die "apt-get source $pkg failed"; }
    touch "$out/.unpacked"
  fi
  find "$out" -mindepth 1 -maxdepth 1 -type d | head -1
}

cm() {  # configure, build and install one CMake project for the web
  local dir=$1 build=$2; shift 2
  emcmake cmake -S "$dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$build.log" 2>&1 ||
    { tail -40 "$build.log" >&2; die "configuring $(basename "$dir") failed (log: $build.log)"; }
  cmake --build "$build" -j "$jobs" >>"$build.log" 2>&1 || { tail -40 "$build.log" >&2; die "building $(basename "$dir") failed (log: $build.log)"; }
  cmake --install "$build" >>"$build.log" 2>&1 || die "installing $(basename "$dir") failed"
}

if [ ! -f "$prefix/.sdl2" ]; then
  d=$(fetch libsdl2)
  say "building SDL2 ($(basename "$d"))"
  cm "$d" "$root/build-sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
  touch "$prefix/.sdl2"
fi

if [ ! -f "$prefix/.sdl2_mixer" ]; then
  d=$(fetch libsdl2-mixer)
  say "building SDL2_mixer ($(basename "$d"))"
  # The game hands the mixer decoded samples; no codec is needed.
  cm "$d" "$root/build-sdl2-mixer" -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
    -DSDL2MIXER_WAVE=ON -DSDL2MIXER_INSTALL=ON
  touch "$prefix/.sdl2_mixer"
fi

if [ ! -f "$prefix/.bullet" ]; then
  d=$(fetch bullet)
  say "building Bullet ($(basename "$d"))"
  cm "$d" "$root/build-bullet" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON \
    -DUSE_GLUT=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF
  touch "$prefix/.bullet"
fi

if [ ! -f "$prefix/.sqlite" ]; then
  d=$(fetch sqlite3)
  say "building SQLite ($(basename "$d"))"
  amalgamation=$(find "$d" -name sqlite3.c -print -quit)
  if [ -z "$amalgamation" ]; then
    # The source tree makes its single-file form with the host's compiler and tclsh.
    command -v tclsh >/dev/null || die "tclsh not found (Debian package tcl): SQLite's source needs it"
    host="$root/build-sqlite-host"
    mkdir -p "$host"
    (cd "$host" && "$d/configure" --disable-tcl >configure.log 2>&1 && make -j "$jobs" sqlite3.c sqlite3.h >make.log 2>&1) ||
      die "making SQLite's single source file failed (logs in $host)"
    amalgamation="$host/sqlite3.c"
  fi
  emcc -O2 -c "$amalgamation" -o "$root/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_DEFAULT_MEMSTATUS=0 || die "compiling SQLite failed"
  emar rcs "$prefix/lib/libsqlite3.a" "$root/sqlite3.o"
  cp "$(dirname "$amalgamation")/sqlite3.h" "$prefix/include/"
  touch "$prefix/.sqlite"
fi

# Header-only libraries from the system, each folder linked on its own so that the web compiler
# never sees the system's C library headers.
hdr="$prefix/system-headers"
mkdir -p "$hdr"
for h in glm nlohmann CLI spdlog fmt; do
  [ -d "/usr/include/$h" ] || die "/usr/include/$h missing (scripts/setup.sh installs it)"
  ln -sfn "/usr/include/$h" "$hdr/$h"
done
for h in stb_truetype.h stb_image_write.h stb_vorbis.h stb_vorbis.c; do
  f=$(find /usr/include/stb -name "$h" -print -quit)
  [ -n "$f" ] && ln -sf "$f" "$hdr/$h"
done
[ -e "$hdr/stb_truetype.h" ] || die "stb headers missing (Debian package libstb-dev)"

# Only the prefix is used from here on; the sources and build folders are most of the space.
rm -rf "$src" "$root"/build-* "$root/apt/cache" "$root/sqlite3.o"

echo "$prefix"
