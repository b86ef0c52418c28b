#!/usr/bin/env bash
# The browser build: installs what it needs, compiles the libraries from Debian's source packages
# and the game to WebAssembly into build/web, then serves the page on this machine.
#   bash tools/web.sh            build, then serve on http://127.0.0.1:8080/ (Ctrl-C stops it)
#   bash tools/web.sh --build    build only
#   bash tools/web.sh --test     build, then play the page in headless chromium and check it
#   --port N                     serve on another port
#   --lan                        serve on every network address, so a phone on the same network
#                                can open it (the page is then reachable by anyone on that network)
# SPIDER_JOBS sets how many compilers run at once (default: the machine's cores).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

mode=serve port=8080 bind=127.0.0.1
while [ $# -gt 0 ]; do
  case "$1" in
    --build) mode=build ;;
    --test) mode=test ;;
    --port) port="$2"; shift ;;
    --lan) bind=0.0.0.0 ;;
    *) echo "error: unknown option $1 (use --build, --test, --port N or --lan)" >&2; exit 2 ;;
  esac
  shift
done

jobs="${SPIDER_JOBS:-$(nproc)}"
web="$root/build/web"
deps="$web/deps"      # Debian sources, their builds and the installed libraries, kept between runs
prefix="$deps/prefix"
site="$web/site"      # what the server hands out: page, script, WebAssembly, data file
# Debian's emscripten finds its JavaScript helpers here.
export NODE_PATH=/usr/share/nodejs

install_packages() {
  local packages=(emscripten chromium dpkg-dev tcl nodejs npm python3 cmake make)
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  # A machine whose Node.js comes from elsewhere already has npm beside it.
  if command -v npm >/dev/null; then
    local kept=()
    for p in "${missing[@]}"; do [ "$p" = npm ] || [ "$p" = nodejs ] || kept+=("$p"); done
    missing=("${kept[@]+"${kept[@]}"}")
  fi
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  # apt-get source needs the source entries of the archive the machine already uses.
  local sources=/etc/apt/sources.list.d/spider-deb-src.sources
  local need_update=0
  if ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    local release
    release=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
    echo "adding Debian's source entries ($sources)"
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s %s-updates\nComponents: main\nSigned-By: %s\n' \
      "$release" "$release" /usr/share/keyrings/debian-archive-keyring.gpg | $sudo tee "$sources" >/dev/null
    need_update=1
  fi
  if [ ${#missing[@]} -gt 0 ] || [ $need_update -eq 1 ]; then
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq
    if [ ${#missing[@]} -gt 0 ]; then
      echo "installing: ${missing[*]}"
      $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
    fi
  fi
}

# fetch SOURCE-PACKAGE: unpacks Debian's source of it under $deps/src once; prints its folder.
fetch() {
  local src="$deps/src"
  mkdir -p "$src"
  local dir
  dir=$(find "$src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1)
  if [ -z "$dir" ]; then
    (cd "$src" && apt-get source -qq "$1" >"$src/$1.log" 2>&1) || { cat "$src/$1.log" >&2; return 1; }
    dir=$(find "$src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1)
  fi
  echo "$dir"
}

# Each library is built once; a stamp holds the source folder it was built from.
built() { [ -f "$deps/$1.stamp" ] && [ "$(cat "$deps/$1.stamp")" = "$2" ]; }
stamp() { echo "$2" >"$deps/$1.stamp"; }

build_cmake_library() { # NAME SOURCE-FOLDER CMAKE-ARGUMENTS...
  local name=$1 dir=$2
  shift 2
  built "$name" "$dir" && return 0
  echo "building $name for WebAssembly from $(basename "$dir")"
  emcmake cmake -S "$dir" -B "$deps/build/$name" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    "$@" >"$deps/$name.log" 2>&1
  cmake --build "$deps/build/$name" -j"$jobs" >>"$deps/$name.log" 2>&1 || { tail -40 "$deps/$name.log" >&2; return 1; }
  cmake --install "$deps/build/$name" >>"$deps/$name.log" 2>&1
  stamp "$name" "$dir"
}

build_dependencies() {
  mkdir -p "$prefix/include" "$prefix/lib"
  local dir
  # Header-only libraries: their headers are the build.
  dir=$(fetch glm)
  if ! built glm "$dir"; then cp -r "$dir/glm" "$prefix/include/"; stamp glm "$dir"; fi
  dir=$(fetch nlohmann-json3)
  if ! built nlohmann-json "$dir"; then
    cp -r "$dir/single_include/nlohmann" "$prefix/include/"
    stamp nlohmann-json "$dir"
  fi
  dir=$(fetch fmtlib)
  build_cmake_library fmt "$dir" -DFMT_DOC=OFF -DFMT_TEST=OFF -DFMT_INSTALL=ON
  dir=$(fetch bullet)
  build_cmake_library bullet "$dir" -DBUILD_BULLET3=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF \
    -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DINSTALL_LIBS=ON -DUSE_GLUT=OFF -DBUILD_PYBULLET=OFF
  # SQLite's source tree makes its one-file amalgamation with native tools first.
  # The page is one process: exclusive locking keeps the write-ahead log's index in memory, where
  # a shared-memory file would need a real mmap.
  local sqlite_flags="-O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_LOCKING_MODE=1"
  dir=$(fetch sqlite3)
  if ! built sqlite3 "$dir $sqlite_flags"; then
    echo "building sqlite3 for WebAssembly from $(basename "$dir")"
    mkdir -p "$deps/build/sqlite3"
    (cd "$deps/build/sqlite3" && { [ -f sqlite3.c ] || { "$dir/configure" >/dev/null 2>&1 && make -s sqlite3.c >/dev/null 2>&1; }; }) ||
      { echo "error: cannot make sqlite3.c from $dir" >&2; return 1; }
    # shellcheck disable=SC2086 # the flags are words
    emcc $sqlite_flags -c "$deps/build/sqlite3/sqlite3.c" -o "$deps/build/sqlite3/sqlite3.o"
    emar rcs "$prefix/lib/libsqlite3.a" "$deps/build/sqlite3/sqlite3.o"
    cp "$deps/build/sqlite3/sqlite3.h" "$prefix/include/"
    stamp sqlite3 "$dir $sqlite_flags"
  fi
  # Recast/Detour: built when Debian's archive serves its source; without it the navigation kind
  # is built on its walkable grid (see platform/navigation/README.md).
  if dir=$(fetch recastnavigation 2>/dev/null); then
    build_cmake_library recast "$dir" -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF \
      -DRECASTNAVIGATION_EXAMPLES=OFF
  else
    echo "warning: Debian's archive does not serve the recastnavigation source here;" \
      "navigation meshes are built as a walkable grid"
  fi
}

build_game() {
  # The glyph atlas is baked by a native tool, so the page carries no font library. tools/test.sh
  # hands over the one its own build made; otherwise the release build makes it.
  local baker="${SPIDER_GLYPH_BAKER:-}"
  if [ -z "$baker" ]; then
    bash tools/install-deps.sh
    cmake --preset release >/dev/null
    cmake --build --preset release -j"$jobs" --target glyph_baker >/dev/null
    baker="$root/build/release/tools/glyph_baker"
  fi
  emcmake cmake -S "$root" -B "$web/game" -DCMAKE_BUILD_TYPE=Release -DSPIDER_WEB_PREFIX="$prefix" \
    -DSPIDER_GLYPH_BAKER="$baker" -DSPIDER_WEB_SITE="$site" -DSPIDER_PRECOMPILED_HEADERS=ON >"$web/configure.log" 2>&1 ||
    { cat "$web/configure.log" >&2; return 1; }
  cmake --build "$web/game" -j"$jobs" --target spider_web
}

install_packages
build_dependencies
build_game
echo "built: $site"

case "$mode" in
  build) ;;
  test)
    # puppeteer-core drives the machine's own chromium; it downloads no browser.
    if [ ! -d "$web/node/node_modules/puppeteer-core" ]; then
      mkdir -p "$web/node"
      npm install --prefix "$web/node" --no-audit --no-fund --silent puppeteer-core@24 >/dev/null
    fi
    NODE_PATH="$web/node/node_modules" node "$root/tests/web/play_in_browser.mjs" "$site"
    ;;
  serve)
    echo "serving $site on http://$bind:$port/ (Ctrl-C stops)"
    [ "$bind" = 0.0.0.0 ] && echo "from a phone on the same network: http://<this machine's address>:$port/"
    exec python3 -m http.server "$port" --bind "$bind" --directory "$site"
    ;;
esac
