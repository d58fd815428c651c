// SPDX-License-Identifier: MIT
// The window's plot as a screen reader and the clipboard meet it: its role, name and description
// through the accessibility interface, the events that announce a new description, and the
// picture Copy Picture puts on the clipboard. Runs at device pixel ratios 1, 1.5 and 2
// (QT_SCALE_FACTOR is set per run in CMake).

#include "formdriver.h"
#include "desktop/plotarea.h"
#include "desktop/form1.h"
#include "desktop/resultsview.h"

#include <QAccessible>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <vector>

namespace {

std::vector<QObject*> describedObjects;
std::vector<QObject*> shownObjects;
std::vector<std::pair<QAccessible::Event, QObject*>> events;

void recordEvent(QAccessibleEvent* event) {
    events.emplace_back(event->type(), event->object());
    if (event->type() == QAccessible::DescriptionChanged)
        describedObjects.push_back(event->object());
    if (event->type() == QAccessible::ObjectShow)
        shownObjects.push_back(event->object());
}

qsizetype descriptionEvents(QObject* object) {
    return std::count(describedObjects.begin(), describedObjects.end(), object);
}

} // namespace

class TestForm1Plot : public QObject {
    Q_OBJECT

private:
    Form1* form = nullptr;
    QStringList messages;

    QString description(QWidget* widget) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        return accessible ? accessible->text(QAccessible::Description) : QString();
    }

    void selectEquation(int row) {
        form->List2->setFocus();
        form->List2->setCurrentRow(row);
        QVERIFY(form->List2->item(row)->isSelected());
    }

    // The y of the results list's last row, as the list shows it.
    QString lastListedY() {
        const QStringList rows = listedRows(*form);
        return rows.isEmpty() ? QString() : rows.last().split(' ', Qt::SkipEmptyParts).last();
    }

    // The drawing area as the window system is given it, legends included.
    QImage drawingOnScreen() {
        return form->Picture1->grab(form->Picture1->contentsRect()).toImage();
    }

    // Compares pixel by pixel and names the first that differs.
    static bool samePixels(const QImage& actual, const QImage& expected, QByteArray& why) {
        const QImage a = actual.convertToFormat(QImage::Format_RGB32);
        const QImage e = expected.convertToFormat(QImage::Format_RGB32);
        if (a.size() != e.size()) {
            why = QStringLiteral("size %1x%2, expected %3x%4")
                      .arg(a.width())
                      .arg(a.height())
                      .arg(e.width())
                      .arg(e.height())
                      .toUtf8();
            return false;
        }
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != e.pixel(x, y)) {
                    why = QStringLiteral("pixel %1,%2 is %3, expected %4")
                              .arg(x)
                              .arg(y)
                              .arg(a.pixel(x, y), 8, 16)
                              .arg(e.pixel(x, y), 8, 16)
                              .toUtf8();
                    return false;
                }
        return true;
    }

private slots:
    void initTestCase() {
        // Offscreen has no screen reader listening; a test stands in for it.
        QAccessible::installUpdateHandler(recordEvent);
        QPlatformAccessibility* platform =
            QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(platform);
        platform->setActive(true);
        QVERIFY(QAccessible::isActive());
    }

    void init() {
        messages.clear();
        form = new Form1;
        form->setMessageHandler([this](QWidget*, const QString& text) { messages << text; });
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form));
        describedObjects.clear();
        shownObjects.clear();
        events.clear();
    }

    void cleanup() {
        delete form;
        form = nullptr;
    }

    void windowIsANamedFrame() {
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form);
        QVERIFY(window);
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), QStringLiteral("ZudozUrize"));
        QAccessibleInterface* plot = QAccessible::queryAccessibleInterface(form->Picture1);
        QVERIFY(plot);
        QCOMPARE(plot->parent()->object(), form);
    }

    void controlsCarryTheirDesignNames() {
        QCOMPARE(form->objectName(), QStringLiteral("Form1"));
        const std::pair<QWidget*, const char*> controls[] = {
            {form->Command1, "Command1"}, {form->Command2, "Command2"},
            {form->Command3, "Command3"}, {form->Text1, "Text1"},
            {form->Text2, "Text2"},       {form->Text3, "Text3"},
            {form->Text4, "Text4"},       {form->List1, "List1"},
            {form->List2, "List2"},       {form->Picture1, "Picture1"},
            {form->Label1, "Label1"},     {form->Label2, "Label2"},
            {form->Label3, "Label3"},     {form->Label4, "Label4"},
            {form->Label5, "Label5"},     {form->Label6, "Label6"},
        };
        for (const auto& [control, name] : controls)
            QCOMPARE(form->findChild<QWidget*>(QLatin1String(name)), control);
    }

    // The typical use, step by step, as a screen reader on the plot would hear it.
    void plotDescribesWhatItShows() {
        QAccessibleInterface* plot = QAccessible::queryAccessibleInterface(form->Picture1);
        QVERIFY(plot);
        QCOMPARE(plot->role(), QAccessible::Graphic);
        QCOMPARE(plot->text(QAccessible::Name), QStringLiteral("Plot area"));
        QVERIFY(plot->state().focusable);
        const auto expectDescription = [&](QStringList fragments, qsizetype events) {
            const QString text = plot->text(QAccessible::Description);
            for (const QString& fragment : fragments)
                QVERIFY2(text.contains(fragment), qPrintable(fragment + " not in: " + text));
            QCOMPARE(descriptionEvents(form->Picture1), events);
        };

        expectDescription({"empty"}, 0);
        selectEquation(1);
        clickReady(*form);
        expectDescription({"only the axes", "-2 to 18", "-10 to 10"}, 1);
        const QString axesOnly = description(form->Picture1);
        QVERIFY(description(form->Text2).isEmpty());

        enterText(form->Text1, "0");
        enterText(form->Text3, "0");
        expectDescription({}, 1); // committing x1 and y1 draws nothing
        enterText(form->Text2, "5");
        QCOMPARE(lastListedY(), QStringLiteral("4.00674"));
        expectDescription({"one run", "y prime equals x minus y", "x = 0.00 to x = 5.00",
                           "100 steps", "y = " + lastListedY() + "."},
                          2);
        QVERIFY(!description(form->Picture1).contains("No axes"));
        // Whoever stays in the final-x box hears the same, announced there too.
        QCOMPARE(QApplication::focusWidget(), form->Text2);
        QCOMPARE(description(form->Text2), description(form->Picture1));
        QCOMPARE(descriptionEvents(form->Text2), 1);

        selectEquation(0);
        enterText(form->Text2, "1");
        expectDescription({"2 runs", "y prime equals minus y", "x = 0.00 to x = 1.00", "20 steps",
                           "y = " + lastListedY() + "."},
                          3);
        QVERIFY(!description(form->Picture1).contains("x minus y"));
        QCOMPARE(description(form->Text2), description(form->Picture1));
        QCOMPARE(descriptionEvents(form->Text2), 2);

        clickReady(*form);
        expectDescription({}, 4);
        QCOMPARE(description(form->Picture1), axesOnly);
        QVERIFY(description(form->Text2).isEmpty());
        QCOMPARE(descriptionEvents(form->Text2), 3);

        // A Ready that changes nothing announces nothing.
        clickReady(*form);
        expectDescription({}, 4);
        QCOMPARE(descriptionEvents(form->Text2), 3);
    }

    // Screen readers speak a notification when it is shown, wherever the focus is: every Enter
    // that starts a run shows one with the outcome, even when it is the same as before.
    void eachRunIsAnnouncedAsANotification() {
        const auto notifications = [&] {
            QList<QAccessibleInterface*> found;
            QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form);
            for (int i = 0; i < window->childCount(); ++i)
                if (window->child(i)->role() == QAccessible::Notification)
                    found << window->child(i);
            return found;
        };
        const auto shown = [&](QObject* object) {
            return std::count(shownObjects.begin(), shownObjects.end(), object);
        };
        QCOMPARE(notifications().size(), 1);
        QAccessibleInterface* status = notifications().first();
        QObject* statusObject = status->object();
        QCOMPARE(shown(statusObject), 0);

        selectEquation(1);
        clickReady(*form);
        QCOMPARE(shown(statusObject), 1); // what Ready did
        enterText(form->Text1, "0");
        enterText(form->Text3, "0");
        QCOMPARE(shown(statusObject), 1);
        enterText(form->Text2, "5");
        QCOMPARE(shown(statusObject), 2);
        // What the plot shows, then the rows the run added.
        QCOMPARE(status->text(QAccessible::Name), description(form->Picture1) + " 101 rows added.");
        QVERIFY(status->text(QAccessible::Name).contains("y = 4.00674."));
        QCOMPARE(QApplication::focusWidget(), form->Text2);

        clickReady(*form);
        enterText(form->Text2, "5");
        QCOMPARE(shown(statusObject), 4);
        QCOMPARE(status->text(QAccessible::Name), description(form->Picture1) + " 101 rows added.");

        // A final x before the initial x draws the start point and lists nothing.
        enterText(form->Text2, "-1");
        QCOMPARE(shown(statusObject), 5);
        QVERIFY(status->text(QAccessible::Name).contains("no rows were added"));

        // A refused run says so each time, though the words are the same as the time before.
        enterText(form->Text2, "1e12");
        enterText(form->Text2, "1e12");
        QCOMPARE(shown(statusObject), 7);
        QVERIFY(status->text(QAccessible::Name).startsWith("No run was made."));
        QCOMPARE(messages.size(), 2);

        // Nothing to see or click: it has no size and takes no focus.
        auto* widget = qobject_cast<QWidget*>(statusObject);
        QVERIFY(widget);
        QVERIFY(widget->size().isEmpty());
        QCOMPARE(widget->focusPolicy(), Qt::NoFocus);
    }

    // What a screen reader is told as a notification at each step of the whole task, wherever
    // the focus is; a step that tells nothing shows none.
    void wholeTaskIsAnnounced() {
        QAccessibleInterface* status = nullptr;
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form);
        for (int i = 0; i < window->childCount(); ++i)
            if (window->child(i)->role() == QAccessible::Notification)
                status = window->child(i);
        QVERIFY(status);
        qsizetype announced = 0;
        const auto expectAnnounced = [&](const QString& text) {
            QCOMPARE(std::count(shownObjects.begin(), shownObjects.end(), status->object()),
                     ++announced);
            QCOMPARE(status->text(QAccessible::Name), text);
        };
        const auto expectSilent = [&] {
            QCOMPARE(std::count(shownObjects.begin(), shownObjects.end(), status->object()),
                     announced);
        };

        selectEquation(1);
        expectSilent();
        clickReady(*form);
        expectAnnounced("Axes drawn; the results list and the three boxes are empty.");
        enterText(form->Text1, "0");
        enterText(form->Text3, "0");
        expectSilent();
        enterText(form->Text2, "5");
        expectAnnounced(description(form->Picture1) + " 101 rows added.");

        form->List1->setFocus();
        QTest::keyClick(form->List1, Qt::Key_Down);
        expectAnnounced("1 row selected.");
        QTest::keyClick(form->List1, Qt::Key_Down, Qt::ShiftModifier);
        expectAnnounced("2 rows selected.");
        QTest::keyClick(form->List1, Qt::Key_Down, Qt::ShiftModifier);
        expectAnnounced("3 rows selected.");
        QTest::keyClick(form->List1, Qt::Key_C, Qt::ControlModifier);
        expectAnnounced("3 rows copied.");
        QCOMPARE(QApplication::clipboard()->text().count('\n'), 3);
        QTest::keyClick(form->List1, Qt::Key_A, Qt::ControlModifier);
        expectAnnounced("101 rows selected.");
        QTest::keyClick(form->List1, Qt::Key_A, Qt::ControlModifier);
        expectSilent(); // nothing changed
        QTest::keyClick(form->List1, Qt::Key_Space, Qt::ControlModifier);
        expectAnnounced("100 rows selected.");
        QTest::keyClick(form->List1, Qt::Key_Home);
        expectAnnounced("1 row selected.");
        QTest::keyClick(form->List1, Qt::Key_C, Qt::ControlModifier);
        expectAnnounced("1 row copied.");

        form->Command3->setFocus();
        QTest::keyClick(form->Command3, Qt::Key_Space);
        expectAnnounced("Help text shown: choose an equation, click Ready, type the initial x and "
                        "press Enter, type the initial y and press Enter, type the final x and "
                        "press Enter.");
        QVERIFY(form->Text4->isVisible());
        QCOMPARE(QApplication::focusWidget(), form->Command3);

        form->Picture1->setFocus();
        QTest::keyClick(form->Picture1, Qt::Key_C, Qt::ControlModifier);
        expectAnnounced("Picture of the plot copied.");
    }

    // Orca takes a change of text in a box it has not yet seen focused as the focus moving there,
    // and then says nothing of the box: Ready announces the focus first and empties it after.
    void readyMovesTheFocusBeforeItEmptiesTheBox() {
        enterText(form->Text1, "0");
        form->Command1->setFocus();
        events.clear();
        clickReady(*form);
        const auto first = [&](QAccessible::Event type) {
            const auto found =
                std::find(events.begin(), events.end(),
                          std::pair<QAccessible::Event, QObject*>(type, form->Text1));
            return found - events.begin();
        };
        const auto focus = first(QAccessible::Focus);
        QVERIFY(focus < qsizetype(events.size()));
        QVERIFY(first(QAccessible::TextRemoved) < qsizetype(events.size()));
        QVERIFY(focus < first(QAccessible::TextRemoved));
        QVERIFY(form->Text1->text().isEmpty());
    }

    void unusualRunsAreDescribed_data() {
        QTest::addColumn<int>("fnum");
        QTest::addColumn<bool>("ready");
        QTest::addColumn<QString>("x1");
        QTest::addColumn<QString>("y1");
        QTest::addColumn<QString>("x2");
        QTest::addColumn<QStringList>("plot");
        QTest::addColumn<QString>("finalBox");

        QTest::newRow("before any Ready")
            << 0 << false << "x1"
            << "y1"
            << "1"
            << QStringList{"one run",
                           "no equation chosen, so y prime equals 0 from x = 0.00 to x = 1.00",
                           "No axes", "20 steps", "y = 0.00000."}
            << QString();
        QTest::newRow("a single row")
            << 3 << true << "1"
            << "2"
            << "1" << QStringList{"y prime equals 2 at x = 1.00 only", "x = 1.00, y = 2.00000."}
            << QString();
        QTest::newRow("final x before initial x")
            << 2 << true << "3"
            << "0"
            << "1.5"
            << QStringList{"y prime equals x minus y from x = 3", "final x, 1.5,", "no rows"}
            << QString();
        QTest::newRow("a value beyond the range of numbers")
            << 2 << true << "0"
            << "1e308"
            << "1" << QStringList{"y prime equals x minus y at x = 0.00 only", "stopped early"}
            << QString();
        QTest::newRow("too many steps")
            << 1 << true << "0"
            << "0"
            << "1e12" << QStringList{"only the axes"} << "No run was made. ";
    }

    void unusualRunsAreDescribed() {
        QFETCH(int, fnum);
        QFETCH(bool, ready);
        QFETCH(QString, x1);
        QFETCH(QString, y1);
        QFETCH(QString, x2);
        QFETCH(QStringList, plot);
        QFETCH(QString, finalBox);

        if (fnum > 0)
            selectEquation(fnum - 1);
        if (ready)
            clickReady(*form);
        if (x1 != form->Text1->text())
            enterText(form->Text1, x1);
        if (y1 != form->Text3->text())
            enterText(form->Text3, y1);
        enterText(form->Text2, x2);

        const QString text = description(form->Picture1);
        for (const QString& fragment : plot)
            QVERIFY2(text.contains(fragment), qPrintable(fragment + " not in: " + text));
        if (!finalBox.isEmpty())
            QVERIFY2(description(form->Text2).startsWith(finalBox + text),
                     qPrintable(description(form->Text2)));
        else
            QCOMPARE(description(form->Text2), text);
        QCOMPARE(descriptionEvents(form->Text2), 1);
    }

    // Ctrl+C on the focused plot; the picture is what is seen, at the screen's resolution.
    void copyPictureCopiesWhatIsSeen() {
        selectEquation(1);
        readyAndRun(*form, "0", "0", "5");
        QApplication::clipboard()->clear();
        form->Picture1->setFocus();
        QCOMPARE(QApplication::focusWidget(), form->Picture1);
        QTest::keyClick(form->Picture1, Qt::Key_C, Qt::ControlModifier);

        const QMimeData* data = QApplication::clipboard()->mimeData();
        QVERIFY(data);
        QVERIFY(data->hasImage());
        QVERIFY(data->hasFormat("image/png"));
        QByteArray png = data->data("image/png");
        QBuffer buffer(&png);
        QImageReader reader(&buffer, "png");
        const QImage pasted = reader.read();
        QVERIFY2(!pasted.isNull(), qPrintable(reader.errorString()));

        const qreal ratio = form->devicePixelRatioF();
        const QSize area = form->Picture1->contentsRect().size();
        QCOMPARE(pasted.size(), QSize(qCeil(area.width() * ratio), qCeil(area.height() * ratio)));
        QCOMPARE(pasted.dotsPerMeterX(), qRound(96 * ratio / 0.0254));

        // The drawing area as the window system is given it: the same pixels.
        QByteArray why;
        form->Command1->setFocus();
        QVERIFY2(samePixels(pasted, drawingOnScreen(), why), why.constData());
        QVERIFY2(samePixels(qvariant_cast<QImage>(data->imageData()), pasted, why),
                 why.constData());
        // The red legend "y" was copied where it sits, over a part no dot of this run reaches,
        // and the dots too.
        const QRect legend(
            (form->Label4->geometry().topLeft() - form->Picture1->contentsRect().topLeft()) * ratio,
            form->Label4->size() * ratio);
        int legendRed = 0;
        int red = 0;
        for (int y = 0; y < pasted.height(); ++y)
            for (int x = 0; x < pasted.width(); ++x) {
                const bool isRed = pasted.pixel(x, y) == 0xFFFF0000;
                red += isRed;
                legendRed += isRed && legend.contains(x, y);
            }
        QVERIFY(legendRed > 5);
        QVERIFY(red - legendRed > 50);
    }

    // Focus that came by the keyboard shows on the plot's frame, and the drawing keeps the
    // colours that Copy Picture copies; some styles would tint the whole rectangle.
    void theFocusedPlotIsSeenAsItIsCopied() {
        selectEquation(1);
        readyAndRun(*form, "0", "0", "5");
        form->Command1->setFocus();
        PlotArea* plot = form->Picture1;
        const QImage unfocused = plot->grab().toImage();
        QTest::keyClick(form->Command1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), plot);
        QVERIFY(form->testAttribute(Qt::WA_KeyboardFocusChange));

        QByteArray why;
        const QImage drawing = plot->grab(plot->contentsRect()).toImage();
        QVERIFY2(samePixels(drawing, plot->picture(), why), why.constData());
        const QImage focused = plot->grab().toImage();
        QCOMPARE(focused.size(), unfocused.size());
        int changed = 0;
        for (int y = 0; y < focused.height(); ++y)
            for (int x = 0; x < focused.width(); ++x)
                changed += focused.pixel(x, y) != unfocused.pixel(x, y);
        QVERIFY(changed > 0);
    }

    // Before Ready the picture is the background and whatever dots a run drew, no legends.
    void copyPictureBeforeReady() {
        enterText(form->Text2, "1");
        form->Picture1->setFocus();
        QTest::keyClick(form->Picture1, Qt::Key_C, Qt::ControlModifier);
        const QImage pasted =
            qvariant_cast<QImage>(QApplication::clipboard()->mimeData()->imageData());
        QByteArray why;
        QVERIFY2(samePixels(pasted, drawingOnScreen(), why), why.constData());
    }

    // The context menu, opened from the keyboard as the Menu key does, offers Copy Picture first,
    // then the run's sound.
    void contextMenuCopiesThePicture() {
        selectEquation(0);
        readyAndRun(*form, "0", "1", "1");
        QApplication::clipboard()->clear();
        form->Picture1->setFocus();

        QStringList offered;
        QTimer::singleShot(50, this, [&offered] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction* action : menu->actions())
                offered << action->text();
            // Current as the menu opens, so a screen reader reads it and Enter takes it.
            if (menu->activeAction() == menu->actions().value(0))
                offered << QStringLiteral("(current)");
            QTest::keyClick(menu, Qt::Key_Return);
        });
        const QPoint at = form->Picture1->rect().center();
        QContextMenuEvent request(QContextMenuEvent::Keyboard, at, form->Picture1->mapToGlobal(at));
        QApplication::sendEvent(form->Picture1, &request);

        QCOMPARE(offered, (QStringList{"Copy Picture", "Play y", "Play y′", "(current)"}));
        const QMimeData* data = QApplication::clipboard()->mimeData();
        QVERIFY(data && data->hasFormat("image/png"));
        QByteArray why;
        QVERIFY2(samePixels(qvariant_cast<QImage>(data->imageData()), drawingOnScreen(), why),
                 why.constData());
    }
};

QTEST_MAIN(TestForm1Plot)
#include "test_form1_plot.moc"
