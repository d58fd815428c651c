// SPDX-License-Identifier: MIT
#pragma once

// The window's faces, colours and measures, as its description gives them.

#include <QFont>
#include <QRect>
#include <QRgb>

#include <optional>

class QWidget;

// Places and sizes are given in twips, 15 to a pixel at 96 dots per inch.
inline constexpr int kTwipsPerPixel = 15;
QRect twips(int left, int top, int width, int height);

// The proportional Japanese sans-serif face, or the first installed substitute.
QFont gothic(qreal points, bool bold, bool italic = false);
// The proportional Japanese serif face, or the first installed substitute.
QFont mincho(qreal points);

// Fills the widget with background, and writes its text in text when given.
void setColours(QWidget* widget, QRgb background, std::optional<QRgb> text = {});
