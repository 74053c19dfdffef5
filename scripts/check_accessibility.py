# SPDX-FileCopyrightText: 2026 The Alvora developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the program through AT-SPI, as a screen reader does; started by
scripts/check-accessibility (which sets up the bus and the display)."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

APP_NAME = "Alvora"
INTERACTIVE = {"push button", "text", "radio button", "check box", "combo box", "table",
               "menu item", "check menu item", "radio menu item", "menu", "table cell",
               "toggle button", "list item", "password text", "spin button", "slider"}
problems = []
PROGRAM_PID = 0


def problem(text):
    problems.append(text)
    print("  !! " + text)


# --- Reading ---------------------------------------------------------------

def safe(call, default=None):
    try:
        return call()
    except Exception:
        return default


def find_app(seconds=30):
    deadline = time.time() + seconds
    while time.time() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and APP_NAME in (app.name or "") and app.childCount > 0:
                return app
        time.sleep(0.3)
    return None


def text_of(node):
    t = safe(node.queryText)
    return None if t is None else safe(lambda: t.getText(0, -1))


def has(node, state):
    return safe(lambda: node.getState().contains(state), False)


def states(node):
    out = []
    for state, word in ((pyatspi.STATE_CHECKED, "checked"), (pyatspi.STATE_SELECTED, "selected"),
                        (pyatspi.STATE_SENSITIVE, None), (pyatspi.STATE_EDITABLE, "editable"),
                        (pyatspi.STATE_EXPANDED, "expanded")):
        if state == pyatspi.STATE_SENSITIVE:
            if not has(node, state):
                out.append("disabled")
        elif has(node, state):
            out.append(word)
    return out


def describe(node):
    if node is None:
        return "(nothing)"
    role = safe(node.getRoleName, "?")
    line = f"{role} '{safe(lambda: node.name, '')}'"
    desc = safe(lambda: node.description, "")
    if desc:
        line += f" ({desc})"
    text = text_of(node)
    if text and role not in ("label",):
        line += f" text={text!r}"
    st = states(node)
    if st:
        line += " [" + ", ".join(st) + "]"
    return line


def walk(node, visit, depth=0):
    """Visits every object except the cells of lists (their interfaces are
    read on purpose, not walked)."""
    if node is None:
        return
    if visit(node, depth) is False:
        return
    role = safe(node.getRoleName, "")
    if role in ("table", "tree table", "list", "tree"):
        return
    for i in range(safe(lambda: node.childCount, 0)):
        walk(safe(lambda: node.getChildAtIndex(i)), visit, depth + 1)


def windows(app):
    return [w for w in app if w is not None and has(w, pyatspi.STATE_SHOWING)]


def active_window(app):
    for w in windows(app):
        if has(w, pyatspi.STATE_ACTIVE):
            return w
    return None


def find_all(app, pred):
    out = []
    for w in windows(app):
        walk(w, lambda n, d: out.append(n) if pred(n) else None)
    return out


def table_of(app):
    found = find_all(app, lambda n: safe(n.getRoleName) == "table")
    return found[0] if found else None


def focused(app):
    """The object with the keyboard focus; inside the list, the focused cell."""
    hits = find_all(app, lambda n: has(n, pyatspi.STATE_FOCUSED) and safe(n.getRoleName) not in
                    ("frame", "dialog", "window", "filler", "alert", "panel"))
    if not hits:
        return None
    node = hits[-1]
    if safe(node.getRoleName) == "table":
        cell = focused_cell(node)
        if cell is not None:
            return cell
    return node


def focused_cell(table):
    t = safe(table.queryTable)
    if t is None:
        return None
    for r in safe(t.getSelectedRows, []) or []:
        for c in range(t.nColumns):
            cell = safe(lambda: t.getAccessibleAt(r, c))
            if cell is not None and has(cell, pyatspi.STATE_FOCUSED):
                return cell
    return None


def by_name(app, name, role=None):
    hits = find_all(app, lambda n: safe(lambda: n.name) == name and (role is None or safe(n.getRoleName) == role))
    return hits[0] if hits else None


def hint_label(app):
    # The hint is the label inside the "Hint" frame.
    frame = by_name(app, "Hint", "frame")
    if frame is None or frame.childCount == 0:
        return None
    return frame.getChildAtIndex(0)


# --- Events a screen reader gets -------------------------------------------

events = []


def on_event(event):
    try:
        src = event.source
        role = src.getRoleName()
        if event.type.startswith("object:state-changed:focused") and not event.detail1:
            return
        if role in ("table cell", "table row header") and "focused" not in event.type:
            return   # the list's own bookkeeping
        value = event.any_data if isinstance(event.any_data, str) else ""
        events.append(f"{event.type} on {role} '{src.name}'" + (f" -> {value!r}" if value else ""))
    except Exception:
        pass


def pump(seconds):
    ctx = GLib.MainContext.default()
    deadline = time.time() + seconds
    while time.time() < deadline:
        while ctx.pending():
            ctx.iteration(False)
        time.sleep(0.05)


def take_events():
    out = list(dict.fromkeys(events))
    events.clear()
    return out


# --- Keys --------------------------------------------------------------------

def keys(*names):
    for name in names:
        if name.startswith("type:"):
            subprocess.run(["xdotool", "type", "--delay", "60", name[5:]], check=True)
        else:
            subprocess.run(["xdotool", "key", "--delay", "60", name], check=True)
        pump(0.35)


def give_focus_to_new_window(app, pid):
    """Stands in for a window manager: a newly shown window that has not
    taken the keys itself gets the input focus, as a desktop would give it."""
    if active_window(app) is not None:
        return
    ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name", "."],
                         capture_output=True, text=True).stdout.split()
    if ids:
        subprocess.run(["xdotool", "windowfocus", "--sync", ids[-1]], check=False)
        pump(0.5)
        print("  (no window was active: gave the input focus to the newest window, as a window manager would)")


# --- The session -----------------------------------------------------------

def report(app, step, expect_focus=None, show=()):
    pump(1.0)
    give_focus_to_new_window(app, PROGRAM_PID)
    print(f"\n== {step}")
    win = active_window(app)
    if win is None:
        problem(f"{step}: no active window")
    else:
        print("  window: " + describe(win))
    node = focused(app)
    print("  focus:  " + describe(node))
    if node is None:
        problem(f"{step}: nothing has the focus")
    else:
        role = safe(node.getRoleName, "")
        if role in INTERACTIVE and not (node.name or "").strip():
            problem(f"{step}: the focused {role} has no name")
        if expect_focus and not re.search(expect_focus, node.name or ""):
            problem(f"{step}: focus is on '{node.name}', expected {expect_focus}")
    for what in show:
        what(app)
    for e in take_events():
        print("  event:  " + e)
    return node


def show_hint(app):
    label = hint_label(app)
    if label is None:
        problem("the hint label is not reachable")
        return
    print(f"  hint:   {label.getRoleName()} name={label.name!r} ({label.description})")
    if not (label.name or "").strip():
        problem("the hint label has no readable text")


def show_status_line(app, description, what):
    hits = find_all(app, lambda n: safe(lambda: n.description) == description and safe(n.getRoleName) == "label")
    if not hits:
        problem(f"the {what} is not reachable")
        return
    label = hits[0]
    showing = has(label, pyatspi.STATE_SHOWING)
    print(f"  {what}: name={label.name!r} ({label.description})" + ("" if showing else " [hidden]"))
    if showing and not (label.name or "").strip():
        problem(f"the {what} has no readable text")


def show_estimate(app):
    show_status_line(app, "Estimated Bal", "estimate")


def show_marquee(app):
    show_status_line(app, "News line", "marquee line")


def show_balance(app):
    for name in ("Budget", "Balance", "Donation"):
        box = by_name(app, name, "text")
        print(f"  {name.lower()}: " + describe(box))
        if box is None:
            problem(f"the {name} box is not reachable")


def show_row(app):
    table = table_of(app)
    t = safe(table.queryTable) if table else None
    if t is None:
        problem("the list offers no table interface")
        return
    rows = safe(t.getSelectedRows, []) or []
    print(f"  list:   {t.nRows} rows, {t.nColumns} columns; selected rows {list(rows)}")
    for r in rows[:1]:
        cells = []
        for c in range(t.nColumns):
            cell = t.getAccessibleAt(r, c)
            head = safe(lambda: t.getColumnDescription(c), "")
            if cell.name:
                cells.append(f"{head or c}={cell.name!r}" + (f" ({cell.description})" if cell.description else ""))
        print("  row:    " + "; ".join(cells))


def show_dialog_texts(app):
    win = active_window(app)
    if win is None:
        return
    labels = []
    walk(win, lambda n, d: labels.append(n.name) if safe(n.getRoleName) == "label" and n.name else None)
    print("  texts:  " + " | ".join(labels) if labels else "  texts:  (none)")
    if safe(win.getRoleName) in ("dialog", "alert") and not labels:
        problem(f"dialog '{win.name}' exposes no text")


def check_tree(app):
    unnamed = []

    def visit(node, depth):
        role = safe(node.getRoleName, "")
        if not has(node, pyatspi.STATE_SHOWING):
            return False
        if role in INTERACTIVE and role != "table cell" and not (node.name or "").strip():
            unnamed.append(role)
    for w in windows(app):
        walk(w, visit)
    print(f"  tree:   {len(unnamed)} shown controls without a name" + (f": {unnamed}" if unnamed else ""))
    if unnamed:
        problem(f"{len(unnamed)} shown controls without a name")


def tab_to(app, pattern, limit=25, back=False):
    for _ in range(limit):
        node = focused(app)
        if node is not None and re.search(pattern, node.name or ""):
            return True
        keys("shift+Tab" if back else "Tab")
        pump(0.2)
    problem(f"Tab never reached '{pattern}'")
    return False


def session(build, source):
    work = tempfile.mkdtemp(prefix="alvora-a11y.")
    service = subprocess.Popen([os.path.join(build, "service", "alvora-service"), "--root",
                                os.path.join(source, "service", "site"), "--port", "0"],
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    program = None
    try:
        port = None
        deadline = time.time() + 15
        while port is None and time.time() < deadline:
            line = service.stdout.readline()
            m = re.search(r"listening on port (\d+)", line or "")
            if m:
                port = m.group(1)
        if port is None:
            print("the reference service did not start", file=sys.stderr)
            return 2
        shutil.copytree(os.path.join(source, "Resources"), os.path.join(work, "data"))
        os.makedirs(os.path.join(work, "set"))
        # The walk is the donor's session itself: the wizard, which a first
        # start would open after the splash, stays closed.
        with open(os.path.join(work, "set", "HKEY_CURRENT_USER.ini"), "w") as ini:
            ini.write("[Software]\nVarno\\Alvora\\ShowWiz=False\n")
        program = subprocess.Popen([os.path.join(build, "alvora"), "--service-url", f"http://127.0.0.1:{port}/",
                                    "--settings-dir", os.path.join(work, "set"),
                                    "--data-dir", os.path.join(work, "data")],
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        app = find_app()
        if app is None:
            print("no accessible application found", file=sys.stderr)
            return 1
        for kind in ("object:state-changed:focused", "object:property-change:accessible-name",
                     "object:text-changed:insert", "window:activate"):
            pyatspi.Registry.registerEventListener(on_event, kind)
        run_steps(app, program.pid)
    finally:
        if program is not None:
            program.terminate()
            try:
                program.wait(10)
            except subprocess.TimeoutExpired:
                program.kill()
        service.terminate()
        service.wait(10)
        shutil.rmtree(work, ignore_errors=True)
    print(f"\n-- {len(problems)} problems")
    for p in problems:
        print("   " + p)
    return 1 if problems else 0


def run_steps(app, pid):
    global PROGRAM_PID
    PROGRAM_PID = pid
    pump(1.5)
    give_focus_to_new_window(app, pid)
    report(app, "Splash", expect_focus="Continue")
    keys("Return")
    pump(2.0)
    give_focus_to_new_window(app, pid)
    report(app, "Main window", expect_focus="Budget", show=(show_hint, show_balance, check_tree))

    keys("type:100", "Return")
    pump(1.5)
    give_focus_to_new_window(app, pid)
    report(app, "Budget 100 + Enter: payment options", show=(show_dialog_texts,))
    keys("space")
    report(app, "Space on the first method")
    keys("Tab")
    report(app, "Tab", expect_focus="Continue")
    keys("Return")
    pump(1.0)
    report(app, "Enter on Continue: back in the main window", show=(show_hint, show_balance, show_row))

    keys("Down")
    report(app, "Down: an organization", show=(show_row, show_hint))
    keys("Up")
    cell = report(app, "Up: the country heading", show=(show_row, show_hint))
    if cell is not None and safe(cell.getRoleName) == "table cell" and "country" not in (cell.description or ""):
        problem("a country heading is not told apart from an organization")
    keys("Down", "Down")
    report(app, "Down, Down: the second organization", show=(show_row, show_hint))

    tab_to(app, "^My Name$")
    report(app, "Tab to the donor-name options", expect_focus="My Name")
    keys("space")
    pump(1.5)
    give_focus_to_new_window(app, pid)
    win = active_window(app)
    report(app, "Space on My Name", show=(show_hint, show_dialog_texts))
    if win is not None and "Contact" in (win.name or "") or (win is not None and safe(win.getRoleName) == "dialog"):
        contact_dialog(app)
    tab_to(app, "^Donors Pool$")
    keys("space")
    report(app, "Delivery: Donors Pool", show=(show_hint,))

    tab_to(app, "^Donation$")
    report(app, "Tab to the Donation box", expect_focus="Donation", show=(show_hint,))
    keys("type:10")
    pump(0.5)
    report(app, "Donation 10 typed", show=(show_estimate,))
    keys("Return")
    pump(1.0)
    report(app, "Donation 10 + Enter", show=(show_balance, show_row, show_hint, show_estimate, show_marquee))

    menus(app)

    keys("F1")
    pump(2.0)
    give_focus_to_new_window(app, pid)
    report(app, "F1: Help", show=(show_dialog_texts,))
    if active_window(app) is not None and (active_window(app).name or "").strip() != "ALVORA":
        keys("Escape")
        pump(1.0)
        report(app, "Escape closes the help window")
    keys("ctrl+a")
    pump(1.5)
    give_focus_to_new_window(app, pid)
    report(app, "Ctrl+A: About", show=(show_dialog_texts,))
    keys("Return")
    pump(1.0)
    report(app, "Enter closes the About box")


def contact_dialog(app):
    win = active_window(app)
    print(f"\n   (contact details dialog: '{win.name}')")
    seen = []
    for _ in range(20):
        node = focused(app)
        name = (node.name if node else "") or ""
        if name in seen:
            break
        seen.append(name)
        report(app, f"Contact details: Tab stop '{name}'")
        role = safe(node.getRoleName, "") if node else ""
        if role == "combo box" or "Country" in name:
            keys("alt+Down")
            report(app, "Country picker opened")
            keys("Down", "Down", "Return")
            report(app, "Country picked")
        elif role == "text" and not text_of(node):
            keys("type:" + ("donor@example.org" if "mail" in name.lower() else "Test Donor"))
        keys("Tab")
        pump(0.3)
    # Leave with the dialog's own keys: Enter on its confirming button.
    for _ in range(15):
        node = focused(app)
        if node is not None and safe(node.getRoleName) == "push button" and re.fullmatch("ok", node.name or "", re.I):
            break
        keys("Tab")
    keys("Return")
    pump(1.5)
    report(app, "Enter on the dialog's button", show=(show_hint, show_dialog_texts))
    for _ in range(3):
        win = active_window(app)
        if win is None or safe(win.getRoleName) != "alert":
            break
        keys("Return")
        pump(1.0)
        report(app, "Enter closes the message", show=(show_dialog_texts,))


def menus(app):
    for letter, title in (("f", "File"), ("e", "Edit"), ("p", "Preferences"), ("h", "Help")):
        keys(f"alt+{letter}")
        node = report(app, f"Alt+{letter.upper()}: the {title} menu")
        keys("Down")
        report(app, f"Down in the {title} menu")
        keys("Escape", "Escape")
        pump(0.5)
    report(app, "Menus closed")


def look(name):
    app = find_app()
    if app is None:
        print("no accessible application found", file=sys.stderr)
        return 1
    rows = []

    def visit(node, depth):
        role = safe(node.getRoleName, "")
        st = node.getState()
        showing = st.contains(pyatspi.STATE_SHOWING)
        if role.endswith("menu item") or role == "menu":
            showing = bool(node.name) or st.contains(pyatspi.STATE_VISIBLE)
        rows.append((depth, role, node.name or "", node.description or "", showing))
    for w in app:
        walk(w, visit)
    unnamed = 0
    for depth, role, name, desc, showing in rows:
        if not showing:
            continue
        print("  " * depth + f"{role}: '{name}'" + (f"  ({desc})" if desc else ""))
        if role in INTERACTIVE and not name:
            unnamed += 1
    print(f"-- {len(rows)} accessible objects, {unnamed} interactive without a name")
    return 1 if unnamed else 0


if __name__ == "__main__":
    if len(sys.argv) >= 2 and sys.argv[1] == "--look":
        APP_NAME = sys.argv[2] if len(sys.argv) > 2 else APP_NAME
        sys.exit(look(APP_NAME))
    sys.exit(session(sys.argv[2], sys.argv[3]))
