#!/usr/bin/env python3
"""Figures of the web edition for docs/web-edition.md: the download (script and module, raw and
gzip -9), the single page's size, and the time from opening each page to its first frame in
headless Chromium with software WebGL (median of several openings).

    /usr/bin/python3 web/measure.py [WEB_BUILD_DIR] [OPENINGS]
"""
import functools
import gzip
import http.server
import os
import statistics
import sys
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def sizes(build):
    site = os.path.join(build, "site")
    raw = packed = 0
    for name in ("diroraziv-web.js", "diroraziv-web.wasm"):
        with open(os.path.join(site, name), "rb") as f:
            data = f.read()
        raw += len(data)
        packed += len(gzip.compress(data, 9))
    with open(os.path.join(build, "diroraziv.html"), "rb") as f:
        single = f.read()
    print("download (script and module): %d bytes, %d gzip -9" % (raw, packed))
    print("single page: %d bytes, %d gzip -9" % (len(single), len(gzip.compress(single, 9))))


def first_frames(driver, url, openings):
    times = []
    for _ in range(openings):
        driver.get("about:blank")
        driver.get(url)
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            status = driver.execute_script("return window.dirorazivStatus || null;")
            if status and status["error"]:
                sys.exit("%s: %s" % (url, status["error"]))
            if status and status["firstFrameMs"] is not None:
                times.append(status["firstFrameMs"])
                break
            time.sleep(0.05)
    return times


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build-web")
    openings = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    sizes(build)
    handler = functools.partial(QuietHandler, directory=os.path.join(build, "site"))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    options = Options()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless=new", "--no-sandbox", "--disable-dev-shm-usage",
                 "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
                 "--allow-file-access-from-files", "--window-size=800,600"):
        options.add_argument(flag)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    try:
        for name, url in (("site", "http://127.0.0.1:%d/index.html" % server.server_port),
                          ("single page", "file://" + os.path.join(build, "diroraziv.html"))):
            times = first_frames(driver, url, openings)
            print("%s: first frame after %.0f ms (median of %d; %s)" % (
                name, statistics.median(times), len(times),
                ", ".join("%.0f" % t for t in times)))
    finally:
        driver.quit()
        server.shutdown()


if __name__ == "__main__":
    main()
