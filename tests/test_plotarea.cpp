// SPDX-License-Identifier: MIT
// The plot area on screen, at device pixel ratios 1, 1.5 and 2 (QT_SCALE_FACTOR is set per run in
// CMake): it keeps its raster the size of its drawing area at the screen's resolution and shows
// the raster's pixels as they are. What the pixels are is the raster's own test.

#include "core/raster.h"
#include "desktop/plotarea.h"
#include "rasterpixel.h"

#include <QLabel>
#include <QTest>

#include <cmath>

class TestPlotArea : public QObject {
    Q_OBJECT

private:
    core::Raster raster;
    PlotArea* plot = nullptr;

    // The colour on screen of the drawing area's logical pixel, at the centre of its device block.
    static QRgb shownAt(const QImage& shown, QPoint inside, int column, int row) {
        const qreal ratio = shown.devicePixelRatio();
        return shown.pixel(int((inside.x() + column + 0.5) * ratio),
                           int((inside.y() + row + 0.5) * ratio));
    }

private slots:
    void init() {
        raster = core::Raster();
        plot = new PlotArea(raster);
        plot->resize(505, 505);
        raster.SetUserScale(core::kPlotWindow);
        plot->show();
        QVERIFY(QTest::qWaitForWindowExposed(plot));
        if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
            QCOMPARE(plot->devicePixelRatioF(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    }

    void cleanup() {
        delete plot;
        plot = nullptr;
    }

    void rasterIsTheDrawingAreaAtTheScreensResolution() {
        // Nothing drawn yet: the plot shows its background without a raster of its size.
        QCOMPARE(raster.width(), 0);
        QCOMPARE(plot->grab().toImage().pixel(plot->contentsRect().center()),
                 core::Raster::kBackground);
        plot->fitRaster();
        const QSize area = plot->contentsRect().size();
        QVERIFY(area.width() > 400 && area.width() < 505);
        QCOMPARE(raster.width(), area.width());
        QCOMPARE(raster.height(), area.height());
        const qreal ratio = plot->devicePixelRatioF();
        QCOMPARE(raster.ratio(), ratio);
        QCOMPARE(raster.deviceWidth(), int(std::ceil(area.width() * ratio)));
        plot->resize(305, 205);
        QCOMPARE(raster.width(), plot->contentsRect().width());
        QCOMPARE(raster.height(), plot->contentsRect().height());
    }

    void showsTheRastersPixels() {
        plot->fitRaster();
        raster.DrawResetFrame();
        raster.DrawDot(5, 5, 0xFFFF0000);
        plot->showChanged(raster.takeChanged());
        const QImage shown = plot->grab().toImage();
        const QPoint inside = plot->contentsRect().topLeft();
        const int W = raster.width();
        const int H = raster.height();
        for (int row = 0; row < H; row += 7)
            for (int column = 0; column < W; column += 5)
                QCOMPARE(shownAt(shown, inside, column, row), logicalPixel(raster, column, row));
        const int column = int((5.0 + 2) * W / 20);
        const int row = int((10 - 5.0) * H / 20);
        QCOMPARE(shownAt(shown, inside, column, row), QRgb(0xFFFF0000));
        QCOMPARE(shownAt(shown, inside, 2 * W / 20, H / 2), core::Raster::kForeground);
    }

    void pictureHasTheLegendsOnTop() {
        raster.DrawResetFrame();
        auto* legend = new QLabel(QStringLiteral("y"), plot);
        legend->setStyleSheet(QStringLiteral("background: #ff0000"));
        legend->move(112, 8);
        legend->show();
        raster.Clear();
        QVERIFY(legend->isVisible());
        const QImage picture = plot->picture();
        const qreal ratio = picture.devicePixelRatio();
        QCOMPARE(ratio, plot->devicePixelRatioF());
        QCOMPARE(picture.size(), QSize(raster.deviceWidth(), raster.deviceHeight()));
        const QPoint inside = plot->contentsRect().topLeft();
        const QPoint label = legend->geometry().center() - inside;
        QCOMPARE(picture.pixel(int(label.x() * ratio), int(label.y() * ratio)), QRgb(0xFFFF0000));
        QCOMPARE(picture.pixel(int(300 * ratio), int(300 * ratio)), core::Raster::kBackground);
    }
};

QTEST_MAIN(TestPlotArea)
#include "test_plotarea.moc"
