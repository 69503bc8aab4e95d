#!/usr/bin/env bash
# Measures the web edition's accessibility score with Lighthouse, once, by hand: not part of the
# test command (the browser tests hold the page to axe-core's WCAG checks on every exhibit).
# Installs Lighthouse at a pinned version into build-tools/ (git ignores it), serves the site
# built by build-web.sh on a free local port, and runs Lighthouse headless against the system's
# Chromium with software WebGL. Prints the score (0 to 1) and leaves the full report in
# build-tools/lighthouse/report.json.
#
#     scripts/lighthouse.sh [EXHIBIT_KEY]     (the page opened at that exhibit; the first unless said)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/scripts/build-dirs.sh"
site=$(build_dir web)/site
version=12.8.2
tools="$root/build-tools/lighthouse"
export CHROME_PATH=${CHROME_PATH:-/usr/bin/chromium}

if [ ! -f "$site/index.html" ]; then
    echo "No web edition in $site: build it with scripts/build-web.sh" >&2
    exit 1
fi
installed=$(sed -n 's/^  "version": "\(.*\)",$/\1/p' \
    "$tools/node_modules/lighthouse/package.json" 2>/dev/null || true)
if [ "$installed" != "$version" ]; then
    echo "Installing Lighthouse $version into $tools"
    mkdir -p "$tools"
    npm install --prefix "$tools" --no-audit --no-fund --no-save --loglevel=error \
        "lighthouse@$version"
fi

port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
/usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site" >/dev/null 2>&1 &
server=$!
trap 'kill "$server"' EXIT
# The server is up once it answers.
for _ in $(seq 50); do
    /usr/bin/python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" \
        2>/dev/null && break
    sleep 0.1
done

url="http://127.0.0.1:$port/index.html${1:+?start=$1}"
report="$tools/report.json"
"$tools/node_modules/.bin/lighthouse" "$url" --only-categories=accessibility --output=json \
    --output-path="$report" --quiet \
    --chrome-flags="--headless=new --no-sandbox --disable-dev-shm-usage --enable-unsafe-swiftshader --use-angle=swiftshader"
/usr/bin/python3 - "$report" <<'PY'
import json, sys
with open(sys.argv[1]) as f:
    report = json.load(f)
category = report["categories"]["accessibility"]
print("Lighthouse %s, accessibility: %.2f" % (report["lighthouseVersion"], category["score"]))
for ref in category["auditRefs"]:
    audit = report["audits"][ref["id"]]
    if ref["weight"] > 0 and audit["score"] is not None and audit["score"] < 1:
        print("  not passed: %s (%s)" % (ref["id"], audit["title"]))
PY
