#!/usr/bin/env bash
# Builds, with Emscripten, the libraries the web build links that Emscripten does not ship, from
# Debian's source packages (Emscripten's own ports download their code at build time, which this
# project cannot rely on). Everything comes from Debian's archive: the compiler by apt-get install,
# the libraries by apt-get source.
#
# The libraries go to a folder keyed by the compiler's and the source packages' versions (and by
# RECIPE below), default ~/.cache/schoolday-web/<key>; a second run with the same versions builds
# nothing. Each library is stamped when installed, so a run that was stopped goes on where it was.
#
#   scripts/web-deps.sh            installs what is missing, builds what is not in the cache
#   scripts/web-deps.sh --prefix   prints the folder only (after building it if needed)
#
# Environment: SCHOOLDAY_WEB_CACHE (default ~/.cache/schoolday-web), JOBS (default: cores).
set -euo pipefail

# Raise when a build's flags change, so caches made with the old ones are not taken.
RECIPE=1

print_prefix_only=0
[ "${1:-}" = "--prefix" ] && print_prefix_only=1
say() { if [ "$print_prefix_only" = 0 ]; then echo "web-deps: $*"; else echo "web-deps: $*" >&2; fi; }

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

# The host tools: the compiler, the build systems, apt-get source's unpacker, and tclsh, which
# SQLite's build needs to write its one-file source.
host_packages=(emscripten cmake ninja-build make dpkg-dev tcl build-essential python3)
missing=()
for p in "${host_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

# apt-get source needs source entries; add them for the suites the system already takes binaries from.
src_file=/etc/apt/sources.list.d/schoolday-src.sources
has_deb_src() {
  grep -rqsE '^[[:space:]]*(deb-src[[:space:]]|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/
}
need_update=0
if ! has_deb_src; then
  say "adding source entries ($src_file) for the system's suites"
  tmp=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    # Debian's own entries only: a vendor's repository may offer no sources.
    awk 'BEGIN{RS=""; ORS="\n\n"} /debian/ && /Types:[^\n]*deb/ {sub(/Types:[^\n]*/, "Types: deb-src"); print}' "$f" >>"$tmp"
  done
  if [ -f /etc/apt/sources.list ]; then
    lines=$(sed -nE 's/^[[:space:]]*deb[[:space:]]+((\[[^]]*\][[:space:]]+)?[^ ]*debian[^ ]*[[:space:]].*)/deb-src \1/p' /etc/apt/sources.list)
    if [ -n "$lines" ]; then
      tmp_list=$(mktemp)
      echo "$lines" >"$tmp_list"
      "${sudo_cmd[@]}" install -m 644 "$tmp_list" /etc/apt/sources.list.d/schoolday-src.list
      rm -f "$tmp_list"
    fi
  fi
  if [ -s "$tmp" ]; then "${sudo_cmd[@]}" install -m 644 "$tmp" "$src_file"; fi
  rm -f "$tmp"
  has_deb_src || { echo "web-deps: found no Debian entry in the apt sources to add sources for" >&2; exit 1; }
  need_update=1
fi
if [ ${#missing[@]} -gt 0 ] || [ "$need_update" = 1 ]; then
  say "apt-get update"
  "${sudo_cmd[@]}" apt-get update -qq
fi
if [ ${#missing[@]} -gt 0 ]; then
  say "installing ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
fi

# This image's Node is not Debian's; emcc's JavaScript tools need Debian's node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# The source packages, by their Debian names.
sources=(zlib libpng1.6 libjpeg-turbo freetype harfbuzz sqlite3 recastnavigation libsdl2 glm libstb espeak-ng)
src_version() {
  apt-cache showsrc "$1" 2>/dev/null | awk '/^Version:/{print $2}' | sort -V | tail -1
}
emver=$(emcc --version | head -1 | sed -E 's/.* ([0-9]+\.[0-9]+\.[0-9]+).*/\1/')
manifest="recipe=$RECIPE"$'\n'"emscripten=$emver"
for s in "${sources[@]}"; do
  v=$(src_version "$s")
  if [ -z "$v" ]; then
    echo "web-deps: apt knows no source package '$s' (run apt-get update?)" >&2
    exit 1
  fi
  manifest+=$'\n'"$s=$v"
done
key="em$emver-$(printf '%s\n' "$manifest" | sha256sum | cut -c1-12)"
cache_root=${SCHOOLDAY_WEB_CACHE:-$HOME/.cache/schoolday-web}
prefix=$cache_root/$key

if [ -f "$prefix/.complete" ]; then
  say "all libraries are in $prefix"
  [ "$print_prefix_only" = 1 ] && echo "$prefix"
  exit 0
fi

mkdir -p "$prefix" "$cache_root/work"
printf '%s\n' "$manifest" >"$prefix/versions.txt"
work=$cache_root/work/$key
mkdir -p "$work"
jobs=${JOBS:-$(nproc)}
started=$(date +%s)

# Every library is compiled with threads on: a wasm program with threads links only objects built so.
export CFLAGS="-O2 -pthread"
export CXXFLAGS="-O2 -pthread"
cmake_common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
              -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix"
              -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)

# Fetches and unpacks the source package $1 at its version into $work; prints the folder.
fetch() {
  local name=$1 version
  version=$(src_version "$name")
  local dir=$work/src-$name
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir"
    mkdir -p "$dir"
    (cd "$dir" && apt-get source -qq "$name=$version" >"$dir/apt.log" 2>&1) || {
      cat "$dir/apt.log" >&2
      exit 1
    }
    touch "$dir/.unpacked"
  fi
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -1
}

# Runs a CMake project's configure, build and install with Emscripten.
cmake_build() {
  local src=$1 name=$2
  shift 2
  local build=$work/build-$name
  # Chained: this runs inside an || list, where set -e does not stop at a failure.
  rm -rf "$build" &&
    emcmake cmake -S "$src" -B "$build" "${cmake_common[@]}" "$@" >"$work/$name.log" 2>&1 &&
    cmake --build "$build" -j "$jobs" >>"$work/$name.log" 2>&1 &&
    cmake --install "$build" >>"$work/$name.log" 2>&1
}

build_one() {
  local name=$1
  [ -f "$prefix/.done-$name" ] && return 0
  local t0 src
  t0=$(date +%s)
  say "building $name"
  src=$(fetch "$name")
  case "$name" in
    zlib)
      (cd "$src" && emconfigure ./configure --static --prefix="$prefix" && emmake make -j "$jobs" libz.a &&
        emmake make install) >"$work/$name.log" 2>&1 ;;
    libpng1.6)
      cmake_build "$src" "$name" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
        -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$prefix" ;;
    libjpeg-turbo)
      # Its type-size checks run a test program, which this Emscripten's output cannot do under the
      # system's Node: the sizes of wasm32 are given.
      # (A relative library folder is taken from the source folder's parent here.)
      cmake_build "$src" "$name" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF \
        -DWITH_JAVA=OFF -DCMAKE_INSTALL_LIBDIR="$prefix/lib" \
        -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4 ;;
    freetype)
      # PNG for the emoji font's colour bitmaps, as the desktop's FreeType has.
      cmake_build "$src" "$name" -DFT_REQUIRE_ZLIB=ON -DFT_REQUIRE_PNG=ON -DFT_DISABLE_BZIP2=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DZLIB_ROOT="$prefix" ;;
    harfbuzz)
      cmake_build "$src" "$name" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF -DHB_HAVE_GOBJECT=OFF \
        -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_TESTS=OFF ;;
    sqlite3)
      # The one-file source is written by host tools; then only it is compiled for the web.
      local build=$work/build-$name
      rm -rf "$build" && mkdir -p "$build" &&
        (cd "$build" && "$src/configure" --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c sqlite3.h &&
        emcc $CFLAGS -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=1 -DSQLITE_DEFAULT_FOREIGN_KEYS=0 -c sqlite3.c -o sqlite3.o &&
        emar rcs libsqlite3.a sqlite3.o &&
        install -D -m 644 libsqlite3.a "$prefix/lib/libsqlite3.a" &&
        install -D -m 644 sqlite3.h "$prefix/include/sqlite3.h" &&
        install -D -m 644 "$src/src/sqlite3ext.h" "$prefix/include/sqlite3ext.h" 2>/dev/null || true) >"$work/$name.log" 2>&1
      [ -f "$prefix/lib/libsqlite3.a" ] || { cat "$work/$name.log" >&2; exit 1; } ;;
    recastnavigation)
      cmake_build "$src" "$name" -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF \
        -DRECASTNAVIGATION_EXAMPLES=OFF -DCMAKE_INSTALL_LIBDIR=lib ;;
    libsdl2)
      cmake_build "$src" "$name" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=ON \
        -DCMAKE_INSTALL_LIBDIR=lib ;;
    glm)
      # Headers only.
      mkdir -p "$prefix/include" && rm -rf "$prefix/include/glm" && cp -r "$src/glm" "$prefix/include/glm" ;;
    libstb)
      # Debian's libstb is the single-file libraries compiled once; the game uses the PNG writer.
      mkdir -p "$prefix/include/stb" "$prefix/lib" && cp "$src"/stb_*.h "$prefix/include/stb/" &&
        printf '#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include "stb_image_write.h"\n' >"$work/stb_impl.c" &&
        (emcc $CFLAGS -I"$src" -c "$work/stb_impl.c" -o "$work/stb_impl.o" &&
        emar rcs "$prefix/lib/libstb.a" "$work/stb_impl.o") >"$work/$name.log" 2>&1 ;;
    espeak-ng)
      # Its header only: the engine loads the voice library at run time and plays on silently
      # without it, which the page does until the voice comes to the web.
      mkdir -p "$prefix/include/espeak-ng" "$prefix/lib/pkgconfig" && cp "$src"/src/include/espeak-ng/*.h "$prefix/include/espeak-ng/" &&
        printf 'prefix=%s\nName: espeak-ng\nDescription: header only\nVersion: %s\nCflags: -I${prefix}/include\n' \
          "$prefix" "$(src_version espeak-ng)" >"$prefix/lib/pkgconfig/espeak-ng.pc" ;;
  esac || { echo "web-deps: $name failed; its log:" >&2; tail -40 "$work/$name.log" >&2; exit 1; }
  touch "$prefix/.done-$name"
  say "$name: $(($(date +%s) - t0)) s"
}

# Built in the order they need each other.
for s in "${sources[@]}"; do build_one "$s"; done

touch "$prefix/.complete"
rm -rf "$work"
say "done in $(($(date +%s) - started)) s: $prefix"
[ "$print_prefix_only" = 1 ] && echo "$prefix"
exit 0
