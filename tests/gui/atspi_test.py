#!/usr/bin/python3
"""The window as a screen reader sees it, through the real accessibility bus.

Runs inside its own X server and D-Bus session (see atspi_run.sh): starts
the program, finds every coefficient field by its accessible name, types a
polynomial into them, presses Enter and reads the root lines back from the
list, comparing them with korventa-solve's, each with its certificate as
description. Opens the context menus of two fields and of the list twice
each, checks that every opening announces all of its entries with their
shortcuts and uses entries of the second openings; then opens the plot by
its shortcut. Prints what the bus announces for each control.

usage: atspi_test.py KORVENTA KORVENTA_SOLVE MESSAGES_H
"""

import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

TIMEOUT = 20.0


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def wait_for(what, probe, timeout=TIMEOUT):
    """Polls probe() until it returns something true; fails after timeout."""
    end = time.monotonic() + timeout
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.pending():  # the bus's events, for the listeners
            context.iteration(False)
        try:
            found = probe()
        except Exception:  # the bus may not answer while the program starts
            found = None
        if found:
            return found
        time.sleep(0.1)
    fail("timed out waiting for " + what)


def read_messages(path):
    """The accessible names as the program has them, from words/windowwords.h:
    the fields' names highest power first, as the column reads, and the list's."""
    text = open(path, encoding="utf-8").read()
    block = re.search(r"FieldAccessibleNames\{(.*?)\};", text, re.S).group(1)
    fields = re.findall(r'"([^"]*)"', block)
    lst = re.search(r'ListAccessibleName = "([^"]*)"', text).group(1)
    plot = re.search(r'PlotTitle = "([^"]*)"', text).group(1)
    entries = {key: re.search(key + r' = "([^"]*)"', text).group(1)
               for key in ("CopyLine", "CopyAllLines", "PastePolynomial", "CopyPolynomial")}
    return list(reversed(fields)), lst, plot, entries


def descendants(accessible):
    for child in accessible:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def announce(accessible):
    """Role, name, description and labels, as a screen reader reads them."""
    labels = []
    for relation in accessible.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            labels += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    text = f"{accessible.getRoleName()}: {accessible.name!r}"
    if accessible.description:
        text += f", description {accessible.description!r}"
    if labels:
        text += f", labelled by {labels!r}"
    return text


class MenuWatch:
    """The context menus as a screen reader meets them: a menu is no child
    of the application on the bus; it is announced by the event that it is
    showing, and read from that event's source."""

    def __init__(self):
        self.menus = []
        pyatspi.Registry.registerEventListener(self.on_event, "object:state-changed:showing")

    def on_event(self, event):
        try:
            if event.detail1 and event.source.getRole() == pyatspi.ROLE_POPUP_MENU:
                self.menus.append(event.source)
        except Exception:  # a menu closed again before it was read
            pass


def entries_of(menu):
    """Name to (item, key binding) of each entry; separators have neither."""
    shown = {}
    for item in menu:
        try:
            if item is not None and item.name:
                shown[item.name] = (item, item.queryAction().getKeyBinding(0))
        except Exception:
            pass
    return shown


def click(accessible, button):
    x, y, width, height = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(x + width // 2), str(y + height // 2),
                    "click", str(button)], check=True, timeout=10)


def open_context_menu(watch, control, at=None):
    """Right-clicks the middle of `control` (or of its part `at`) and
    returns its context menu and name to (item, key binding) of each entry,
    in order."""
    watch.menus.clear()
    click(at or control, 3)
    menu = wait_for(f"the context menu of {control.name!r}",
                    lambda: watch.menus[-1] if watch.menus else None)
    shown = wait_for(f"the entries of {control.name!r}'s context menu",
                     lambda: entries_of(menu) or None)
    print(f"  menu of {control.name!r}: "
          + ", ".join(f"{name!r} {binding!r}" for name, (_, binding) in shown.items()))
    return menu, shown


def close_context_menu(menu):
    def closed():
        try:
            return not menu.getState().contains(pyatspi.STATE_SHOWING)
        except Exception:  # deleted with its last opening
            return True
    if not closed():
        subprocess.run(["xdotool", "key", "Escape"], check=True, timeout=10)
    wait_for("the context menu to close", closed)


def expect_entries(control, shown, first, wanted):
    """All of `wanted` (name, key binding's last letter or None), and the
    same entries as the first opening of this kind of menu."""
    for name, binding in wanted:
        if name not in shown:
            fail(f"the menu of {control.name!r} does not announce {name!r}: {list(shown)!r}")
        if binding is not None and not shown[name][1].lower().endswith("+" + binding):
            fail(f"{name!r} in the menu of {control.name!r} announces the shortcut "
                 f"{shown[name][1]!r}")
    if first is not None and list(shown) != first:
        fail(f"the menu of {control.name!r} announces {list(shown)!r}, "
             f"its first opening announced {first!r}")


def check_context_menus(fields, liste, entries, plot_title):
    """Each menu twice, on two fields and on the list; entries used from
    the second openings: the polynomial copied from one field's menu and
    pasted back through another's, a line copied from the list's menu."""
    watch = MenuWatch()
    field_entries = [(entries["PastePolynomial"], None), (entries["CopyPolynomial"], None)]
    list_entries = [(entries["CopyLine"], "c"), (entries["CopyAllLines"], None),
                    (plot_title, "g")]
    first, last = fields[0], fields[-1]
    constant = last.queryText().getText(0, -1)
    field_menu = None
    for opening in (1, 2):
        menu, shown = open_context_menu(watch, first)
        expect_entries(first, shown, field_menu, field_entries)
        field_menu = list(shown)
        if opening == 2:
            shown[entries["CopyPolynomial"]][0].queryAction().doAction(0)
            last.queryEditableText().setTextContents("7")
        close_context_menu(menu)

        menu, shown = open_context_menu(watch, last)
        expect_entries(last, shown, field_menu, field_entries)
        if opening == 2:
            shown[entries["PastePolynomial"]][0].queryAction().doAction(0)
        close_context_menu(menu)
    wait_for("the polynomial pasted back through the second menu",
             lambda: last.queryText().getText(0, -1) == constant)

    # A real root's line: the field turns the "i" of a complex one upper case.
    items = list(liste)
    row = next(i for i, item in enumerate(items) if "i" not in item.name)
    chosen = items[row].name
    click(items[row], 1)
    list_menu = None
    for opening in (1, 2):
        menu, shown = open_context_menu(watch, liste, items[row])
        expect_entries(liste, shown, list_menu, list_entries)
        list_menu = list(shown)
        if opening == 2:
            shown[entries["CopyLine"]][0].queryAction().doAction(0)
        close_context_menu(menu)
    # The copied line, pasted into a field by the field's own Ctrl+V.
    last.queryComponent().grabFocus()
    wait_for("the focus in the constant term's field",
             lambda: last.getState().contains(pyatspi.STATE_FOCUSED))
    subprocess.run(["xdotool", "key", "ctrl+a", "ctrl+v"], check=True, timeout=10)
    wait_for(f"the line {chosen!r} copied through the list's second menu",
             lambda: last.queryText().getText(0, -1) == chosen)


def main():
    korventa, solve, messages_h = sys.argv[1:4]
    field_names, list_name, plot_title, entries = read_messages(messages_h)

    env = dict(os.environ, QT_QPA_PLATFORM="xcb", LC_ALL="C.UTF-8", LANG="C.UTF-8")
    program = subprocess.Popen([korventa], env=env)
    try:
        desktop = pyatspi.Registry.getDesktop(0)
        app = wait_for(
            "the program on the accessibility bus",
            lambda: next((a for a in desktop if a is not None and a.name == "Korventa"), None),
        )
        frame = wait_for(
            "the window",
            lambda: next((w for w in app if w.getRole() == pyatspi.ROLE_FRAME), None),
        )
        if frame.name != "Korventa":
            fail(f"the window is named {frame.name!r}")
        wait_for("the window to be active",
                 lambda: frame.getState().contains(pyatspi.STATE_ACTIVE))

        controls = list(descendants(frame))
        print(announce(frame))
        for control in controls:
            if control.getRole() not in (pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_FILLER):
                print("  " + announce(control))

        by_name = {c.name: c for c in controls}
        fields = []
        for name in field_names:
            field = by_name.get(name)
            if field is None:
                fail(f"no control named {name!r}")
            if field.getRole() not in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY):
                fail(f"{name!r} is a {field.getRoleName()}")
            if "labelled by" not in announce(field):
                fail(f"{name!r} has no label")
            fields.append(field)
        liste = by_name.get(list_name)
        if liste is None or liste.getRole() != pyatspi.ROLE_LIST:
            fail(f"no list named {list_name!r}")

        # (x^2 + 1)(x - 2)(x + 3) = x^4 + x^3 - 5x^2 + x - 6, constant term last.
        coefficients = ["0"] * 6 + ["1", "1", "-5", "1", "-6"]
        for field, text in zip(fields, coefficients):
            field.queryEditableText().setTextContents(text)
        for field, text in zip(fields, coefficients):
            shown = field.queryText().getText(0, -1)
            if shown != text:
                fail(f"field {field.name!r} reads {shown!r} after setting {text!r}")

        constant = fields[-1]
        constant.queryComponent().grabFocus()
        wait_for("the focus in the constant term's field",
                 lambda: constant.getState().contains(pyatspi.STATE_FOCUSED))
        subprocess.run(["xdotool", "key", "Return"], check=True, timeout=10)

        expected = subprocess.run([solve] + coefficients, env=env, check=True, timeout=10,
                                  capture_output=True, text=True).stdout.splitlines()
        def lines_shown():
            names = [item.name for item in liste]
            return names if len(names) == len(expected) else None

        try:
            lines = wait_for("the root lines", lines_shown)
        except SystemExit:
            print(f"the list shows {[item.name for item in liste]!r}, expected {expected!r}")
            raise
        print("lines read back: " + repr(lines))
        if sorted(lines) != sorted(expected):
            fail(f"the list shows {lines!r}, korventa-solve gives {expected!r}")
        for item in liste:
            print("  " + announce(item))
            # Each line carries its certificate, as its tooltip shows it.
            if not item.description:
                fail(f"the line {item.name!r} has no description")

        check_context_menus(fields, liste, entries, plot_title)

        # The plot opens by its shortcut, a frame of its own.
        subprocess.run(["xdotool", "key", "ctrl+g"], check=True, timeout=10)
        plot = wait_for(
            "the plot window",
            lambda: next((w for w in app if w.getRole() == pyatspi.ROLE_FRAME
                          and w.name == plot_title), None),
        )
        print(announce(plot))
        for control in descendants(plot):
            print("  " + announce(control))
        print("the window reads back through the accessibility bus")
    finally:
        program.terminate()
        try:
            program.wait(timeout=10)
        except subprocess.TimeoutExpired:
            program.kill()


if __name__ == "__main__":
    main()
