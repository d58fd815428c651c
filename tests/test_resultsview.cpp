// SPDX-License-Identifier: MIT
// Drives the results list with real keys and clicks: selection ranges, copying in both formats
// and its bound, appending, Ready, and what a screen reader reads through its accessible
// interface. The list's row selection is also checked on its own against a plain set of rows.

#include "core/results.h"
#include "formdriver.h"
#include "desktop/form1.h"
#include "desktop/resultsaccessible.h"
#include "desktop/resultsview.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <algorithm>

#include <set>

using Ranges = std::vector<core::RowSelection::Range>;

namespace {

// Records what the list tells assistive technology while accessibility is on.
std::vector<QAccessible::Event> accessibilityEvents;
// Keeps only each event's type, which is all that the counts in screenReaderReadsRowsOnDemand
// compare; it works only while installed as the update handler and while platform accessibility is
// active.
void recordEvent(QAccessibleEvent* event) {
    accessibilityEvents.push_back(event->type());
}

// Reaches the platform integration through Qt's private API so a test can switch accessibility on
// and off itself instead of waiting for an assistive tool to do it.
QPlatformAccessibility* platformAccessibility() {
    return QGuiApplicationPrivate::platformIntegration()->accessibility();
}

// A list box of the window's size and font, not inside the window. Its rows are wider than the
// box, which shows a horizontal scroll bar and five whole rows above it.
struct Standalone {
    // Members initialise in declaration order, so the session must stay first: results refers into
    // it and the view is built from it.
    core::Session session;
    core::Results& results = session.results();
    ResultsView view{session};

    // The font size and box size copy the window's list, so page lengths and scroll ranges here
    // match those a user sees. Rows are appended before the first show.
    explicit Standalone(int rows) {
        ResultsAccessible::attach(&view);
        QFont font = view.font();
        font.setPointSizeF(11.25);
        view.setFont(font);
        view.resize(137, 94);
        append(rows);
        view.show();
    }
    // Row i holds x = 0.05·i and y = i/7, numbered on from the current size. With 3 rows present,
    // append(2) adds (0.15, 3/7) and (0.2, 4/7), then reports rows 3 to 4. With zero rows, the
    // last index would fall below the first, so nothing is reported.
    void append(int rows) {
        const std::int64_t start = results.size();
        for (std::int64_t i = start; i < start + rows; ++i)
            results.append({0.05 * double(i), double(i) / 7});
        if (rows > 0)
            view.rowsAppended(int(start), int(results.size()) - 1);
    }
};

// One user action in a selection case. Modifiers default to none, so a plain click or key needs
// only two fields.
struct Step {
    enum Kind { Click, Key, Drag } kind;
    int target; // a row for clicks and drags, a key for keys
    Qt::KeyboardModifiers modifiers = {};
};

} // namespace

// Lets QTest data columns and QFETCH carry step lists and expected ranges.
Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(Ranges)

class TestResultsView : public QObject {
    Q_OBJECT

    void click(ResultsView& view, int row, Qt::KeyboardModifiers modifiers = {}) {
        // Scrolls first because rowRect is only inside the viewport for a row in view. Without it,
        // a click on row 99 would land outside the list.
        view.scrollToRow(row);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, modifiers, view.rowRect(row).center());
    }

    // A press on `from`, moves with the button held to `to`, and the release.
    void drag(ResultsView& view, int from, int to) {
        // The move is sent by hand with no button changing but the left one held, which is what
        // the view needs to see as a drag. The release happens at the same point, so the drag ends
        // on `to`.
        QWidget* port = view.viewport();
        QTest::mousePress(port, Qt::LeftButton, {}, view.rowRect(from).center());
        const QPoint end = view.rowRect(to).center();
        QMouseEvent move(QEvent::MouseMove, end, port->mapToGlobal(end), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(port, &move);
        QTest::mouseRelease(port, Qt::LeftButton, {}, end);
    }

private slots:
    // The program's face, as its main sets it: rows of the widths the window shows.
    void initTestCase() { Form1::useWindowFace(); }

    // The window runs a real computation here; the scroll bar's maximum of 21 − 6 = 15 checks that
    // it produced 21 rows.
    void rowsAreAsHighAsTheFaceAndSixFitTheBox() {
        Form1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        ResultsView* list = form.List1;
        QCOMPARE(list->font().pointSizeF(), 11.25);
        // 11.25 points at the screen's logical dots per inch, not Qt's line height of the face.
        QCOMPARE(list->rowHeight(), qRound(11.25 * list->logicalDpiY() / 72.0));
        // Rows are tighter than the font's own line height, so row height cannot be taken from
        // QFontMetrics.
        QVERIFY(list->rowHeight() < QFontMetrics(list->font()).height());
        readyAndRun(form, "0", "1", "1");
        // Six whole rows fit into the window's list, although the standalone box shows five.
        QCOMPARE(list->viewport()->height() / list->rowHeight(), 6);
        QCOMPARE(list->rowAt(list->rowRect(5).center()), 5);
        QCOMPARE(list->rowAt(QPoint(2, 6 * list->rowHeight())), -1); // the strip below
        // QTRY polls because the scroll bar's visibility can settle after the rows arrive.
        QTRY_VERIFY(list->verticalScrollBar()->isVisible());
        QCOMPARE(list->verticalScrollBar()->maximum(), 21 - 6);
        list->scrollToRow(20);
        QCOMPARE(list->rowAt(list->rowRect(20).center()), 20); // the last row shows whole
    }

    // Each case runs on a fresh 100-row standalone list showing five rows. Ranges are inclusive
    // (first, last) pairs in ascending order; current is the row holding the focus rectangle.
    void selection_data() {
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<Ranges>("selected");
        QTest::addColumn<int>("current");
        constexpr auto shift = Qt::ShiftModifier;
        constexpr auto control = Qt::ControlModifier;
        QTest::newRow("click") << QList<Step>{{Step::Click, 3}} << Ranges{{3, 3}} << 3;
        QTest::newRow("click, click")
            << QList<Step>{{Step::Click, 3}, {Step::Click, 1}} << Ranges{{1, 1}} << 1;
        QTest::newRow("click, shift+click up")
            << QList<Step>{{Step::Click, 4}, {Step::Click, 1, shift}} << Ranges{{1, 4}} << 1;
        // The anchor stays on row 2: shift+click 5 gives 2..5, and the next shift+click 0 gives
        // 0..2, not 0..5.
        QTest::newRow("shift+click again moves the end, not the anchor")
            << QList<Step>{{Step::Click, 2}, {Step::Click, 5, shift}, {Step::Click, 0, shift}}
            << Ranges{{0, 2}} << 0;
        QTest::newRow("ctrl+click adds")
            << QList<Step>{{Step::Click, 0}, {Step::Click, 3, control}, {Step::Click, 4, control}}
            << Ranges{{0, 0}, {3, 4}} << 4;
        // After 1..4, the ctrl+click on row 2 splits the range in two. The current row moves to 2
        // even though it is no longer selected.
        QTest::newRow("ctrl+click on a selected row removes it")
            << QList<Step>{{Step::Click, 1}, {Step::Click, 4, shift}, {Step::Click, 2, control}}
            << Ranges{{1, 1}, {3, 4}} << 2;
        QTest::newRow("ctrl+shift+click adds a range to what was there")
            << QList<Step>{{Step::Click, 0},
                           {Step::Click, 3, control},
                           {Step::Click, 5, shift | control}}
            << Ranges{{0, 0}, {3, 5}} << 5;
        // A drag step always ends three rows below its start, so this one selects 1..4.
        QTest::newRow("drag down") << QList<Step>{{Step::Drag, 1}} << Ranges{{1, 4}} << 4;
        // Taking the focus puts it on the first row without selecting it.
        QTest::newRow("space after the focus arrives")
            << QList<Step>{{Step::Key, Qt::Key_Space}} << Ranges{{0, 0}} << 0;
        QTest::newRow("down after the focus arrives")
            << QList<Step>{{Step::Key, Qt::Key_Down}} << Ranges{{1, 1}} << 1;
        QTest::newRow("shift+down after the focus arrives")
            << QList<Step>{{Step::Key, Qt::Key_Down, Qt::ShiftModifier}} << Ranges{{0, 1}} << 1;
        QTest::newRow("down, down")
            << QList<Step>{{Step::Click, 2}, {Step::Key, Qt::Key_Down}, {Step::Key, Qt::Key_Down}}
            << Ranges{{4, 4}} << 4;
        QTest::newRow("shift+down twice, shift+up") << QList<Step>{{Step::Click, 2},
                                                                   {Step::Key, Qt::Key_Down, shift},
                                                                   {Step::Key, Qt::Key_Down, shift},
                                                                   {Step::Key, Qt::Key_Up, shift}}
                                                    << Ranges{{2, 3}} << 3;
        QTest::newRow("shift+up past the anchor") << QList<Step>{{Step::Click, 2},
                                                                 {Step::Key, Qt::Key_Down, shift},
                                                                 {Step::Key, Qt::Key_Up, shift},
                                                                 {Step::Key, Qt::Key_Up, shift}}
                                                  << Ranges{{1, 2}} << 1;
        // From row 1, five rows down is row 6. The step equals the whole rows in view, not the
        // height of the viewport.
        QTest::newRow("page down moves by the rows in view")
            << QList<Step>{{Step::Click, 1}, {Step::Key, Qt::Key_PageDown}} << Ranges{{6, 6}} << 6;
        // The anchor stays on 10: page down reaches 15, page up returns to 10, and a second page
        // up reaches 5, giving 5..10.
        QTest::newRow("shift+page down, shift+page up")
            << QList<Step>{{Step::Click, 10},
                           {Step::Key, Qt::Key_PageDown, shift},
                           {Step::Key, Qt::Key_PageUp, shift},
                           {Step::Key, Qt::Key_PageUp, shift}}
            << Ranges{{5, 10}} << 5;
        QTest::newRow("page up stops at the first row")
            << QList<Step>{{Step::Click, 2}, {Step::Key, Qt::Key_PageUp}} << Ranges{{0, 0}} << 0;
        QTest::newRow("end") << QList<Step>{{Step::Click, 2}, {Step::Key, Qt::Key_End}}
                             << Ranges{{99, 99}} << 99;
        QTest::newRow("shift+end") << QList<Step>{{Step::Click, 2}, {Step::Key, Qt::Key_End, shift}}
                                   << Ranges{{2, 99}} << 99;
        QTest::newRow("ctrl+end, shift+ctrl+home")
            << QList<Step>{{Step::Key, Qt::Key_End, control},
                           {Step::Key, Qt::Key_Home, shift | control}}
            << Ranges{{0, 99}} << 0;
        // Ctrl+down twice moves only the focus to row 3 and leaves the anchor on 1. Shift+down
        // then selects from the anchor to row 4.
        QTest::newRow("ctrl+down, then shift+down extends from the anchor")
            << QList<Step>{{Step::Click, 1},
                           {Step::Key, Qt::Key_Down, control},
                           {Step::Key, Qt::Key_Down, control},
                           {Step::Key, Qt::Key_Down, shift}}
            << Ranges{{1, 4}} << 4;
        QTest::newRow("shift+home")
            << QList<Step>{{Step::Click, 3}, {Step::Key, Qt::Key_Home, shift}} << Ranges{{0, 3}}
            << 0;
        QTest::newRow("ctrl+down moves the focus only, ctrl+space selects")
            << QList<Step>{{Step::Click, 1},
                           {Step::Key, Qt::Key_Down, control},
                           {Step::Key, Qt::Key_Down, control},
                           {Step::Key, Qt::Key_Space, control}}
            << Ranges{{1, 1}, {3, 3}} << 3;
        // Select all leaves the current row where it was.
        QTest::newRow("ctrl+a") << QList<Step>{{Step::Click, 5}, {Step::Key, Qt::Key_A, control}}
                                << Ranges{{0, 99}} << 5;
    }

    // The focus must arrive before the first step, because the key-only cases rely on it placing
    // the current row on 0.
    void selection() {
        QFETCH(QList<Step>, steps);
        QFETCH(Ranges, selected);
        QFETCH(int, current);
        Standalone list(100);
        QVERIFY(QTest::qWaitForWindowExposed(&list.view));
        list.view.setFocus();
        for (const Step& step : steps) {
            switch (step.kind) {
            case Step::Click:
                click(list.view, step.target, step.modifiers);
                break;
            case Step::Key:
                QTest::keyClick(&list.view, Qt::Key(step.target), step.modifiers);
                break;
            case Step::Drag:
                drag(list.view, step.target, step.target + 3);
                break;
            }
        }
        QCOMPARE(list.view.selection().ranges(), selected);
        QCOMPARE(list.view.currentRow(), current);
        // The current row is always in view after a key moved it.
        QVERIFY(list.view.viewport()->rect().contains(list.view.rowRect(current)));
    }

    // The press is on row 2 and the move goes 20 pixels below the viewport, so the view scrolls by
    // itself. QTRY waits until at least one scroll has happened.
    void dragPastTheBottomScrolls() {
        Standalone list(100);
        QVERIFY(QTest::qWaitForWindowExposed(&list.view));
        QWidget* port = list.view.viewport();
        QTest::mousePress(port, Qt::LeftButton, {}, list.view.rowRect(2).center());
        const QPoint below(10, port->height() + 20);
        QMouseEvent move(QEvent::MouseMove, below, port->mapToGlobal(below), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(port, &move);
        QTRY_VERIFY(list.view.topRow() >= 3);
        QTest::mouseRelease(port, Qt::LeftButton, {}, below);
        // The exact row reached depends on timing, so the selection is compared against wherever
        // the current row ended up, with the anchor still on 2.
        const int reached = list.view.currentRow();
        QCOMPARE(list.view.selection().ranges(), (Ranges{{2, reached}}));
        QVERIFY(list.view.viewport()->rect().contains(list.view.rowRect(reached)));
        QTest::qWait(120); // the scrolling stopped with the release
        QCOMPARE(list.view.currentRow(), reached);
    }

    // A click on 2 followed by ctrl+down leaves row 3 current but unselected. Its look is then
    // compared across a focus loss and a focus return.
    void focusRectangleAndHighlight() {
        Standalone list(20);
        QVERIFY(QTest::qWaitForWindowExposed(&list.view));
        list.view.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&list.view));
        list.view.setFocus();
        click(list.view, 2);
        QTest::keyClick(&list.view, Qt::Key_Down, Qt::ControlModifier);
        // Grabs exactly one row's rectangle from the viewport, so images of different rows can be
        // compared pixel for pixel.
        const auto rowImage = [&list](int row) {
            return list.view.viewport()->grab(list.view.rowRect(row)).toImage();
        };
        const QImage focused = rowImage(3);
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QVERIFY(!list.view.hasFocus());
        // Only the focus rectangle tells the same unselected row apart.
        QVERIFY(rowImage(3) != focused);
        list.view.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&list.view));
        QCOMPARE(rowImage(3), focused);
        // Selected rows are drawn in the highlight colour, others on the base colour.
        const QPoint blank(rowImage(2).width() - 3, 7);
        // The window is active again here, so the active highlight colour is expected.
        QCOMPARE(QColor(rowImage(2).pixel(blank)),
                 list.view.palette().color(QPalette::Active, QPalette::Highlight));
        QCOMPARE(QColor(rowImage(4).pixel(blank)), list.view.palette().color(QPalette::Base));
    }

    // The click lands 10 pixels below the last of three rows, where rowAt finds no row.
    void clickBelowTheRowsClears() {
        Standalone list(3);
        QVERIFY(QTest::qWaitForWindowExposed(&list.view));
        click(list.view, 2);
        QVERIFY(list.view.hasSelection());
        QTest::mouseClick(list.view.viewport(), Qt::LeftButton, {},
                          QPoint(5, list.view.rowRect(2).bottom() + 10));
        // The selection empties but the current row stays on 2.
        QVERIFY(!list.view.hasSelection());
        QCOMPARE(list.view.currentRow(), 2);
    }

    // Click 20 then shift+down leaves 20..21 selected with row 21 current. The 100,000 appended
    // rows must change none of this.
    void appendingNeitherSelectsNorScrolls() {
        Standalone list(50);
        QVERIFY(QTest::qWaitForWindowExposed(&list.view));
        list.view.setFocus();
        click(list.view, 20);
        QTest::keyClick(&list.view, Qt::Key_Down, Qt::ShiftModifier);
        const int top = list.view.topRow();
        const Ranges before = list.view.selection().ranges();
        list.append(100'000);
        QCOMPARE(list.view.rowCount(), 100'050);
        QCOMPARE(list.view.topRow(), top);
        QCOMPARE(list.view.selection().ranges(), before);
        QCOMPARE(list.view.currentRow(), 21);
        // The scroll range grows to the new row count, while the top row is kept.
        QCOMPARE(list.view.verticalScrollBar()->maximum(), 100'050 - 6);

        // Nor does a run in the window, even with the list scrolled and rows selected.
        Form1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Reads "0", "1", "2" as a run whose 41 rows reach row 30, which is clicked below.
        readyAndRun(form, "0", "1", "2");
        form.List1->scrollToRow(30);
        click(*form.List1, 30);
        const int windowTop = form.List1->topRow();
        // Changing Text2 to 3 runs again and appends its 61 rows after the 41 already there, which
        // the count of 41 + 61 checks.
        enterText(form.Text2, "3");
        QCOMPARE(form.List1->rowCount(), 41 + 61);
        QCOMPARE(form.List1->topRow(), windowTop);
        QCOMPARE(form.List1->selection().ranges(), (Ranges{{30, 30}}));
    }

    void readyEmptiesTheList() {
        Form1 form;
        // Any message box the window would raise fails the test, so Ready must work without one.
        form.setMessageHandler([](QWidget*, const QString& text) { QFAIL(qPrintable(text)); });
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        readyAndRun(form, "0", "1", "9999.96"); // 200,000 rows
        QCOMPARE(form.List1->rowCount(), 200'000);
        form.List1->setFocus();
        // Shift+End selects from the current row to the last of the 200,000 rows, so Ready has a
        // large selection to drop.
        QTest::keyClick(form.List1, Qt::Key_End, Qt::ShiftModifier);
        QVERIFY(form.List1->hasSelection());
        clickReady(form);
        // Ready clears both the view and the session's results, and resets current row, top row
        // and scroll range.
        QCOMPARE(form.List1->rowCount(), 0);
        QCOMPARE(form.results().size(), 0);
        QVERIFY(!form.List1->hasSelection());
        QCOMPARE(form.List1->currentRow(), -1);
        QCOMPARE(form.List1->topRow(), 0);
        QCOMPARE(form.List1->verticalScrollBar()->maximum(), 0);
    }

    // Values are flattened x, y pairs, so n numbers make n/2 rows. ctrlClicked lists the rows to
    // select, in ascending order, which is also the order their cells are expected in.
    void copyBothFormats_data() {
        QTest::addColumn<QList<double>>("values"); // x, y pairs
        QTest::addColumn<QList<int>>("ctrlClicked");
        QTest::newRow("a run's rows")
            << QList<double>{0, 1, 0.05, 0.951229424500714, 0.1, 0.9048374180359595, 0.15, 0.86}
            << QList<int>{0, 1, 3};
        // Where a rounded number gains a digit, shows a minus or runs to 309 digits, the
        // buffers reserved from a bound must still hold it.
        QTest::newRow("edges of the reserved length")
            << QList<double>{9.995,      99999.999999,  -0.004, -0.000001,
                             0x1p40,     -0x1p40 + 0.5, 1e39,   -1.7976931348623157e308,
                             999999.995, 9.999995,      0,      -0.0}
            << QList<int>{0, 1, 2, 3, 4, 5};
    }

    // Builds the expected plain text from rowText and the expected HTML cells from formatFixed:
    // two decimals for x and five for y, written into a buffer of kMaxFixedChars, with the
    // returned length used as the string length.
    void copyBothFormats() {
        QFETCH(QList<double>, values);
        QFETCH(QList<int>, ctrlClicked);
        Standalone list(0);
        // Stops at the last whole pair, so a trailing odd value would be ignored.
        for (qsizetype i = 0; i + 1 < values.size(); i += 2)
            list.results.append({values[i], values[i + 1]});
        list.view.rowsAppended(0, int(list.results.size()) - 1);
        QVERIFY(QTest::qWaitForWindowExposed(&list.view));
        list.view.setFocus();
        QString plain;
        QStringList cells;
        for (int row : ctrlClicked) {
            click(list.view, row, Qt::ControlModifier);
            const solver::ResultRow& numbers = list.results.row(row);
            plain += list.view.rowText(row) + '\n';
            char buffer[solver::kMaxFixedChars];
            cells << QString::fromLatin1(buffer,
                                         qsizetype(solver::formatFixed(numbers.x, 2, buffer)))
                  << QString::fromLatin1(buffer,
                                         qsizetype(solver::formatFixed(numbers.y, 5, buffer)));
        }
        // Clearing first stops earlier clipboard contents from passing the comparison.
        QApplication::clipboard()->clear();
        QTest::keyClick(&list.view, Qt::Key_C, Qt::ControlModifier);
        const QMimeData* copied = QApplication::clipboard()->mimeData();
        QVERIFY(copied);
        QCOMPARE(copied->text(), plain);
        QVERIFY(copied->hasHtml());
        const QString html = copied->html();
        QVERIFY(html.contains("<table>") && html.endsWith("</table></body></html>\n"));
        QStringList found;
        // Only data rows match this pattern; the count of <tr> below makes sure no other row, such
        // as a header, was added.
        const QRegularExpression row("<tr><td>([^<]*)</td><td>([^<]*)</td></tr>");
        for (const QRegularExpressionMatch& match : row.globalMatch(html))
            found << match.captured(1) << match.captured(2);
        QCOMPARE(found, cells);
        QCOMPARE(html.count("<tr>"), ctrlClicked.size());
    }

    // Exactly kCopyLimit rows still copy, one line each. One row more makes the copy refuse and
    // leave the clipboard alone.
    void copyIsBoundedBySpreadsheetRows() {
        Standalone list(0);
        list.append(int(core::kCopyLimit));
        QVERIFY(QTest::qWaitForWindowExposed(&list.view));
        list.view.setFocus();
        QApplication::clipboard()->clear();
        QTest::keyClick(&list.view, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&list.view, Qt::Key_C, Qt::ControlModifier);
        const QString text = QApplication::clipboard()->text();
        QCOMPARE(text.count('\n'), core::kCopyLimit);
        QVERIFY(text.endsWith(list.view.rowText(core::kCopyLimit - 1) + '\n'));

        list.append(1);
        QApplication::clipboard()->setText(QStringLiteral("before"));
        // Ctrl+shift+End extends the select-all from its anchor to the newly appended last row,
        // giving kCopyLimit + 1 selected rows.
        QTest::keyClick(&list.view, Qt::Key_End, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(list.view.selection().count(), core::kCopyLimit + 1);
        QTest::keyClick(&list.view, Qt::Key_C, Qt::ControlModifier);
        // The clipboard keeps the text set just before, so a refused copy writes nothing, not even
        // a part.
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));

        // The window tells the user why, and what to use instead.
        Form1 form;
        // Collects messages instead of showing them, so the window's explanation can be checked
        // without a box blocking the test.
        QStringList messages;
        form.setMessageHandler([&messages](QWidget*, const QString& text) { messages << text; });
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        readyAndRun(form, "0", "1", "49999.96"); // 1,000,000 rows, as many as a run makes
        enterText(form.Text2, "2428.81");        // and 48,577 more
        // 1,000,000 + 48,577 = 1,048,577 rows, one more than the limit, so kCopyLimit is 1,048,576
        // here.
        QCOMPARE(form.List1->rowCount(), core::kCopyLimit + 1);
        form.List1->setFocus();
        QTest::keyClick(form.List1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(form.List1, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(messages.size(), 1);
        // The single message must name the alternative format and a spreadsheet.
        QVERIFY2(messages[0].contains("zudozurize-table") && messages[0].contains("spreadsheet"),
                 qPrintable(messages[0]));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
    }

    void contextMenuCopiesAndSelectsAll() {
        Standalone list(10);
        QVERIFY(QTest::qWaitForWindowExposed(&list.view));
        QStringList offered;
        // The timer fires while the menu is open; the checks right after sendEvent rely on it
        // returning only once the menu has closed. Each item is recorded as its text plus "(off)"
        // when disabled and "(current)" when active.
        const auto choose = [&](int action) {
            QTimer::singleShot(50, [&offered, action] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                QVERIFY(menu);
                offered.clear();
                // The first item that can be taken is current as the menu opens.
                for (QAction* item : menu->actions())
                    offered << item->text() + (item->isEnabled() ? "" : " (off)") +
                                   (item == menu->activeAction() ? " (current)" : "");
                menu->actions()[action]->trigger();
                menu->close();
            });
        };
        // With nothing selected, Copy is disabled and Select All is offered as current. Choosing
        // it selects rows 0..9.
        choose(1);
        QContextMenuEvent open(QContextMenuEvent::Mouse, QPoint(5, 5),
                               list.view.viewport()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(list.view.viewport(), &open);
        QCOMPARE(offered, (QStringList{"&Copy (off)", "Select &All (current)"}));
        QCOMPARE(list.view.selection().ranges(), (Ranges{{0, 9}}));
        // Now that rows are selected, Copy is enabled and current. Choosing it copies all ten
        // rows, one line each.
        choose(0);
        QApplication::sendEvent(list.view.viewport(), &open);
        QCOMPARE(offered, (QStringList{"&Copy (current)", "Select &All"}));
        QCOMPARE(QApplication::clipboard()->text().count('\n'), 10);
    }

    // Uses a million rows so that children must be made on request, not one per row up front.
    void screenReaderReadsRowsOnDemand() {
        Standalone list(1'000'000);
        QVERIFY(QTest::qWaitForWindowExposed(&list.view));
        list.view.setAccessibleName(QStringLiteral("Results"));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&list.view);
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::List);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Results"));
        QVERIFY(accessible->state().multiSelectable);
        QCOMPARE(accessible->childCount(), 1'000'000);
        // Rows at or past rowsInView count as offscreen; with the list scrolled to the top, row 0
        // is on screen and rows 5, 6 and 999,999 are off it.
        for (int row : {0, 5, 6, 999'999}) {
            QAccessibleInterface* item = accessible->child(row);
            QVERIFY(item);
            QCOMPARE(item->role(), QAccessible::ListItem);
            QCOMPARE(item->text(QAccessible::Name), list.view.rowText(row));
            QCOMPARE(accessible->indexOfChild(item), row);
            QCOMPARE(item->parent(), accessible);
            QCOMPARE(item->state().offscreen, row >= list.view.rowsInView());
            QCOMPARE(accessible->child(row), item); // the same object when asked again
        }
        // A child's rect is in global coordinates: the row's rectangle moved by the viewport's
        // mapping. childAt maps such a point back to the same child.
        const QRect second = accessible->child(1)->rect();
        QCOMPARE(second, QRect(list.view.viewport()->mapToGlobal(list.view.rowRect(1).topLeft()),
                               list.view.rowRect(1).size()));
        QCOMPARE(accessible->childAt(second.center().x(), second.center().y()),
                 accessible->child(1));

        // As a screen reader does when it starts; the offscreen platform has no bridge to do it.
        platformAccessibility()->setActive(true);
        // Keeps the previous handler so it can be put back once recording ends.
        const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(recordEvent);
        accessibilityEvents.clear();
        // Three selection changes follow: select 2, extend to 3, select all. The focus moves only
        // in the first two.
        list.view.setFocus();
        click(list.view, 2);
        QTest::keyClick(&list.view, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(&list.view, Qt::Key_A, Qt::ControlModifier);
        QAccessible::installUpdateHandler(previous);
        platformAccessibility()->setActive(false);
        // One selection event per change, never one per row, and one from the current row,
        // which is what reaches screen readers through AT-SPI.
        const auto count = [](QAccessible::Event type) {
            return std::count(accessibilityEvents.begin(), accessibilityEvents.end(), type);
        };
        QCOMPARE(count(QAccessible::SelectionWithin), 3);
        QCOMPARE(count(QAccessible::SelectionAdd), 3);
        QCOMPARE(count(QAccessible::Selection) + count(QAccessible::SelectionRemove), 0);
        // Select all leaves the current row on 3, so no third focus event is sent.
        QCOMPARE(count(QAccessible::Focus), 2); // rows 2 and 3
        // Selecting a million rows still yields only a handful of events.
        QVERIFY(accessibilityEvents.size() < 10);

        QCOMPARE(accessible->focusChild(), accessible->child(3));
        QVERIFY(accessible->child(3)->state().focused);
        QVERIFY(accessible->child(999'999)->state().selected);
        QAccessibleTableInterface* table = accessible->tableInterface();
        QVERIFY(table);
        QCOMPARE(table->selectedRowCount(), 1'000'000);
        QVERIFY(table->isRowSelected(123'456));
        // The list of selected cells stops at kMaxSelectedCells, although the selected row count
        // reports all 1,000,000.
        QCOMPARE(table->selectedCells().size(), ResultsAccessible::kMaxSelectedCells);
        QCOMPARE(accessible->child(3)->tableCellInterface()->rowIndex(), 3);
        // A plain click replaces the whole selection with row 4, so row 999,999 is no longer
        // selected.
        click(list.view, 4);
        QVERIFY(!accessible->child(999'999)->state().selected);
        // Row 4 was the only selected row, so unselecting it through the table interface leaves
        // nothing selected.
        QVERIFY(table->unselectRow(4));
        QVERIFY(!list.view.hasSelection());
        QVERIFY(table->selectRow(7));
        QCOMPARE(list.view.selection().ranges(), (Ranges{{7, 7}}));
    }
};

// Builds main, which creates the application and runs each private slot in declaration order, with
// data functions feeding their tests.
QTEST_MAIN(TestResultsView)
#include "test_resultsview.moc"
