// SPDX-License-Identifier: MIT
#include "core/raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace core {
namespace {

// The window is closed: a point on its right or bottom edge belongs to the last pixel.
int clampedPixel(double position, int size) {
    // The position is floored, then clamped: position 10.0 in a size of 10 lands in pixel 9, and
    // -0.5 in pixel 0.
    return std::clamp(static_cast<int>(std::floor(position)), 0, size - 1);
}

int deviceSide(int logical, double ratio) {
    // The side is rounded up and is at least 1: 3 logical pixels at ratio 1.5 give 5 device
    // pixels, and a zero side still gives one.
    return std::max(1, static_cast<int>(std::ceil(logical * ratio)));
}

// A shell passes on what its toolkit reports, which a broken screen or a page's zoom may make
// zero, negative, not a number or absurdly large.
double usableRatio(int width, int height, double ratio) {
    // NaN fails this test as well, so it becomes 1.
    if (!(std::isfinite(ratio) && ratio > 0))
        ratio = 1;
    ratio = std::clamp(ratio, Raster::kMinRatio, Raster::kMaxRatio);
    const double area = double(width) * height;
    // A first cut scales the ratio so the area fits kMaxDevicePixels. The loop then shaves 1% at a
    // time, because rounding each side up can still overshoot. A zero area never passes this test,
    // so it is never divided by.
    if (area * ratio * ratio > Raster::kMaxDevicePixels)
        ratio = std::sqrt(Raster::kMaxDevicePixels / area);
    while (std::int64_t(deviceSide(width, ratio)) * deviceSide(height, ratio) >
           Raster::kMaxDevicePixels)
        ratio *= 0.99;
    return ratio;
}

// Liang-Barsky clipping to [0, width] x [0, height]. The coordinate that lies on the boundary
// a point was clipped to is set exactly: a point far outside leaves too few significant bits to
// land on the boundary by arithmetic.
bool liangBarskyClip(double& x0, double& y0, double& x1, double& y1, double width, double height) {
    // t0 and t1 are the fractions of the segment kept. The p and q pairs stand for the left,
    // right, top and bottom edges: a negative p enters through its edge, and a positive p leaves
    // through it. entry and exit remember which edge set t0 and t1.
    double t0 = 0;
    double t1 = 1;
    int entry = -1;
    int exit = -1;
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0, width - x0, y0, height - y0};
    for (int i = 0; i < 4; ++i) {
        // When the segment is parallel to this edge, lying outside it leaves nothing to draw, and
        // lying inside puts no limit on t.
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0 && t > t0) {
            t0 = t;
            entry = i;
        } else if (p[i] > 0 && t < t1) {
            t1 = t;
            exit = i;
        }
        if (t0 > t1)
            return false;
    }
    const auto place = [&](double t, int boundary, double& x, double& y) {
        if (boundary < 0)
            return;
        x = x0 + t * dx;
        y = y0 + t * dy;
        const double edges[4] = {0, width, 0, height};
        (boundary < 2 ? x : y) = edges[boundary];
    };
    // The end is placed first, while x0 and y0 still hold the start that place reads. Placing the
    // start first would move the end along the wrong line.
    double ex = x1;
    double ey = y1;
    place(t1, exit, ex, ey);
    place(t0, entry, x0, y0);
    x1 = ex;
    y1 = ey;
    return true;
}

} // namespace

// pixels_ holds at least one pixel from here on, since deviceSide never returns less than 1.
Raster::Raster()
    : pixels_(1, kBackground) {
}

void Raster::resize(int width, int height, double ratio) {
    width = std::clamp(width, 0, kMaxSide);
    height = std::clamp(height, 0, kMaxSide);
    ratio = usableRatio(width, height, ratio);
    // When the clamped size and the usable ratio are unchanged, the pixels and the changed
    // rectangle are kept.
    if (width == width_ && height == height_ && ratio == ratio_)
        return;
    const std::vector<Rgb> old = std::exchange(pixels_, {});
    const int oldWidth = width_;
    const int oldHeight = height_;
    const int oldDeviceWidth = deviceWidth_;
    const int oldDeviceHeight = deviceHeight_;
    const double oldRatio = ratio_;
    width_ = width;
    height_ = height;
    ratio_ = ratio;
    // What changed is told in the new size: a shell repaints the whole plot on a resize anyway.
    changedRight_ = std::min(changedRight_, width - 1);
    changedBottom_ = std::min(changedBottom_, height - 1);
    deviceWidth_ = deviceSide(width, ratio);
    deviceHeight_ = deviceSide(height, ratio);
    pixels_.assign(static_cast<std::size_t>(deviceWidth_) * static_cast<std::size_t>(deviceHeight_),
                   kBackground);
    // Keep what was drawn: copy each logical pixel, whatever the old and new resolutions.
    const int columns = std::min(width, oldWidth);
    const int rows = std::min(height, oldHeight);
    for (int row = 0; row < rows; ++row) {
        const int oldY = std::min(static_cast<int>(row * oldRatio), oldDeviceHeight - 1);
        const Rgb* source = old.data() + static_cast<std::size_t>(oldY) * oldDeviceWidth;
        for (int column = 0; column < columns; ++column) {
            const int oldX = std::min(static_cast<int>(column * oldRatio), oldDeviceWidth - 1);
            fillPixel(column, row, source[oldX]);
        }
    }
}

void Raster::Clear() {
    std::fill(pixels_.begin(), pixels_.end(), kBackground);
    changed(0, 0, width_ - 1, height_ - 1);
}

void Raster::SetUserScale(double left, double top, double right, double bottom) {
    window_ = {left, top, right, bottom};
}

// This is a linear map: window.left goes to column 0 and right to width_, top to row 0 and bottom
// to height_. Example: a window from -10 to 17 over 270 columns puts x = 0 at column 100.
Raster::Point Raster::toPixels(double x, double y) const {
    return {(x - window_.left) * width_ / (window_.right - window_.left),
            (y - window_.top) * height_ / (window_.bottom - window_.top)};
}

Raster::Place Raster::placeOf(float x, float y) const {
    if (width_ <= 0 || height_ <= 0)
        return {};
    const Point p = toPixels(x, y);
    // inside uses the same closed window as DrawDot. The first clamp keeps far-off values small
    // enough for clampedPixel's int cast, and NaN gives pixel 0.
    const bool inside = p.column >= 0 && p.column <= width_ && p.row >= 0 && p.row <= height_;
    const auto pixel = [](double position, int size) {
        return std::isnan(position) ? 0 : clampedPixel(std::clamp(position, -1.0, size + 1.0), size);
    };
    return {pixel(p.column, width_), pixel(p.row, height_), inside};
}

void Raster::DrawDot(float x, float y, Rgb colour) {
    if (width_ <= 0 || height_ <= 0)
        return;
    const Point p = toPixels(x, y);
    // Also false for NaN and infinity.
    if (!(p.column >= 0 && p.column <= width_ && p.row >= 0 && p.row <= height_))
        return;
    const int column = clampedPixel(p.column, width_);
    const int row = clampedPixel(p.row, height_);
    fillPixel(column, row, colour);
    changed(column, row, column, row);
}

void Raster::DrawLine(float xa, float ya, float xb, float yb) {
    if (width_ <= 0 || height_ <= 0)
        return;
    Point a = toPixels(xa, ya);
    Point b = toPixels(xb, yb);
    for (double* v : {&a.column, &a.row, &b.column, &b.row}) {
        if (std::isnan(*v))
            return;
        // Keeps the clip arithmetic finite while leaving the direction as good as unchanged.
        *v = std::clamp(*v, -1e300, 1e300);
    }
    if (!liangBarskyClip(a.column, a.row, b.column, b.row, width_, height_))
        return;

    // After clipping, both ends lie within [0, width] x [0, height], so clamping only moves a
    // right or bottom boundary into the last pixel. The box of the two ends holds every pixel the
    // line fills.
    int x0 = clampedPixel(a.column, width_);
    int y0 = clampedPixel(a.row, height_);
    const int x1 = clampedPixel(b.column, width_);
    const int y1 = clampedPixel(b.row, height_);
    changed(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));

    // This is integer Bresenham with a negative dy: each step moves in x, in y or in both, and the
    // end pixel is filled too. Example: (0,0) to (3,1) fills (0,0), (1,0), (2,1) and (3,1).
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        fillPixel(x0, y0, kForeground);
        if (x0 == x1 && y0 == y1)
            break;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

void Raster::DrawResetFrame() {
    // The axes through 0 span the window. Each whole number from -10 to 17 gets ticks 0.1 to
    // either side, and ticks outside the window are clipped away.
    Clear();
    DrawLine(static_cast<float>(window_.left), 0, static_cast<float>(window_.right), 0);
    DrawLine(0, static_cast<float>(window_.top), 0, static_cast<float>(window_.bottom));
    for (int i = -10; i <= 17; ++i) {
        const auto at = static_cast<float>(i);
        DrawLine(at, -0.1f, at, 0.1f);
        DrawLine(-0.1f, at, 0.1f, at);
    }
}

Rect Raster::takeChanged() {
    Rect rect;
    // Nothing changed gives an empty Rect. Reading resets the rectangle to left 0 and right -1,
    // the empty state that changed() tests for.
    if (changedLeft_ <= changedRight_ && changedTop_ <= changedBottom_)
        rect = {changedLeft_, changedTop_, changedRight_ - changedLeft_ + 1,
                changedBottom_ - changedTop_ + 1};
    changedLeft_ = changedTop_ = 0;
    changedRight_ = changedBottom_ = -1;
    return rect;
}

void Raster::changed(int left, int top, int right, int bottom) {
    // An empty rectangle is ignored. The first one after a reset is taken as it is, and later ones
    // widen the union.
    if (left > right || top > bottom)
        return;
    if (changedLeft_ > changedRight_) {
        changedLeft_ = left;
        changedTop_ = top;
        changedRight_ = right;
        changedBottom_ = bottom;
        return;
    }
    changedLeft_ = std::min(changedLeft_, left);
    changedTop_ = std::min(changedTop_, top);
    changedRight_ = std::max(changedRight_, right);
    changedBottom_ = std::max(changedBottom_, bottom);
}

void Raster::fillPixel(int column, int row, Rgb colour) {
    // At ratio 1 a logical pixel is exactly one device pixel. Otherwise it covers device pixels
    // from floor(c * ratio) up to floor((c + 1) * ratio), at least one and never past the edge.
    // Example: at ratio 1.5, column 1 covers device columns 1 and 2.
    if (ratio_ == 1) {
        pixels_[static_cast<std::size_t>(row) * deviceWidth_ + column] = colour;
        return;
    }
    const auto deviceRange = [this](int logical, int limit) {
        const int first = static_cast<int>(std::floor(logical * ratio_));
        const int last = static_cast<int>(std::floor((logical + 1) * ratio_));
        return std::pair{std::min(first, limit - 1), std::clamp(last, first + 1, limit)};
    };
    const auto [x0, x1] = deviceRange(column, deviceWidth_);
    const auto [y0, y1] = deviceRange(row, deviceHeight_);
    for (int y = y0; y < y1; ++y) {
        Rgb* line = pixels_.data() + static_cast<std::size_t>(y) * deviceWidth_;
        std::fill(line + x0, line + x1, colour);
    }
}

} // namespace core
