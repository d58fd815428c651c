// SPDX-License-Identifier: MIT
// A clumsy user on a real X display, from fixed seeds: thousands of random clicks, keys, pastes
// (with and without anything to paste), Help, Ready, choices of equation and runs. After every
// step the window must still be there, and the results list must hold exactly the rows that the
// solver gives for the equation shown as chosen and the numbers that Enter committed, as a
// session of its own, given the same texts, commits them.

#include "core/session.h"
#include "formdriver.h"
#include "recordingsink.h"
#include "solver/numberreader.h"
#include "desktop/form1.h"
#include "desktop/resultsview.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <random>

namespace {

// Runs longer than this are swapped for short ones before Enter, to keep the test quick; the
// long ones are tried in the other tests.
constexpr double kMaxRowsPerRun = 2000;

// Inputs for typing and for the clipboard: plain numbers, text that is not a number, the empty
// string, text with characters outside ASCII and some very large exponents; entries outside ASCII
// cannot be sent as key clicks, so typeNumber commits them as an input method would.
const QStringList kTexts{"0",   "1",      "-1",    "0.5",    "2.25",   "-0.75", "3",  "1e1",
                         "abc", "",       "x1",    "１．５", "   2",   "1e308", "-2", ".5",
                         "7x",  "0.05e1", "1e999", "−1",     "y' = 2", "4 5"};

// Drives Form1 with seeded random input and keeps its own core::Session fed with the same texts
// that Enter committed, so each run's rows can be predicted independently of the window's session.
class User {
public:
    // Every connection uses context_ as its context object, so all of them are dropped when the
    // User is destroyed.
    User(Form1& form, std::uint64_t seed)
        : form_(form)
        , random_(seed) {
        // Connected after the window's own handlers, so these see what they have done.
        QObject::connect(form.Command1, &QPushButton::clicked, &context_, [this] {
            // The window's own Ready handler has already run, so the mirror is readied as well and
            // the expected rows dropped; the check after the step then expects List1 to hold no
            // rows.
            expected_.clear();
            committed_.ready();
        });
        QObject::connect(form.Text1, &QLineEdit::returnPressed, &context_,
                         [this] { commit(core::Box::Text1, form_.Text1); });
        QObject::connect(form.Text3, &QLineEdit::returnPressed, &context_,
                         [this] { commit(core::Box::Text3, form_.Text3); });
        QObject::connect(form.Text2, &QLineEdit::returnPressed, &context_, [this] {
            // Only an accepted Enter in Text2 is checked as a run; a commit that produced a
            // message adds no expected rows.
            if (commit(core::Box::Text2, form_.Text2))
                checkRun();
        });
    }

    int runs() const { return runs_; }
    const QStringList& expected() const { return expected_; }
    const QStringList& failures() const { return failures_; }

    // Each of the 14 cases is equally likely, so list clicks, typing and random keys each come up
    // 2 times in 14 and the other actions 1 time in 14.
    void step() {
        switch (pick(14)) {
        case 0:
            QTest::mouseClick(form_.Command1, Qt::LeftButton);
            break;
        case 1:
            QTest::mouseClick(form_.Command3, Qt::LeftButton);
            break;
        case 2:
        case 3:
            clickList();
            break;
        case 4:
            form_.List2->setFocus();
            key(QApplication::focusWidget());
            break;
        case 5:
        case 6:
            typeNumber();
            break;
        case 7:
        case 8:
            key(QApplication::focusWidget());
            break;
        case 9:
            paste();
            break;
        case 10:
            clickAnywhere();
            break;
        case 11:
            wheel();
            break;
        case 12:
            QGuiApplication::clipboard()->setText(kTexts[pick(kTexts.size())],
                                                  pick(2) ? QClipboard::Clipboard
                                                          : QClipboard::Selection);
            break;
        case 13:
            QGuiApplication::clipboard()->clear(pick(2) ? QClipboard::Clipboard
                                                        : QClipboard::Selection);
            break;
        }
        // A right click or a key can open a context menu; half the time a random enabled action
        // that is neither a separator nor a submenu is triggered, and the popup is always closed
        // so the next step is not swallowed by it.
        if (QWidget* popup = QApplication::activePopupWidget()) {
            auto* menu = qobject_cast<QMenu*>(popup);
            QList<QAction*> actions;
            if (menu)
                for (QAction* action : menu->actions())
                    if (action->isEnabled() && !action->isSeparator() && !action->menu())
                        actions << action;
            if (!actions.isEmpty() && pick(2))
                actions[pick(actions.size())]->trigger();
            popup->close(); // as Escape would
        }
        // Flushes queued events so the checks after the step see what this step caused.
        QCoreApplication::processEvents();
    }

private:
    // Uniform over 0 to count - 1 inclusive, for example pick(14) gives 0 to 13; count must be at
    // least 1, or the bounds are reversed.
    int pick(qsizetype count) {
        return static_cast<int>(std::uniform_int_distribution<qsizetype>(0, count - 1)(random_));
    }

    // Whether the box's text was committed. The session's own rows are not looked at: the
    // solver's, for the equation the window shows as chosen, are the reference.
    bool commit(core::Box which, QLineEdit* box) {
        const core::Effects effects = committed_.enter(which, box->text().toStdString());
        // The run is advanced by the largest possible count, so the mirror is not left part-way
        // through a run before the next commit.
        if (effects.runStarted)
            committed_.advance(UINT64_MAX);
        return effects.message.empty();
    }

    // Appends the solver's rows for the committed values to expected_, then compares the list: the
    // total count must match and the rows added by this run must match in order. For example, with
    // 101 rows before and 21 new ones, List1 must hold 122 rows, and rows 101 to 121 must equal
    // the solver's.
    void checkRun() {
        const QList<QListWidgetItem*> chosen = form_.List2->selectedItems();
        solver::FormValues form = committed_.formValues();
        // The equation number is the selected row plus 1, so row 0 gives equation 1, and 0 means
        // no equation is chosen.
        form.fnum = chosen.isEmpty() ? 0 : form_.List2->row(chosen.first()) + 1;
        RecordingSink sink;
        solver::run(form, sink);
        const int before = static_cast<int>(expected_.size());
        for (const std::string& row : sink.rows)
            expected_ << QString::fromStdString(row);
        ++runs_;
        const QStringList listed = listedRows(form_);
        // Earlier rows were compared at their own run; the whole list is compared once more at the
        // end of the test.
        if (listed.size() != expected_.size() || listed.mid(before) != expected_.mid(before))
            failures_ << QStringLiteral("run %1 of equation %2 from %3, %4 to %5 lists %6 rows, "
                                        "the solver gives %7")
                             .arg(runs_)
                             .arg(form.fnum)
                             .arg(form.x1)
                             .arg(form.y1)
                             .arg(form.x2)
                             .arg(listed.size() - before)
                             .arg(expected_.size() - before);
    }

    // Command2 is End, which would end the test; clicks, Enter and Space never reach it.
    bool isEnd(QWidget* widget) const { return widget == form_.Command2; }

    Qt::MouseButton button() {
        const int which = pick(10);
        // Draws 0 to 6 give the left button (7 in 10), 7 and 8 the middle button, and 9 the right
        // button.
        return which < 7 ? Qt::LeftButton : which < 9 ? Qt::MiddleButton : Qt::RightButton;
    }

    Qt::KeyboardModifiers modifiers() {
        const int which = pick(10);
        // Draws 0 to 6 give no modifier, 7 and 8 Control, and 9 Shift.
        return which < 7 ? Qt::NoModifier : which < 9 ? Qt::ControlModifier : Qt::ShiftModifier;
    }

    void click(QWidget* widget, QPoint where) {
        // One click in eight is a double click.
        if (pick(8) == 0)
            QTest::mouseDClick(widget, button(), modifiers(), where);
        else
            QTest::mouseClick(widget, button(), modifiers(), where);
    }

    void clickList() {
        // List2 is chosen 2 times in 3, since pick(3) is nonzero then.
        QAbstractScrollArea* list = pick(3) ? static_cast<QAbstractScrollArea*>(form_.List2)
                                            : static_cast<QAbstractScrollArea*>(form_.List1);
        const QRect area = list->viewport()->rect();
        click(list->viewport(), {pick(area.width()), pick(area.height())});
    }

    void clickAnywhere() {
        QPoint where;
        do
            where = {pick(form_.width()), pick(form_.height())};
        while (isEnd(form_.childAt(where)));
        QWidget* target = form_.childAt(where);
        if (!target)
            target = &form_;
        click(target, target->mapFrom(&form_, where));
    }

    void wheel() {
        QAbstractScrollArea* list = pick(2) ? static_cast<QAbstractScrollArea*>(form_.List2)
                                            : static_cast<QAbstractScrollArea*>(form_.List1);
        const QPointF at = list->viewport()->rect().center();
        // An angle delta of 120 is one standard wheel notch, up or down; the event is sent
        // straight to the viewport's centre.
        QWheelEvent event(at, list->viewport()->mapToGlobal(at), {}, {0, pick(2) ? 120 : -120},
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list->viewport(), &event);
    }

    // A box of the window, chosen with the mouse, a new text in it, and mostly Enter.
    void typeNumber() {
        QLineEdit* boxes[] = {form_.Text1, form_.Text3, form_.Text2};
        QLineEdit* box = boxes[pick(3)];
        // Clicking gives the box focus, and Select All followed by Backspace empties it so that
        // the new text replaces the old.
        QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        const QString text = kTexts[pick(kTexts.size())];
        // Code points below 0x7F can be typed key by key; anything else, such as the full-width or
        // minus-sign entries, goes in as an input-method commit string.
        if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x7F; })) {
            QTest::keyClicks(box, text);
        } else { // as an input method commits it
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QCoreApplication::sendEvent(box, &commit);
        }
        // Enter follows 3 times in 4, as Return or keypad Enter with equal chance.
        if (pick(4))
            key(box, pick(2) ? Qt::Key_Return : Qt::Key_Enter);
    }

    void paste() {
        QWidget* targets[] = {form_.Text1, form_.Text2, form_.Text3,
                              form_.Text4, form_.List1, form_.List2};
        QWidget* target = targets[pick(6)];
        // Text4 may be hidden, and then the step does nothing.
        if (!target->isVisible())
            return;
        // Half the time both the clipboard and the X selection are emptied first, so the paste has
        // nothing to insert.
        if (pick(2)) {
            QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
            QGuiApplication::clipboard()->clear(QClipboard::Selection);
        }
        auto* list = qobject_cast<QAbstractItemView*>(target);
        QWidget* receiver = list ? list->viewport() : target;
        const QPoint where(pick(receiver->width()), pick(receiver->height()));
        // Pastes with Ctrl+V, Shift+Insert or a middle click, the last using the X selection.
        switch (pick(3)) {
        case 0:
            QTest::mouseClick(receiver, Qt::LeftButton, {}, where);
            key(target, Qt::Key_V, Qt::ControlModifier);
            break;
        case 1:
            QTest::mouseClick(receiver, Qt::LeftButton, {}, where);
            key(target, Qt::Key_Insert, Qt::ShiftModifier);
            break;
        case 2:
            QTest::mouseClick(receiver, Qt::MiddleButton, {}, where);
            break;
        }
    }

    void key(QWidget* target) {
        static const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
            {Qt::Key_Return, {}},
            {Qt::Key_Enter, Qt::KeypadModifier},
            {Qt::Key_Space, {}},
            {Qt::Key_Tab, {}},
            {Qt::Key_Backtab, {}},
            {Qt::Key_Up, {}},
            {Qt::Key_Down, {}},
            {Qt::Key_Home, {}},
            {Qt::Key_End, {}},
            {Qt::Key_PageUp, {}},
            {Qt::Key_PageDown, {}},
            {Qt::Key_Left, {}},
            {Qt::Key_Right, {}},
            {Qt::Key_Backspace, {}},
            {Qt::Key_Delete, {}},
            {Qt::Key_Escape, {}},
            {Qt::Key_V, Qt::ControlModifier},
            {Qt::Key_Insert, Qt::ShiftModifier},
            {Qt::Key_C, Qt::ControlModifier},
            {Qt::Key_X, Qt::ControlModifier},
            {Qt::Key_A, Qt::ControlModifier},
            {Qt::Key_Z, Qt::ControlModifier},
            {Qt::Key_Space, Qt::ControlModifier},
            {Qt::Key_Down, Qt::ShiftModifier},
            {Qt::Key_1, {}},
            {Qt::Key_5, {}},
            {Qt::Key_Minus, {}},
            {Qt::Key_Period, {}},
            {Qt::Key_E, {}},
            {Qt::Key_0, {}},
        };
        // Each of the 30 entries is equally likely.
        const auto& [code, held] = keys[pick(std::size(keys))];
        key(target, code, held);
    }

    void key(QWidget* target, Qt::Key code, Qt::KeyboardModifiers held = {}) {
        // With no focus widget, the key goes to the form.
        if (!target)
            target = &form_;
        const bool enter = code == Qt::Key_Return || code == Qt::Key_Enter;
        if ((enter || code == Qt::Key_Space) && isEnd(target))
            return; // End would end the test
        // Before Enter in Text2, the run the mirror would start is sized with the number in the
        // box. If it needs more than kMaxRowsPerRun passes, the text is replaced with x1 + k*0.25
        // for k from 0 to 39; for x1 = 1 and k = 8, that is "3".
        if (enter && target == form_.Text2) {
            solver::FormValues next = committed_.formValues();
            next.x2 = solver::readNumber(form_.Text2->text().toStdString()).value;
            if (solver::passesNeeded(next) > kMaxRowsPerRun) {
                form_.Text2->selectAll();
                QTest::keyClicks(form_.Text2, QString::number(next.x1 + pick(40) * 0.25));
            }
        }
        // Qt::Key_0 to Key_9 equal the ASCII digits, so these keys, minus, period and e are sent
        // as characters and their events carry text; other keys are sent by code.
        const char text = code >= Qt::Key_0 && code <= Qt::Key_9 ? char(code)
                          : code == Qt::Key_Minus                ? '-'
                          : code == Qt::Key_Period               ? '.'
                          : code == Qt::Key_E                    ? 'e'
                                                                 : 0;
        if (text)
            QTest::keyClick(target, text, held);
        else
            QTest::keyClick(target, code, held);
    }

    Form1& form_;
    // Owns the lifetime of the signal connections made in the constructor.
    QObject context_;
    std::mt19937_64 random_;
    // Receives only texts committed with Enter and Ready clicks, the same ones the window saw.
    core::Session committed_;
    // Rows that List1 should hold since the last Ready, in order.
    QStringList expected_;
    QStringList failures_;
    // Number of runs checked, that is, accepted Enters in Text2.
    int runs_ = 0;
};

} // namespace

class TestForm1Random : public QObject {
    Q_OBJECT

private slots:
    // The test needs a real X display and fails on any other platform, such as offscreen.
    void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb")); }

    void clumsyUse_data() {
        QTest::addColumn<std::uint64_t>("seed");
        // Four fixed seeds, so any failure can be replayed step by step.
        for (std::uint64_t seed : {1u, 2u, 3u, 4u})
            QTest::addRow("seed %llu", static_cast<unsigned long long>(seed)) << seed;
    }

    void clumsyUse() {
        QFETCH(std::uint64_t, seed);
        constexpr int kSteps = 2000;
        QStringList messages;
        Form1 form;
        // Messages are collected through the handler and only counted in the summary.
        form.setMessageHandler([&messages](QWidget*, const QString& text) { messages << text; });
        form.show();
        form.activateWindow(); // there is no window manager to do it
        QVERIFY(QTest::qWaitForWindowActive(&form));
        User user(form, seed);
        // -1 means no equation has been chosen yet.
        int chosen = -1;
        for (int step = 0; step < kSteps; ++step) {
            user.step();
            const QString where = QStringLiteral("step %1").arg(step);
            QVERIFY2(form.isVisible(), qPrintable(where));
            // A modal widget left open would block every later step.
            QVERIFY2(!QApplication::activeModalWidget(), qPrintable(where));
            QVERIFY2(user.failures().isEmpty(),
                     qPrintable(where + ": " + user.failures().join('\n')));
            QCOMPARE(form.List1->rowCount(), user.expected().size());
            const QList<QListWidgetItem*> selected = form.List2->selectedItems();
            QVERIFY2(selected.size() <= 1, qPrintable(where));
            const int now = selected.isEmpty() ? -1 : form.List2->row(selected.first());
            // Once an equation is chosen, no input may leave none chosen.
            QVERIFY2(chosen < 0 || now >= 0, qPrintable(where + ": the equation was unchosen"));
            chosen = now;
            // The form's own equation number must agree with List2's selection after every step.
            QCOMPARE(form.formValues().fnum, chosen + 1);
        }
        qInfo("%d runs, %d messages, %d rows listed at the end", user.runs(), int(messages.size()),
              int(user.expected().size()));
        QCOMPARE(listedRows(form), user.expected());
        // With 2000 steps, more than 40 runs must have been checked, so the walk really exercised
        // the solver and not just the clicks.
        QVERIFY2(user.runs() > kSteps / 50, qPrintable(QString::number(user.runs())));
        // Both clipboards are emptied so that later seeds and other tests do not start with
        // leftover text.
        QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
        QGuiApplication::clipboard()->clear(QClipboard::Selection);
    }
};

QTEST_MAIN(TestForm1Random)
#include "test_form1_random.moc"
