#!/usr/bin/env python3
"""The web edition in the system's Chromium (headless, software WebGL) through its WebDriver:
the site served from a local HTTP server and the single page opened from disk, each checked the
same way. With --browser webkitgtk, the smoke set in WebKitGTK (the engine of Safari, so of
every iPad's browser) through WebKitWebDriver instead; it needs an X display (run it under
scripts/with-xvfb.sh).

    web_page_test.py [--browser chromium|webkitgtk] WEB_BUILD_DIR PROGRAM_DIR SAVED_FILES_CHECK

WEB_BUILD_DIR is what scripts/build-web.sh makes (site/ and diroraziv.html); PROGRAM_DIR holds
the desktop programs, whose exhibits and titles the page must show, in the same order;
SAVED_FILES_CHECK reads saved files with the desktop tests' readers.
Exits with 77 (skipped) when the browser, its driver or Selenium is not installed.
"""
import base64
import functools
import http.server
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import urllib.parse

SKIPPED = 77
# The accessibility checker scripts/install-deps.sh --web puts in the project's tools folder.
AXE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "build-tools",
                   "node", "node_modules", "axe-core", "axe.min.js")
# The success criteria the page is held to: WCAG 2.0, 2.1 and 2.2 at levels A and AA.
AXE_TAGS = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa"]
CHROMIUM = "/usr/bin/chromium"
CHROMEDRIVER = "/usr/bin/chromedriver"
# Looked for on the PATH, as Selenium starts it.
WEBKIT_DRIVER = "WebKitWebDriver"
TITLE_SUFFIX = " \u2014 Diroraziv"

try:
    from selenium import webdriver
    from selenium.webdriver.chrome.options import Options
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.keys import Keys
    from selenium.webdriver.webkitgtk.options import Options as WebKitGTKOptions
except ImportError:
    webdriver = None

WEB_BUILD = ""
CATALOGUE = ""
SNAP = ""
SAVED_FILES_CHECK = ""
WITH_XVFB = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "scripts",
                         "with-xvfb.sh")

# The canvas's pixels as the visitor sees them (the page keeps its drawing buffer between
# frames), copied through a 2D canvas: `copy` and `data`.
CANVAS_PIXELS = """
const source = document.getElementById('canvas');
const copy = document.createElement('canvas');
copy.width = source.width;
copy.height = source.height;
const context = copy.getContext('2d');
context.drawImage(source, 0, 0);
const data = context.getImageData(0, 0, copy.width, copy.height).data;
"""

# How many distinct colours and how much of the canvas differs from its corner.
CANVAS_FIGURES = CANVAS_PIXELS + """
const colours = new Set();
let differing = 0;
let hash = 0;
for (let i = 0; i < data.length; i += 4) {
  const colour = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
  colours.add(colour);
  if (colour !== ((data[0] << 16) | (data[1] << 8) | data[2])) differing++;
  hash = (hash * 31 + colour) | 0;
}
return {width: copy.width, height: copy.height, colours: colours.size,
        differing: differing / (copy.width * copy.height), hash: hash};
"""

# How many pixels of the canvas are black (the map's unpainted regions).
BLACK_PIXELS = CANVAS_PIXELS + """
let black = 0;
for (let i = 0; i < data.length; i += 4)
  if (data[i] + data[i + 1] + data[i + 2] === 0) black++;
return black;
"""

# axe-core's findings on the page as it stands (injected first), as
# {rule id: [targets]} for each violation.
AXE_RUN = """
const done = arguments[arguments.length - 1];
axe.run(document, {runOnly: {type: 'tag', values: arguments[0]}, resultTypes: ['violations']})
  .then((results) => done(Object.fromEntries(results.violations.map(
    (v) => [v.id, v.nodes.map((n) => n.target.join(' ') + ': ' + n.failureSummary)]))))
  .catch((error) => done({error: [String(error)]}));
"""

# The element in focus as the mirror shows it: its stop, role, label, value, checked state,
# and the stop the session's keyboard stands on.
FOCUSED = """
const active = document.activeElement;
const stop = active && active.closest ? active.closest('[data-stop]') : null;
return {stop: stop ? Number(stop.dataset.stop) : -1, role: stop ? stop.dataset.role : null,
        label: stop ? stop.getAttribute('aria-label') || stop.textContent : null,
        now: active.getAttribute('aria-valuenow'), text: active.getAttribute('aria-valuetext'),
        max: active.getAttribute('aria-valuemax'),
        checked: stop ? Array.prototype.map.call(stop.querySelectorAll('[role=radio]'),
                                                 (r) => r.getAttribute('aria-checked'))
                      : null,
        session: window.dirorazivMirror.focused(), tag: active.tagName};
"""

REFUSED = ("return Module.UTF8ToString(Module.ccall('web_refused_calls', 'number', [], []));")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


QuietHandler.extensions_map = dict(QuietHandler.extensions_map,
                                   **{".wasm": "application/wasm", ".js": "text/javascript"})


def listed_keys():
    """Every exhibit the snapshot tool lists."""
    listing = subprocess.run([SNAP, "--list"], capture_output=True, text=True, check=True)
    return [line.split("\t", 1)[0] for line in listing.stdout.splitlines() if "\t" in line]


def exhibit_keys_and_titles():
    """The catalogue's exhibits in teaching order, as the desktop programs give them: the
    catalogue names its keys in that order when refusing an unknown one, and the snapshot
    tool lists each key with its title."""
    refusal = subprocess.run([CATALOGUE, "--start", "?"], capture_output=True, text=True)
    marker = "the keys are: "
    if marker not in refusal.stderr:
        raise RuntimeError("the catalogue did not name its keys: " + refusal.stderr)
    keys = refusal.stderr.split(marker, 1)[1].strip().split(", ")
    listing = subprocess.run([SNAP, "--list"], capture_output=True, text=True, check=True)
    titles = dict(line.split("\t", 1) for line in listing.stdout.splitlines() if "\t" in line)
    return keys, [titles[key] for key in keys]


# Returns once the browser has run arguments[0] more animation frames. The page's frame loop
# runs in those frames (emscripten's main loop at the browser's rate), one turn in each.
ANIMATION_FRAMES = """
const done = arguments[arguments.length - 1];
let left = arguments[0];
const next = () => (--left > 0 ? requestAnimationFrame(next) : done(true));
requestAnimationFrame(next);
"""

# Console errors from now on, kept for severe_messages where the driver hands over no log.
CATCH_CONSOLE_ERRORS = """
window.consoleErrors = [];
const error = console.error;
console.error = function (...parts) {
  window.consoleErrors.push(parts.map(String).join(' '));
  error.apply(console, parts);
};
"""

# One finger at CSS pixel (arguments[1], arguments[2]) of the window, as a touch event of kind
# arguments[0] ('touchstart', 'touchmove' or 'touchend') sent to the canvas, where the page
# listens. WebKitGTK's WebDriver sends its touch actions as a mouse, and WebKit has no Touch
# constructor: its own document.createTouch makes the finger.
WEBKIT_TOUCH = """
const [kind, x, y] = arguments;
const canvas = document.getElementById('canvas');
const finger = document.createTouchList(document.createTouch(
    window, canvas, 1, x + window.scrollX, y + window.scrollY, x, y));
const down = kind === 'touchend' ? document.createTouchList() : finger;
canvas.dispatchEvent(new TouchEvent(kind, {bubbles: true, cancelable: true, view: window,
                                           touches: down, targetTouches: down,
                                           changedTouches: finger}));
"""


def serve(folder):
    """A local HTTP server of folder's files, answering from a thread of its own."""
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class BrowserPage:
    """The browser and what every test does with the page in it."""

    @staticmethod
    def start_browser(pixel_ratio=None, downloads=None):
        """Headless Chromium with software WebGL, its console kept for the tests; with
        `pixel_ratio`, a screen of that density; with `downloads`, the folder files are
        saved in, without asking."""
        options = Options()
        options.binary_location = CHROMIUM
        for flag in ("--headless=new", "--no-sandbox", "--disable-dev-shm-usage",
                     "--enable-unsafe-swiftshader", "--use-angle=swiftshader",
                     "--allow-file-access-from-files", "--window-size=800,600"):
            options.add_argument(flag)
        if pixel_ratio:
            options.add_argument("--force-device-scale-factor=%g" % pixel_ratio)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        if downloads:
            options.add_experimental_option("prefs", {
                "download.default_directory": downloads,
                "download.prompt_for_download": False,
                "profile.default_content_setting_values.automatic_downloads": 1})
        return webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)

    def open(self, url):
        """Opens the page and waits for its first frame or its first error."""
        self.driver.get(url)
        self.forget_console()
        deadline = time.monotonic() + 60
        status = None
        while time.monotonic() < deadline:
            status = self.driver.execute_script("return window.dirorazivStatus || null;")
            if status and (status["firstFrameMs"] is not None or status["error"] is not None):
                break
            time.sleep(0.1)
        self.assertIsNotNone(status, "the page never set its status")
        self.assertIsNone(status["error"], "the page reports an error")
        self.assertIsNotNone(status["firstFrameMs"], "no frame within 60 s")
        return status

    def forget_console(self):
        self.driver.get_log("browser")  # what an earlier page logged is not this page's

    def severe_messages(self):
        return [entry["message"] for entry in self.driver.get_log("browser")
                if entry["level"] == "SEVERE"]

    def assert_drawn(self, what):
        figures = self.driver.execute_script(CANVAS_FIGURES)
        # A blank or cleared canvas is one colour; every exhibit draws a lit model and its
        # controls over the background.
        self.assertGreater(figures["width"], 0, what)
        self.assertGreaterEqual(figures["colours"], 8, "%s looks blank: %s" % (what, figures))
        self.assertGreater(figures["differing"], 0.005, "%s looks blank: %s" % (what, figures))
        return figures

    def wait_for(self, script, done, timeout=10):
        """Runs script until done(its value) holds or timeout seconds pass; returns the last
        value. A loaded machine can hold the page's next frame back for a while."""
        deadline = time.monotonic() + timeout
        value = self.driver.execute_script(script)
        while not done(value) and time.monotonic() < deadline:
            time.sleep(0.05)
            value = self.driver.execute_script(script)
        return value

    def wait_for_page_frames(self, count=2):
        """Returns once the page's frame loop has turned count more times, so that what it
        does with the input given so far is done: a check that something stayed as it was
        means something only after that. Frames, not seconds: a loaded machine shows fewer.
        With two, at least one whole turn of the page comes after this call, whichever of
        the two callbacks the browser runs first in a frame."""
        self.driver.execute_async_script(ANIMATION_FRAMES, count)

    def wait_for_title(self, title, after_key):
        shown = self.wait_for("return document.title;", lambda shown: shown == title)
        self.assertEqual(shown, title, "after %s" % after_key)

    def press(self, key):
        ActionChains(self.driver).send_keys(key).perform()

    def mouse_drag(self, x, y, dx):
        """The left button held from (x, y) of the canvas dx CSS pixels to the right."""
        canvas = self.driver.find_element("id", "canvas")
        size = canvas.size
        # Offsets from the canvas's centre.
        chain = ActionChains(self.driver).move_to_element_with_offset(
            canvas, x - size["width"] // 2, y - size["height"] // 2).click_and_hold()
        for _ in range(4):
            chain = chain.move_by_offset(dx // 4, 0)
        chain.release().perform()

    def touch_drag(self, x, y, dx):
        """One finger from (x, y) dx pixels to the right, in CSS pixels; dx 0 is a tap."""
        self.touch("start", x, y)
        for step in range(1, 5 if dx else 1):
            self.touch("move", x + dx * step // 4, y)
        self.touch("end", x + dx, y)

    def touch(self, phase, x, y):
        """The finger's phase ("start", "move", "end") at (x, y), through the DevTools
        protocol's touch events: the browser's own, as from a touch screen."""
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
            "type": "touch" + phase.capitalize(),
            "touchPoints": [] if phase == "end" else [{"x": x, "y": y}]})

    def check_start_without_errors(self, name, url):
        """The page draws its first exhibit and reports no error, then or a second after."""
        status = self.open(url)
        print("%s: first frame %.0f ms after opening" % (name, status["firstFrameMs"]))
        # A second's frames more, for errors that come after the first.
        self.wait_for_page_frames(60)
        self.assertEqual(self.severe_messages(), [])
        self.assertIsNone(self.driver.execute_script("return dirorazivStatus.error;"))
        self.assert_drawn("the first exhibit")
        self.assertEqual(self.driver.title, self.titles[0] + TITLE_SUFFIX)

    def check_drag_turns_the_model(self, url, device):
        """A drag over the first exhibit's model with the mouse or one finger turns it, and
        changes nothing else."""
        self.open(url)
        size = self.driver.find_element("id", "canvas").size
        before = self.driver.execute_script(CANVAS_FIGURES)["hash"]
        # Half a second's frames: the first exhibit holds still by itself, so a change is
        # the drag's.
        self.wait_for_page_frames(30)
        self.assertEqual(self.driver.execute_script(CANVAS_FIGURES)["hash"], before)
        # Just above the canvas's centre, where the first exhibit's model lies.
        drag = self.mouse_drag if device == "mouse" else self.touch_drag
        drag(size["width"] // 2, size["height"] // 2 - 20, 120)
        self.wait_for(CANVAS_FIGURES, lambda figures: figures["hash"] != before)
        after = self.assert_drawn("the model after a %s drag" % device)
        self.assertNotEqual(after["hash"], before, "the model did not turn")
        self.assertEqual(self.driver.title, self.titles[0] + TITLE_SUFFIX)
        # The finger turned the model, not the page.
        self.assertEqual(self.driver.execute_script("return [window.scrollX, window.scrollY];"),
                         [0, 0])
        self.assertEqual(self.severe_messages(), [])


class SmokeSet:
    """What every browser must do with the page, on the site and on the single page (the
    class's `pages`): start, draw, and turn the model under the mouse and a finger."""

    def test_each_page_starts_without_errors_and_draws(self):
        for name, url in self.pages:
            with self.subTest(page=name):
                self.check_start_without_errors(name, url)

    def test_a_mouse_or_touch_drag_over_the_model_turns_it(self):
        for name, url in self.pages:
            for device in ("mouse", "touch"):
                with self.subTest(page=name, device=device):
                    self.check_drag_turns_the_model(url, device)


class MirrorSet:
    """What the page tells screen readers and how the keyboard walks it: its basics, axe-core's
    WCAG checks on every exhibit, every control reached and changed by keys alone through the
    hidden mirror, a pointer's change shown in the mirror, and the live region. On the class's
    `pages[0]`, the site."""

    def test_the_page_basics_are_in_place(self):
        self.open(self.pages[0][1])
        cases = [
            ("the page's language", "return document.documentElement.lang;", "it"),
            ("a description", "return !!document.querySelector('meta[name=description]')"
             " && document.querySelector('meta[name=description]').content.length > 40;", True),
            ("a viewport that zooms",
             "return document.querySelector('meta[name=viewport]').content;",
             "width=device-width, initial-scale=1"),
            ("the canvas lets two fingers zoom",
             "return getComputedStyle(document.getElementById('canvas')).touchAction;",
             "pinch-zoom"),
            ("the canvas is a picture named by its exhibit",
             "var c = document.getElementById('canvas');"
             "return [c.getAttribute('role'), c.getAttribute('aria-label')];",
             ["img", self.titles[0]]),
            ("the canvas is described by its exhibit's description",
             "var c = document.getElementById('canvas');"
             "return document.getElementById(c.getAttribute('aria-describedby')).textContent"
             ".length > 80;", True),
            ("the loading state was shown and said, and went with the first frame",
             "var l = document.getElementById('loading');"
             "return [l.getAttribute('role'), getComputedStyle(l).display,"
             " dirorazivLoading.shown >= 10];", ["status", "none", True]),
            ("the mirror is out of sight but present",
             "var m = document.getElementById('mirror'); var r = m.getBoundingClientRect();"
             "return [getComputedStyle(m).display !== 'none', r.width <= 1 && r.height <= 1,"
             " m.querySelectorAll('[data-stop]').length > 3];", [True, True, True]),
            ("the live region is polite",
             "var a = document.getElementById('announce');"
             "return [a.getAttribute('role'), a.getAttribute('aria-live')];",
             ["status", "polite"]),
        ]
        for what, script, expected in cases:
            with self.subTest(what):
                self.assertEqual(self.wait_for("return (function () {%s})();" % script,
                                               lambda value: value == expected), expected)

    def axe_violations(self):
        if not self.driver.execute_script("return typeof axe !== 'undefined';"):
            with open(AXE, encoding="utf-8") as f:
                self.driver.execute_script(f.read())
        return self.driver.execute_async_script(AXE_RUN, AXE_TAGS)

    def test_axe_finds_nothing_against_wcag_on_any_exhibit(self):
        if not os.path.exists(AXE):
            self.skipTest("axe-core is not installed (scripts/install-deps.sh --web does it)")
        self.open(self.pages[0][1])
        for index, (key, title) in enumerate(zip(self.keys, self.titles)):
            with self.subTest(exhibit=key):
                if index > 0:
                    self.press(Keys.ARROW_RIGHT)
                self.wait_for_title(title + TITLE_SUFFIX, "%d presses of Right" % index)
                self.wait_for_page_frames()
                self.assertEqual(self.axe_violations(), {})
        # With the colour selector's bars among the stops too.
        self.press("s")
        self.wait_for("return document.querySelectorAll('#mirror [aria-label$=sfondo]').length;",
                      lambda count: count == 3)
        self.assertEqual(self.axe_violations(), {}, "with the colour selector")

    def focused(self):
        return self.driver.execute_script(FOCUSED)

    def canvas_hash(self):
        return self.driver.execute_script(CANVAS_FIGURES)["hash"]

    def check_key_changes(self, key, what, element_changed):
        """Presses key on the element in focus; the canvas and the element must change."""
        self.wait_for_page_frames()
        before_hash, before = self.canvas_hash(), self.focused()
        self.press(key)
        after = self.wait_for(FOCUSED, lambda now: element_changed(before, now))
        self.assertTrue(element_changed(before, after), "%s: %s then %s" % (what, before, after))
        self.assertEqual(after["session"], after["stop"], what)
        changed = self.wait_for(CANVAS_FIGURES, lambda figures: figures["hash"] != before_hash)
        self.assertNotEqual(changed["hash"], before_hash, "%s: the canvas stayed" % what)

    def test_keys_alone_reach_and_change_every_control_of_every_exhibit(self):
        self.open(self.pages[0][1])
        started = time.monotonic()
        value_moved = lambda before, now: now["now"] != before["now"] and now["text"]
        checked_moved = lambda before, now: now["checked"] != before["checked"]
        # A button says nothing new: its press shows in the canvas only.
        pressed = lambda before, now: True
        for index, (key, title) in enumerate(zip(self.keys, self.titles)):
            self.wait_for_title(title + TITLE_SUFFIX, "the next arrow, %d times" % index)
            # Back to the first stop, the model, from the next arrow (or from the page).
            if index == 0:
                self.press(Keys.TAB)
            while self.focused()["stop"] > 0:
                ActionChains(self.driver).key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(
                    Keys.SHIFT).perform()
            self.assertEqual(self.focused()["role"], "application", key)
            controls = 0
            while True:
                here = self.focused()
                what = "%s, stop %d (%s %s)" % (key, here["stop"], here["role"], here["label"])
                # The session's keyboard stands where the browser's focus is: the mark follows.
                self.assertEqual(self.wait_for(FOCUSED, lambda now: now["session"] == now["stop"])
                                 ["session"], here["stop"], what)
                if here["label"] in ("esposizione successiva", "esposizione precedente") or \
                        here["role"] == "navigation":
                    break
                if here["role"] == "application":
                    self.check_key_changes(Keys.ARROW_RIGHT, what, pressed)
                elif here["role"] == "slider":
                    # A dial (its element counts degrees within a turn) turns a tenth of a
                    # turn, past where a twist snaps back; a slider goes to the end it is not
                    # at.
                    step = Keys.PAGE_UP if here["max"] == "359" else (
                        Keys.HOME if float(here["now"]) > 0 else Keys.END)
                    self.check_key_changes(step, what, value_moved)
                    controls += 1
                elif here["role"] == "radiogroup":
                    # The last picture, or the first when the last is chosen: the cross-cap's
                    # last edge picture brings its dial, the next stop.
                    last = here["checked"][-1] == "true"
                    self.check_key_changes(Keys.HOME if last else Keys.END, what, checked_moved)
                    controls += 1
                elif here["role"] == "button":
                    self.check_key_changes(Keys.ENTER, what, pressed)
                    controls += 1
                self.press(Keys.TAB)
                self.wait_for(FOCUSED, lambda now, was=here["stop"]: now["stop"] != was)
            print("%s: %d controls changed by keys" % (key, controls))
            if index + 1 < len(self.keys):
                # On to the next arrow, and through it to the next exhibit.
                while self.focused()["label"] != "esposizione successiva":
                    self.press(Keys.TAB)
                self.press(Keys.ENTER)
        print("keyboard walkthrough: %.1f s" % (time.monotonic() - started))
        # Past the mirror the browser's Tab goes on: out of the page (Chromium), or round the
        # page's order to its first element again (WebKitGTK's MiniBrowser): no trap.
        stops = []
        for _ in range(40):
            stops.append(self.focused()["stop"])
            if stops[-1] < 0 or (len(stops) > 1 and stops[-1] == 0):
                break
            self.press(Keys.TAB)
        self.assertIn(stops[-1], (-1, 0), "Tab stayed among %s" % stops)
        self.assertEqual(self.severe_messages(), [])

    def test_a_pointer_drag_on_a_slider_moves_its_element(self):
        self.open(self.pages[0][1])
        value = ("return document.querySelector('#mirror [aria-label=\"piegatura\"]')"
                 ".getAttribute('aria-valuenow');")
        before = self.wait_for(value, lambda now: now is not None)
        self.assertEqual(before, "0")
        height = self.driver.find_element("id", "canvas").size["height"]
        # The bend slider's track, 100 to 199 pixels from the left, 20 from the bottom.
        self.mouse_drag(110, height - 20, 60)
        after = self.wait_for(value, lambda now: now != before)
        self.assertGreater(float(after), 0.3, "the slider's element did not follow the drag")

    def test_the_live_region_says_each_new_exhibit(self):
        self.open(self.pages[0][1])
        said = "return document.getElementById('announce').textContent;"
        self.assertEqual(self.wait_for(said, lambda text: text == self.titles[0]), self.titles[0])
        for title in self.titles[1:3]:
            self.press(Keys.ARROW_RIGHT)
            self.assertEqual(self.wait_for(said, lambda text, t=title: text == t), title)


def page_urls(server):
    return [("site served over HTTP", "http://127.0.0.1:%d/index.html" % server.server_port),
            ("single file from disk", "file://" + os.path.join(WEB_BUILD, "diroraziv.html"))]


class WebPageTest(SmokeSet, MirrorSet, BrowserPage, unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = serve(os.path.join(WEB_BUILD, "site"))
        cls.driver = cls.start_browser()
        cls.pages = page_urls(cls.server)
        cls.keys, cls.titles = exhibit_keys_and_titles()

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.shutdown()

    def test_the_canvas_follows_the_screen_density_and_its_arrow_answers_a_click_and_a_tap(self):
        for ratio in (1, 2):
            with self.subTest(pixel_ratio=ratio):
                self.driver.quit()
                type(self).driver = self.start_browser(ratio)
                self.open(self.pages[1][1])
                canvas = self.driver.find_element("id", "canvas")
                css = canvas.size
                pixels = self.driver.execute_script(
                    "var c = document.getElementById('canvas'); return [c.width, c.height];")
                # Drawn at the screen's density: sharp, not stretched.
                self.assertEqual(pixels, [css["width"] * ratio, css["height"] * ratio])
                self.assert_drawn("the first exhibit at %gx" % ratio)
                # The controls keep their place in CSS pixels at any density: the "next"
                # arrow sits 60 pixels from the left and 20 from the bottom.
                ActionChains(self.driver).move_to_element_with_offset(
                    canvas, 60 - css["width"] // 2, css["height"] // 2 - 20).click().perform()
                self.wait_for_title(self.titles[1] + TITLE_SUFFIX, "a click on the next arrow")
                # A tap is a click.
                self.touch_drag(60, css["height"] - 20, 0)
                self.wait_for_title(self.titles[2] + TITLE_SUFFIX, "a tap on the next arrow")
                self.assertEqual(self.severe_messages(), [])

    def test_the_arrows_walk_the_exhibits_in_teaching_order(self):
        self.assertEqual(sorted(self.keys), sorted(listed_keys()),
                         "the catalogue shows %s" % self.titles)
        for name, url in self.pages:
            with self.subTest(page=name):
                self.open(url)
                pictures = []
                refused_before = ""
                for index, title in enumerate(self.titles):
                    if index > 0:
                        self.press(Keys.ARROW_RIGHT)
                    self.wait_for_title(title + TITLE_SUFFIX, "%d presses of Right" % index)
                    if name.startswith("site"):
                        # The address names the exhibit on show, to be copied and shared.
                        self.assertEqual(query_of(self.driver.current_url).get("start"),
                                         self.keys[index])
                    pictures.append(self.assert_drawn(title)["hash"])
                    refused = self.driver.execute_script(REFUSED)
                    if refused != refused_before:
                        print("%s: %s: refused so far: %s" % (name, title,
                                                             refused.strip().replace("\n", ", ")))
                    refused_before = refused
                # Every exhibit is a picture of its own.
                self.assertEqual(len(set(pictures)), len(pictures), pictures)
                # The layer draws everything the exhibits ask for: a refused call leaves
                # something out of the picture.
                self.assertEqual(refused_before, "", "the layer refused calls")
                # The arrows stop at the ends, as on the desktop.
                self.press(Keys.ARROW_RIGHT)
                self.wait_for_page_frames()
                self.assertEqual(self.driver.title, self.titles[-1] + TITLE_SUFFIX)
                self.press(Keys.ARROW_LEFT)
                self.wait_for_title(self.titles[-2] + TITLE_SUFFIX, "Left at the last")
                self.assertEqual(self.severe_messages(), [])


def query_of(url):
    return dict(urllib.parse.parse_qsl(urllib.parse.urlsplit(url).query))


class AddressTest(BrowserPage, unittest.TestCase):
    """The address's parameters are the catalogue's options (?tour=S is --tour S, ?kiosk=1 is
    --kiosk), a bad one is named in a notice and left out, and the address follows the
    exhibit on show. In a window of 800 x 600 CSS pixels, one device pixel each."""

    @classmethod
    def setUpClass(cls):
        cls.server = serve(os.path.join(WEB_BUILD, "site"))
        cls.driver = BrowserPage.start_browser(1)
        cls.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 800, "height": 600, "deviceScaleFactor": 1, "mobile": False})
        cls.keys, cls.titles = exhibit_keys_and_titles()
        cls.title_of = dict(zip(cls.keys, cls.titles))

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.shutdown()

    def open_with(self, query):
        status = self.open("http://127.0.0.1:%d/index.html%s"
                           % (self.server.server_port, "?" + query if query else ""))
        return status

    def showing(self, key, after):
        self.wait_for_title(self.title_of[key] + TITLE_SUFFIX, after)
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline and \
                query_of(self.driver.current_url).get("start") != key:
            time.sleep(0.05)
        self.assertEqual(query_of(self.driver.current_url).get("start"), key,
                         "the address after %s" % after)

    def click(self, x, y):
        canvas = self.driver.find_element("id", "canvas")
        ActionChains(self.driver).move_to_element_with_offset(
            canvas, x - 400, y - 300).click().perform()

    def top_colours(self):
        """Colours in the top 60 rows, where the kiosk shows the exhibit's title."""
        return self.driver.execute_script(CANVAS_FIGURES.replace(
            "copy.height = source.height;", "copy.height = 60;").replace(
            "copy.width, copy.height).data", "copy.width, 60).data"))["colours"]

    def test_each_parameter_does_what_the_catalogue_option_does(self):
        first, second, third = self.keys[0], self.keys[1], self.keys[2]
        # (query, what it must do); each check starts on the freshly opened page.
        cases = [
            ("scenes=%s,%s" % (third, first), "the playlist: these two, in this order"),
            ("start=%s" % third, "the exhibit shown first"),
            ("idle-reset=1&start=%s" % third, "back to the first after a second alone"),
            ("tour=1", "the next exhibit comes up by itself after a second alone"),
            ("kiosk=1", "the title at the top"),
            ("hide-cursor=1", "no pointer over the canvas"),
            ("ui-scale=2", "controls twice as large: the next arrow twice as far from the corner"),
            ("", "no parameter: the first exhibit, no title, a pointer, controls at 1x"),
        ]
        for query, what in cases:
            with self.subTest(query=query, behaviour=what):
                status = self.open_with(query)
                self.assertEqual(status["notices"], [])
                if query.startswith("scenes="):
                    self.showing(third, "opening")
                    self.press(Keys.ARROW_RIGHT)
                    self.showing(first, "Right")
                    self.press(Keys.ARROW_RIGHT)
                    self.wait_for_page_frames()
                    self.showing(first, "Right at the playlist's end")
                elif query.startswith("start="):
                    self.showing(third, "opening")
                elif query.startswith("idle-reset="):
                    self.showing(third, "opening")
                    self.showing(first, "a second and more without input")
                elif query.startswith("tour="):
                    self.showing(first, "opening")
                    title = self.wait_for("return document.title;",
                                          lambda t: t != self.titles[0] + TITLE_SUFFIX)
                    self.assertNotEqual(title, self.titles[0] + TITLE_SUFFIX,
                                        "the tour brought up no other exhibit")
                else:
                    self.showing(first, "opening")
                cursor = self.driver.execute_script(
                    "return getComputedStyle(document.getElementById('canvas')).cursor;")
                self.assertEqual(cursor == "none", query == "hide-cursor=1", cursor)
                if query in ("kiosk=1", ""):
                    # The background's one colour at the top, or the title's letters over it.
                    colours = self.top_colours()
                    if query:
                        self.assertGreater(colours, 1, "no title at the top")
                    else:
                        self.assertEqual(colours, 1, "something drawn at the top")
                if query in ("ui-scale=2", ""):
                    factor = 2 if query else 1
                    self.click(60 * factor, 600 - 20 * factor)
                    self.showing(second, "a click on the next arrow at %dx" % factor)

    def test_high_contrast_darkens_the_title_band(self):
        # The kiosk's title over the same held frame: its band is darker in high contrast.
        def band_shade(query):
            status = self.open_with("kiosk=1&clock=0&" + query)
            self.assertEqual(status["notices"], [])
            self.assert_drawn("the page with " + query)
            return self.driver.execute_script(CANVAS_PIXELS + """
                const strip = context.getImageData(0, 0, copy.width, 60).data;
                let sum = 0;
                for (let i = 0; i < strip.length; i += 4) sum += strip[i] + strip[i + 1] + strip[i + 2];
                return sum / (strip.length / 4);""")
        normal, high = band_shade("contrast=normal"), band_shade("contrast=high")
        self.assertLess(high, normal, "the band is no darker in high contrast")

    def test_the_benchmark_mode_reports_every_exhibit(self):
        # A short span: the figures are the benchmark's business, not the test's; here it
        # must go through the playlist in order and report a figure for each.
        status = self.open_with("bench=1&bench-span=0.2")
        self.assertEqual(status["notices"], [])
        deadline = time.monotonic() + 120
        bench = None
        while time.monotonic() < deadline:
            bench = self.driver.execute_script("return dirorazivStatus.bench || null;")
            if bench and bench["done"]:
                break
            time.sleep(0.5)
        self.assertTrue(bench and bench["done"], "the benchmark did not finish: %s" % bench)
        self.assertEqual([row["key"] for row in bench["rows"]], self.keys)
        for row in bench["rows"]:
            for figure in ("frameMs", "shownFps", "timesEmpty", "emptyShownFps"):
                self.assertGreater(row[figure], 0, "%s: %s" % (row["key"], figure))
            # An empty frame may be shorter than the browser's clock resolves.
            self.assertGreaterEqual(row["emptyMs"], 0, row["key"])
        self.assertTrue(self.driver.find_element("id", "bench").is_displayed())
        self.assertEqual(self.severe_messages(), [])

    def test_a_bad_parameter_gives_a_notice_and_the_rest_apply(self):
        third = self.keys[2]
        cases = [
            # (parameter, what the notice must name)
            ("tour=soon", "tour"),
            ("idle-reset=0.5", "idle-reset"),
            ("ui-scale=9", "ui-scale"),
            ("start=nowhere", "nowhere"),
            ("scenes=%s,nowhere" % third, "nowhere"),
            ("kiosk=yes", "kiosk"),
            ("colour=red", "colour"),
            ("contrast=loud", "contrast"),
        ]
        for bad, named in cases:
            with self.subTest(parameter=bad):
                # The good parameter after the bad one still applies.
                status = self.open_with(bad + "&start=" + third)
                self.assertEqual(len(status["notices"]), 1, status["notices"])
                self.assertIn(named, status["notices"][0])
                notice = self.driver.find_element("id", "address-notice")
                self.assertTrue(notice.is_displayed())
                self.assertIn(named, notice.text)
                self.showing(third, "opening")
                self.assert_drawn("the page with a bad parameter")
                self.assertEqual(self.severe_messages(), [])

    def test_the_scene_list_changes_the_exhibit_and_the_address(self):
        self.open_with("")
        before = self.driver.execute_script(CANVAS_FIGURES)["hash"]
        # The list's button in the corner; its sixth line is the sixth exhibit, the map.
        self.click(19, 580)
        opened = self.wait_for(CANVAS_FIGURES, lambda figures: figures["hash"] != before)
        self.assertNotEqual(opened["hash"], before, "the list did not open")
        self.assertEqual(self.driver.execute_script(REFUSED), "", "the titles' letters")
        # The list grows up from its button, 26 pixels a line: the last line's middle is at 514,
        # the sixth's as many lines above it as exhibits follow the sixth.
        self.click(100, 514 - 26 * (len(self.keys) - 6))
        self.showing(self.keys[5], "a click on the list's sixth line")

    def test_a_tap_on_the_map_paints_a_region(self):
        self.open_with("start=Moebius6")
        self.showing("Moebius6", "opening")
        before = self.driver.execute_script(BLACK_PIXELS)
        # A tap on the band's far side, in its unpainted black.
        self.touch_drag(400, 252, 0)
        after = self.wait_for(BLACK_PIXELS, lambda black: black < before - 500)
        self.showing("Moebius6", "a tap on the map")
        # A region is a strip of the band: thousands of pixels at this size.
        self.assertLess(after, before - 500,
                        "no region painted: black pixels %d before, %d after" % (before, after))


# Compares the canvas with a PNG (base64, arguments[0]) decoded by the browser: for each pixel
# the largest difference of its three channels, and how many pixels differ by more than each
# level of LEVELS; arguments[1] true also returns the canvas as a PNG data URL.
COMPARE_WITH_PNG = """
const done = arguments[arguments.length - 1];
const keepCanvas = arguments[1];
const image = new Image();
image.onerror = () => done({error: 'the PNG did not decode'});
image.onload = () => {
  const source = document.getElementById('canvas');
  const w = source.width, h = source.height;
  if (image.width !== w || image.height !== h) {
    done({error: 'sizes differ: canvas ' + w + 'x' + h + ', picture ' + image.width + 'x' +
                 image.height});
    return;
  }
  const read = (what) => {
    const copy = document.createElement('canvas');
    copy.width = w;
    copy.height = h;
    const context = copy.getContext('2d');
    context.drawImage(what, 0, 0);
    return context.getImageData(0, 0, w, h).data;
  };
  const page = read(source), desktop = read(image);
  const levels = %s;
  const over = levels.map(() => 0);
  let largest = 0;
  for (let i = 0; i < page.length; i += 4) {
    const d = Math.max(Math.abs(page[i] - desktop[i]), Math.abs(page[i + 1] - desktop[i + 1]),
                       Math.abs(page[i + 2] - desktop[i + 2]));
    if (d > largest) largest = d;
    for (let k = 0; k < levels.length; ++k) if (d > levels[k]) over[k]++;
  }
  done({largest: largest, over: over.map((n) => n / (w * h)), pixels: w * h,
        canvas: keepCanvas ? source.toDataURL('image/png') : null});
};
image.src = 'data:image/png;base64,' + arguments[0];
"""


class LayoutTest(BrowserPage, unittest.TestCase):
    """The controls as the page lays them out: a target a finger can hit around each, and the
    layout following the browser's zoom at once, without a reload."""

    # The canvas's drawing buffer size, its CSS width and the density.
    CANVAS_SIZE = ("var c = document.getElementById('canvas'); "
                   "return [c.width, c.height, c.clientWidth, window.devicePixelRatio];")

    @classmethod
    def setUpClass(cls):
        cls.server = serve(os.path.join(WEB_BUILD, "site"))
        cls.driver = BrowserPage.start_browser(1)
        cls.keys, cls.titles = exhibit_keys_and_titles()

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.shutdown()

    def metrics(self, width, height, ratio):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": False})

    def click_css(self, x, y):
        """A click at (x, y) CSS pixels from the canvas's top left."""
        canvas = self.driver.find_element("id", "canvas")
        size = canvas.size
        ActionChains(self.driver).move_to_element_with_offset(
            canvas, x - size["width"] // 2, y - size["height"] // 2).click().perform()

    def test_a_click_beside_the_small_next_arrow_still_takes_it(self):
        # The arrow is drawn 14 pixels across around (60, 580); 10 pixels right of its centre
        # is off its drawing but on its target of 24.
        self.metrics(800, 600, 1)
        self.open("http://127.0.0.1:%d/index.html" % self.server.server_port)
        self.click_css(70, 580)
        self.wait_for_title(self.titles[1] + TITLE_SUFFIX, "a click beside the next arrow")
        self.assertEqual(self.severe_messages(), [])

    def test_the_controls_follow_a_zoom_at_once(self):
        """Zoomed to 200 %, the page has half the CSS pixels at twice the density: the canvas
        keeps its 800 x 600 pixels, and only following the density keeps the controls at their
        CSS size. No reload comes between."""
        self.metrics(800, 600, 1)
        self.open("http://127.0.0.1:%d/index.html" % self.server.server_port)
        self.driver.execute_script("window.notReloaded = true;")
        self.metrics(400, 300, 2)
        size = self.wait_for(self.CANVAS_SIZE, lambda v: v == [800, 600, 400, 2])
        self.assertEqual(size, [800, 600, 400, 2], "the canvas is not sharp at the new density")
        self.wait_for_page_frames()
        # The next arrow 60 CSS pixels from the left and 20 from the bottom, as before the zoom.
        self.click_css(60, 280)
        self.wait_for_title(self.titles[1] + TITLE_SUFFIX, "a click on the next arrow, zoomed")
        # And back to 100 %: the previous arrow, 40 CSS pixels from the left, takes it back.
        self.metrics(800, 600, 1)
        self.wait_for(self.CANVAS_SIZE, lambda v: v == [800, 600, 800, 1])
        self.wait_for_page_frames()
        self.click_css(40, 580)
        self.wait_for_title(self.titles[0] + TITLE_SUFFIX, "a click on the previous arrow")
        self.assertTrue(self.driver.execute_script("return window.notReloaded === true;"),
                        "the page was reloaded")
        self.assertEqual(self.severe_messages(), [])


class DesktopPictures:
    """Each exhibit's picture in the page against the snapshot tool's of the same exhibit, at
    800 x 600 CSS pixels, the clock at the snapshot tool's default reading. The browser's WebGL
    goes through ANGLE, and may not be the desktop's Mesa: edges, lines and letters can be
    rasterised a little differently, so pictures agree within a bound, not exactly
    (docs/web-edition.md gives the figures). The bound: at most SHARE of the pixels differ by
    more than LEVEL in a channel. A missing label, missing letters or a wrong light change far
    more pixels by far more than that."""

    LEVELS = [8, 32, 64, 128]
    LEVEL = 8
    SHARE = 0.002

    @staticmethod
    def make_desktop_pictures(folder, *options):
        """Every exhibit as the snapshot tool draws it by default (800 x 600, the clock at 16),
        with its options, into folder."""
        subprocess.run([WITH_XVFB, SNAP, *options, "--all", folder], check=True)

    def check_pictures(self, page, url, folder):
        """Opens url (held at clock 0 from the start: each exhibit is built and first drawn
        at 0, as the snapshot tool does), and compares each exhibit, reached with the arrows
        and drawn again at 16, with its picture in folder."""
        script = COMPARE_WITH_PNG % self.LEVELS
        keep = os.environ.get("DIRORAZIV_WEB_KEEP_PICTURES")
        self.open(url)
        for index, (key, title) in enumerate(zip(self.keys, self.titles)):
            with self.subTest(page=page, exhibit=key):
                if index > 0:
                    self.press(Keys.ARROW_RIGHT)
                self.wait_for_title(title + TITLE_SUFFIX, "%d presses of Right" % index)
                self.driver.execute_script(
                    "Module.ccall('web_set_clock', null, ['number'], [16]);")
                with open(os.path.join(folder, key + ".png"), "rb") as f:
                    desktop = base64.b64encode(f.read()).decode("ascii")
                figures = self.driver.execute_async_script(script, desktop, bool(keep))
                self.assertNotIn("error", figures, figures.get("error"))
                if keep:
                    stem = os.path.join(keep, key + "." + page.replace(" ", "-"))
                    with open(stem + ".web.png", "wb") as f:
                        f.write(base64.b64decode(figures.pop("canvas").split(",", 1)[1]))
                    shutil.copy(os.path.join(folder, key + ".png"), stem + ".snap.png")
                shares = dict(zip(self.LEVELS, figures["over"]))
                print("%s, %s: largest difference %d; pixels differing by more than %s"
                      % (page, key, figures["largest"], ", ".join(
                          "%d: %.3f %% (%d)" % (level, 100 * share,
                                                round(share * figures["pixels"]))
                          for level, share in shares.items())))
                self.assertLessEqual(
                    shares[self.LEVEL], self.SHARE,
                    "%s, %s: %.3f %% of the pixels differ by more than %d (at most %g %%)"
                    % (page, key, 100 * shares[self.LEVEL], self.LEVEL, 100 * self.SHARE))


class DesktopPictureTest(DesktopPictures, BrowserPage, unittest.TestCase):
    """The pictures in Chromium, whose WebGL is SwiftShader under ANGLE: on the site and the
    single page at one canvas pixel per CSS pixel, and on the site at two (against the tool's
    picture twice the size, controls twice as large)."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="diroraziv-web-pictures-")
        cls.make_desktop_pictures(cls.folder)
        # As a screen of density 2 shows the page: twice the pixels, controls twice as large.
        cls.dense_folder = os.path.join(cls.folder, "density-2")
        cls.make_desktop_pictures(cls.dense_folder, "--size", "1600x1200", "--ui-scale", "2")
        cls.server = serve(os.path.join(WEB_BUILD, "site"))
        cls.driver = BrowserPage.start_browser(1)
        cls.keys, cls.titles = exhibit_keys_and_titles()

    def set_density(self, ratio):
        """The page's viewport exactly 800 x 600 CSS pixels, `ratio` device pixels each way."""
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 800, "height": 600, "deviceScaleFactor": ratio, "mobile": False})

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.shutdown()
        shutil.rmtree(cls.folder)

    def test_each_exhibit_matches_the_desktop_picture(self):
        # The single page carries the same module inline: it is held to the same bound.
        site = "http://127.0.0.1:%d/index.html?clock=0" % self.server.server_port
        single = "file://" + os.path.join(WEB_BUILD, "diroraziv.html") + "?clock=0"
        for page, url, density, folder in [
                ("site", site, 1, self.folder), ("single page", single, 1, self.folder),
                ("site at density 2", site, 2, self.dense_folder)]:
            self.set_density(density)
            self.check_pictures(page, url, folder)


class WebKitGTKTest(SmokeSet, MirrorSet, DesktopPictures, BrowserPage, unittest.TestCase):
    """The smoke set in WebKitGTK, the engine of Safari and so of every browser on an iPad,
    through WebKitWebDriver and the MiniBrowser it starts in the X display the test runs under;
    and every exhibit's picture against the desktop's, on the site and the single page."""

    # The bound is Chromium's, though its WebGL (ANGLE over the desktop's own Mesa here) mostly
    # agrees to a pixel or two: now and then "Moebius2" shows its wheel a little further on
    # (74 to 210 pixels over LEVEL in 4 runs of 12), which a tighter bound would turn into a
    # failure that is not the page's (docs/web-edition.md).

    @staticmethod
    def start_webkitgtk():
        """MiniBrowser through WebKitWebDriver, its page 800 x 600 CSS pixels."""
        driver = webdriver.WebKitGTK(executable_path=shutil.which(WEBKIT_DRIVER),
                                     options=WebKitGTKOptions())
        # The window's size counts its bar: the page gets what is left, so the window is made
        # that much larger.
        driver.set_window_size(800, 600)
        inner = driver.execute_script("return [window.innerWidth, window.innerHeight];")
        driver.set_window_size(1600 - inner[0], 1200 - inner[1])
        return driver

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="diroraziv-webkit-pictures-")
        cls.make_desktop_pictures(cls.folder)
        cls.server = serve(os.path.join(WEB_BUILD, "site"))
        cls.driver = cls.start_webkitgtk()
        cls.pages = page_urls(cls.server)
        cls.keys, cls.titles = exhibit_keys_and_titles()

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.shutdown()
        shutil.rmtree(cls.folder)

    def forget_console(self):
        # WebKitWebDriver hands over no console: the page's errors from here on are caught in
        # the page (those before its first frame are in dirorazivStatus.error, checked by open).
        self.driver.execute_script(CATCH_CONSOLE_ERRORS)

    def severe_messages(self):
        return self.driver.execute_script("return window.consoleErrors;")

    def touch(self, phase, x, y):
        self.driver.execute_script(WEBKIT_TOUCH, "touch" + phase, x, y)

    def test_each_exhibit_matches_the_desktop_picture(self):
        for page, url in self.pages:
            self.check_pictures(page, url + "?clock=0", self.folder)


def longest_side(box):
    """The longest side of a box printed as "low x y z high x y z"."""
    numbers = [float(n) for n in box.split()]
    return max(numbers[i + 3] - numbers[i] for i in range(3))


def file_facts(png, stl, obj, mtl):
    """What the desktop tests' readers find in the files, as saved_files_check prints it."""
    out = subprocess.run([SAVED_FILES_CHECK, png, stl, obj, mtl], capture_output=True,
                         text=True, check=True).stdout
    return dict(line.split(" ", 1) for line in out.splitlines())


class DownloadingPage(BrowserPage):
    """The site served to a browser of 800 x 600 CSS pixels, one device pixel each, whose
    downloads land in a folder of the class's own."""

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="diroraziv-web-%s-" % cls.__name__)
        cls.server = serve(os.path.join(WEB_BUILD, "site"))
        cls.driver = BrowserPage.start_browser(1, downloads=cls.folder)
        cls.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 800, "height": 600, "deviceScaleFactor": 1, "mobile": False})

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.shutdown()
        shutil.rmtree(cls.folder)

    def saved(self, name):
        path = os.path.join(self.folder, name)
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline and not os.path.exists(path):
            time.sleep(0.1)
        self.assertTrue(os.path.exists(path), "%s was not saved" % name)
        return path


class SavingTest(DownloadingPage, unittest.TestCase):
    """P, M and O save the picture on show as PNG and the exhibit's model as STL and OBJ, as
    downloads; the desktop tests' readers accept them, the picture is the canvas's pixels and
    the model is the snapshot tool's of the same exhibit at the same clock reading."""

    def test_the_saved_picture_and_models_are_read_by_the_desktop_readers(self):
        key = "Moebius"
        self.open("http://127.0.0.1:%d/index.html?clock=0&start=%s"
                  % (self.server.server_port, key))
        self.driver.execute_script("Module.ccall('web_set_clock', null, ['number'], [16]);")
        canvas = self.driver.execute_script(CANVAS_FIGURES)
        for letter in "pmo":
            self.press(letter)
        facts = file_facts(self.saved(key + ".png"), self.saved(key + ".stl"),
                           self.saved(key + ".obj"), self.saved(key + ".mtl"))
        snap_stl = os.path.join(self.folder, "snap.stl")
        subprocess.run([WITH_XVFB, SNAP, "--model", snap_stl, key], check=True,
                       capture_output=True)
        snap = file_facts(self.saved(key + ".png"), snap_stl, self.saved(key + ".obj"),
                          self.saved(key + ".mtl"))
        print("saved: %s; the snapshot tool's STL: %s triangles, box %s"
              % (facts, snap["stl_triangles"], snap.get("stl_box")))
        # The picture is the canvas, pixel for pixel, deflated (stored, it would be 1.4 MB).
        self.assertEqual((facts["png_width"], facts["png_height"]), ("800", "600"))
        self.assertEqual(int(facts["png_hash"]), canvas["hash"])
        png_size = os.path.getsize(self.saved(key + ".png"))
        print("saved picture: %d bytes" % png_size)
        self.assertLess(png_size, 200000)
        # The model is the snapshot tool's: as many triangles, in the same box.
        self.assertEqual(facts["stl_valid"], "1")
        self.assertGreater(int(facts["stl_triangles"]), 0)
        self.assertEqual(facts["stl_triangles"], snap["stl_triangles"])
        # Both 100 mm on the longest side; the layer's feedback and the driver's round alike to
        # within a millionth of that.
        for saved, desktop in zip(facts["stl_box"].split(), snap["stl_box"].split()):
            self.assertAlmostEqual(float(saved), float(desktop), delta=1e-4)
        self.assertAlmostEqual(longest_side(facts["stl_box"]), 100, delta=1e-4)
        # The OBJ holds the same triangles and names its material file, which has materials.
        self.assertEqual(facts["obj_faces"], facts["stl_triangles"])
        self.assertEqual(facts["obj_material_libraries"], "1")
        self.assertGreater(int(facts["mtl_materials"]), 0)

        # The page's own size: the same model at 40 mm. Sizes out of range save nothing and
        # say why, and so does a format the page does not save.
        os.remove(self.saved(key + ".stl"))
        save = "return Module.ccall('web_save_model', 'string', ['string', 'number'], " \
               "[arguments[0], arguments[1]]);"
        self.assertEqual(self.driver.execute_script(save, "stl", 40), "")
        sized = file_facts(self.saved(key + ".png"), self.saved(key + ".stl"),
                           self.saved(key + ".obj"), self.saved(key + ".mtl"))
        self.assertEqual(sized["stl_triangles"], facts["stl_triangles"])
        self.assertAlmostEqual(longest_side(sized["stl_box"]), 40, delta=1e-4)
        for format, size, refusal in (("stl", 0, "from 1 to 1000 mm"),
                                      ("obj", 1001, "from 1 to 1000 mm"),
                                      ("ply", 100, "stl or obj")):
            self.assertIn(refusal, self.driver.execute_script(save, format, size))
        self.assertEqual(self.severe_messages(), [])

# The page's text table, for the texts the toolbar shows.
PAGE_TEXT = "return pageTexts[arguments[0]];"

# What the keyboard's focus is on: the element's id, or '' for the page itself.
FOCUSED_ID = "return document.activeElement && document.activeElement !== document.body ? " \
             "document.activeElement.id : '';"


class ToolbarTest(DownloadingPage, unittest.TestCase):
    """The page's own buttons at its top-right corner: each works by a click and by Enter and
    Space in focus; the help dialog follows the dialog pattern; the pause holds the picture
    still; the kiosk saves nothing; the browser's reduced motion stops a flicked spin. In a
    window of 800 x 600 CSS pixels, one device pixel each."""

    HOWS = ("click", "Enter", "Space")

    def setUp(self):
        self.empty_folder()
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": []})

    def empty_folder(self):
        for name in os.listdir(self.folder):
            os.remove(os.path.join(self.folder, name))

    def open_with(self, query):
        return self.open("http://127.0.0.1:%d/index.html?%s" % (self.server.server_port, query))

    def assert_nothing_saved(self, what):
        # Downloads start at once when the page hands the file over: a few frames later a
        # file saved would be on its way (Chromium writes it as .crdownload first).
        self.wait_for_page_frames(30)
        time.sleep(0.5)
        self.assertEqual(os.listdir(self.folder), [], what)

    def activate(self, element_id, how):
        """Presses the page's button by a click, or by Enter or Space with it in focus."""
        element = self.driver.find_element("id", element_id)
        if how == "click":
            ActionChains(self.driver).move_to_element(element).click().perform()
            return
        self.driver.execute_script("arguments[0].focus();", element)
        self.assertEqual(self.driver.execute_script(FOCUSED_ID), element_id)
        self.press(Keys.ENTER if how == "Enter" else Keys.SPACE)

    def blur(self):
        self.driver.execute_script("if (document.activeElement) document.activeElement.blur();")

    def canvas_hash(self):
        return self.driver.execute_script(CANVAS_FIGURES)["hash"]

    def still(self, frames=30):
        """Whether the canvas stays the same over `frames` of the page's frames."""
        self.wait_for_page_frames(3)
        before = self.canvas_hash()
        self.wait_for_page_frames(frames)
        return self.canvas_hash() == before

    def moves(self):
        """Whether the canvas changes by itself within a few seconds (a loaded machine may
        show few frames in that time, and the browser's frames may come closer together)."""
        self.wait_for_page_frames(3)
        before = self.canvas_hash()
        after = self.wait_for(CANVAS_FIGURES, lambda f: f["hash"] != before, timeout=5)
        return after["hash"] != before

    def flick(self):
        """A quick drag across the first exhibit's model, let go while still moving."""
        canvas = self.driver.find_element("id", "canvas")
        chain = ActionChains(self.driver, duration=10).move_to_element_with_offset(
            canvas, 0, -20).click_and_hold()
        for _ in range(6):
            chain = chain.move_by_offset(25, 0)
        chain.release().perform()

    def test_the_picture_buttons_save_the_canvas_with_and_without_the_controls(self):
        key = "Moebius"
        script = COMPARE_WITH_PNG % [8]
        for button, controls in (("tb-picture", True), ("tb-picture-plain", False)):
            for how in self.HOWS:
                with self.subTest(button=button, how=how):
                    self.empty_folder()
                    self.open_with("clock=0&start=" + key)
                    self.driver.execute_script(
                        "Module.ccall('web_set_clock', null, ['number'], [16]);")
                    canvas = self.canvas_hash()
                    self.activate(button, how)
                    with open(self.saved(key + ".png"), "rb") as f:
                        picture = base64.b64encode(f.read()).decode("ascii")
                    # The canvas shows the controls again once the picture is taken.
                    self.wait_for_page_frames()
                    self.assertEqual(self.canvas_hash(), canvas)
                    figures = self.driver.execute_async_script(script, picture, False)
                    self.assertNotIn("error", figures, figures.get("error"))
                    if controls:
                        self.assertEqual(figures["largest"], 0, "the picture is the canvas")
                    else:
                        # Only the controls are missing: a few per cent of the pixels.
                        self.assertGreater(figures["over"][0], 0.001, figures)
                        self.assertLess(figures["over"][0], 0.15, figures)
                    self.assertEqual(os.listdir(self.folder), [key + ".png"])
        self.assertEqual(self.severe_messages(), [])

    def test_the_model_buttons_save_at_the_size_in_the_field(self):
        key = "Moebius"
        self.open_with("clock=0&start=" + key)
        for how, size in zip(self.HOWS, (40, 250, 1000)):
            with self.subTest(how=how, size=size):
                self.empty_folder()
                self.blur()
                self.press("p")
                field = self.driver.find_element("id", "tb-size")
                field.clear()
                field.send_keys(str(size))
                self.activate("tb-stl", how)
                self.activate("tb-obj", how)
                facts = file_facts(self.saved(key + ".png"), self.saved(key + ".stl"),
                                   self.saved(key + ".obj"), self.saved(key + ".mtl"))
                self.assertEqual(facts["stl_valid"], "1")
                self.assertAlmostEqual(longest_side(facts["stl_box"]), size, delta=size * 1e-6)
                self.assertEqual(facts["obj_faces"], facts["stl_triangles"])
                self.assertEqual(self.driver.find_element("id", "tb-size-error").text, "")
        self.assertEqual(self.severe_messages(), [])

    def test_a_size_out_of_range_is_named_beside_the_field_and_saves_nothing(self):
        self.open_with("start=Moebius")
        message = self.driver.execute_script(PAGE_TEXT, "sizeError")
        field = self.driver.find_element("id", "tb-size")
        error = self.driver.find_element("id", "tb-size-error")
        for size, button in (("0", "tb-stl"), ("1001", "tb-obj"), ("-5", "tb-stl"),
                             ("", "tb-obj"), ("0.5", "tb-stl")):
            with self.subTest(size=size, button=button):
                field.clear()
                if size:
                    field.send_keys(size)
                self.activate(button, "click")
                self.assertEqual(error.text, message)
                self.assertTrue(error.is_displayed())
                self.assertEqual(field.get_attribute("aria-invalid"), "true")
                self.assert_nothing_saved("a size of %r" % size)
        # A good size clears the message.
        field.clear()
        field.send_keys("100")
        self.activate("tb-stl", "click")
        self.saved("Moebius.stl")
        self.assertEqual(error.text, "")
        self.assertIsNone(field.get_attribute("aria-invalid"))

    def test_the_help_dialog_opens_traps_the_focus_and_gives_it_back(self):
        self.open_with("start=Moebius")
        help = self.driver.find_element("id", "help")
        title = self.driver.execute_script("return document.title;")
        for opener, how in (("?", "key"), ("tb-help", "click"), ("tb-help", "Enter"),
                            ("tb-help", "Space")):
            with self.subTest(opener=opener, how=how):
                self.assertFalse(help.is_displayed())
                if how == "key":
                    self.blur()
                    self.press("?")
                else:
                    self.activate(opener, how)
                self.wait_for("return !document.getElementById('help').hidden;", bool)
                self.assertTrue(help.is_displayed())
                self.assertEqual(help.get_attribute("role"), "dialog")
                self.assertEqual(help.get_attribute("aria-modal"), "true")
                label = self.driver.find_element("id", help.get_attribute("aria-labelledby"))
                self.assertTrue(label.text)
                inside = "return document.getElementById('help').contains(" \
                         "document.activeElement);"
                self.assertTrue(self.driver.execute_script(inside), "focus moved into it")
                # Tab and Shift+Tab go round the dialog's own controls; the catalogue's keys
                # do nothing behind it.
                for key in (Keys.TAB, Keys.TAB, Keys.SHIFT + Keys.TAB, Keys.ARROW_RIGHT,
                            Keys.PAGE_DOWN):
                    self.press(key)
                    self.assertTrue(self.driver.execute_script(inside), "after %r" % key)
                    self.assertTrue(help.is_displayed())
                self.wait_for_page_frames()
                self.assertEqual(self.driver.execute_script("return document.title;"), title)
                self.press(Keys.ESCAPE)
                self.assertFalse(help.is_displayed())
                self.assertEqual(self.driver.execute_script(FOCUSED_ID),
                                 "" if how == "key" else opener, "focus back to the opener")
        # The dialog lists the page's keys and the gestures.
        self.activate("tb-help", "click")
        text = help.text
        for words in ("P", "M", "O", "Spazio", "?", "Tab", "Esc", "dito"):
            self.assertIn(words, text)
        self.activate("help-close", "click")
        self.assertFalse(help.is_displayed())
        self.assertEqual(self.severe_messages(), [])

    def test_the_pause_holds_the_picture_still_and_its_button_follows(self):
        # The wheels run along the strip by themselves.
        self.open_with("start=Moebius2")
        button = self.driver.find_element("id", "tb-pause")
        self.assertTrue(self.moves(), "the wheels run")
        for how in self.HOWS + ("Space with nothing in focus",):
            with self.subTest(how=how):
                for paused in (True, False):
                    if how.startswith("Space with"):
                        self.blur()
                        self.press(Keys.SPACE)
                    else:
                        self.activate("tb-pause", how)
                    pressed = "true" if paused else "false"
                    self.wait_for("return document.getElementById('tb-pause')"
                                  ".getAttribute('aria-pressed');", lambda p: p == pressed)
                    self.assertEqual(button.get_attribute("aria-pressed"), pressed)
                    if paused:
                        self.assertTrue(self.still(), "paused")
                    else:
                        self.assertTrue(self.moves(), "running again")
        self.assertEqual(self.severe_messages(), [])

    def test_the_description_button_shows_the_description_and_follows_the_key(self):
        self.open_with("start=Moebius&clock=0")
        before = self.driver.execute_script(CANVAS_FIGURES)["hash"]
        for how in self.HOWS + ("I with nothing in focus",):
            with self.subTest(how=how):
                for shown in (True, False):
                    if how.startswith("I with"):
                        self.blur()
                        self.press("i")
                    else:
                        self.activate("tb-info", how)
                    pressed = "true" if shown else "false"
                    self.wait_for("return document.getElementById('tb-info')"
                                  ".getAttribute('aria-pressed');", lambda p: p == pressed)
                    drawn = self.wait_for(CANVAS_FIGURES,
                                          lambda f: (f["hash"] != before) == shown)["hash"]
                    self.assertEqual(drawn != before, shown, "the description over the picture")
        self.assertEqual(self.severe_messages(), [])

    def test_the_kiosk_has_no_saving_buttons_and_its_keys_save_nothing(self):
        self.open_with("kiosk=1&start=Moebius")
        for element_id in ("tb-picture", "tb-picture-plain", "tb-size", "tb-stl", "tb-obj"):
            self.assertEqual(self.driver.find_elements("id", element_id), [], element_id)
        for element_id in ("tb-pause", "tb-help"):
            self.assertTrue(self.driver.find_element("id", element_id).is_displayed())
        self.blur()
        for key in "pmoPMO":
            self.press(key)
        self.assert_nothing_saved("keys in the kiosk")
        self.assertIn("kiosk", self.driver.execute_script(
            "return Module.ccall('web_save_model', 'string', ['string', 'number'], "
            "['stl', 100]);"))
        self.assert_nothing_saved("the page's call in the kiosk")

    def test_reduced_motion_stops_a_flicked_spin_unless_the_address_asks_for_full(self):
        reduce = {"features": [{"name": "prefers-reduced-motion", "value": "reduce"}]}
        # (what, reduced motion before opening, after opening, query, spins on)
        cases = [
            ("as usual", False, False, "", True),
            ("the browser asks for reduced motion", True, False, "", False),
            ("asked while the page is open", False, True, "", False),
            ("?motion=full", True, False, "&motion=full", True),
        ]
        for what, before, after, query, spins in cases:
            with self.subTest(case=what):
                self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia",
                                            reduce if before else {"features": []})
                self.open_with("start=Moebius" + query)
                if after:
                    self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", reduce)
                self.assertTrue(self.still(), "the first exhibit holds still")
                before_flick = self.canvas_hash()
                self.flick()
                self.wait_for(CANVAS_FIGURES, lambda f: f["hash"] != before_flick)
                self.assertNotEqual(self.canvas_hash(), before_flick, "the drag turned it")
                if spins:
                    self.assertTrue(self.moves(), "the flick left it spinning")
                else:
                    self.assertTrue(self.still(), "the flick stopped when let go")
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": []})
        self.assertEqual(self.severe_messages(), [])

    def test_the_toolbar_keeps_to_its_buttons_and_its_targets_are_large_enough(self):
        self.open_with("start=Moebius")
        sizes = self.driver.execute_script("""
            return Array.from(document.querySelectorAll('#toolbar button, #toolbar label'))
                .filter((e) => e.offsetParent !== null)
                .map((e) => { const r = e.getBoundingClientRect();
                              return [e.id || e.textContent, r.width, r.height, r.right,
                                      r.top]; });""")
        self.assertTrue(sizes)
        for name, width, height, right, top in sizes:
            self.assertGreaterEqual(min(width, height), 24, name)
            self.assertLessEqual(right, 800, name)
            self.assertGreaterEqual(top, 0, name)
        # Between the buttons the canvas gets the pointer; on them, the button does.
        hit = self.driver.execute_script("""
            const bar = document.getElementById('toolbar').getBoundingClientRect();
            const button = document.getElementById('tb-help').getBoundingClientRect();
            const gap = document.elementFromPoint(bar.left + 1, bar.top + 1);
            const on = document.elementFromPoint(button.left + button.width / 2,
                                                 button.top + button.height / 2);
            return [gap ? gap.id : '', on ? on.id : ''];""")
        self.assertEqual(hit, ["canvas", "tb-help"])


class BrokenPageTest(unittest.TestCase):
    """What the visitor sees when the page cannot run: a notice naming the fault, never a
    blank or frozen canvas."""

    @classmethod
    def setUpClass(cls):
        # A copy of the site whose files the cases remove, served like the real one.
        cls.folder = tempfile.mkdtemp(prefix="diroraziv-web-")
        cls.server = serve(cls.folder)
        cls.driver = BrowserPage.start_browser()

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.shutdown()
        shutil.rmtree(cls.folder)

    def notice_after(self, url, before_load=None):
        """Opens the page and returns the notice it shows (waiting up to 30 s for one)."""
        if before_load:
            self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                        {"source": before_load})
        self.driver.get(url)
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            status = self.driver.execute_script("return window.dirorazivStatus || null;")
            if status and status["error"] is not None:
                break
            time.sleep(0.1)
        notice = self.driver.find_element("id", "notice")
        return status, notice.text if notice.is_displayed() else ""

    def test_each_fault_shows_a_notice(self):
        site = os.path.join(WEB_BUILD, "site")
        cases = [
            # (what goes wrong, file left out of the site, script run before the page, words
            # the notice must hold)
            ("no WebGL", None,
             "HTMLCanvasElement.prototype.getContext = function () { return null; };",
             "WebGL"),
            ("the script does not load", "diroraziv-web.js", None, "diroraziv-web.js"),
            ("the module does not load", "diroraziv-web.wasm", None, "stopped"),
        ]
        for what, missing, before_load, words in cases:
            with self.subTest(fault=what):
                for name in os.listdir(self.folder):
                    os.remove(os.path.join(self.folder, name))
                for name in os.listdir(site):
                    if name != missing:
                        shutil.copy(os.path.join(site, name), self.folder)
                # Each case in a fresh browser, so an injected script affects only its own.
                self.driver.quit()
                type(self).driver = BrowserPage.start_browser()
                url = "http://127.0.0.1:%d/index.html" % self.server.server_port
                status, notice = self.notice_after(url, before_load)
                self.assertIsNotNone(status["error"], "no error reported")
                self.assertIn(words, notice)
                self.assertIsNone(status["firstFrameMs"], "a frame was drawn regardless")

    def test_an_exception_in_the_page_shows_a_notice(self):
        for name in os.listdir(os.path.join(WEB_BUILD, "site")):
            shutil.copy(os.path.join(WEB_BUILD, "site", name), self.folder)
        url = "http://127.0.0.1:%d/index.html" % self.server.server_port
        self.driver.get(url)
        # Thrown by a script of the page itself: one run through WebDriver would count as
        # another origin's, whose message the browser hides ("Script error.").
        self.driver.execute_script(
            "var script = document.createElement('script');"
            "script.textContent = \"throw new Error('thrown on purpose');\";"
            "document.body.appendChild(script);")
        deadline = time.monotonic() + 10
        notice = ""
        while time.monotonic() < deadline and "thrown on purpose" not in notice:
            element = self.driver.find_element("id", "notice")
            notice = element.text if element.is_displayed() else ""
            time.sleep(0.1)
        self.assertIn("thrown on purpose", notice)


def main():
    global WEB_BUILD, CATALOGUE, SNAP, SAVED_FILES_CHECK
    arguments = sys.argv[1:]
    browser = "chromium"
    if len(arguments) >= 2 and arguments[0] == "--browser":
        browser, arguments = arguments[1], arguments[2:]
    if len(arguments) < 3 or browser not in ("chromium", "webkitgtk"):
        sys.exit(__doc__)
    WEB_BUILD = os.path.abspath(arguments[0])
    CATALOGUE = os.path.join(arguments[1], "diroraziv-catalogue")
    SNAP = os.path.join(arguments[1], "diroraziv-snap")
    SAVED_FILES_CHECK = arguments[2]
    if browser == "chromium":
        needs = (("chromium", os.access(CHROMIUM, os.X_OK)),
                 ("chromium-driver", os.access(CHROMEDRIVER, os.X_OK)))
        tests = [WebPageTest, AddressTest, LayoutTest, DesktopPictureTest, SavingTest, ToolbarTest,
                 BrokenPageTest]
    else:
        needs = (("webkit2gtk-driver's %s on the PATH" % WEBKIT_DRIVER,
                  shutil.which(WEBKIT_DRIVER) is not None),)
        tests = [WebKitGTKTest]
    missing = [what for what, present in needs + (("python3-selenium", webdriver is not None),)
               if not present]
    if missing:
        print("Skipped: the browser tests need %s (scripts/install-deps.sh --web installs them)"
              % ", ".join(missing))
        sys.exit(SKIPPED)
    for page in ("site/index.html", "site/diroraziv-web.js", "site/diroraziv-web.wasm",
                 "diroraziv.html"):
        if not os.path.exists(os.path.join(WEB_BUILD, page)):
            sys.exit("%s is missing: build the web edition with scripts/build-web.sh"
                     % os.path.join(WEB_BUILD, page))
    if browser == "webkitgtk" and not os.environ.get("DIRORAZIV_WEB_XVFB"):
        # WebKitGTK draws in an X window: on a private virtual display, as the GL tests do.
        os.environ["DIRORAZIV_WEB_XVFB"] = "1"
        os.execv(WITH_XVFB, [WITH_XVFB, sys.executable, os.path.abspath(__file__)] + sys.argv[1:])
    unittest.main(argv=sys.argv[:1], defaultTest=[test.__name__ for test in tests], verbosity=2)


if __name__ == "__main__":
    main()
