#!/usr/bin/python3
"""kq-print-dialog in headless Chromium: a person drives the page, and the
options line it prints equals the one pde-host prints for the same steps.

Each case starts the dialog with --no-browser, opens its address in the
browser, operates the controls the way a person does (click, choose, type,
answer alerts and sheets, OK and Cancel in a window), remembers for each
action the step a script would write, presses Print, and compares the
options line the page shows and the program prints with pde-host's for the
script of those steps. A screenshot of each panel is kept in ARTIFACTS.
With --queue, Print sends --file to that CUPS queue and the job id is
checked; "Save as my defaults" is pressed first.

Usage: web_dialog_browser.py --dialog BIN --pde-host BIN --plugins DIR
       [--only PLUGIN] --ppd FILE --case test|image --artifacts DIR
       [--queue Q --file F]
Fails (never skips) when Chromium or its driver is missing.
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select, WebDriverWait

TIMEOUT = 20


class Page:
    """The dialog's page in the browser, with the steps its actions make."""

    def __init__(self, driver):
        self.d = driver
        self.steps = []

    def idle(self):
        WebDriverWait(self.d, TIMEOUT).until(
            lambda d: d.execute_script("return document.body.dataset.pending === '0'"))

    def control(self, tag, where="pane"):
        return self.d.find_element(By.CSS_SELECTOR, f'#{where} [data-tag="{tag}"]')

    def ppd_control(self, keyword, where="pane"):
        return self.d.find_element(By.CSS_SELECTOR, f'#{where} [data-ppd="{keyword}"]')

    def did(self, step):
        self.idle()
        self.steps.append(step)
        refused = self.d.find_element(By.ID, "status")
        if "refused" in (refused.get_attribute("class") or ""):
            raise AssertionError(f"step {step} refused: {refused.text}")

    def click(self, element, step):
        element.click()
        self.did(step)

    def choose(self, element, text, step):
        Select(element).select_by_visible_text(text)
        self.did(step)

    def type(self, element, text, step):
        element.send_keys(Keys.CONTROL, "a")
        element.send_keys(text, Keys.TAB)
        self.did(step)

    def set_value(self, element, value, step):
        """For inputs whose native pickers a driver cannot type into."""
        self.d.execute_script(
            "arguments[0].value = arguments[1];"
            "arguments[0].dispatchEvent(new Event('change', {bubbles: true}));", element, value)
        self.did(step)

    def tab(self, name):
        self.d.find_element(By.XPATH, f'//button[@role="tab" and text()="{name}"]').click()
        self.idle()

    def shot(self, artifacts, name):
        """The open window or alert, else the page down to its content's end."""
        shown = self.d.find_elements(By.CSS_SELECTOR, "dialog[open]") or [self.d.find_element(By.TAG_NAME, "body")]
        shown[-1].screenshot(os.path.join(artifacts, name + ".png"))


def drive_test_panel(page, artifacts):
    """Every widget kind of the test plug-in, a window's OK and Cancel, an
    alert, a file sheet and a PPD option no panel shows."""
    page.steps.append({"open": "com.korvane.vq.q27.pde.TestKind"})
    page.shot(artifacts, "test-panel")
    # Labels are the string table's texts, not its keys; a password goes
    # only into a masked input.
    assert page.control(110).text == "Einstellungen...", f"button title: {page.control(110).text!r}"
    secret = page.control(107)
    assert secret.get_attribute("type") == "password", "the password field is not masked"
    page.type(secret, "Secret7", {"set": 107, "value": "Secret7"})
    assert page.d.find_elements(By.XPATH, '//*[contains(text(), "Secret7")]') == [], "the password shows as text"
    page.type(page.control(105), "12", {"set": 105, "value": 12})
    page.click(page.control(102), {"set": 102, "value": 1})
    page.click(page.control(104), {"set": 104, "value": 1})
    page.choose(page.control(101), "Item Two", {"set": 101, "value": 2})
    page.type(page.control(106), "abc", {"set": 106, "value": "abc"})
    page.set_value(page.control(306), "2", {"set": 306, "value": 2})
    page.choose(page.ppd_control("PageSize"), "Letter", {"set": "PageSize", "value": 2})
    page.set_value(page.control(122), "09:45", {"set": 122, "value": "09:45"})
    page.set_value(page.control(123), "#ff0000", {"set": 123, "value": [1, 0, 0]})
    page.click(page.d.find_element(By.CSS_SELECTOR, '#pane [aria-label="Select row 2"]'), {"set": 120, "value": [2]})
    page.click(page.d.find_element(By.XPATH, '//*[@id="pane"]//button[text()="Open selected rows"]'), {"activate": 120})
    assert page.control(121).text == "Activated: 2-3", f"table activation: {page.control(121).text!r}"
    page.choose(page.control(128), "Letter", {"set": 128, "item": 1102})
    page.choose(page.control(124), "Page Two", {"set": 124, "value": 2})
    page.type(page.control(127), "6", {"set": 127, "value": 6})

    # A window: changed and confirmed, then changed and cancelled.
    page.click(page.control(110), {"press": 110})
    assert page.d.find_element(By.ID, "window-dialog").is_displayed(), "the window did not open"
    title = page.d.find_element(By.ID, "window-title").text
    assert title == "Test Settings", f"window title: {title!r}"
    page.shot(artifacts, "test-window")
    page.choose(page.control(201, "window-pane"), "Small", {"set": 201, "value": 1})
    page.type(page.control(202, "window-pane"), "xy", {"set": 202, "value": "xy"})
    page.click(page.control(203, "window-pane"), {"press": 203})
    assert not page.d.find_element(By.ID, "window-dialog").is_displayed(), "OK left the window open"
    page.click(page.control(110), {"press": 110})
    page.type(page.control(202, "window-pane"), "zz", {"set": 202, "value": "zz"})
    page.click(page.control(204, "window-pane"), {"press": 204})

    # An alert answered with its second button; in a script the answer
    # comes before the press that raises the alert.
    page.control(130).click()
    page.idle()
    alert = page.d.find_element(By.ID, "alert-dialog")
    assert alert.is_displayed(), "no alert"
    page.shot(artifacts, "test-alert")
    alert.find_elements(By.TAG_NAME, "button")[1].click()
    page.did({"answer": 2})
    page.steps.append({"press": 130})
    assert page.control(131).text != "", "the answer did not reach the panel"

    # A file sheet answered with a path.
    page.control(132).click()
    page.idle()
    path = page.d.find_element(By.ID, "file-path")
    path.send_keys(Keys.CONTROL, "a")
    path.send_keys("/srv/chosen.ppd")
    page.d.find_element(By.ID, "file-choose").click()
    page.did({"file": "/srv/chosen.ppd"})
    page.steps.append({"press": 132})
    assert "chosen.ppd" in page.control(133).text, "the chosen file did not reach the panel"

    # The printer options: PPD options no panel shows.
    page.tab("Printer options")
    page.shot(artifacts, "printer-options")
    select = page.d.find_element(By.CSS_SELECTOR, "#pane select")
    options = Select(select).options
    choice = options[-1].get_attribute("value")
    ppd_keyword = page.d.execute_script(
        "return fetch('/api/printer-options', {method: 'POST', headers: {'Content-Type': 'application/json',"
        " 'X-KQ-Token': new URLSearchParams(location.search).get('token')}, body: '{}'})"
        ".then(r => r.json()).then(r => r.options[0].keyword)")
    Select(select).select_by_index(len(options) - 1)
    page.did({"ppd": {ppd_keyword: choice}})
    page.tab("Test Options (table 2)")


def drive_image_panel(page, artifacts):
    """The image options panel: its colour balance window, with the preview
    the page shows as the picture of the window's view."""
    page.steps.append({"open": "com.korvane.vq.q27.pde.ImageOptionsKind"})
    page.shot(artifacts, "image-options-panel")
    page.click(page.control(110), {"press": 110})
    page.click(page.control(3101, "window-pane"), {"set": 3101, "value": 1})
    page.choose(page.control(3102, "window-pane"), "Cyan", {"set": 3102, "value": 2})
    page.type(page.control(3601, "window-pane"), "3", {"set": 3601, "value": 3})
    page.choose(page.control(3102, "window-pane"), "Black", {"set": 3102, "value": 1})
    page.type(page.control(3620, "window-pane"), "-2", {"set": 3620, "value": -2})
    WebDriverWait(page.d, TIMEOUT).until(
        lambda d: page.control(3000, "window-pane").get_attribute("src").startswith("data:image/png;base64,"))
    page.shot(artifacts, "image-options-colour-balance")
    page.click(page.control(3901, "window-pane"), {"press": 3901})


CASES = {"test": drive_test_panel, "image": drive_image_panel}


def pde_host_line(args, env, steps):
    with tempfile.NamedTemporaryFile("w", suffix=".jsonl", delete=False) as f:
        for s in steps:
            f.write(json.dumps(s) + "\n")
        script = f.name
    try:
        out = subprocess.run([args.pde_host, "--ppd", args.ppd, "--plugins", args.plugins, "--script", script],
                             env=env, capture_output=True, text=True, timeout=60)
    finally:
        os.unlink(script)
    if out.returncode != 0:
        raise AssertionError(f"pde-host: {out.stderr}")
    return out.stdout.rstrip("\n")


def main():
    ap = argparse.ArgumentParser()
    for a in ("--dialog", "--pde-host", "--plugins", "--ppd", "--case", "--artifacts"):
        ap.add_argument(a, required=True)
    ap.add_argument("--only", help="offer only this plug-in of --plugins")
    ap.add_argument("--queue")
    ap.add_argument("--file")
    args = ap.parse_args()
    os.makedirs(args.artifacts, exist_ok=True)
    for need in ("/usr/bin/chromium", "/usr/bin/chromedriver"):
        if not os.path.exists(need):
            sys.exit(f"FAIL {need} missing (run scripts/setup.sh)")

    work = tempfile.mkdtemp(prefix="kq-web-")
    if args.only:
        only = os.path.join(work, "plugins")
        os.makedirs(only)
        for name in (args.only + ".so", args.only + ".bundle"):
            os.symlink(os.path.join(os.path.abspath(args.plugins), name), os.path.join(only, name))
        args.plugins = only
    env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(work, "user"),
               KQ_SHARED_PREFS_DIR=os.path.join(work, "shared"))
    host_env = dict(env, XDG_CONFIG_HOME=os.path.join(work, "user2"),
                    KQ_SHARED_PREFS_DIR=os.path.join(work, "shared2"))
    cmd = [args.dialog, "--no-browser", "--ppd", args.ppd, "--plugins", args.plugins]
    if args.queue:
        cmd += ["--printer", args.queue, args.file]
    dialog = subprocess.Popen(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    url = dialog.stdout.readline().strip()
    assert url.startswith("http://127.0.0.1:") and "token=" in url, f"first line is no address: {url!r}"

    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for a in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
              "--window-size=1000,1400", f"--user-data-dir={work}/chromium"):
        options.add_argument(a)
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.set_page_load_timeout(TIMEOUT)
    try:
        driver.get(url)
        page = Page(driver)
        WebDriverWait(driver, TIMEOUT).until(lambda d: d.find_elements(By.CSS_SELECTOR, "#pane [data-tag]"))
        page.idle()
        CASES[args.case](page, args.artifacts)
        if args.queue:
            driver.find_element(By.ID, "save-defaults").click()
            page.idle()
            status = driver.find_element(By.ID, "status").text
            assert status.startswith("Saved as your defaults"), f"defaults: {status}"
        driver.find_element(By.ID, "print").click()
        page.steps.append({"print": True})
        WebDriverWait(driver, TIMEOUT).until(lambda d: not d.find_element(By.ID, "options-line").get_attribute("hidden"))
        shown = driver.find_element(By.ID, "options-line").text
        status = driver.find_element(By.ID, "status").text
        page.shot(args.artifacts, args.case + "-printed")
    finally:
        driver.quit()
    out, err = dialog.communicate(timeout=30)
    if dialog.returncode != 0:
        raise AssertionError(f"kq-print-dialog exit {dialog.returncode}: {err}")
    printed = out.rstrip("\n")
    expected = pde_host_line(args, host_env, page.steps)
    print("steps:", json.dumps(page.steps))
    print("options:", expected)
    # A password is encrypted afresh each time: its value is compared by
    # presence, never by bytes, and the typed text is never in the line.
    secret = re.compile(r" ?\S*PrintTypePasswordTicketKey=\S+")
    assert "Secret7" not in shown and "Secret7" not in printed, "the password reached the options in the clear"
    assert len(secret.findall(shown)) == len(secret.findall(expected)), "the password option differs"
    shown, expected, printed = (secret.sub("", x) for x in (shown, expected, printed))
    assert shown == expected, f"page shows\n  {shown}\npde-host prints\n  {expected}"
    assert printed == expected, f"kq-print-dialog printed\n  {printed}\npde-host prints\n  {expected}"
    if args.queue:
        assert status.startswith("Printed: job "), f"not printed: {status}"
        print(status)
    shutil.rmtree(work, ignore_errors=True)
    print(f"web dialog {args.case}: the page's options line equals pde-host's")


if __name__ == "__main__":
    main()
