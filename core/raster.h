// SPDX-License-Identifier: MIT
#pragma once

// The plot's pixels: a drawing area of a size in logical pixels, held at that size times the
// screen's device pixel ratio, with a user coordinate window, one-pixel lines and single-pixel
// dots. One drawing pixel is one logical pixel: on a high-DPI screen it is a crisp block of
// device pixels, never smoothed. It remembers what changed since the shell last asked, so the
// shell repaints only that.

#include <cstdint>
#include <vector>

namespace core {

using Rgb = std::uint32_t; // 0xFFRRGGBB

// A rectangle of logical pixels; empty when width or height is not positive.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool isEmpty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The plot's coordinate window, for every place that needs it.
struct UserWindow {
    double left;
    double top;
    double right;
    double bottom;
};
inline constexpr UserWindow kPlotWindow{-2, 10, 18, -10};

class Raster {
public:
    static constexpr Rgb kBackground = 0xFF80FFFF;
    static constexpr Rgb kForeground = 0xFF404040;

    Raster();

    // Sizes beyond these are taken as these. A ratio that is not a positive finite number is
    // taken as 1, one outside [kMinRatio, kMaxRatio] as the nearest bound, and one that would
    // make more than kMaxDevicePixels is lowered until the pixels fit: ratio() tells what was
    // taken.
    static constexpr int kMaxSide = 4096;
    static constexpr double kMinRatio = 1.0 / 16;
    static constexpr double kMaxRatio = 16;
    static constexpr std::int64_t kMaxDevicePixels = std::int64_t(1) << 24;

    // The drawing area's size in logical pixels and the device pixels per logical pixel. What
    // was drawn is kept, logical pixel by logical pixel, as far as it still fits.
    void resize(int width, int height, double ratio);
    int width() const { return width_; }
    int height() const { return height_; }
    double ratio() const { return ratio_; }
    // The pixels, row after row, deviceWidth() to a row; never fewer than one.
    int deviceWidth() const { return deviceWidth_; }
    int deviceHeight() const { return deviceHeight_; }
    const Rgb* pixels() const { return pixels_.data(); }
    std::size_t pixelCount() const { return pixels_.size(); }

    // Fills the drawing area with the background; keeps the coordinate window.
    void Clear();
    void SetUserScale(double left, double top, double right, double bottom);
    void SetUserScale(const UserWindow& window) {
        SetUserScale(window.left, window.top, window.right, window.bottom);
    }
    // Points outside the window, infinite or NaN, draw nothing and are no error.
    void DrawLine(float xa, float ya, float xb, float yb);
    void DrawDot(float x, float y, Rgb colour);
    // The logical pixel DrawDot fills for (x, y), or for a point outside the window the nearest
    // pixel of the area's edge, with inside false.
    struct Place {
        int column = 0;
        int row = 0;
        bool inside = false;
    };
    Place placeOf(float x, float y) const;
    // Clear, then the two axes across the window and a unit tick on each for -10 ... 17.
    void DrawResetFrame();

    // What changed since the last call, in logical pixels.
    Rect takeChanged();

private:
    struct Point {
        double column;
        double row;
    };

    Point toPixels(double x, double y) const;
    void fillPixel(int column, int row, Rgb colour);
    void changed(int left, int top, int right, int bottom);

    UserWindow window_{0, 0, 1, 1};
    int width_ = 0;
    int height_ = 0;
    double ratio_ = 1;
    int deviceWidth_ = 1;
    int deviceHeight_ = 1;
    std::vector<Rgb> pixels_;
    // The changed part as inclusive bounds; left > right when nothing changed.
    int changedLeft_ = 0;
    int changedTop_ = 0;
    int changedRight_ = -1;
    int changedBottom_ = -1;
};

} // namespace core
