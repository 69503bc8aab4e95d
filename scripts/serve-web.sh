#!/usr/bin/env bash
# Serves the web edition's site (build-web/site, made by build-web.sh) on this machine and
# prints its address. serve-web.sh [PORT]; the default port is 8000. Stop it with Ctrl+C.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/build-dirs.sh"
site=$(build_dir web)/site
port=${1:-8000}
if [ ! -f "$site/index.html" ]; then
    echo "No web edition in $site: build it with scripts/build-web.sh" >&2
    exit 1
fi
echo "Diroraziv on the web: http://localhost:$port/"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
