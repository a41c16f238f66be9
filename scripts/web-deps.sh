#!/usr/bin/env bash
# Builds the libraries of the web build (SDL2, Bullet, Recast/Detour, SQLite and SQLiteCpp) for
# WebAssembly from Debian's source packages, once: a second run with the same sources and this same script
# only checks the stamp. Header-only libraries (nlohmann/json, glm, stb) come from their Debian packages.
#   scripts/web-deps.sh DEPS_DIR      DEPS_DIR/prefix then holds include/ and lib/
# Emscripten's own ports would download from the internet; Debian's sources need a deb-src entry, which
# this script adds as root (and names otherwise). A copy of the result in ~/.cache/inkguard/ (or
# INKGUARD_WEB_DEPS_CACHE) serves a fresh clone on the same machine.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
deps=${1:?usage: scripts/web-deps.sh DEPS_DIR}
mkdir -p "$deps"
deps=$(cd "$deps" && pwd)
prefix="$deps/prefix"
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export NODE_PATH=/usr/share/nodejs
sources=(libsdl2 bullet recastnavigation sqlite3 sqlitecpp)

# What was built, and from what: the source versions and this script.
stamp_of() {
    local versions=()
    for pkg in "${sources[@]}"; do
        versions+=("$pkg=$(apt-cache showsrc "$pkg" 2>/dev/null | sed -n 's/^Version: //p' | head -1)")
    done
    { echo "${versions[*]}"; sha1sum "${BASH_SOURCE[0]}" | cut -d' ' -f1; } | sha1sum | cut -d' ' -f1
}

has_deb_src() {
    grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/
}

ensure_deb_src() {
    has_deb_src && return 0
    local entry=/etc/apt/sources.list.d/debian-src.sources
    if [[ $(id -u) -ne 0 ]]; then
        echo "The web build needs Debian's source packages. Add a deb-src entry, e.g. as root:" >&2
        echo "  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm bookworm-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' > $entry && apt-get update" >&2
        exit 1
    fi
    echo "Adding the Debian source entry $entry" >&2
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm bookworm-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' >"$entry"
    apt-get update -qq
}

ensure_deb_src
# A source entry added by hand may not have been read yet.
if [[ -z $(apt-cache showsrc libsdl2 2>/dev/null) && $(id -u) -eq 0 ]]; then apt-get update -qq; fi
stamp=$(stamp_of)
if [[ -f "$deps/stamp" && $(cat "$deps/stamp") == "$stamp" ]]; then
    exit 0
fi
# A copy of the built libraries outside the work tree, so that a fresh clone on the same machine (CI's)
# unpacks them in a second instead of building them again.
cache=${INKGUARD_WEB_DEPS_CACHE:-${XDG_CACHE_HOME:-${HOME:-/nonexistent}/.cache}/inkguard}/web-deps-$stamp.tar.gz
if [[ -f "$cache" ]] && rm -rf "$prefix" && tar -xzf "$cache" -C "$deps" 2>/dev/null; then
    echo "$stamp" >"$deps/stamp"
    exit 0
fi

echo "Building the web libraries from Debian's sources in $deps (once)" >&2
rm -rf "$deps/src" "$deps/build" "$prefix"
mkdir -p "$deps/src" "$deps/build" "$prefix/include" "$prefix/lib"
(cd "$deps/src" && apt-get source -qq "${sources[@]}" >/dev/null 2>"$deps/src/apt-source.log") || {
    cat "$deps/src/apt-source.log" >&2
    exit 1
}
src_of() { find "$deps/src" -maxdepth 1 -mindepth 1 -type d -name "$1-*" | head -1; }
configure() {  # source dir, build name, cmake options...
    local source=$1 name=$2
    shift 2
    emcmake cmake -S "$source" -B "$deps/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >"$deps/build/$name.log" 2>&1 || {
        tail -30 "$deps/build/$name.log" >&2
        exit 1
    }
}
build() {  # build name, targets...
    local name=$1
    shift
    cmake --build "$deps/build/$name" --parallel "$jobs" ${1:+--target "$@"} >>"$deps/build/$name.log" 2>&1 || {
        tail -30 "$deps/build/$name.log" >&2
        exit 1
    }
}

# SDL 2.26 carries its emscripten backend (video, WebGL contexts, touch, audio).
configure "$(src_of libsdl2)" sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build sdl2 install

bullet=$(src_of bullet)
configure "$bullet" bullet -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
    -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_SHARED_LIBS=OFF \
    -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=ON
build bullet LinearMath BulletCollision BulletDynamics
mkdir -p "$prefix/include/bullet"
(cd "$bullet/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
find "$deps/build/bullet" -name 'lib*.a' -exec cp {} "$prefix/lib/" \;

recast=$(src_of recastnavigation)
configure "$recast" recast -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF \
    -DRECASTNAVIGATION_EXAMPLES=OFF -DBUILD_SHARED_LIBS=OFF
build recast Recast Detour DetourCrowd
mkdir -p "$prefix/include/recastnavigation"
cp "$recast"/{Recast,Detour,DetourCrowd}/Include/*.h "$prefix/include/recastnavigation/"
find "$deps/build/recast" -name 'lib*.a' -exec cp {} "$prefix/lib/" \;

# SQLite's single-file form is generated from its source tree with the host's compiler and tclsh.
sqlite=$(src_of sqlite3)
mkdir -p "$deps/build/sqlite"
(cd "$deps/build/sqlite" && "$sqlite/configure" --disable-tcl >/dev/null 2>&1 && make sqlite3.c >/dev/null 2>&1) || {
    echo "Generating sqlite3.c failed (it needs tclsh: Debian's tcl)" >&2
    exit 1
}
emcc -O2 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -c "$deps/build/sqlite/sqlite3.c" -o "$deps/build/sqlite/sqlite3.o"
emar rcs "$prefix/lib/libsqlite3.a" "$deps/build/sqlite/sqlite3.o"
cp "$deps/build/sqlite/sqlite3.h" "$deps/build/sqlite/sqlite3ext.h" "$prefix/include/"

sqlitecpp=$(src_of sqlitecpp)
mkdir -p "$deps/build/sqlitecpp"
for cpp in "$sqlitecpp"/src/*.cpp; do
    em++ -O2 -std=c++17 -fexceptions -w -I"$sqlitecpp/include" -I"$prefix/include" -c "$cpp" \
        -o "$deps/build/sqlitecpp/$(basename "$cpp" .cpp).o" &
done
wait
emar rcs "$prefix/lib/libSQLiteCpp.a" "$deps/build/sqlitecpp"/*.o
cp -r "$sqlitecpp/include/SQLiteCpp" "$prefix/include/"

# The header-only libraries, from the Debian packages the desktop build uses.
for dir in nlohmann glm stb; do ln -sfn "/usr/include/$dir" "$prefix/include/$dir"; done

rm -rf "$deps/src" "$deps/build"
echo "$stamp" >"$deps/stamp"
if mkdir -p "$(dirname "$cache")" 2>/dev/null; then
    tar -czf "$cache.partial" -C "$deps" prefix && mv "$cache.partial" "$cache" || rm -f "$cache.partial"
fi
