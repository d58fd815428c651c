# SPDX-License-Identifier: MIT
"""What a screen reader is told through AT-SPI over the whole task, in the user's language.

Usage: a11y_test.py DRIVER, on an X display and a session bus of its own (a11y_test.sh). Plays
the screen reader: starts the window driven by DRIVER, listens to its events on the
accessibility bus, reads names, states and text, and checks them after each step: choose
y' = x - y, Ready, 0 Enter 0 Enter 5 Enter, trace the plot's first dot, select rows, copy them,
Help, copy the picture from its menu, End. Every query has a time limit; a query that hangs the window fails the test.
"""

import os
import select
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# Qt 6.4's bridge answers the older text queries, which are the ones Orca sends.
warnings.filterwarnings("ignore", "Atspi.Text.get_text_at_offset is deprecated")

SKIP = 77
QUERY_LIMIT_MS = 2000  # a text query must answer within this
STEP_LIMIT_S = 10  # a safety net for each step, not a timing

HELP = ("関数を選ぶ         Ready をクリック      Initial ｘ を入力 Enter    "
        "Initial y を入力 Enter  Final ｘ を入力 Enter")

WORDS = {
    "en": {
        "names": ["Ready", "End", "Help", "Initial x", "Final x", "Initial y", "Results",
                  "Equations", "Plot area", "Help text"],
        "equations": ["y prime equals minus y", "y prime equals x minus y", "y prime equals 2",
                      "y prime equals sine of 4 x",
                      "y prime equals x times cosine of 4 x, minus y",
                      "y prime equals x over 2, minus sine of the sum x plus y"],
        "ready": "Axes drawn; the results list and the three boxes are empty.",
        "run": "The plot shows one run: y prime equals x minus y from x = 0.00 to x = 5.00 in "
               "100 steps of 0.05: red dots for y, blue dots for y prime. The last row reads "
               "x = 5.00, y = 4.00674. The plot shows the last run from x = 0.00 to x = 5.00. "
               "Within the plot, y rises from x = 0.00 to x = 5.00. Within the plot, y prime "
               "rises from x = 0.00 to x = 5.00.",
        "selected": ["1 row selected.", "2 rows selected.", "3 rows selected."],
        "copied": "3 rows copied.",
        "all": "101 rows selected.",
        "added": " 101 rows added.",
        "help": "Help text shown: choose an equation, click Ready, type the initial x and press "
                "Enter, type the initial y and press Enter, type the final x and press Enter.",
        "menu item": "Copy Picture",
        "picture": "Picture of the plot copied.",
        "traced": "x 0.00, y 0.00000",
    },
    "ja": {
        "names": ["Ready", "End", "Help", "x の初期値", "x の最終値", "y の初期値", "結果の一覧",
                  "式の一覧", "グラフ", "ヘルプの文"],
        "equations": ["y プライム イコール マイナス y", "y プライム イコール x マイナス y",
                      "y プライム イコール 2", "y プライム イコール サイン 4 x",
                      "y プライム イコール x かける コサイン 4 x、マイナス y",
                      "y プライム イコール 2 ぶんの x、マイナス サイン かっこ x プラス y "
                      "かっことじ"],
        "ready": "軸を描きました。結果の一覧と 3 つの入力欄は空です。",
        "run": "グラフには 1 回分の計算が描かれています：y プライム イコール x マイナス y、"
               "x = 0.00 から x = 5.00 まで 0.05 刻みで 100 ステップ。赤い点が y、青い点が "
               "y プライム です。最後の行は x = 5.00、y = 4.00674 です。グラフには最後の計算の "
               "x = 0.00 から x = 5.00 までが見えています。グラフの中で y は x = 0.00 から "
               "x = 5.00 まで上がります。グラフの中で y プライム は x = 0.00 から x = 5.00 まで"
               "上がります。",
        "selected": ["1 行を選んでいます。", "2 行を選んでいます。", "3 行を選んでいます。"],
        "copied": "3 行をコピーしました。",
        "all": "101 行を選んでいます。",
        "added": "この計算で 101 行を追加しました。",
        "help": "ヘルプを表示しました：関数を選び、Ready をクリックし、x の初期値を入力して "
                "Enter、y の初期値を入力して Enter、x の最終値を入力して Enter を押します。",
        "menu item": "図をコピー",
        "picture": "グラフの図をコピーしました。",
        "traced": "x 0.00、y 0.00000",
    },
}

BOUNDARIES = [Atspi.TextBoundaryType.CHAR, Atspi.TextBoundaryType.WORD_START,
              Atspi.TextBoundaryType.WORD_END, Atspi.TextBoundaryType.SENTENCE_START,
              Atspi.TextBoundaryType.SENTENCE_END, Atspi.TextBoundaryType.LINE_START,
              Atspi.TextBoundaryType.LINE_END]

failures = []


def fail(why):
    print("FAIL:", why)
    failures.append(why)


def check(condition, why):
    if not condition:
        fail(why)
    return condition


class Window:
    """The driven window and the events the accessibility bus brings from it."""

    def __init__(self, driver):
        self.events = []
        self.listener = Atspi.EventListener.new(self._heard)
        for kind in ("object:state-changed:showing", "object:state-changed:selected",
                     "object:state-changed:focused"):
            self.listener.register(kind)
        self.process = subprocess.Popen([driver], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        env=dict(os.environ, QT_QPA_PLATFORM="xcb"))
        self.app = None
        deadline = time.monotonic() + STEP_LIMIT_S
        while self.app is None and time.monotonic() < deadline:
            self.pump(0.1)
            desktop = Atspi.get_desktop(0)
            for i in range(desktop.get_child_count()):
                app = desktop.get_child_at_index(i)
                if app is not None and app.get_name() == "a11y_driver" and app.get_child_count():
                    self.app = app

    def _heard(self, event):
        source = event.source
        try:
            source.clear_cache()
            role, name = source.get_role(), source.get_name()
        except GLib.Error:
            role, name = None, None  # gone already, as a closed menu's items are
        self.events.append((event.type, event.detail1, role, name, source))

    def pump(self, seconds):
        context = GLib.MainContext.default()
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            while context.pending():
                context.iteration(False)
            time.sleep(0.01)

    def do(self, command):
        self.report()
        print("step:", command)
        self.events.clear()
        self.process.stdin.write((command + "\n").encode())
        self.process.stdin.flush()
        ready, _, _ = select.select([self.process.stdout], [], [], STEP_LIMIT_S)
        answer = self.process.stdout.readline().decode().strip() if ready else "no answer"
        check(answer == "ok", "%s: the window answered %r" % (command, answer))
        self.pump(0.1)  # lets the step's events in before the next step's

    def report(self):
        """What a screen reader heard of the last step, for a reader of the log."""
        for kind, detail, role, name, _ in self.events:
            if detail == 1 and role is not None:
                print("  %s: %s %r" % (kind.split(":")[-1], role.value_nick, name))

    def wait_for(self, what, matches):
        deadline = time.monotonic() + STEP_LIMIT_S
        while time.monotonic() < deadline:
            for event in self.events:
                if matches(event):
                    return event
            self.pump(0.05)
        fail("%s never came; heard: %s" % (what, [e[:4] for e in self.events]))
        return None

    def announced(self, step, text):
        """The notification a screen reader speaks after the step, whatever has the focus."""
        event = self.wait_for(
            "the notification after %s" % step,
            lambda e: e[0] == "object:state-changed:showing" and e[1] == 1
            and e[2] == Atspi.Role.NOTIFICATION)
        if event:
            check(event[3] == text, "after %s the notification says %r, not %r"
                  % (step, event[3], text))

    def find(self, name):
        def walk(node, depth):
            if node.get_name() == name:
                return node
            if depth > 3 or node.get_role() == Atspi.Role.LIST:
                return None
            for i in range(node.get_child_count()):
                found = walk(node.get_child_at_index(i), depth + 1)
                if found:
                    return found
            return None
        found = walk(self.app, 0)
        check(found is not None, "no control is named %r" % name)
        return found


def check_text_queries(box, label):
    """Every boundary at every offset, the end and one past it included, answers in time."""
    text = Atspi.Text.get_text(box, 0, -1)
    length = len(text)
    for boundary in BOUNDARIES:
        for offset in range(length + 2):
            where = "%s, %s at offset %d of %d" % (label, boundary.value_nick, offset, length)
            started = time.monotonic()
            try:
                piece = Atspi.Text.get_text_at_offset(box, offset, boundary)
            except GLib.Error as error:
                fail("%s did not answer: %s" % (where, error.message))
                return False
            if not check(time.monotonic() - started < QUERY_LIMIT_MS / 1000,
                         "%s answered only after the time limit" % where):
                return False
            if offset > length:
                check(piece.content == "", "%s gave %r past the end" % (where, piece.content))
            elif offset == length and boundary == Atspi.TextBoundaryType.CHAR:
                check(piece.content == "", "%s gave %r at the end" % (where, piece.content))
            else:
                holds = piece.start_offset <= offset < piece.end_offset or (
                    offset == length and piece.end_offset == length and length > 0)
                check(holds and piece.content == text[piece.start_offset:piece.end_offset],
                      "%s gave %r [%d, %d)" % (where, piece.content, piece.start_offset,
                                               piece.end_offset))
    return True


def main():
    driver = sys.argv[1]
    language = "ja" if os.environ.get("LANG", "").startswith("ja") else "en"
    words = WORDS[language]
    Atspi.set_timeout(QUERY_LIMIT_MS, 10000)
    try:
        Atspi.get_desktop(0).get_child_count()
    except GLib.Error as error:
        print("SKIP: the accessibility bus cannot start here: %s" % error.message)
        return SKIP

    window = Window(driver)
    if window.app is None:
        fail("the window never appeared on the accessibility bus")
        window.process.kill()
        return 1

    controls = {name: window.find(name) for name in words["names"]}
    equations = controls[words["names"][7]]
    if equations is not None:
        spoken = [equations.get_child_at_index(i).get_name()
                  for i in range(equations.get_child_count())]
        check(spoken == words["equations"], "the equations are heard as %s" % spoken)

    window.do("select 1")
    window.do("key Command1 Space")
    window.announced("Ready", words["ready"])
    for box, value in (("Text1", "0"), ("Text3", "0"), ("Text2", "5")):
        window.do("type %s %s" % (box, value))
    window.announced("5 Enter", words["run"] + words["added"])
    plot = controls[words["names"][8]]
    if plot is not None:
        check(plot.get_description() == words["run"], "the plot is described as %r"
              % plot.get_description())

    window.do("key Picture1 Right")
    window.announced("Right on the plot", words["traced"])

    results = controls[words["names"][6]]
    rows = []
    if results is not None:
        check(results.get_child_count() == 101, "the results list has %d rows"
              % results.get_child_count())
        rows = [results.get_child_at_index(i).get_name() for i in (0, 1, 100)]
        check(rows == ["0.00    0.00000", "0.05    0.00123", "5.00    4.00674"],
              "rows are read as %s" % rows)

    for step, (command, expected) in enumerate((("key List1 Down", words["selected"][0]),
                                                ("key List1 Down shift", words["selected"][1]),
                                                ("key List1 Down shift", words["selected"][2]))):
        window.do(command)
        row = window.wait_for("the selected state of the current row",
                              lambda e: e[0] == "object:state-changed:selected" and e[1] == 1)
        if row:
            check(row[4].get_state_set().contains(Atspi.StateType.SELECTED),
                  "row %r does not say it is selected" % row[3])
            if step == 0:
                check(rows[1:2] == [row[3]], "the row selected first is %r" % row[3])
        window.announced(command, expected)
    window.do("key List1 C ctrl")
    window.announced("Ctrl+C on the rows", words["copied"])
    window.do("key List1 A ctrl")
    window.announced("Ctrl+A", words["all"])
    if results is not None:
        check(results.get_child_at_index(100).get_state_set().contains(Atspi.StateType.SELECTED),
              "the last row does not say it is selected after Ctrl+A")

    window.do("key Command3 Space")
    window.announced("Help", words["help"])

    for name in words["names"][3:6] + [words["names"][9]]:
        box = controls[name]
        if box is not None and not check_text_queries(box, name):
            window.process.kill()
            return 1

    window.do("menu Picture1")
    window.wait_for("the menu's first item as current",
                    lambda e: e[0] == "object:state-changed:focused" and e[1] == 1
                    and e[3] == words["menu item"])
    window.do("menukey Return")
    window.announced("Copy Picture", words["picture"])

    window.report()
    window.process.stdin.write(b"key Command2 Space\n")
    window.process.stdin.flush()
    try:
        check(window.process.wait(STEP_LIMIT_S) == 0, "End did not end the program cleanly")
    except subprocess.TimeoutExpired:
        fail("End did not end the program")
        window.process.kill()
    print("%s: %d failures" % (language, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
