// SPDX-License-Identifier: MIT
// Drives the real window headless: keys and clicks in, the rows the list shows, the focus and the
// plot's pixels on screen out.

#include "core/raster.h"
#include "core/results.h"
#include "formdriver.h"
#include "desktop/plotarea.h"
#include "recordingsink.h"
#include "desktop/form1.h"
#include "desktop/resultsview.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <cstring>
#include <map>

class TestForm1 : public QObject {
    Q_OBJECT

private:
    Form1* form = nullptr;
    QStringList messages;

    QStringList rows() const { return listedRows(*form); }

    void selectEquation(int row) {
        const QRect place = form->List2->visualItemRect(form->List2->item(row));
        if (place.isValid() && form->List2->viewport()->rect().contains(place.center())) {
            QTest::mouseClick(form->List2->viewport(), Qt::LeftButton, {}, place.center());
        } else {
            form->List2->setFocus();
            form->List2->setCurrentRow(row);
        }
        QVERIFY(form->List2->item(row)->isSelected());
    }

    void type(QLineEdit* box, const QString& text) { enterText(box, text); }

    void readyAndRun(const QString& x1, const QString& y1, const QString& x2) {
        ::readyAndRun(*form, x1, y1, x2);
    }

    // Every logical pixel of the plot's drawing area on screen, row by row.
    template <class Check> void forEachShownPixel(Check check) {
        const ShownPlot shown(form->Picture1);
        for (int row = 0; row < shown.area().height(); ++row)
            for (int column = 0; column < shown.area().width(); ++column)
                check(column, row, shown.at(column, row));
    }

private slots:
    void init() {
        messages.clear();
        form = new Form1;
        form->setMessageHandler([this](QWidget*, const QString& text) { messages << text; });
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form));
    }

    void cleanup() {
        delete form;
        form = nullptr;
    }

    void startState() {
        QCOMPARE(form->windowTitle(), QStringLiteral("ZudozUrize"));
        QTRY_VERIFY(form->windowIcon().availableSizes().contains(QSize(256, 256)));
        QVERIFY(!form->windowIcon().pixmap(48).isNull());
        QCOMPARE(form->size(), QSize(708, 573));
        QCOMPARE(form->minimumSize(), form->maximumSize());
        QCOMPARE(form->Text1->text(), QStringLiteral("x1"));
        QCOMPARE(form->Text3->text(), QStringLiteral("y1"));
        QCOMPARE(form->Text2->text(), QStringLiteral("x2"));
        QVERIFY(!form->Text4->isVisible());
        QVERIFY(!form->Label4->isVisible());
        QVERIFY(!form->Label5->isVisible());
        QCOMPARE(QApplication::focusWidget(), form->Command1);

        const QStringList equations{"y' = - y",     "y' = x - y",       "y' = 2",
                                    "y' = sin(4x)", "y' = xcos(4x) -y", "y' = x/2 -sin(x+y)"};
        QCOMPARE(form->List2->count(), equations.size());
        for (int i = 0; i < equations.size(); ++i)
            QCOMPARE(form->List2->item(i)->text(), equations[i]);
        QVERIFY(form->List2->selectedItems().isEmpty());
        QCOMPARE(form->formValues().fnum, 0);
        QCOMPARE(form->List1->rowCount(), 0);

        forEachShownPixel(
            [](int, int, QRgb colour) { QCOMPARE(colour, core::Raster::kBackground); });

        QCOMPARE(form->Picture1->geometry(), QRect(24, 32, 505, 505));
        QCOMPARE(form->Command1->geometry(), QRect(560, 144, 89, 33));
        QCOMPARE(form->List1->geometry(), QRect(552, 312, 137, 94));
        QCOMPARE(form->Label3->text(), QStringLiteral(" x      y"));
        QCOMPARE(form->Label1->text(), QStringLiteral("Initial ="));
        QCOMPARE(form->Label2->text(), QStringLiteral("final ="));
        QCOMPARE(form->Label6->text(), QStringLiteral("Runge Kutta Method"));

        // The set-up installs the IPA fonts, so every control shows a Japanese face.
        const QStringList gothic{"ＭＳ Ｐゴシック", "MS PGothic", "IPAPGothic", "Noto Sans CJK JP"};
        for (QWidget* w :
             {static_cast<QWidget*>(form->Command1), static_cast<QWidget*>(form->List1),
              static_cast<QWidget*>(form->Label6), static_cast<QWidget*>(form->Text2)})
            QVERIFY2(gothic.contains(QFontInfo(w->font()).family()),
                     qPrintable(QFontInfo(w->font()).family()));
        QCOMPARE(form->Command1->font().pointSizeF(), 11.25);
        QVERIFY(form->Label6->font().italic() && form->Label6->font().bold());
    }

    // Menus and message boxes are windows of their own and take the program's face, which the
    // program makes the window's Gothic before it opens the window.
    void menusTakeTheWindowsFace() {
        const QFont before = QApplication::font();
        Form1::useWindowFace();
        QMenu menu;
        menu.addActions(form->Picture1->actions());
        const QString family = QFontInfo(menu.font()).family();
        QApplication::setFont(before);
        QCOMPARE(family, QFontInfo(form->List1->font()).family());
        QCOMPARE(menu.font().pointSizeF(), 11.25);
    }

    void accessibleNames() {
        const std::map<QWidget*, QString> names{
            {form->Command1, "Ready"},  {form->Command2, "End"},    {form->Command3, "Help"},
            {form->Text1, "Initial x"}, {form->Text3, "Initial y"}, {form->Text2, "Final x"},
            {form->List2, "Equations"}, {form->List1, "Results"},   {form->Picture1, "Plot area"},
            {form->Text4, "Help text"},
        };
        for (const auto& [widget, name] : names) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            QVERIFY(accessible);
            QCOMPARE(accessible->text(QAccessible::Name), name);
        }
        selectEquation(0);
        readyAndRun("0", "1", "0.1");
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(form->List1);
        QVERIFY(list && list->childCount() >= 3);
        QStringList spoken;
        for (int i = 0; i < list->childCount(); ++i)
            spoken << list->child(i)->text(QAccessible::Name);
        QVERIFY2(spoken.contains("0.05    0.95123"), qPrintable(spoken.join('|')));
    }

    // Shown as written, said as mathematics: screen readers skip the prime and read "-" as a dash.
    void equationsAreSpokenAsMathematics() {
        const std::pair<const char*, const char*> equations[] = {
            {"y' = - y", "y prime equals minus y"},
            {"y' = x - y", "y prime equals x minus y"},
            {"y' = 2", "y prime equals 2"},
            {"y' = sin(4x)", "y prime equals sine of 4 x"},
            {"y' = xcos(4x) -y", "y prime equals x times cosine of 4 x, minus y"},
            {"y' = x/2 -sin(x+y)", "y prime equals x over 2, minus sine of the sum x plus y"},
        };
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(form->List2);
        QVERIFY(list);
        QCOMPARE(form->List2->count(), static_cast<int>(std::size(equations)));
        for (int row = 0; row < form->List2->count(); ++row) {
            QCOMPARE(form->List2->item(row)->text(), QString::fromUtf8(equations[row].first));
            QAccessibleInterface* option = list->child(row);
            QVERIFY(option);
            QCOMPARE(option->text(QAccessible::Name), QString::fromUtf8(equations[row].second));
        }
    }

    void typicalUseEndToEnd() {
        selectEquation(1);
        QCOMPARE(form->formValues().fnum, 2);
        QTest::mouseClick(form->Command1, Qt::LeftButton);
        QVERIFY(form->Label4->isVisible() && form->Label5->isVisible());
        QCOMPARE(QApplication::focusWidget(), form->Text1);
        QVERIFY(form->Text1->text().isEmpty() && form->Text2->text().isEmpty() &&
                form->Text3->text().isEmpty());

        QTest::keyClicks(form->Text1, "0");
        QTest::keyClick(form->Text1, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form->Text3);
        QTest::keyClicks(form->Text3, "0");
        QTest::keyClick(form->Text3, Qt::Key_Enter); // the keypad's Enter
        QCOMPARE(QApplication::focusWidget(), form->Text2);
        QTest::keyClicks(form->Text2, "5");
        QTest::keyClick(form->Text2, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form->Text2);

        const QStringList listed = rows();
        QCOMPARE(listed.size(), 101);
        QCOMPARE(listed.first(), QStringLiteral("0.00    0.00000"));
        QCOMPARE(listed.last(), QStringLiteral("5.00    4.00674"));
        QVERIFY(messages.isEmpty());
        QVERIFY(!form->List1->hasSelection());
        QCOMPARE(form->List1->rowAt(QPoint(2, 2)), 0); // not scrolled

        // Every dot the run hands over is in the plot, the later one winning where two meet.
        RecordingSink dots;
        solver::run(form->formValues(), dots);
        QCOMPARE(dots.dots.size(), std::size_t(204));
        const ShownPlot shown(form->Picture1);
        const QSize area = shown.area();
        std::map<std::pair<int, int>, QRgb> expected;
        for (const auto& dot : dots.dots) {
            const double column = (double(float(dot.x)) + 2) * area.width() / 20;
            const double row = (10 - double(float(dot.y))) * area.height() / 20;
            if (column >= 0 && column <= area.width() && row >= 0 && row <= area.height())
                expected[{std::min(int(column), area.width() - 1),
                          std::min(int(row), area.height() - 1)}] = 0xFF000000 | dot.colour.rgb;
        }
        int red = 0;
        for (const auto& [pixel, colour] : expected) {
            QCOMPARE(shown.at(pixel.first, pixel.second), colour);
            red += colour == 0xFFFF0000;
        }
        QVERIFY(red > 50);
    }

    void runBeforeAnySelectionOrCommit() {
        type(form->Text2, "1");
        const QStringList listed = rows();
        QCOMPARE(listed.size(), 21);
        for (const QString& row : listed)
            QVERIFY2(row.endsWith("    0.00000"), qPrintable(row));
        QCOMPARE(listed.last(), QStringLiteral("1.00    0.00000"));
        // All dots on the x-axis, over the plain background.
        const ShownPlot shown(form->Picture1);
        const QSize area = shown.area();
        const int axisRow = area.height() / 2;
        forEachShownPixel([axisRow](int, int row, QRgb colour) {
            if (row != axisRow)
                QCOMPARE(colour, core::Raster::kBackground);
        });
        QCOMPARE(shown.at(2 * area.width() / 20, axisRow), QRgb(0xFF0000FF));
    }

    void enterWithInitialTextCommitsZero() {
        form->Text1->setFocus();
        QTest::keyClick(form->Text1, Qt::Key_Return);
        QCOMPARE(form->formValues().x1, 0.0);
        QCOMPARE(QApplication::focusWidget(), form->Text3);
    }

    void typingWithoutEnterCommitsNothing() {
        type(form->Text3, "4");
        QCOMPARE(form->formValues().y1, 4.0);
        form->Text3->setFocus();
        form->Text3->selectAll();
        QTest::keyClicks(form->Text3, "9");
        form->Command1->setFocus();
        QCOMPARE(form->formValues().y1, 4.0);
    }

    void helpTwice() {
        QTest::mouseClick(form->Command3, Qt::LeftButton);
        QVERIFY(form->Text4->isVisible());
        const QString help = QStringLiteral(
            "関数を選ぶ         Ready をクリック      Initial ｘ を入力 Enter    Initial y を入力 "
            "Enter  Final ｘ を入力 Enter");
        QCOMPARE(help.size(), 92);
        QCOMPARE(form->Text4->toPlainText(), help);
        const QStringList mincho{"ＭＳ Ｐ明朝", "MS PMincho", "IPAPMincho", "Noto Serif CJK JP"};
        QVERIFY2(mincho.contains(QFontInfo(form->Text4->font()).family()),
                 qPrintable(QFontInfo(form->Text4->font()).family()));
        QCOMPARE(form->Text4->font().pointSizeF(), 12.0);
        QTest::mouseClick(form->Command3, Qt::LeftButton);
        QVERIFY(form->Text4->isVisible());
        QCOMPARE(form->Text4->toPlainText(), help);
    }

    void tabOrder() {
        const QList<QWidget*> before{form->Picture1, form->Text1,    form->Text2,
                                     form->Text3,    form->List1,    form->List2,
                                     form->Command2, form->Command3, form->Command1};
        form->Command1->setFocus();
        for (QWidget* next : before) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        QTest::mouseClick(form->Command3, Qt::LeftButton);
        form->Command2->setFocus();
        QTest::keyClick(form->Command2, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->Text4);
        QTest::keyClick(form->Text4, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->Command3);
    }

    // Shift+F10 opens the focused control's menu, as the Menu key does.
    void shiftF10OpensTheFocusedControlsMenu() {
        selectEquation(1);
        readyAndRun("0", "0", "1");
        QTest::mouseClick(form->Command3, Qt::LeftButton);
        const std::pair<QWidget*, QString> controls[] = {
            {form->Text1, "&Undo"}, {form->Text4, "&Undo"}, {form->List1, "&Copy"}};
        for (const auto& [control, firstItem] : controls) {
            control->setFocus();
            QString offered;
            QTimer::singleShot(50, [&offered] {
                if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                    offered = menu->actions().value(0) ? menu->actions()[0]->text() : "(empty)";
                    menu->close();
                }
            });
            QTest::keyClick(control, Qt::Key_F10, Qt::ShiftModifier);
            QTRY_VERIFY2(!offered.isEmpty(), control->objectName().toUtf8());
            QVERIFY2(offered.startsWith(firstItem), qPrintable(offered));
            QCOMPARE(QApplication::focusWidget(), control);
        }
    }

    void refusedAndOverflowingRunsLeaveTheWindowWorking() {
        selectEquation(1);
        readyAndRun("0", "0", "1e12");
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains("20,000,000,000,001") && messages[0].contains("1,000,000"),
                 qPrintable(messages[0]));
        QCOMPARE(form->List1->rowCount(), 0);

        readyAndRun("0", "1e308", "1");
        QCOMPARE(messages.size(), 2);
        QVERIFY2(messages[1].contains("x = 0.05") && messages[1].contains("y' = x - y"),
                 qPrintable(messages[1]));
        QCOMPARE(form->List1->rowCount(), 1);

        type(form->Text3, "0");
        type(form->Text2, "5");
        QCOMPARE(messages.size(), 2);
        QCOMPARE(form->List1->rowCount(), 1 + 101);
        QCOMPARE(rows().last(), QStringLiteral("5.00    4.00674"));
    }

    void widestRangeIsRefused() {
        selectEquation(0);
        readyAndRun("-1e308", "1", "1e308");
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains("too far apart") && messages[0].contains("1,000,000"),
                 qPrintable(messages[0]));
        QCOMPARE(form->List1->rowCount(), 0);
        QCOMPARE(ShownPlot(form->Picture1).at(0, 0), core::Raster::kBackground);
    }

    void yBeyondFloatRangeIsListedButNotVisible() {
        selectEquation(2);
        readyAndRun("0", "1e39", "1");
        QVERIFY(messages.isEmpty());
        const QStringList listed = rows();
        QCOMPARE(listed.size(), 21);
        // the double nearest 1e39, in full
        QCOMPARE(listed.first(),
                 QStringLiteral("0.00    999999999999999939709166371603178586112.00000"));
        int blue = 0;
        forEachShownPixel([&blue](int, int, QRgb colour) {
            QVERIFY(colour != 0xFFFF0000);
            blue += colour == 0xFF0000FF;
        });
        QVERIFY(blue > 0); // the slopes, y' = 2, are in range
    }

    void fullListRefusesMoreUntilReady() {
        selectEquation(0);
        readyAndRun("0", "1", "49999.96"); // 1,000,000 passes
        for (int run = 1; run < 10; ++run)
            type(form->Text2, "49999.96");
        QVERIFY(messages.isEmpty());
        QCOMPARE(form->results().size(), core::Results::kCapacity);

        type(form->Text2, "0");
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains("Ready") && messages[0].contains("10,000,000"),
                 qPrintable(messages[0]));
        QCOMPARE(form->results().size(), core::Results::kCapacity);
        QCOMPARE(form->List1->rowCount(), core::Results::kCapacity);
        QCOMPARE(form->List1->rowText(int(core::Results::kCapacity) - 1),
                 QStringLiteral("49999.95    0.00000"));

        QTest::mouseClick(form->Command1, Qt::LeftButton);
        QCOMPARE(form->List1->rowCount(), 0);
        type(form->Text2, "1");
        QCOMPARE(rows().last(), QStringLiteral("1.00    0.36788"));
    }

    void outOfRangeNumberIsNotCommitted() {
        type(form->Text1, "2");
        type(form->Text1, "1e999");
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains("1e999"), qPrintable(messages[0]));
        QCOMPARE(form->formValues().x1, 2.0);
        QCOMPARE(QApplication::focusWidget(), form->Text1);
        type(form->Text2, "-1e400");
        QCOMPARE(messages.size(), 2);
        QCOMPARE(form->List1->rowCount(), 0);
    }

    void copyRows() {
        selectEquation(0);
        readyAndRun("0", "1", "1");
        form->List1->setFocus();
        QTest::keyClick(form->List1, Qt::Key_Home);
        QTest::keyClick(form->List1, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(form->List1, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(form->List1, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("0.00    1.00000\n0.05    0.95123\n0.10    0.90484\n"));
        QTest::keyClick(form->List1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(form->List1, Qt::Key_C, Qt::ControlModifier);
        const QStringList copied =
            QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
        QCOMPARE(copied, rows());
    }

    // Last: these leave the event loop of the whole test program.
    // Text still being composed in an input method when the focus moves stays in its own box,
    // and Ready empties every box whatever is composed. The input method here acts as ibus does:
    // its own confirmation of the composition arrives after the focus has moved, at whatever
    // then has the focus.
    void compositionsStayWhereTyped_data() {
        QTest::addColumn<QString>("composedIn");
        QTest::addColumn<QString>("action");
        for (const char* box : {"Text1", "Text2", "Text3"}) {
            QTest::addRow("%s, Ready", box) << box << "Ready";
            for (const char* other : {"Text1", "Text2", "Text3"})
                if (std::strcmp(box, other) != 0)
                    QTest::addRow("%s, click on %s", box, other) << box << other;
            QTest::addRow("%s, Tab", box) << box << "Tab";
        }
    }

    void compositionsStayWhereTyped() {
        QFETCH(QString, composedIn);
        QFETCH(QString, action);
        const QString composing = QStringLiteral("−１２");
        QLineEdit* const boxes[] = {form->Text1, form->Text2, form->Text3};
        for (QLineEdit* box : boxes)
            box->setText(box->objectName());
        QLineEdit* from = form->findChild<QLineEdit*>(composedIn);
        from->setFocus();
        QInputMethodEvent preedit(composing, {});
        QCoreApplication::sendEvent(from, &preedit);

        QHash<QLineEdit*, QString> expected;
        if (action == "Ready") {
            clickReady(*form);
            for (QLineEdit* box : boxes)
                expected[box] = QString();
        } else {
            if (action == "Tab")
                QTest::keyClick(from, Qt::Key_Tab);
            else
                QTest::mouseClick(form->findChild<QLineEdit*>(action), Qt::LeftButton);
            for (QLineEdit* box : boxes)
                expected[box] = box == from ? box->objectName() + composing : box->objectName();
        }
        QObject* nowFocused = QGuiApplication::focusObject();
        if (nowFocused != from) {
            QInputMethodEvent lateConfirmation;
            lateConfirmation.setCommitString(composing);
            QCoreApplication::sendEvent(nowFocused, &lateConfirmation);
        }
        for (QLineEdit* box : boxes)
            QCOMPARE(box->text(), expected[box]);

        // What is composed next, in the box that now has the focus, is taken as usual.
        if (auto* box = qobject_cast<QLineEdit*>(nowFocused)) {
            box->end(false);
            QInputMethodEvent next(QStringLiteral("３"), {});
            QCoreApplication::sendEvent(box, &next);
            QInputMethodEvent confirm;
            confirm.setCommitString(QStringLiteral("３"));
            QCoreApplication::sendEvent(box, &confirm);
            QCOMPARE(box->text(), expected[box] + QStringLiteral("３"));
        }
    }

    void endAndClosingTheWindowQuit() {
        const auto quitsWithin = [](auto action) {
            QTimer::singleShot(0, action);
            QTimer::singleShot(5000, [] { QApplication::exit(1); }); // a safety net, not a timing
            return QApplication::exec() == 0;
        };
        QVERIFY(quitsWithin([this] { QTest::mouseClick(form->Command2, Qt::LeftButton); }));
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QVERIFY(quitsWithin([this] { form->close(); }));
    }
};

QTEST_MAIN(TestForm1)
#include "test_form1.moc"
