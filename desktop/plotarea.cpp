// SPDX-License-Identifier: MIT
#include "desktop/plotarea.h"

#include "core/raster.h"
#include "core/session.h"
#include "desktop/plotsound.h"
#include "desktop/translations.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QTimer>

#include <optional>
#include <tuple>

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
    // The factory is installed before any accessible interface for this widget is asked for, so
    // screen readers see the plot as a graphic from the start.
    QAccessible::installFactory(plotAccessible);
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    // A click focuses it as well, so that Ctrl+C after a click copies the picture clicked on.
    setFocusPolicy(Qt::StrongFocus);
    // The action is owned by this widget and shared with the context menu, where contextMenuEvent
    // may replace its text with the session's label for the same item.
    copyAction_ = new QAction(translated("PlotArea", QT_TRANSLATE_NOOP("PlotArea", "Copy Picture")), this);
    copyAction_->setShortcuts(QKeySequence::Copy);
    // Ctrl+C fires only while the plot itself has focus, so it does not take the copy shortcut
    // away from other widgets in the window.
    copyAction_->setShortcutContext(Qt::WidgetShortcut);
    connect(copyAction_, &QAction::triggered, this, &PlotArea::copyPicture);
    addAction(copyAction_);
    // paintEvent covers the whole widget with the image or the background fill and then the frame,
    // so Qt need not erase the background before each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QPalette colours = palette();
    // Children that inherit the palette, and style drawing that reads these roles, use the
    // raster's own background and foreground colours.
    colours.setColor(QPalette::Window, QColor::fromRgb(core::Raster::kBackground));
    colours.setColor(QPalette::WindowText, QColor::fromRgb(core::Raster::kForeground));
    setPalette(colours);
}

void PlotArea::fitRaster() {
    // When the widget is smaller than its border the contents size goes negative; expandedTo
    // clamps it, so a widget 3 pixels wide with a 2-pixel border on each side gives a width of 0,
    // not -1.
    const QSize size = contentsRect().size().expandedTo(QSize(0, 0));
    raster_.resize(size.width(), size.height(), devicePixelRatioF());
}

void PlotArea::showChanged(const core::Rect& changed) {
    // The session gives changes in drawing-area coordinates, so they are shifted past the border:
    // a change at (0,0) under a 2-pixel frame repaints from (2,2).
    if (!changed.isEmpty())
        update(QRect(changed.left, changed.top, changed.width, changed.height)
                   .translated(contentsRect().topLeft()));
}

QImage PlotArea::image() const {
    // The QImage wraps the raster's buffer without owning or copying it, with 4 bytes a row pixel
    // for RGB32, so it is only usable while the raster keeps that buffer at that size.
    QImage image(reinterpret_cast<const uchar*>(raster_.pixels()), raster_.deviceWidth(),
                 raster_.deviceHeight(), raster_.deviceWidth() * 4, QImage::Format_RGB32);
    // With the ratio set, QPainter draws this device-pixel image at the logical size of the
    // drawing area.
    image.setDevicePixelRatio(raster_.ratio());
    return image;
}

QImage PlotArea::picture() {
    // Fitting first makes the picture match the area as it is now, not as it was at the last
    // paint.
    fitRaster();
    // copy() detaches from the raster's buffer, so painting children below does not write into the
    // raster, and the picture stays valid after later resizes.
    QImage picture = image().copy();
    picture.setDevicePixelRatio(raster_.ratio());
    {
        QPainter painter(&picture);
        const QPoint origin = contentsRect().topLeft();
        // Only direct children that would be visible are drawn; their positions are in widget
        // coordinates, so subtracting the contents origin places them in drawing-area coordinates.
        for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisibleTo(this))
                painter.drawPixmap(child->pos() - origin, child->grab());
    }
    constexpr double kInchesPerMetre = 1 / 0.0254;
    // At ratio 1 this is 96 / 0.0254 = 3779.5, rounded to 3780 dots per metre; at ratio 2 it is
    // 7559, so a pasted image keeps its on-screen size.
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
    // The PNG is encoded into an in-memory byte array for the image/png format below.
    picture.save(&buffer, "PNG");
    auto* data = new QMimeData;
    // Other toolkits ask for image/png by name; Qt programs take the image itself.
    data->setImageData(picture);
    data->setData(QStringLiteral("image/png"), png);
    // The clipboard takes ownership of the QMimeData, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
    emit pictureCopied();
}

void PlotArea::attach(core::Session& session, std::function<void(const core::Effects&)> apply) {
    session_ = &session;
    apply_ = std::move(apply);
    sound_ = new PlotSound(this);
    // The session answers the end of the sound with effects, which are applied through the
    // function given here.
    connect(sound_, &PlotSound::finished, this, [this] { apply_(session_->soundEnded()); });
    // Told after the effects that started the sound are applied whole.
    connect(sound_, &PlotSound::unavailable, this, [this] { apply_(session_->soundUnavailable()); },
            Qt::QueuedConnection);
}

void PlotArea::playSound() {
    // Before attach there is no PlotSound, so the call does nothing; play() replaces any sound
    // already playing.
    if (sound_)
        sound_->play(session_->sound());
}

void PlotArea::stopSound() {
    if (sound_)
        sound_->stop();
}

std::optional<QPointF> PlotArea::ringCentre() const {
    // There is no ring before a session is attached or while the session has no trace point.
    const std::optional<core::TracePoint> trace = session_ ? session_->trace() : std::nullopt;
    if (!trace)
        return std::nullopt;
    // The half-pixel offset centres the ring on the pixel: column 10, row 4 under a 2-pixel border
    // gives (12.5, 6.5).
    return QPointF(contentsRect().topLeft()) +
           QPointF(trace->place.column + 0.5, trace->place.row + 0.5);
}

QRect PlotArea::ringArea() const {
    const std::optional<QPointF> centre = ringCentre();
    if (!centre)
        return {};
    // The reach adds the pen width to the radius, so the area covers the stroke and its
    // antialiased edge outside the radius.
    const double reach = core::kTraceRingRadius + core::kTraceRingWidth;
    // toAlignedRect rounds outward so that partly covered pixels are repainted, and the result is
    // cut to the drawing area, which leaves it empty when the ring lies wholly outside.
    return QRectF(*centre - QPointF(reach, reach), *centre + QPointF(reach, reach))
        .toAlignedRect()
        .intersected(contentsRect());
}

void PlotArea::showTrace() {
    // The old area is repainted before the new one is computed, so the ring is erased where it
    // was; an empty rect repaints nothing.
    update(ringShown_);
    ringShown_ = ringArea();
    update(ringShown_);
}

void PlotArea::keyPressEvent(QKeyEvent* event) {
    using core::PlotKey;
    // Modifiers must match exactly, so H and Shift+H differ, while Ctrl+H matches no entry and
    // falls through to QFrame.
    static const std::tuple<int, Qt::KeyboardModifiers, PlotKey> keys[] = {
        {Qt::Key_H, Qt::NoModifier, PlotKey::Play},
        {Qt::Key_H, Qt::ShiftModifier, PlotKey::PlaySlope},
        {Qt::Key_Escape, Qt::NoModifier, PlotKey::Stop},
        {Qt::Key_Left, Qt::NoModifier, PlotKey::Left},
        {Qt::Key_Right, Qt::NoModifier, PlotKey::Right},
        {Qt::Key_Home, Qt::NoModifier, PlotKey::Home},
        {Qt::Key_End, Qt::NoModifier, PlotKey::End},
        {Qt::Key_PageUp, Qt::NoModifier, PlotKey::PageUp},
        {Qt::Key_PageDown, Qt::NoModifier, PlotKey::PageDown},
    };
    const int key = event->key();
    // Dropping the keypad modifier lets keypad digits, arrows, Home, End and Page keys act like
    // the main ones.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (session_) {
        if (key >= Qt::Key_1 && key <= Qt::Key_9 && modifiers == Qt::NoModifier) {
            // Qt's digit key codes are consecutive, so Key_5 - Key_0 gives speed 5; 0 is not a
            // speed and goes on to the table.
            apply_(session_->setSpeed(key - Qt::Key_0));
            return;
        }
        for (const auto& [k, m, plotKey] : keys)
            if (k == key && m == modifiers) {
                apply_(session_->plotKey(plotKey));
                return;
            }
    }
    // Keys the session does not take, and every key before attach, go to QFrame, which passes them
    // on to the parent.
    QFrame::keyPressEvent(event);
}

// The output is opened once the plot can take a key, so that the key only hands the sound over.
void PlotArea::focusInEvent(QFocusEvent* event) {
    QFrame::focusInEvent(event);
    // A failure here is silent; the next play() tries again and emits unavailable if it still
    // cannot open the output.
    if (sound_)
        sound_->prepare();
}

void PlotArea::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    // Before attach the menu has only Copy Picture, with the text given in the constructor.
    if (!session_)
        menu.addAction(copyAction_);
    else
        for (const core::MenuItem& item : session_->plotMenu()) {
            const QString text = QString::fromStdString(item.text);
            // Reusing copyAction_ shows its Ctrl+C shortcut in the menu and runs the same copy.
            if (item.action == core::PlotMenu::CopyPicture) {
                copyAction_->setText(text);
                menu.addAction(copyAction_);
                continue;
            }
            // Every item other than Copy Picture and Play Solution plays the slope voice.
            const core::sound::Voice voice = item.action == core::PlotMenu::PlaySolution
                                                 ? core::sound::Voice::Solution
                                                 : core::sound::Voice::Slope;
            QAction* play = menu.addAction(text);
            play->setEnabled(item.enabled);
            // The connection ends with the action, which the stack-allocated menu deletes when it
            // goes out of scope.
            connect(play, &QAction::triggered, this,
                    [this, voice] { apply_(session_->play(voice)); });
        }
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
        // Fitting on each paint follows a change of device pixel ratio, such as a move to another
        // screen, that brings no resize.
        fitRaster();
        // The source rect is in device pixels: a 200×100 area at ratio 1.5 reads 300×150 pixels of
        // the raster.
        painter.drawImage(QRectF(area), image(),
                          QRectF(QPointF(0, 0), QSizeF(area.size()) * raster_.ratio()));
    }
    if (const std::optional<QPointF> ring = ringCentre()) {
        painter.save();
        // The clip keeps a ring near the edge from drawing over the border, which is drawn
        // afterwards in any case.
        painter.setClipRect(area);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor::fromRgb(core::kTraceRingColour), core::kTraceRingWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(*ring, core::kTraceRingRadius, core::kTraceRingRadius);
        // restore() removes the ring's clip, pen and antialiasing before the frame is drawn.
        painter.restore();
    }
    // The frame is drawn after the image and ring so it always lies on top of them.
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
    // Before the first paint has sized the raster, a resize leaves it unsized, and paintEvent
    // keeps drawing only the background.
    if (raster_.width() != 0)
        fitRaster();
}
