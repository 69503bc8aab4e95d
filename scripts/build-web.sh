#!/usr/bin/env bash
# Builds the web edition with emscripten into build-web/: site/ (index.html, the script and the
# module, to be served as plain files) and diroraziv.html (the same page with everything inlined,
# which opens from disk). Installs the compiler first if it is missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" --web
. "$root/scripts/build-dirs.sh"
build=$(build_dir web)

# emcc's JavaScript optimiser needs Debian's acorn, which this node does not look for by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# The compiler is heavy: two jobs unless told otherwise.
jobs=${DIRORAZIV_WEB_JOBS:-2}

# The stroke font's glyph table is recorded by a native program drawing with the system's
# freeglut, which the cross-build cannot run: a small native build makes just that program, and
# its table is handed to the web build.
native="$build/native"
glyphs="$build/stroke_glyphs.cpp"
cmake -S "$root" -B "$native" -DCMAKE_BUILD_TYPE=Release -DDIRORAZIV_TESTS=OFF \
    >"$build.native.log" 2>&1 || { cat "$build.native.log"; exit 1; }
cmake --build "$native" -j"$jobs" --target portable_gl_record_stroke_font
recorder="$native/portable_gl/portable_gl_record_stroke_font"
if [ ! -s "$glyphs" ] || [ "$recorder" -nt "$glyphs" ]; then
    "$root/scripts/with-xvfb.sh" "$recorder" "$glyphs.new"
    mv "$glyphs.new" "$glyphs"
fi

emcmake cmake -S "$root/web" -B "$build/cmake" -DCMAKE_BUILD_TYPE=Release \
    -DDIRORAZIV_STROKE_GLYPHS="$glyphs" >"$build.configure.log" 2>&1 ||
    { cat "$build.configure.log"; exit 1; }
cmake --build "$build/cmake" -j"$jobs" --target diroraziv-web diroraziv-web-single

mkdir -p "$build/site"
cp "$build/cmake/programs/web/diroraziv-web.js" "$build/cmake/programs/web/diroraziv-web.wasm" \
    "$build/site/"
/usr/bin/python3 "$root/web/page/make_pages.py" "$root/web/page/page.html" \
    "$build/cmake/programs/web/diroraziv-web-single.js" "$build/site/index.html" \
    "$build/diroraziv.html"
echo "Web edition: $build/site/index.html and $build/diroraziv.html"
