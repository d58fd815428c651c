// SPDX-License-Identifier: MIT
#pragma once

// The plot on screen. The pixels are a raster that the window's session draws into; this widget
// shows them as they are, without a copy, and repaints the part the session says changed. It
// keeps the raster the size of its drawing area (the inside of the border) at the screen's
// resolution. To accessibility tools the surface is a graphic named by its owner; its
// description, also set by the owner, says what is drawn. A click or Tab focuses it; Ctrl+C and
// the context menu (also on Shift+F10) copy the picture as it is seen. Attached to a session, it
// hands its keys and its menu's other items to it, plays its sound and rings its trace point.

#include <QFrame>
#include <QImage>

#include <functional>
#include <optional>

class PlotSound;
class QAction;
namespace core {
class Raster;
class Session;
struct Effects;
struct Rect;
} // namespace core

class PlotArea : public QFrame {
    Q_OBJECT

public:
    PlotArea(core::Raster& raster, QWidget* parent = nullptr);

    const core::Raster& raster() const { return raster_; }
    // Sizes the raster to the drawing area at the screen's device pixel ratio, if it is not; call
    // it before drawing on the raster. Once sized, the raster follows the area's size and ratio.
    void fitRaster();
    // Repaints what changed, given in logical pixels of the drawing area.
    void showChanged(const core::Rect& changed);
    // The drawing area as it is seen, child widgets such as legend labels included, in device
    // pixels, with the screen's resolution recorded for programs that paste it.
    QImage picture();
    // Puts the picture on the clipboard as PNG and as an image.
    void copyPicture();

    // The session whose raster this is, and where what its handlers answer is applied.
    void attach(core::Session& session, std::function<void(const core::Effects&)> apply);
    // Plays the session's sound in place of what plays.
    void playSound();
    void stopSound();
    // Repaints the trace point's ring where the session has it now, and no longer where it was.
    void showTrace();
    PlotSound* sound() const { return sound_; }

signals:
    void pictureCopied();

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    // The raster's pixels as an image that shares them.
    QImage image() const;
    // The trace point's pixel centre and what its ring covers, in widget coordinates.
    std::optional<QPointF> ringCentre() const;
    QRect ringArea() const;

    core::Raster& raster_;
    QAction* copyAction_ = nullptr;
    core::Session* session_ = nullptr;
    std::function<void(const core::Effects&)> apply_;
    PlotSound* sound_ = nullptr;
    QRect ringShown_;
};
