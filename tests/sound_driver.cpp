// SPDX-License-Identifier: MIT
// sound_driver PREFIX: the window makes a run of y' = -y from x = -2, y = 8 to x = 18, whose y
// crosses the whole plot from left to right, then plays it with H on the focused plot as a user
// does. It writes the samples the core made for it to PREFIX.f32 and the x of each dot played to
// PREFIX.x, one a line, and prints what the window did, one fact a line: each message for the
// user, whether the sound came to its end, and the state of the window after a Right and H again
// (rows, list current row, trace point, the raster's checksum).

#include "formdriver.h"

#include "core/raster.h"
#include "desktop/translations.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <cstdio>

namespace {

void say(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

std::uint64_t checksum(const core::Raster& raster) {
    std::uint64_t sum = 1469598103934665603u;
    for (std::size_t i = 0; i < raster.pixelCount(); ++i)
        sum = (sum ^ raster.pixels()[i]) * 1099511628211u;
    return sum;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: sound_driver PREFIX\n");
        return 2;
    }
    const QString prefix = QString::fromLocal8Bit(argv[1]);
    loadTranslations(app);
    Form1::useWindowFace();
    Form1 form;
    form.setMessageHandler([](QWidget*, const QString& text) { say("message: " + text); });
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    form.List2->setFocus();
    form.List2->setCurrentRow(0);
    readyAndRun(form, QStringLiteral("-2"), QStringLiteral("8"), QStringLiteral("18"));
    const core::Session& session = form.session();

    form.Picture1->setFocus(Qt::TabFocusReason);
    // Time for the recorder to be listening too.
    QTest::qWait(500);
    QTest::keyClick(form.Picture1, Qt::Key_H);
    QFile samples(prefix + QStringLiteral(".f32"));
    if (!samples.open(QIODevice::WriteOnly))
        return 1;
    samples.write(reinterpret_cast<const char*>(session.sound().data()),
                  qint64(session.sound().size() * sizeof(float)));
    samples.close();
    QFile xs(prefix + QStringLiteral(".x"));
    if (!xs.open(QIODevice::WriteOnly | QIODevice::Text))
        return 1;
    QTextStream xsText(&xs);
    xsText.setRealNumberPrecision(17);
    for (std::int64_t i = 0; i < form.results().size(); ++i)
        xsText << form.results().row(i).x << '\n';
    xsText.flush();
    xs.close();

    QElapsedTimer waited;
    waited.start();
    const qint64 limit = core::sound::durationMs(session.speed()) + 5'000;
    while (session.playing() && waited.elapsed() < limit)
        QTest::qWait(20);
    say(session.playing() ? QStringLiteral("still playing") : QStringLiteral("played"));
    QTest::qWait(300);

    QTest::keyClick(form.Picture1, Qt::Key_Right);
    QTest::qWait(400);
    QTest::keyClick(form.Picture1, Qt::Key_H);
    QTest::qWait(100);
    QTest::keyClick(form.Picture1, Qt::Key_Escape);
    QTest::qWait(100);
    say(QStringLiteral("rows %1").arg(form.List1->rowCount()));
    say(QStringLiteral("list current %1").arg(form.List1->currentRow()));
    const std::optional<core::TracePoint> trace = session.trace();
    say(QStringLiteral("trace %1").arg(trace ? trace->row : -1));
    say(QStringLiteral("raster %1").arg(checksum(session.raster())));
    say(QStringLiteral("playing %1").arg(session.playing()));
    return 0;
}
