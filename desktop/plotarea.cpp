// SPDX-License-Identifier: MIT
#include "desktop/plotarea.h"

#include "core/raster.h"
#include "desktop/translations.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTimer>

namespace {

// A frame would read as a window to screen readers, which then skip it as inactive.
QAccessibleInterface* plotAccessible(const QString& key, QObject* object) {
    if (key == QLatin1String("PlotArea") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    return nullptr;
}

} // namespace

PlotArea::PlotArea(core::Raster& raster, QWidget* parent)
    : QFrame(parent)
    , raster_(raster) {
    QAccessible::installFactory(plotAccessible);
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    // A click focuses it as well, so that Ctrl+C after a click copies the picture clicked on.
    setFocusPolicy(Qt::StrongFocus);
    copyAction_ = new QAction(translated("PlotArea", QT_TRANSLATE_NOOP("PlotArea", "Copy Picture")), this);
    copyAction_->setShortcuts(QKeySequence::Copy);
    copyAction_->setShortcutContext(Qt::WidgetShortcut);
    connect(copyAction_, &QAction::triggered, this, &PlotArea::copyPicture);
    addAction(copyAction_);
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor::fromRgb(core::Raster::kBackground));
    colours.setColor(QPalette::WindowText, QColor::fromRgb(core::Raster::kForeground));
    setPalette(colours);
}

void PlotArea::fitRaster() {
    const QSize size = contentsRect().size().expandedTo(QSize(0, 0));
    raster_.resize(size.width(), size.height(), devicePixelRatioF());
}

void PlotArea::showChanged(const core::Rect& changed) {
    if (!changed.isEmpty())
        update(QRect(changed.left, changed.top, changed.width, changed.height)
                   .translated(contentsRect().topLeft()));
}

QImage PlotArea::image() const {
    QImage image(reinterpret_cast<const uchar*>(raster_.pixels()), raster_.deviceWidth(),
                 raster_.deviceHeight(), raster_.deviceWidth() * 4, QImage::Format_RGB32);
    image.setDevicePixelRatio(raster_.ratio());
    return image;
}

QImage PlotArea::picture() {
    fitRaster();
    QImage picture = image().copy();
    picture.setDevicePixelRatio(raster_.ratio());
    {
        QPainter painter(&picture);
        const QPoint origin = contentsRect().topLeft();
        for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisibleTo(this))
                painter.drawPixmap(child->pos() - origin, child->grab());
    }
    constexpr double kInchesPerMetre = 1 / 0.0254;
    const int dotsPerMetre = qRound(96 * raster_.ratio() * kInchesPerMetre);
    picture.setDotsPerMeterX(dotsPerMetre);
    picture.setDotsPerMeterY(dotsPerMetre);
    return picture;
}

void PlotArea::copyPicture() {
    const QImage picture = this->picture();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    auto* data = new QMimeData;
    // Other toolkits ask for image/png by name; Qt programs take the image itself.
    data->setImageData(picture);
    data->setData(QStringLiteral("image/png"), png);
    QGuiApplication::clipboard()->setMimeData(data);
    emit pictureCopied();
}

void PlotArea::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.addAction(copyAction_);
    // Made current once the menu shows, so that a screen reader reads it as the menu opens and
    // Enter takes it at once.
    QTimer::singleShot(0, &menu, [&menu, this] { menu.setActiveAction(copyAction_); });
    menu.exec(event->globalPos());
}

void PlotArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = contentsRect();
    // A raster never sized has had nothing drawn on it: the first frame shows the background
    // alone, without making and filling a megabyte of pixels for it.
    if (raster_.width() == 0) {
        painter.fillRect(area, QColor::fromRgb(core::Raster::kBackground));
    } else {
        fitRaster();
        painter.drawImage(QRectF(area), image(),
                          QRectF(QPointF(0, 0), QSizeF(area.size()) * raster_.ratio()));
    }
    drawFrame(&painter);
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect();
        // Some styles tint the whole rectangle; the drawing keeps its colours, as Copy Picture
        // copies them, and the focus shows on the frame.
        painter.setClipRegion(QRegion(rect()) - area);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void PlotArea::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    if (raster_.width() != 0)
        fitRaster();
}
