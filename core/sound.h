// SPDX-License-Identifier: MIT
#pragma once

// The plot as sound, for a student who cannot see it: the dots of one curve played left to right
// as 32-bit float stereo samples at 48 kHz. Pitch follows the dot's value, 220 Hz at -10 to
// 1,760 Hz at 10 on a logarithmic scale (three octaves), glided from dot to dot; the stereo
// position follows x across the plot with equal-power panning; a soft noise is mixed in while the
// value is negative; a dot outside the plot is silent, with a short click where the curve leaves
// or re-enters. Made with IEEE arithmetic and the solver's own sine only, so the samples are the
// same bytes on every machine and in the page.

#include "core/results.h"
#include "solver/formvalues.h"

#include <array>
#include <cstdint>
#include <vector>

namespace core::sound {

inline constexpr int kSampleRate = 48'000;
inline constexpr int kChannels = 2;

// The curves: y, the red dots, in a pure tone; y', the blue dots, in a hollower one.
enum class Voice { Solution, Slope };

// How long playing a curve takes at each speed, whatever its number of dots: speed 1 is the
// slowest, kMiddleSpeed the one a session starts with.
inline constexpr int kSpeeds = 9;
inline constexpr int kMiddleSpeed = 5;
inline constexpr std::array<int, kSpeeds> kDurationsMs{12'000, 9'100, 6'900, 5'300, 4'000,
                                                        3'100,  2'400, 1'900, 1'500};
int durationMs(int speed);

// The mapping, for the tests and for whatever explains it.
inline constexpr double kLowestHz = 220;
inline constexpr double kHighestHz = 1'760;
// The pitch of a value inside the plot: 220 * 8^((value + 10) / 20).
double pitch(double value);
// Where x sounds, from 0 (full left, x = -2) to 1 (full right, x = 18).
double balance(double x);
// The gains of the two channels at a balance: cos and sin of balance * pi / 2.
struct Gains {
    double left;
    double right;
};
Gains pan(double balance);
bool inPlot(double x, double value);

// A trace point's tone: this long, at the dot's pitch and place.
inline constexpr int kToneMs = 150;

struct Dot {
    double x;
    double value;
};

// The dots of one curve of a run: rows [first, first + count) of the results, the value being y
// or, for the slope, y' = f(x, y) as the run computed it.
struct Curve {
    const Results& results;
    std::int64_t first;
    std::int64_t count;
    const solver::FormValues& form;
    Voice voice;

    Dot dot(std::int64_t index) const;
};

// The whole curve at a speed, as interleaved left and right samples; nothing for no dots.
std::vector<float> play(const Curve& curve, int speed);
// One dot's tone: its pitch, its place and its noise, or the click alone outside the plot.
std::vector<float> tone(Dot dot, Voice voice);

} // namespace core::sound
