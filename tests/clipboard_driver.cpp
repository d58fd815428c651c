// SPDX-License-Identifier: MIT
// clipboard_driver OUT.png, on an X server: makes the typical run, presses Ctrl+C on the focused
// plot, then asks xclip, as any other program would, what the clipboard offers and for its PNG.
// The PNG goes to OUT.png and must show the plot's picture pixel for pixel.

#include "formdriver.h"
#include "desktop/plotarea.h"
#include "desktop/form1.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

// xclip asks this program for the data while it runs, so the event loop must keep turning.
QByteArray askXclip(const QStringList& arguments) {
    QProcess xclip;
    QEventLoop loop;
    QObject::connect(&xclip, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&xclip, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(20'000, &loop, &QEventLoop::quit); // a safety net, not a timing
    xclip.start(QStringLiteral("xclip"), arguments);
    loop.exec();
    if (xclip.state() != QProcess::NotRunning) {
        xclip.kill();
        xclip.waitForFinished();
        std::fprintf(stderr, "FAIL: xclip %s did not finish\n", qPrintable(arguments.join(' ')));
        return {};
    }
    std::fputs(xclip.readAllStandardError().constData(), stderr);
    return xclip.readAllStandardOutput();
}

int fail(const char* why) {
    std::fprintf(stderr, "FAIL: %s\n", why);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: clipboard_driver OUT.png\n", stderr);
        return 2;
    }
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return fail("needs the xcb platform on an X server");

    Form1 form;
    form.setMessageHandler([](QWidget*, const QString& text) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    });
    form.show();
    form.activateWindow();
    if (!QTest::qWaitForWindowActive(&form))
        return fail("the window did not become active");
    form.List2->setCurrentRow(1);
    readyAndRun(form, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("5"));
    form.Picture1->setFocus();
    if (QApplication::focusWidget() != form.Picture1)
        return fail("the plot did not take the focus");
    QTest::keyClick(form.Picture1, Qt::Key_C, Qt::ControlModifier);

    const QByteArray targets = askXclip({"-selection", "clipboard", "-t", "TARGETS", "-o"});
    std::printf("targets offered:\n%s", targets.constData());
    if (!targets.split('\n').contains("image/png"))
        return fail("image/png is not offered");

    const QByteArray png = askXclip({"-selection", "clipboard", "-t", "image/png", "-o"});
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly) || out.write(png) != png.size())
        return fail("cannot write the PNG");
    out.close();

    const QImage pasted = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
    const QImage expected = form.Picture1->picture().convertToFormat(QImage::Format_RGB32);
    if (pasted.isNull())
        return fail("the pasted data is no PNG");
    if (pasted.size() != expected.size())
        return fail("the pasted picture has another size than the plot");
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (pasted.pixel(x, y) != expected.pixel(x, y))
                return fail("the pasted picture differs from the plot");
    std::printf("ok: %d x %d PNG, %lld bytes\n", pasted.width(), pasted.height(),
                static_cast<long long>(png.size()));
    return 0;
}
