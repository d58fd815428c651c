// SPDX-License-Identifier: MIT
// The window on a real X display, started fresh so that nothing owns the clipboard or the primary
// selection: pasting nothing, clicks where a list has no rows or only part of one, Enter on the
// buttons, and the help text's layout at the display's scale.

#include "formdriver.h"
#include "desktop/plotarea.h"
#include "recordingsink.h"
#include "desktop/equationlist.h"
#include "desktop/form1.h"
#include "desktop/resultsview.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTimer>
#include <QtMath>

#include <map>

namespace {

// The three ways a paste is asked for on X: the two clipboard shortcuts, and the middle button,
// which pastes the primary selection rather than the clipboard.
enum class Paste { ControlV, ShiftInsert, MiddleClick };

QClipboard* clipboard() {
    return QGuiApplication::clipboard();
}

// True only when this program does not own the given mode and whatever does own it offers no
// format at all. A null mime data counts as offering nothing.
bool offersNothing(QClipboard::Mode mode) {
    const QMimeData* data = clipboard()->mimeData(mode);
    return !(mode == QClipboard::Clipboard ? clipboard()->ownsClipboard()
                                           : clipboard()->ownsSelection()) &&
           (!data || data->formats().isEmpty());
}

// Selecting text in a box makes the program the owner of the primary selection; clearing hands
// both selections back to no owner at all, as on a display where nothing was ever copied.
void releaseSelections() {
    clipboard()->clear(QClipboard::Clipboard);
    clipboard()->clear(QClipboard::Selection);
}

// Runs solver::run on the same form values straight into a recording sink, with no window
// involved. Tests compare what the results list shows against these rows.
QStringList rowsOf(const solver::FormValues& form) {
    RecordingSink sink;
    solver::run(form, sink);
    QStringList rows;
    for (const std::string& row : sink.rows)
        rows << QString::fromStdString(row);
    return rows;
}

// A point of the list's viewport where there is no row, searched from the bottom up.
QPoint blankPoint(QAbstractItemView* list) {
    // Scans the pixel rows from the bottom edge upward, trying the middle column and then the
    // right edge at each height; the first point with no item under it wins. If every point is
    // covered it returns (-1, -1), which the callers' contains() checks reject.
    const QRect area = list->viewport()->rect();
    for (int y = area.bottom(); y >= 0; --y)
        for (int x : {area.center().x(), area.right()})
            if (!list->indexAt(QPoint(x, y)).isValid())
                return {x, y};
    return {-1, -1};
}

// Gives the row of the single selected item, or -1 when none or more than one is selected, so a
// multi-selection never passes as one choice.
int selectedRow(const QListWidget* list) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.size() == 1 ? list->row(selected.first()) : -1;
}

} // namespace

// Each test function, and each data row, gets a fresh Form1 from init and loses it in cleanup.
// That way no equation choice, results, help text or focus carries from one test to the next.
class TestForm1Xcb : public QObject {
    Q_OBJECT

private:
    // Created in init and deleted in cleanup; it is null between tests.
    Form1* form = nullptr;
    // Collects the text of each message the form reports, through the handler installed in init.
    // Tests that expect silence check that it stays empty.
    QStringList messages;

    // Maps a data-row name to its widget. map::at throws std::out_of_range on any name not listed
    // here, instead of returning null.
    QWidget* control(const QString& name) const {
        const std::map<QString, QWidget*> controls{
            {"Text1", form->Text1}, {"Text2", form->Text2}, {"Text3", form->Text3},
            {"Text4", form->Text4}, {"List1", form->List1}, {"List2", form->List2},
        };
        return controls.at(name);
    }

    // Clicks the centre of a List2 row, after checking that the whole row lies inside the
    // viewport. A click on a row that is only partly shown is treated differently, as
    // theStripBelowTheWholeRowsShowsAndChoosesNothing checks.
    void clickRow(int row, Qt::KeyboardModifiers modifiers = {}) {
        const QRect place = form->List2->visualItemRect(form->List2->item(row));
        QVERIFY(form->List2->viewport()->rect().contains(place));
        QTest::mouseClick(form->List2->viewport(), Qt::LeftButton, modifiers, place.center());
    }

private slots:
    // Runs once before every test. It fails unless the platform is xcb, a primary selection
    // exists, and nothing yet offers data in either mode; pastingNothingChangesNothing relies on
    // that starting state.
    void initTestCase() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY(clipboard()->supportsSelection());
        QVERIFY(offersNothing(QClipboard::Clipboard));
        QVERIFY(offersNothing(QClipboard::Selection));
    }

    void init() {
        messages.clear();
        form = new Form1;
        // Messages go into the list instead of being shown, so a test can assert that none came.
        form->setMessageHandler([this](QWidget*, const QString& text) { messages << text; });
        form->show();
        form->activateWindow(); // there is no window manager to do it
        QVERIFY(QTest::qWaitForWindowActive(form));
    }

    void cleanup() {
        delete form;
        form = nullptr;
        // Text a test selected may have made this program own the primary selection; releasing
        // both modes restores the state initTestCase checked.
        releaseSelections();
    }

    // Eighteen data rows: each of the four boxes and two lists, combined with each of the three
    // ways of pasting.
    void pastingNothingChangesNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Paste>("paste");
        for (const char* name : {"Text1", "Text2", "Text3", "Text4", "List1", "List2"}) {
            QTest::addRow("%s Ctrl+V", name) << name << Paste::ControlV;
            QTest::addRow("%s Shift+Insert", name) << name << Paste::ShiftInsert;
            QTest::addRow("%s middle button", name) << name << Paste::MiddleClick;
        }
    }

    // Builds a known state, records every box and the results, focuses the target with a click
    // that touches no list row, and empties both modes. It then pastes and checks that no text,
    // row, choice or message changed.
    void pastingNothingChangesNothing() {
        QFETCH(QString, name);
        QFETCH(Paste, paste);
        // Choosing row 1 makes fnum 2, as checked at the end.
        clickRow(1);
        // A run from x 0 to 0.2 gives the five rows checked below: 0, 0.05, 0.1, 0.15 and 0.2.
        readyAndRun(*form, "0", "0", "0.2");
        // Command3 fills Text4 with the help text, so that box also has content a paste could
        // alter.
        QTest::mouseClick(form->Command3, Qt::LeftButton);
        const QStringList texts{form->Text1->text(), form->Text2->text(), form->Text3->text(),
                                form->Text4->toPlainText()};
        const QStringList rows = listedRows(*form);
        QCOMPARE(rows.size(), 5);

        QWidget* target = control(name);
        auto* list = qobject_cast<QAbstractItemView*>(target);
        // Item views take mouse events on their viewport; the other widgets take them directly.
        QWidget* receiver = list ? list->viewport() : target;
        // Scrolled to its end so that blankPoint searches from below the last equation row.
        if (target == form->List2)
            form->List2->scrollToBottom();
        // A list is clicked where no row is, so the click cannot change the choice or the
        // selection; a box is clicked in its middle.
        const QPoint where = list ? blankPoint(list) : target->rect().center();
        QVERIFY(receiver->rect().contains(where));
        QTest::mouseClick(receiver, Qt::LeftButton, {}, where);
        // The paste keys go to the focused widget, so the click must have focused the target.
        QCOMPARE(QApplication::focusWidget(), target);
        // Any ownership gained up to here is dropped, so that both modes are empty when the paste
        // arrives.
        releaseSelections();
        QVERIFY(offersNothing(QClipboard::Clipboard));
        QVERIFY(offersNothing(QClipboard::Selection));

        switch (paste) {
        case Paste::ControlV:
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
            break;
        case Paste::ShiftInsert:
            QTest::keyClick(target, Qt::Key_Insert, Qt::ShiftModifier);
            break;
        case Paste::MiddleClick:
            // The middle button is sent to the same point that gave the target focus.
            QTest::mouseClick(receiver, Qt::MiddleButton, {}, where);
            break;
        }
        // Lets events queued by the paste be handled before the checks.
        QTest::qWait(0);

        QVERIFY(form->isVisible());
        QCOMPARE((QStringList{form->Text1->text(), form->Text2->text(), form->Text3->text(),
                              form->Text4->toPlainText()}),
                 texts);
        QCOMPARE(listedRows(*form), rows);
        // Both the list selection and fnum must still point at row 1, the row chosen before the
        // paste.
        QCOMPARE(selectedRow(form->List2), 1);
        QCOMPARE(form->formValues().fnum, 2);
        QVERIFY(messages.isEmpty());
    }

    // With something on the clipboard the help box takes it as any text box does.
    void helpBoxStaysEditable() {
        QTest::mouseClick(form->Command3, Qt::LeftButton);
        QTest::mouseClick(form->Text4, Qt::LeftButton);
        // Ctrl+End moves the cursor past the help text, so the typed "!" and the pasted "?" land
        // after it, in that order.
        QTest::keyClick(form->Text4, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(form->Text4, "!");
        // setText without a mode writes the clipboard mode, which Ctrl+V reads.
        clipboard()->setText(QStringLiteral("?"));
        QTest::keyClick(form->Text4, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(form->Text4->toPlainText(), QString::fromUtf8(core::Session::kHelpText.data(),
                                                               core::Session::kHelpText.size()) +
                                                 "!?");
    }

    // Each data row is a click that must not change the choice: a click on blank space, a Ctrl
    // click on the chosen row, or the right or middle button on another row. Some are sent twice
    // or with modifiers.
    void clicksThatChooseNoRowKeepTheChoice_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("place"); // -1 blank, 0 the chosen row, 1 the row above it
        QTest::addColumn<bool>("twice");
        const Qt::KeyboardModifiers none;
        const Qt::KeyboardModifiers ctrl(Qt::ControlModifier);
        const Qt::KeyboardModifiers shift(Qt::ShiftModifier);
        QTest::newRow("blank") << Qt::LeftButton << none << -1 << false;
        QTest::newRow("blank, double") << Qt::LeftButton << none << -1 << true;
        QTest::newRow("blank, Ctrl") << Qt::LeftButton << ctrl << -1 << false;
        QTest::newRow("blank, Shift") << Qt::LeftButton << shift << -1 << false;
        QTest::newRow("blank, right button") << Qt::RightButton << none << -1 << false;
        QTest::newRow("chosen row, Ctrl") << Qt::LeftButton << ctrl << 0 << false;
        QTest::newRow("chosen row, Ctrl, double") << Qt::LeftButton << ctrl << 0 << true;
        QTest::newRow("other row, right button") << Qt::RightButton << none << 1 << false;
        QTest::newRow("other row, right button, double") << Qt::RightButton << none << 1 << true;
        QTest::newRow("other row, right button, Ctrl") << Qt::RightButton << ctrl << 1 << false;
        QTest::newRow("other row, right button, Shift") << Qt::RightButton << shift << 1 << false;
        QTest::newRow("other row, middle button") << Qt::MiddleButton << none << 1 << false;
    }

    // Chooses the last equation, makes the click, closes any popup it opened, and checks that the
    // choice, the current row and fnum are all unchanged. A run then has to produce the solver's
    // own rows for that equation.
    void clicksThatChooseNoRowKeepTheChoice() {
        QFETCH(Qt::MouseButton, button);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, place);
        QFETCH(bool, twice);
        QListWidget* list = form->List2;
        list->scrollToBottom();
        // This is the last row. With six rows it is 5, so fnum must read 6.
        const int chosen = list->count() - 1;
        clickRow(chosen);
        QCOMPARE(form->formValues().fnum, chosen + 1);

        const QPoint where = place < 0 ? blankPoint(list)
                                       : list->visualItemRect(list->item(chosen - place)).center();
        QVERIFY(list->viewport()->rect().contains(where));
        // When twice is set, two clicks go to the same point, one right after the other.
        for (int click = 0; click < (twice ? 2 : 1); ++click)
            QTest::mouseClick(list->viewport(), button, modifiers, where);
        // A right click may open a context menu; closing it keeps the popup from taking the events
        // that follow.
        if (QWidget* menu = QApplication::activePopupWidget())
            menu->close();
        QCOMPARE(selectedRow(list), chosen);
        QCOMPARE(list->currentRow(), chosen);
        QCOMPARE(form->formValues().fnum, chosen + 1);

        readyAndRun(*form, "0", "1", "0.5");
        // The run's rows must equal solver::run for fnum chosen + 1 with x1 0, y1 1 and x2 0.5,
        // which shows the kept choice is the one used.
        QCOMPARE(listedRows(*form), rowsOf({chosen + 1, 0, 1, 0.5}));
    }

    // Before any choice, a right click and a right double click on row 1 select nothing, and fnum
    // stays at 0, the value that means no equation is chosen.
    void rightClickChoosesNothingBeforeAnyChoice() {
        QListWidget* list = form->List2;
        const QPoint where = list->visualItemRect(list->item(1)).center();
        QTest::mouseClick(list->viewport(), Qt::RightButton, {}, where);
        QTest::mouseDClick(list->viewport(), Qt::RightButton, {}, where);
        QCOMPARE(selectedRow(list), -1);
        QCOMPARE(form->formValues().fnum, 0);
    }

    // The row that would be partly shown is not shown at all, and a click there, where the user
    // sees only blank, neither chooses it nor scrolls it into view.
    void theStripBelowTheWholeRowsShowsAndChoosesNothing() {
        // List2 is taken as an EquationList for wholeRowsHeight: the strip is the part of the
        // viewport below the rows that fit entirely.
        auto* list = static_cast<EquationList*>(form->List2);
        clickRow(1);
        const QRect area = list->viewport()->rect();
        const QRect strip(0, list->wholeRowsHeight(), area.width(),
                          area.height() - list->wholeRowsHeight());
        // Finds the first row that overlaps the viewport without fitting inside it. There must be
        // one past row 0, or the strip would not cover any row.
        int partial = -1;
        for (int row = 0; row < list->count() && partial < 0; ++row) {
            const QRect place = list->visualItemRect(list->item(row));
            if (place.intersects(area) && !area.contains(place))
                partial = row;
        }
        QVERIFY(partial > 0);
        QVERIFY(!strip.isEmpty());

        // Every device pixel from the strip's top edge down must have the palette's base colour,
        // so nothing of the partial row is painted.
        const QImage shown = list->viewport()->grab().toImage();
        const QRgb base = list->palette().base().color().rgb();
        // The grabbed image is in device pixels. At a ratio of 1.5, a strip starting at 45 starts
        // at 67.5; qCeil makes the check begin at pixel 68, leaving out the pixel the edge splits.
        const qreal ratio = shown.devicePixelRatio();
        for (int y = qCeil(strip.top() * ratio); y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                QCOMPARE(shown.pixel(x, y), base);

        // Three single clicks, each checked after the delay, so that neither a first click nor a
        // repeated one chooses the hidden row or scrolls it into view.
        for (int click = 0; click < 3; ++click) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, strip.center());
            // A list view scrolls a clicked row into view after the double-click time.
            QTest::qWait(QApplication::doubleClickInterval() + 200);
            QCOMPARE(list->verticalScrollBar()->value(), 0);
            QCOMPARE(selectedRow(list), 1);
            QCOMPARE(form->formValues().fnum, 2);
        }
    }

    // A row's height must equal the font's pixel size: 15 at 96 dpi. The list is 49 pixels high,
    // and the number of whole rows is the viewport height divided by the row height, rounded down;
    // with 15 that is 3.
    void rowsAreAsHighAsTheFacesPixelSize() {
        QListWidget* list = form->List2;
        const int height = QFontInfo(list->font()).pixelSize();
        if (list->logicalDpiY() == 96)
            QCOMPARE(height, 15);
        QCOMPARE(list->height(), 49);
        int whole = 0;
        for (int row = 0; row < list->count(); ++row) {
            const QRect place = list->visualItemRect(list->item(row));
            QCOMPARE(place.height(), height);
            // The bool adds 1 for each row lying wholly inside the viewport.
            whole += list->viewport()->rect().contains(place);
        }
        QCOMPARE(whole, list->viewport()->height() / height);
        if (height == 15)
            QCOMPARE(whole, 3);
    }

    // Down from row 0 moves one row at a time. Each step must choose the next equation and scroll
    // its row fully into view.
    void keysChooseAndScrollIntoView() {
        QListWidget* list = form->List2;
        clickRow(0);
        QCOMPARE(form->formValues().fnum, 1);
        for (int row = 1; row < list->count(); ++row) {
            QTest::keyClick(list, Qt::Key_Down);
            QCOMPARE(form->formValues().fnum, row + 1);
            QVERIFY(list->viewport()->rect().contains(list->visualItemRect(list->item(row))));
        }
        // Ctrl+Space on the chosen row leaves it chosen rather than deselecting it.
        QTest::keyClick(list, Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(selectedRow(list), list->count() - 1);
        // Home chooses row 0 and scrolls back to the top; End chooses the last row, so fnum equals
        // the row count.
        QTest::keyClick(list, Qt::Key_Home);
        QCOMPARE(form->formValues().fnum, 1);
        QCOMPARE(list->verticalScrollBar()->value(), 0);
        QTest::keyClick(list, Qt::Key_End);
        QCOMPARE(form->formValues().fnum, list->count());
    }

    // Four data rows: the Ready and Help buttons, each pressed with Return and with keypad Enter.
    void enterClicksTheFocusedButton_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<Qt::Key>("key");
        for (const char* button : {"Ready", "Help"}) {
            QTest::addRow("%s, Return", button) << button << Qt::Key_Return;
            QTest::addRow("%s, keypad Enter", button) << button << Qt::Key_Enter;
        }
    }

    // Starts from 21 result rows, x from 0 to 1 in steps of 0.05. Ready (Command1) must empty the
    // results and focus Text1. Help (Command3) must show the help text and leave the results
    // alone.
    void enterClicksTheFocusedButton() {
        QFETCH(QString, button);
        QFETCH(Qt::Key, key);
        // Keypad Enter carries KeypadModifier, as it does from a real keypad.
        const Qt::KeyboardModifiers modifiers =
            key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        readyAndRun(*form, "0", "0", "1");
        QCOMPARE(form->List1->rowCount(), 21);
        QPushButton* pushed = button == "Ready" ? form->Command1 : form->Command3;
        pushed->setFocus();
        // The key goes to whichever widget actually has focus, as a real key press would.
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        if (pushed == form->Command1) {
            QCOMPARE(form->List1->rowCount(), 0);
            QCOMPARE(QApplication::focusWidget(), form->Text1);
            // and Enter in the box keeps its own meaning
            QTest::keyClicks(form->Text1, "3");
            QTest::keyClick(form->Text1, key, modifiers);
            // The box takes 3 as x1, and focus moves on to Text3.
            QCOMPARE(form->formValues().x1, 3.0);
            QCOMPARE(QApplication::focusWidget(), form->Text3);
        } else {
            QVERIFY(form->Text4->isVisible());
            QCOMPARE(form->Text4->toPlainText(),
                     QString::fromUtf8(core::Session::kHelpText.data(),
                                       core::Session::kHelpText.size()));
            QCOMPARE(form->List1->rowCount(), 21);
        }
    }

    // Every one of the 92 characters is laid out inside the box, which cannot be scrolled.
    void helpTextIsWhollyVisible() {
        QTest::mouseClick(form->Command3, Qt::LeftButton);
        QPlainTextEdit* box = form->Text4;
        QVERIFY(box->isVisible());
        // Holds the viewport rectangle every laid-out line must fit inside.
        const QRectF viewport = box->viewport()->rect();
        // The help text is a single paragraph, so one block holds all of its lines.
        QCOMPARE(box->document()->blockCount(), 1);
        QTextLayout* layout = box->document()->firstBlock().layout();
        QVERIFY(layout->lineCount() > 0);
        int laidOut = 0;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            QTextCursor start(box->document());
            // The cursor rectangle of a line's first character gives that line's top-left corner
            // in viewport coordinates.
            start.setPosition(line.textStart());
            // Trailing blanks hang past the edge where a line wraps, unseen; the rest must show.
            const QRectF shown(box->cursorRect(start).topLeft(),
                               QSizeF(line.naturalTextWidth(), line.height()));
            QVERIFY2(viewport.contains(shown),
                     qPrintable(QStringLiteral("line %1 of %2 at %3,%4 %5x%6 in a box %7x%8")
                                    .arg(i + 1)
                                    .arg(layout->lineCount())
                                    .arg(shown.left())
                                    .arg(shown.top())
                                    .arg(shown.width())
                                    .arg(shown.height())
                                    .arg(viewport.width())
                                    .arg(viewport.height())));
            // The line lengths added up must come to all 92 characters, so that no text is left
            // out of the layout.
            laidOut += line.textLength();
        }
        QCOMPARE(laidOut, 92);
        // Both scroll bars must be at 0, so the fit was not reached by scrolling.
        QCOMPARE(box->verticalScrollBar()->value(), 0);
        QCOMPARE(box->horizontalScrollBar()->value(), 0);
    }

    // Rows wider than the results list are scrolled to sideways and never cut; the list keeps
    // its size and shows whole rows.
    void wideRowsScrollSideways_data() {
        QTest::addColumn<int>("fnum");
        QTest::addColumn<QString>("x1");
        QTest::addColumn<QString>("y1");
        QTest::addColumn<QString>("x2");
        QTest::addColumn<bool>("wider"); // than the box
        // Each run gives fnum, the three box texts, and whether its widest row should exceed the
        // list.
        struct Run {
            const char* name;
            int fnum;
            const char* x1;
            const char* y1;
            const char* x2;
            bool wider;
        };
        const Run runs[] = {
            {"x and y negative, many rows", 2, "-1.5", "-0.25", "2", true},
            {"x negative, y below -100, few rows", 3, "-1", "-200", "-0.9", true},
            {"y far beyond the box", 3, "-1", "-123456789012", "-0.5", true},
            {"rows that fit", 1, "0", "1", "0.5", false},
        };
        for (const Run& run : runs)
            QTest::newRow(run.name)
                << run.fnum << QString(run.x1) << QString(run.y1) << QString(run.x2) << run.wider;
    }

    // Chooses an equation, runs, and checks the rows against the solver. It measures the widest
    // row in the list's font, then checks that this agrees with the expected width and with the
    // horizontal bar showing, and that the list kept its size and shows only whole rows.
    void wideRowsScrollSideways() {
        QFETCH(int, fnum);
        QFETCH(QString, x1);
        QFETCH(QString, y1);
        QFETCH(QString, x2);
        QFETCH(bool, wider);
        ResultsView* list = form->List1;
        const QSize size = list->size();
        clickRow(fnum - 1);
        readyAndRun(*form, x1, y1, x2);
        const QStringList rows = listedRows(*form);
        QCOMPARE(rows, rowsOf({fnum, x1.toDouble(), y1.toDouble(), x2.toDouble()}));
        // Lets the new rows update the layout and scroll bars before anything is measured.
        QApplication::processEvents();

        const QFontMetrics metrics(list->font());
        int widest = 0;
        for (const QString& row : rows)
            widest = std::max(widest, metrics.horizontalAdvance(row));
        QScrollBar* bar = list->horizontalScrollBar();
        const int shown = list->viewport()->width();
        // A row counts as wider when it leaves less than 8 pixels of the viewport free.
        QCOMPARE(widest > shown - 8, wider);
        QCOMPARE(bar->isVisible(), wider);
        QCOMPARE(list->size(), size);
        QVERIFY(list->rowsInView() * list->rowHeight() <= list->viewport()->height());

        // The Right key reaches the end of the widest row, the Left key its start.
        list->setFocus();
        // The 1000 cap stops the loop if the bar never reaches its maximum. Afterward, the end of
        // the widest row must fall within the shown width.
        for (int press = 0; press < 1000 && bar->value() < bar->maximum(); ++press)
            QTest::keyClick(list, Qt::Key_Right);
        QVERIFY2(widest - bar->value() < shown,
                 qPrintable(QStringLiteral("%1 pixels wide, from %2 in %3")
                                .arg(widest)
                                .arg(bar->value())
                                .arg(shown)));
        for (int press = 0; press < 1000 && bar->value() > 0; ++press)
            QTest::keyClick(list, Qt::Key_Left);
        QCOMPARE(bar->value(), 0);
        // Scrolling sideways must leave row 0 as the current row.
        QCOMPARE(list->currentRow(), 0);
    }

    // A click anywhere on the plot, its legend included, focuses it without changing what it
    // shows; Ctrl+C then copies the picture, and Shift+F10 opens the menu the Menu key opens.
    void clickingThePlotFocusesIt_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<bool>("onLegend");
        QTest::newRow("drawing, left button") << Qt::LeftButton << false;
        QTest::newRow("legend, left button") << Qt::LeftButton << true;
        QTest::newRow("drawing, middle button") << Qt::MiddleButton << false;
    }

    // Runs with equation 2, then clicks the drawing or the legend. Focus must move to Picture1
    // without changing its pixels. The test then checks Ctrl+C and the Shift+F10 menu.
    void clickingThePlotFocusesIt() {
        QFETCH(Qt::MouseButton, button);
        QFETCH(bool, onLegend);
        clickRow(1);
        readyAndRun(*form, "0", "0", "5");
        // After the run, focus is in Text2, so the move to the plot can be seen.
        QCOMPARE(QApplication::focusWidget(), form->Text2);
        const auto drawing = [this] {
            return form->Picture1->grab(form->Picture1->contentsRect()).toImage();
        };
        const QImage drawn = drawing();
        QWidget* target = form->Picture1;
        if (onLegend)
            target = form->Label4;
        // Label4 is the legend; a click on it must still focus Picture1.
        QTest::mouseClick(target, button, {}, target->rect().center());
        QCOMPARE(QApplication::focusWidget(), form->Picture1);
        QCOMPARE(drawing(), drawn);
        // No image is on the clipboard yet, so one found after Ctrl+C comes from that key.
        QVERIFY(!clipboard()->mimeData()->hasImage());

        QTest::keyClick(form->Picture1, Qt::Key_C, Qt::ControlModifier);
        // QTRY_VERIFY polls for up to five seconds while the clipboard takes the image.
        QTRY_VERIFY(clipboard()->mimeData()->hasImage());
        QCOMPARE(qvariant_cast<QImage>(clipboard()->mimeData()->imageData()).size(),
                 form->Picture1->picture().size());

        // The Menu key opens it in the X platform plugin itself, out of a test's reach.
        const std::pair<Qt::KeyboardModifiers, bool> presses[] = {
            {Qt::ShiftModifier, true},
            {Qt::NoModifier, false},
            {Qt::ControlModifier | Qt::ShiftModifier, false},
        };
        for (const auto& [modifiers, opens] : presses) {
            // The menu runs its own event loop; this looks at it from there and closes it.
            QStringList offered;
            // Polls every 10 ms, from inside the menu's event loop, for the popup.
            QTimer watcher;
            connect(&watcher, &QTimer::timeout, [&offered] {
                if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                    for (QAction* action : menu->actions())
                        offered << action->text();
                    menu->close();
                }
            });
            watcher.start(10);
            // Sent to the window handle so the key passes through the window's own key handling on
            // its way to the focused plot.
            QTest::keyClick(form->windowHandle(), Qt::Key_F10, modifiers);
            QTest::qWait(50);
            watcher.stop();
            QStringList items;
            for (const core::MenuItem& item : form->session().plotMenu())
                items << QString::fromStdString(item.text);
            // The first item of the session's plot menu must match the picture's first action.
            QCOMPARE(items.value(0), form->Picture1->actions().first()->text());
            const QStringList expected = opens ? items : QStringList();
            QVERIFY2(offered == expected,
                     qPrintable(QKeySequence(Qt::Key_F10 | modifiers).toString()));
            // Focus must stay on the plot whether or not the menu opened.
            QCOMPARE(QApplication::focusWidget(), form->Picture1);
        }
    }

    // Last: these leave the event loop of the whole test program.
    void enterOnEndQuits() {
        // Return and then keypad Enter on the End button (Command2) must each end the event loop
        // with code 0. The five-second timer exits with 1 only if no quit came.
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            // The form is shown and activated afresh for each key, whatever the previous End did
            // to it.
            form->show();
            form->activateWindow(); // there is no window manager to do it
            QVERIFY(QTest::qWaitForWindowActive(form));
            // The key is queued so it runs inside exec; QCoreApplication::exit does nothing while
            // no event loop runs.
            QTimer::singleShot(0, [this, key] {
                form->Command2->setFocus();
                QTest::keyClick(form->Command2, key,
                                key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            });
            QTimer::singleShot(5000, [] { QApplication::exit(1); }); // a safety net, not a timing
            QCOMPARE(QApplication::exec(), 0);
        }
    }
};

// QTEST_MAIN creates the QApplication and runs the private slots in the order they are declared,
// which keeps enterOnEndQuits last.
QTEST_MAIN(TestForm1Xcb)
#include "test_form1_xcb.moc"
