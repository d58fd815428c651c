// SPDX-License-Identifier: MIT
// sound_compare SAMPLES RECORDING XS: whether RECORDING (interleaved float32 stereo at the core's
// rate, as a recorder heard the output) holds the core's SAMPLES, played once with each dot's
// slice of time at its pitch and its place. XS has the x of each dot, one a line. The recording
// is aligned with the samples by cross-correlation; then in the middle half of every dot's slice
// the pitch, from zero crossings, must be within 2% of the samples' and the balance between left
// and right must follow the dot's x as the core's panning places it.

#include "core/sound.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <numbers>
#include <optional>
#include <vector>

namespace {

constexpr double kPitchTolerance = 0.02;
constexpr double kBalanceTolerance = 0.03;
constexpr double kLeastCorrelation = 0.95;

std::vector<float> load(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::copy_n(bytes.data(), samples.size() * sizeof(float),
                reinterpret_cast<char*>(samples.data()));
    return samples;
}

// A stereo signal read by frame, from `offset` on; frames outside it read as missing.
struct Signal {
    const std::vector<float>& samples;
    std::int64_t offset = 0;

    bool has(std::int64_t frame) const {
        return offset + frame >= 0 && offset + frame < std::int64_t(samples.size()) / 2;
    }
    double left(std::int64_t frame) const { return samples[std::size_t((offset + frame) * 2)]; }
    double right(std::int64_t frame) const {
        return samples[std::size_t((offset + frame) * 2 + 1)];
    }
    double mono(std::int64_t frame) const { return left(frame) + right(frame); }
};

// Over the frames [begin, end) that both have.
double correlation(const Signal& a, const Signal& b, std::int64_t begin, std::int64_t end) {
    double ab = 0, aa = 0, bb = 0;
    for (std::int64_t i = begin; i < end; ++i)
        if (a.has(i) && b.has(i)) {
            ab += a.mono(i) * b.mono(i);
            aa += a.mono(i) * a.mono(i);
            bb += b.mono(i) * b.mono(i);
        }
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

// The first frame louder than a whisper, if any.
std::optional<std::int64_t> onset(const Signal& signal) {
    constexpr double kWhisper = 0.01;
    for (std::int64_t i = 0; signal.has(i); ++i)
        if (std::abs(signal.mono(i)) > kWhisper)
            return i;
    return std::nullopt;
}

// Where the samples' first frame is in the recording (before its start when it missed their
// beginning), from a tenth of a second early in the samples, where the pitch glides fast enough
// to match in one place only. Looked for within a twentieth of a second of where the two begin to
// sound alike, when both do: every lag of a recording of seconds is a billion products, minutes
// under the sanitizers.
std::int64_t align(const std::vector<float>& samples, const std::vector<float>& recording) {
    const Signal ref{samples};
    const Signal rec{recording};
    const std::int64_t frames = std::int64_t(samples.size()) / 2;
    const std::int64_t begin = frames / 20;
    const std::int64_t end = std::min(frames, begin + core::sound::kSampleRate / 10);
    std::int64_t first = -begin;
    std::int64_t last = std::int64_t(recording.size()) / 2 - end;
    const std::optional<std::int64_t> heard = onset(rec), played = onset(ref);
    if (heard && played) {
        constexpr std::int64_t kNear = core::sound::kSampleRate / 20;
        first = std::max(first, *heard - *played - kNear);
        last = std::min(last, *heard - *played + kNear);
    }
    std::int64_t best = 0;
    double highest = -1;
    for (std::int64_t lag = first; lag <= last; ++lag) {
        const double c = correlation(ref, Signal{recording, lag}, begin, end);
        if (c > highest) {
            highest = c;
            best = lag;
        }
    }
    return best;
}

// The frequency of the frames [begin, end), from the times of its rising zero crossings.
std::optional<double> pitch(const Signal& signal, std::int64_t begin, std::int64_t end) {
    double first = -1, last = -1;
    int crossings = 0;
    for (std::int64_t i = begin + 1; i < end; ++i) {
        const double before = signal.mono(i - 1), now = signal.mono(i);
        if (before < 0 && now >= 0) {
            const double at = double(i - 1) + before / (before - now);
            if (crossings == 0)
                first = at;
            last = at;
            ++crossings;
        }
    }
    if (crossings < 3)
        return std::nullopt;
    return (crossings - 1) * core::sound::kSampleRate / (last - first);
}

// 0 all left, 1 all right, from the loudness of the two channels.
double balance(const Signal& signal, std::int64_t begin, std::int64_t end) {
    double left = 0, right = 0;
    for (std::int64_t i = begin; i < end; ++i) {
        left += signal.left(i) * signal.left(i);
        right += signal.right(i) * signal.right(i);
    }
    return std::atan2(std::sqrt(right), std::sqrt(left)) / (std::numbers::pi / 2);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: sound_compare SAMPLES RECORDING XS\n");
        return 2;
    }
    const std::vector<float> samples = load(argv[1]);
    const std::vector<float> recording = load(argv[2]);
    std::vector<double> xs;
    std::ifstream xsFile(argv[3]);
    for (double x; xsFile >> x;)
        xs.push_back(x);
    if (samples.empty() || xs.empty()) {
        std::printf("FAIL: no samples or no dots to compare with\n");
        return 1;
    }
    const std::int64_t lag = align(samples, recording);
    const Signal ref{samples};
    const Signal rec{recording, lag};
    const std::int64_t frames = std::int64_t(samples.size()) / 2;
    const double alike = correlation(ref, rec, 0, frames);
    std::printf("recording: %zu frames; the samples begin at frame %lld, correlation %.4f\n",
                recording.size() / 2, static_cast<long long>(lag), alike);
    if (alike < kLeastCorrelation) {
        std::printf("FAIL: the recording does not hold the samples\n");
        return 1;
    }
    const std::int64_t dots = std::int64_t(xs.size());
    int failures = 0, compared = 0;
    double lowest = 1, highest = 0;
    for (std::int64_t dot = 0; dot < dots; ++dot) {
        // The frames the core gives this dot, as i * dots / frames == dot.
        const std::int64_t first = (dot * frames + dots - 1) / dots;
        const std::int64_t end = ((dot + 1) * frames + dots - 1) / dots;
        const std::int64_t begin = first + (end - first) / 4, stop = end - (end - first) / 4;
        if (!rec.has(begin) || !rec.has(stop))
            continue;
        const std::optional<double> expected = pitch(ref, begin, stop);
        const std::optional<double> heard = pitch(rec, begin, stop);
        if (!expected)
            continue;
        ++compared;
        const double wanted = core::sound::balance(xs[std::size_t(dot)]);
        const double got = balance(rec, begin, stop);
        lowest = std::min(lowest, got);
        highest = std::max(highest, got);
        if (!heard || std::abs(*heard / *expected - 1) > kPitchTolerance) {
            std::printf("FAIL: dot %lld sounds at %.1f Hz, not %.1f Hz\n",
                        static_cast<long long>(dot), heard.value_or(0), *expected);
            ++failures;
        }
        if (std::abs(got - wanted) > kBalanceTolerance) {
            std::printf("FAIL: dot %lld at x = %g sounds at balance %.3f, not %.3f\n",
                        static_cast<long long>(dot), xs[std::size_t(dot)], got, wanted);
            ++failures;
        }
    }
    std::printf("%d of %lld dots compared; balance from %.3f to %.3f; %d failures\n", compared,
                static_cast<long long>(dots), lowest, highest, failures);
    if (compared < dots * 9 / 10) {
        std::printf("FAIL: too few dots sound to compare\n");
        return 1;
    }
    return failures == 0 ? 0 : 1;
}
