// SPDX-License-Identifier: MIT
// The plot's pixels, at device pixel ratios 1, 1.5 and 2; every check goes through logical
// pixels, and a logical pixel must be one colour over its whole block of device pixels.

#include "core/raster.h"
#include "rasterpixel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

namespace {

using core::Raster;
using core::Rect;
using core::Rgb;

constexpr Rgb kRed = 0xFFFF0000;
constexpr Rgb kBlue = 0xFF0000FF;
constexpr int kSize = 501; // the plot area's drawing area at 96 dots per inch

struct Pixel {
    int column;
    int row;
    auto operator<=>(const Pixel&) const = default;
};

class RasterTest : public testing::TestWithParam<double> {
protected:
    void SetUp() override {
        raster.resize(kSize, kSize, GetParam());
        raster.SetUserScale(core::kPlotWindow);
        raster.takeChanged();
    }

    // The documented mapping of the plot's window, with points on the closed right and bottom
    // edges in the last pixel.
    static Pixel expectedPixel(float x, float y) {
        const double column = (double(x) + 2) * kSize / 20;
        const double row = (10 - double(y)) * kSize / 20;
        return {std::min(int(std::floor(column)), kSize - 1),
                std::min(int(std::floor(row)), kSize - 1)};
    }

    // The colour of a logical pixel, read from the device pixels; 0 unless its block is uniform.
    Rgb logical(int column, int row) const {
        const double ratio = raster.ratio();
        const int width = raster.deviceWidth();
        const int height = raster.deviceHeight();
        const int x0 = int(std::floor(column * ratio));
        const int x1 = std::max(x0 + 1, std::min(int(std::floor((column + 1) * ratio)), width));
        const int y0 = int(std::floor(row * ratio));
        const int y1 = std::max(y0 + 1, std::min(int(std::floor((row + 1) * ratio)), height));
        const Rgb colour = raster.pixels()[y0 * width + x0];
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (raster.pixels()[y * width + x] != colour)
                    return 0;
        return colour;
    }

    std::set<Pixel> pixelsOf(Rgb colour) const {
        std::set<Pixel> found;
        for (int row = 0; row < kSize; ++row)
            for (int column = 0; column < kSize; ++column)
                if (logical(column, row) == colour)
                    found.insert({column, row});
        return found;
    }

    std::vector<Rgb> everyPixel() const {
        return {raster.pixels(),
                raster.pixels() + std::size_t(raster.deviceWidth()) * raster.deviceHeight()};
    }

    Raster raster;
};

TEST_P(RasterTest, StartsAsPlainBackgroundAtDeviceSize) {
    EXPECT_EQ(pixelsOf(Raster::kBackground).size(), std::size_t(kSize) * kSize);
    EXPECT_EQ(raster.deviceWidth(), int(std::ceil(kSize * GetParam())));
    EXPECT_EQ(raster.deviceHeight(), int(std::ceil(kSize * GetParam())));
    EXPECT_TRUE(raster.takeChanged().isEmpty());
}

TEST_P(RasterTest, ResetFrameDrawsAxesAndTicksOnly) {
    raster.DrawResetFrame();
    std::set<Pixel> expected;
    const Pixel origin = expectedPixel(0, 0);
    EXPECT_EQ(origin.column, 2 * kSize / 20);
    EXPECT_EQ(origin.row, kSize / 2);
    for (int column = 0; column < kSize; ++column)
        expected.insert({column, origin.row});
    for (int row = 0; row < kSize; ++row)
        expected.insert({origin.column, row});
    for (int i = -2; i <= 17; ++i) {
        const Pixel low = expectedPixel(float(i), -0.1f);
        const Pixel high = expectedPixel(float(i), 0.1f);
        ASSERT_TRUE(high.row < origin.row && low.row > origin.row);
        for (int row = high.row; row <= low.row; ++row)
            expected.insert({low.column, row});
    }
    for (int i = -10; i <= 10; ++i) {
        const Pixel left = expectedPixel(-0.1f, float(i));
        const Pixel right = expectedPixel(0.1f, float(i));
        for (int column = left.column; column <= right.column; ++column)
            expected.insert({column, left.row});
    }
    const std::set<Pixel> drawn = pixelsOf(Raster::kForeground);
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(pixelsOf(Raster::kBackground).size(), std::size_t(kSize) * kSize - expected.size());
    // No tick at x = 18: the last column is foreground only on the x-axis.
    for (int row = 0; row < kSize; ++row)
        EXPECT_EQ(logical(kSize - 1, row) == Raster::kForeground, row == origin.row) << row;
    EXPECT_EQ(raster.takeChanged(), (Rect{0, 0, kSize, kSize}));
}

TEST_P(RasterTest, DotsLandOnTheirPixelAndReportIt) {
    struct Case {
        const char* name;
        float x;
        float y;
        Rgb colour;
    };
    const Case cases[] = {
        {"origin", 0, 0, kRed},
        {"top left corner", -2, 10, kBlue},
        {"bottom right corner", 18, -10, kRed},
        {"e^-1", 1, 0.36788f, kRed},
        {"negative slope", 0.05f, -0.95123f, kBlue},
        {"inside near the right edge", 17.99f, 9.99f, kBlue},
        {"middle", 8, 0, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        raster.Clear();
        raster.takeChanged();
        raster.DrawDot(c.x, c.y, c.colour);
        const Pixel at = expectedPixel(c.x, c.y);
        EXPECT_EQ(logical(at.column, at.row), c.colour);
        EXPECT_EQ(pixelsOf(Raster::kBackground).size(), std::size_t(kSize) * kSize - 1);
        EXPECT_EQ(raster.takeChanged(), (Rect{at.column, at.row, 1, 1}));
    }
}

TEST_P(RasterTest, WhatChangedCoversEveryDotSinceItWasLastAsked) {
    raster.DrawDot(0, 0, kRed);
    raster.DrawDot(5, 5, kBlue);
    raster.DrawDot(30, 5, kBlue); // outside: no change
    const Pixel a = expectedPixel(0, 0);
    const Pixel b = expectedPixel(5, 5);
    EXPECT_EQ(raster.takeChanged(),
              (Rect{a.column, b.row, b.column - a.column + 1, a.row - b.row + 1}));
    EXPECT_TRUE(raster.takeChanged().isEmpty());
}

TEST_P(RasterTest, OutsideDotsAndLinesDrawNothing) {
    raster.DrawResetFrame();
    raster.takeChanged();
    const std::vector<Rgb> before = everyPixel();
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float big = std::numeric_limits<float>::max();
    const float points[][2] = {{18.5f, 0},  {0, -12}, {30, 5},    {-2.01f, 0},
                               {0, 10.01f}, {inf, 0}, {0, -inf},  {-inf, inf},
                               {nan, 0},    {0, nan}, {big, big}, {-big, 0}};
    for (const auto& p : points)
        raster.DrawDot(p[0], p[1], kRed);
    raster.DrawLine(nan, 0, 5, 5);
    raster.DrawLine(20, 20, 40, 40);
    raster.DrawLine(-big, 12, big, 12);
    raster.DrawLine(-inf, -11, inf, -11);
    EXPECT_EQ(everyPixel(), before);
    EXPECT_TRUE(raster.takeChanged().isEmpty());
}

TEST_P(RasterTest, LinesAreClippedToWhatIsVisible) {
    const float inf = std::numeric_limits<float>::infinity();
    const float big = std::numeric_limits<float>::max();
    for (const auto& line : {std::array{-inf, 5.f, inf, 5.f}, std::array{-big, 5.f, big, 5.f},
                             std::array{-100.f, 5.f, 100.f, 5.f}}) {
        raster.Clear();
        raster.DrawLine(line[0], line[1], line[2], line[3]);
        const std::set<Pixel> drawn = pixelsOf(Raster::kForeground);
        ASSERT_EQ(drawn.size(), std::size_t(kSize));
        EXPECT_EQ(drawn.begin()->row, expectedPixel(0, 5).row);
    }
}

TEST_P(RasterTest, ClearKeepsTheWindow) {
    raster.DrawResetFrame();
    raster.DrawDot(3, 4, kRed);
    raster.Clear();
    EXPECT_EQ(pixelsOf(Raster::kBackground).size(), std::size_t(kSize) * kSize);
    raster.DrawDot(3, 4, kBlue);
    const Pixel at = expectedPixel(3, 4);
    EXPECT_EQ(logical(at.column, at.row), kBlue);
}

TEST_P(RasterTest, ResizingKeepsWhatWasDrawn) {
    raster.DrawDot(0, 0, kRed);
    const Pixel at = expectedPixel(0, 0);
    for (double ratio : {1.0, 1.25, 2.0, GetParam()}) {
        raster.resize(kSize, kSize, ratio);
        EXPECT_EQ(logicalPixel(raster, at.column, at.row), kRed) << ratio;
        EXPECT_EQ(logical(at.column, at.row), kRed) << ratio;
        EXPECT_EQ(pixelsOf(Raster::kBackground).size(), std::size_t(kSize) * kSize - 1) << ratio;
    }
    raster.resize(100, 50, GetParam());
    EXPECT_EQ(raster.width(), 100);
    EXPECT_EQ(logicalPixel(raster, at.column, 49), Raster::kBackground);
}

INSTANTIATE_TEST_SUITE_P(Ratios, RasterTest, testing::Values(1.0, 1.5, 2.0),
                         [](const testing::TestParamInfo<double>& info) {
                             return "ratio" + std::to_string(int(info.param * 10));
                         });

} // namespace

namespace {

// A session can draw before any shell gave its plot a size: nothing is drawn, nothing changes.
TEST(Raster, WithoutASizeDrawsNothing) {
    for (const auto& [width, height] : {std::pair{0, 0}, std::pair{0, 10}, std::pair{10, 0}}) {
        Raster raster;
        raster.resize(width, height, 1);
        raster.SetUserScale(core::kPlotWindow);
        raster.DrawDot(-2, 10, kRed);
        raster.DrawDot(0, 0, kRed);
        raster.DrawResetFrame();
        raster.takeChanged();
        raster.DrawDot(18, -10, kRed);
        EXPECT_TRUE(raster.takeChanged().isEmpty()) << width << "x" << height;
        EXPECT_EQ(raster.pixels()[0], Raster::kBackground);
    }
}

// What changed before a resize is told in the new size, never past it.
TEST(Raster, ChangesBeforeAResizeLieInTheNewSize) {
    const struct {
        const char* name;
        int width;
        int height;
        Rect expected;
    } cases[] = {
        {"smaller", 10, 20, {0, 0, 10, 20}},
        {"narrower", 5, 600, {0, 0, 5, 501}},
        {"no size", 0, 0, {}},
        {"larger", 800, 700, {0, 0, 501, 501}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Raster raster;
        raster.resize(kSize, kSize, 1);
        raster.SetUserScale(core::kPlotWindow);
        raster.DrawDot(-2, 10, kRed);
        raster.DrawDot(18, -10, kRed);
        raster.resize(c.width, c.height, 2);
        const Rect changed = raster.takeChanged();
        EXPECT_EQ(changed.isEmpty() ? Rect{} : changed, c.expected);
    }
}

// Whatever size and ratio a shell passes on, the raster takes a usable one, holds exactly its
// device pixels, and draws inside them.
TEST(Raster, TakesAnySizeAndRatio) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        int width;
        int height;
        double ratio;
    } cases[] = {
        {"zero", 501, 501, 0},
        {"minus one", 501, 501, -1},
        {"minus zero", 501, 501, -0.0},
        {"not a number", 501, 501, std::numeric_limits<double>::quiet_NaN()},
        {"infinity", 501, 501, inf},
        {"minus infinity", 501, 501, -inf},
        {"huge", 501, 501, 1e300},
        {"denormal", 501, 501, std::numeric_limits<double>::denorm_min()},
        {"negative size", -5, -7, 2},
        {"widest", std::numeric_limits<int>::max(), 3, 1},
        {"largest", std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), 1e300},
        {"large at a fine ratio", 4000, 3000, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Raster raster;
        raster.resize(c.width, c.height, c.ratio);
        const double ratio = raster.ratio();
        ASSERT_TRUE(ratio >= Raster::kMinRatio && ratio <= Raster::kMaxRatio) << ratio;
        EXPECT_EQ(raster.width(), std::clamp(c.width, 0, Raster::kMaxSide));
        EXPECT_EQ(raster.height(), std::clamp(c.height, 0, Raster::kMaxSide));
        EXPECT_EQ(raster.deviceWidth(), std::max(1, int(std::ceil(raster.width() * ratio))));
        EXPECT_EQ(raster.deviceHeight(), std::max(1, int(std::ceil(raster.height() * ratio))));
        EXPECT_LE(std::int64_t(raster.deviceWidth()) * raster.deviceHeight(),
                  Raster::kMaxDevicePixels);
        raster.SetUserScale(core::kPlotWindow);
        raster.DrawResetFrame();
        raster.DrawDot(-2, 10, kRed);
        raster.DrawDot(18, -10, kBlue);
        const Rect changed = raster.takeChanged();
        const bool drew = raster.width() > 0 && raster.height() > 0;
        if (drew) {
            EXPECT_EQ(changed, (Rect{0, 0, raster.width(), raster.height()}));
            EXPECT_EQ(logicalPixel(raster, 0, 0), kRed);
            EXPECT_EQ(logicalPixel(raster, raster.width() - 1, raster.height() - 1), kBlue);
        }
        // Back to an ordinary size, what was drawn is kept where it still fits.
        raster.resize(20, 10, 1.5);
        EXPECT_EQ(raster.ratio(), 1.5);
        EXPECT_EQ(logicalPixel(raster, 0, 0), drew ? kRed : Raster::kBackground);
    }
}

} // namespace
