// SPDX-License-Identifier: MIT
// The plot's keys and menu in the real window on X, with a sound server to play into: H, Shift+H
// and Escape start and stop the sound in the session and in the player, the digits set the speed,
// the trace keys move the ring drawn over the plot (never into its pixels) and the results list's
// current row, and the list's current row moves the ring back.

#include "formdriver.h"
#include "rasterpixel.h"
#include "desktop/plotsound.h"

#include "core/raster.h"
#include "core/session.h"
#include "core/sound.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

namespace {

struct ShownItem {
    QString text;
    bool enabled;
    bool operator==(const ShownItem&) const = default;
};

// The plot's context menu as it opens from the Menu key: its items, then whatever `choose` does
// in it (close it by default).
std::vector<ShownItem> openMenu(PlotArea* plot, const std::function<void(QMenu*)>& choose = {}) {
    std::vector<ShownItem> items;
    QTimer::singleShot(100, plot, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions())
            items.push_back({action->text(), action->isEnabled()});
        if (choose)
            choose(menu);
        else
            menu->close();
    });
    const QPoint at = plot->rect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, at, plot->mapToGlobal(at));
    QApplication::sendEvent(plot, &request); // returns when the menu closes
    return items;
}

std::vector<ShownItem> sessionItems(const core::Session& session) {
    std::vector<ShownItem> items;
    for (const core::MenuItem& item : session.plotMenu())
        items.push_back({QString::fromStdString(item.text), item.enabled});
    return items;
}

} // namespace

class TestForm1Sound : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<Form1> form;
    QStringList messages;

    const core::Session& session() const { return form->session(); }
    PlotSound* player() const { return form->Picture1->sound(); }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        form->Picture1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form->Picture1, Qt::Key(key), modifiers);
    }
    // y' = x - y from 0, 0 to 5: 101 dots, the first at the axes' crossing.
    void run() {
        form->List2->setFocus();
        form->List2->setCurrentRow(1);
        readyAndRun(*form, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("5"));
        QCOMPARE(form->List1->rowCount(), 101);
    }
    std::vector<float> expectedSound(core::sound::Voice voice) const {
        return core::sound::play({session().results(), 0, 101, session().formValues(), voice},
                                 session().speed());
    }

private slots:
    void init() {
        messages.clear();
        form = std::make_unique<Form1>();
        form->setMessageHandler([this](QWidget*, const QString& text) { messages << text; });
        form->show();
        form->activateWindow(); // there is no window manager to do it
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QVERIFY(player());
        form->Picture1->setFocus(Qt::TabFocusReason);
        QVERIFY2(player()->prepare(), "no sound output: the test needs a sound server");
    }
    void cleanup() {
        form.reset();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join(QLatin1Char('\n'))));
    }

    void menuFollowsTheSession() {
        const std::vector<ShownItem> before = openMenu(form->Picture1);
        QCOMPARE(before.size(), 3u);
        QCOMPARE(before, sessionItems(session()));
        QVERIFY(before[0].enabled);
        QVERIFY(!before[1].enabled);
        QVERIFY(!before[2].enabled);
        run();
        const std::vector<ShownItem> after = openMenu(form->Picture1);
        QCOMPARE(after, sessionItems(session()));
        QVERIFY(after[1].enabled && after[2].enabled);
    }

    void menuPlays_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("voice");
        QTest::newRow("Play y") << 1 << int(core::sound::Voice::Solution);
        QTest::newRow("Play y'") << 2 << int(core::sound::Voice::Slope);
    }
    void menuPlays() {
        QFETCH(int, item);
        QFETCH(int, voice);
        run();
        openMenu(form->Picture1, [item](QMenu* menu) {
            menu->setActiveAction(menu->actions().at(item));
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QVERIFY(session().playing());
        QVERIFY(player()->isPlaying());
        QVERIFY(session().sound() == expectedSound(core::sound::Voice(voice)));
    }

    void keysPlayAndStop() {
        run();
        key(Qt::Key_H);
        QVERIFY(session().playing());
        QVERIFY(player()->isPlaying());
        QVERIFY(session().sound() == expectedSound(core::sound::Voice::Solution));
        key(Qt::Key_H);
        QVERIFY(!session().playing());
        QVERIFY(!player()->isPlaying());

        key(Qt::Key_H, Qt::ShiftModifier);
        QVERIFY(session().playing());
        QVERIFY(player()->isPlaying());
        QVERIFY(session().sound() == expectedSound(core::sound::Voice::Slope));
        QVERIFY(session().sound() != expectedSound(core::sound::Voice::Solution));
        key(Qt::Key_Escape);
        QVERIFY(!session().playing());
        QVERIFY(!player()->isPlaying());
    }

    void soundEndsByItself() {
        run();
        key(Qt::Key_9); // the shortest
        key(Qt::Key_H);
        QVERIFY(player()->isPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(!session().playing(), core::sound::durationMs(9) + 5'000);
        QVERIFY(!player()->isPlaying());
    }

    void digitsSetTheSpeed() {
        run();
        for (int speed : {1, 9, 3, 7, 5, 2}) {
            key(Qt::Key_0 + speed);
            QCOMPARE(session().speed(), speed);
        }
        key(Qt::Key_0);
        QCOMPARE(session().speed(), 2);
        key(Qt::Key_4, Qt::ControlModifier);
        QCOMPARE(session().speed(), 2);
        key(Qt::Key_H);
        QCOMPARE(qsizetype(session().sound().size()),
                 qsizetype(core::sound::durationMs(2)) * core::sound::kSampleRate / 1000 *
                     core::sound::kChannels);
    }

    // The ring around the traced dot shows on the plot as it is painted, and neither in the
    // session's raster nor in the copied picture.
    void traceRingAndList() {
        run();
        const std::vector<core::Rgb> pixels(session().raster().pixels(),
                                            session().raster().pixels() +
                                                session().raster().pixelCount());
        const QRgb ring = core::kTraceRingColour;
        const int reach = int(core::kTraceRingRadius);

        key(Qt::Key_End);
        std::optional<core::TracePoint> at = session().trace();
        QVERIFY(at);
        QCOMPARE(at->row, 100);
        QCOMPARE(form->List1->currentRow(), 100);
        QVERIFY(form->List1->isRowSelected(100));
        QCOMPARE(form->List1->selection().count(), 1);
        // Right of the last dot and above it lie neither the curve nor an axis.
        const QPoint offsets[] = {{reach, 0}, {0, -reach}};
        {
            const ShownPlot shown(form->Picture1);
            const QImage copied = form->Picture1->picture();
            for (QPoint offset : offsets) {
                const QPoint p = QPoint(at->place.column, at->place.row) + offset;
                QCOMPARE(QColor(shown.at(p.x(), p.y())), QColor(ring));
                QCOMPARE(QColor(logicalPixel(session().raster(), p.x(), p.y())),
                         QColor(core::Raster::kBackground));
                const qreal ratio = copied.devicePixelRatio();
                QCOMPARE(QColor(copied.pixel(int((p.x() + 0.5) * ratio),
                                             int((p.y() + 0.5) * ratio))),
                         QColor(core::Raster::kBackground));
            }
        }

        key(Qt::Key_Home);
        QCOMPARE(session().trace()->row, 0);
        QCOMPARE(form->List1->currentRow(), 0);
        key(Qt::Key_Right);
        QCOMPARE(session().trace()->row, 1);
        QCOMPARE(form->List1->currentRow(), 1);
        key(Qt::Key_PageDown);
        QCOMPARE(session().trace()->row, 11);
        QCOMPARE(form->List1->currentRow(), 11);
        key(Qt::Key_Left);
        QCOMPARE(session().trace()->row, 10);
        QCOMPARE(form->List1->currentRow(), 10);

        // The user moves the list's current row: the ring follows, the list is left as moved.
        form->List1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form->List1, Qt::Key_End);
        QCOMPARE(form->List1->currentRow(), 100);
        QCOMPARE(session().trace()->row, 100);
        QTest::keyClick(form->List1, Qt::Key_Up);
        QCOMPARE(session().trace()->row, 99);
        at = session().trace();
        QCOMPARE(form->List1->currentRow(), 99);
        {
            const ShownPlot shown(form->Picture1);
            const QPoint p = QPoint(at->place.column, at->place.row) + QPoint(0, -reach);
            QCOMPARE(QColor(shown.at(p.x(), p.y())), QColor(ring));
        }
        QVERIFY(std::equal(pixels.begin(), pixels.end(), session().raster().pixels()));

        // Ready forgets the trace point, and its ring goes.
        clickReady(*form);
        QVERIFY(!session().trace());
        const ShownPlot shown(form->Picture1);
        const QPoint p = QPoint(at->place.column, at->place.row) + QPoint(0, -reach);
        QCOMPARE(QColor(shown.at(p.x(), p.y())), QColor(core::Raster::kBackground));
    }

    // Keys the plot does not take go on as before.
    void tabLeavesThePlot() {
        key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->Text1);
    }
};

QTEST_MAIN(TestForm1Sound)
#include "test_form1_sound.moc"
