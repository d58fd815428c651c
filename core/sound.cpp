// SPDX-License-Identifier: MIT
#include "core/sound.h"

#include "core/raster.h"
#include "solver/equations.h"
#include "solver/trig.h"

#include <algorithm>
#include <cmath>

namespace core::sound {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kOctaves = 3; // from kLowestHz to kHighestHz
static_assert(kLowestHz * 8 == kHighestHz);

// 2^t for t in [0, kOctaves], from additions and multiplications alone (std::exp2 differs from
// one library to the next): the whole octaves exactly, the rest by the series of e^(r ln 2) for
// r in [0, 1), whose terms past the fourteenth are below 1e-16.
double exp2Deterministic(double t) {
    static constexpr auto kTerms = [] {
        std::array<double, 15> terms{};
        double term = 1;
        for (std::size_t k = 0; k < terms.size(); ++k) {
            terms[k] = term;
            term = term * 0.6931471805599453 / static_cast<double>(k + 1);
        }
        return terms;
    }();
    const double whole = std::floor(t);
    const double r = t - whole;
    double sum = 0;
    for (std::size_t k = kTerms.size(); k-- > 0;)
        sum = sum * r + kTerms[k];
    double scale = 1;
    for (int i = 0; i < static_cast<int>(whole); ++i)
        scale *= 2;
    return sum * scale;
}

// Where the pitch of a value lies, in octaves above kLowestHz.
double octaves(double value) {
    return (value - kPlotWindow.bottom) * kOctaves / (kPlotWindow.top - kPlotWindow.bottom);
}

double frequency(double octavesAbove) {
    return kLowestHz * exp2Deterministic(std::clamp(octavesAbove, 0.0, kOctaves));
}

double wave(double phase, Voice voice) {
    const double s = solver::sin(2 * kPi * phase);
    if (voice == Voice::Solution)
        return s;
    // A third harmonic (sin 3a = 3 sin a - 4 sin^3 a) makes it hollow; at this weight its zero
    // crossings stay the fundamental's.
    return (s + 0.25 * (3 * s - 4 * s * s * s)) / 1.25;
}

constexpr double kToneLevel = 0.3;
constexpr double kNoiseLevel = 0.06;
constexpr double kClickLevel = 0.25;
constexpr int kRampFrames = kSampleRate / 200; // 5 ms: a gain change this slow makes no click
constexpr double kRamp = 1.0 / kRampFrames;
// The share of the way to its new dot's pitch that the pitch goes each sample: about 1 ms.
constexpr double kGlide = 0.02;
constexpr int kClickFrames = kSampleRate * 3 / 1000;
constexpr double kClickHz = 2'400;

double toward(double gain, double target) {
    return gain < target ? std::min(target, gain + kRamp) : std::max(target, gain - kRamp);
}

// What every sample is made of; play and tone differ only in how the dot is chosen and the
// envelope.
class Voicing {
public:
    explicit Voicing(Voice voice)
        : voice_(voice) {}

    // The dot now sounding; a change of its being inside the plot clicks.
    void at(Dot dot) {
        const bool inside = inPlot(dot.x, dot.value);
        if (started_ && inside != inside_)
            click_ = 0;
        if (inside) {
            const double target = octaves(dot.value);
            if (!(inside_ && started_)) {
                octaves_ = target;
                step_ = frequency(target) / kSampleRate;
            }
            target_ = target;
        }
        gains_ = pan(balance(dot.x));
        inside_ = inside;
        negative_ = dot.value < 0;
        started_ = true;
    }

    void click() { click_ = 0; }

    // The next frame, scaled by envelope, into out[0] and out[1].
    void frame(double envelope, float* out) {
        toneGain_ = toward(toneGain_, inside_ ? 1 : 0);
        noiseGain_ = toward(noiseGain_, inside_ && negative_ ? 1 : 0);
        if (octaves_ != target_) {
            octaves_ += (target_ - octaves_) * kGlide;
            // A hundred-millionth of an octave is inaudible; settling saves the pitch's series.
            if (std::abs(target_ - octaves_) < 1e-8)
                octaves_ = target_;
            step_ = frequency(octaves_) / kSampleRate;
        }
        phase_ += step_;
        phase_ -= std::floor(phase_);
        state_ = state_ * 1664525u + 1013904223u;
        const double white = static_cast<double>(state_ >> 8) / (1 << 23) - 1;
        noise_ += (white - noise_) * 0.3;
        double sample = kToneLevel * toneGain_ * wave(phase_, voice_) +
                        kNoiseLevel * noiseGain_ * noise_;
        if (click_ < kClickFrames) {
            const double k = static_cast<double>(click_);
            const double window = 0.5 - 0.5 * solver::cos(2 * kPi * k / (kClickFrames - 1));
            sample += kClickLevel * window * solver::sin(2 * kPi * kClickHz * k / kSampleRate);
            ++click_;
        }
        sample *= envelope;
        out[0] = static_cast<float>(sample * gains_.left);
        out[1] = static_cast<float>(sample * gains_.right);
    }

private:
    Voice voice_;
    bool started_ = false;
    bool inside_ = false;
    bool negative_ = false;
    double octaves_ = 0;
    double target_ = 0;
    Gains gains_{1, 0};
    double toneGain_ = 0;
    double noiseGain_ = 0;
    double phase_ = 0;
    double step_ = 0; // of the phase per sample, at the pitch octaves_
    std::uint32_t state_ = 0x2545F491u;
    double noise_ = 0;
    int click_ = kClickFrames;
};

} // namespace

int durationMs(int speed) {
    return kDurationsMs[static_cast<std::size_t>(std::clamp(speed, 1, kSpeeds) - 1)];
}

double pitch(double value) {
    return frequency(octaves(value));
}

double balance(double x) {
    return std::clamp((x - kPlotWindow.left) / (kPlotWindow.right - kPlotWindow.left), 0.0, 1.0);
}

Gains pan(double balance) {
    const double angle = balance * kPi / 2;
    return {solver::cos(angle), solver::sin(angle)};
}

bool inPlot(double x, double value) {
    return x >= kPlotWindow.left && x <= kPlotWindow.right && value >= kPlotWindow.bottom &&
           value <= kPlotWindow.top;
}

Dot Curve::dot(std::int64_t index) const {
    const solver::ResultRow& row = results.row(first + index);
    return {row.x, voice == Voice::Solution ? row.y : solver::f(form, row.x, row.y)};
}

std::vector<float> play(const Curve& curve, int speed) {
    if (curve.count <= 0)
        return {};
    const std::int64_t frames = std::int64_t(durationMs(speed)) * kSampleRate / 1000;
    std::vector<float> samples(static_cast<std::size_t>(frames * kChannels));
    Voicing voicing(curve.voice);
    std::int64_t sounding = -1;
    for (std::int64_t i = 0; i < frames; ++i) {
        // Every dot gets an equal slice of the time, in order of x.
        const std::int64_t index = i * curve.count / frames;
        if (index != sounding) {
            voicing.at(curve.dot(index));
            sounding = index;
        }
        const double fadeOut = std::min(1.0, static_cast<double>(frames - i) * kRamp);
        voicing.frame(fadeOut, &samples[static_cast<std::size_t>(i * kChannels)]);
    }
    return samples;
}

std::vector<float> tone(Dot dot, Voice voice) {
    constexpr int frames = kToneMs * kSampleRate / 1000;
    constexpr int release = kSampleRate / 25;
    std::vector<float> samples(static_cast<std::size_t>(frames * kChannels));
    Voicing voicing(voice);
    voicing.at(dot);
    if (!inPlot(dot.x, dot.value))
        voicing.click(); // a dot outside is silent: its click alone says it is there
    for (int i = 0; i < frames; ++i) {
        const double fadeOut = std::min(1.0, static_cast<double>(frames - i) / release);
        voicing.frame(fadeOut, &samples[static_cast<std::size_t>(i * kChannels)]);
    }
    return samples;
}

} // namespace core::sound
