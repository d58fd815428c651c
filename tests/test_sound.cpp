// SPDX-License-Identifier: MIT
// The plot as sound: the samples measured against the mapping (pitch, panning, noise, silence,
// smoothness, length), and the session's plot keys and trace point.

#include "core/session.h"
#include "core/sound.h"
#include "core/wording.h"
#include "rasterpixel.h"
#include "inenglish.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

namespace {

using core::Box;
using core::Effects;
using core::PlotKey;
using core::Session;
namespace sound = core::sound;

struct RunValues {
    int equation; // 1 ... 6
    const char* x1;
    const char* y1;
    const char* x2;
};

void makeRun(Session& session, const RunValues& run) {
    session.chooseEquation(run.equation - 1);
    session.ready();
    session.enter(Box::Text1, run.x1);
    session.enter(Box::Text3, run.y1);
    ASSERT_TRUE(session.enter(Box::Text2, run.x2).runStarted);
    session.advance(UINT64_MAX);
}

// A session after one run, its plot 401 pixels square.
struct AfterRun {
    explicit AfterRun(const RunValues& run) {
        session.raster().resize(401, 401, 1);
        session.load();
        makeRun(session, run);
    }
    Session session;
};

std::vector<float> channel(const std::vector<float>& samples, int which) {
    std::vector<float> out;
    for (std::size_t i = static_cast<std::size_t>(which); i < samples.size(); i += 2)
        out.push_back(samples[i]);
    return out;
}

// The frames of dot `index` of `count` in a curve played in `frames` frames.
struct Slice {
    std::int64_t begin;
    std::int64_t end;
};
Slice sliceOf(std::int64_t index, std::int64_t count, std::int64_t frames) {
    const auto start = [&](std::int64_t i) { return (i * frames + count - 1) / count; };
    return {start(index), start(index + 1)};
}

// The frequency of a tone from its rising zero crossings, interpolated between samples.
double measuredHz(const std::vector<float>& signal, Slice slice) {
    double first = -1;
    double last = -1;
    int periods = -1;
    for (std::int64_t i = slice.begin; i + 1 < slice.end; ++i) {
        const double a = signal[static_cast<std::size_t>(i)];
        const double b = signal[static_cast<std::size_t>(i + 1)];
        if (a < 0 && b >= 0) {
            const double at = static_cast<double>(i) + a / (a - b);
            if (first < 0)
                first = at;
            last = at;
            ++periods;
        }
    }
    return periods > 0 ? periods * sound::kSampleRate / (last - first) : 0;
}

double rms(const std::vector<float>& signal, Slice slice) {
    double sum = 0;
    for (std::int64_t i = slice.begin; i < slice.end; ++i)
        sum += double(signal[static_cast<std::size_t>(i)]) * signal[static_cast<std::size_t>(i)];
    return std::sqrt(sum / static_cast<double>(slice.end - slice.begin));
}

// The middle of a slice, where the pitch has finished gliding to the dot's.
Slice middle(Slice slice) {
    const std::int64_t quarter = (slice.end - slice.begin) / 4;
    return {slice.begin + quarter, slice.end - quarter};
}

TEST(SoundMapping, PitchIsThreeOctavesOverTheHeightOfThePlot) {
    const struct {
        double y;
        double hz;
    } kCases[] = {{-10, 220}, {10, 1760}, {0, 220 * std::sqrt(8.0)}, {-10.0 / 3, 440},
                  {10.0 / 3, 880}, {7.25, 220 * std::pow(8.0, 17.25 / 20)}};
    for (const auto& c : kCases)
        EXPECT_NEAR(sound::pitch(c.y), c.hz, c.hz * 1e-12) << "y = " << c.y;
}

TEST(SoundMapping, PanningIsEqualPowerAcrossTheWidth) {
    EXPECT_EQ(sound::balance(-2), 0);
    EXPECT_EQ(sound::balance(18), 1);
    EXPECT_EQ(sound::balance(8), 0.5);
    EXPECT_EQ(sound::balance(-50), 0);
    EXPECT_EQ(sound::balance(1e300), 1);
    EXPECT_EQ(sound::pan(0).left, 1);
    EXPECT_EQ(sound::pan(0).right, 0);
    EXPECT_NEAR(sound::pan(1).left, 0, 1e-15);
    for (double b = 0; b <= 1; b += 0.125) {
        const sound::Gains g = sound::pan(b);
        EXPECT_NEAR(g.left * g.left + g.right * g.right, 1, 1e-15) << b;
    }
    EXPECT_NEAR(sound::pan(0.5).left, sound::pan(0.5).right, 1e-15);
}

TEST(SoundMapping, EverySpeedTakesItsTimeWhateverTheRows) {
    for (const char* x2 : {"5", "18", "2000"}) {
        AfterRun after({2, "0", "1", x2});
        for (int speed = 1; speed <= sound::kSpeeds; ++speed) {
            after.session.setSpeed(speed);
            after.session.play(sound::Voice::Solution);
            EXPECT_EQ(after.session.sound().size(),
                      static_cast<std::size_t>(sound::durationMs(speed)) * 48 * 2)
                << "to " << x2 << " at speed " << speed;
        }
    }
    EXPECT_EQ(sound::durationMs(1), 12'000);
    EXPECT_EQ(sound::durationMs(sound::kMiddleSpeed), 4'000);
    EXPECT_EQ(sound::durationMs(9), 1'500);
    for (int speed = 2; speed <= sound::kSpeeds; ++speed)
        EXPECT_LT(sound::durationMs(speed), sound::durationMs(speed - 1));
}

// Each dot's slice sounds at the pitch of the dot's value and is placed at its x.
TEST(SoundSamples, EachDotSoundsAtItsPitchAndPlace) {
    struct Case {
        RunValues run;
        sound::Voice voice;
    };
    // Runs whose values stay inside the plot and above 0, so no noise blurs the crossings.
    const Case kCases[] = {
        {{2, "0", "1", "5"}, sound::Voice::Solution},  // y = x - 1 + 2e^-x
        {{4, "0", "0", "10"}, sound::Voice::Solution}, // y = (1 - cos 4x) / 4
        {{6, "-2", "1", "6"}, sound::Voice::Solution},
        {{3, "-2", "-4", "7"}, sound::Voice::Solution}, // climbs from -4 across 0 to 14
        {{3, "0", "0", "9"}, sound::Voice::Slope},      // y' = 2 throughout
        {{2, "0", "1", "5"}, sound::Voice::Slope},      // y' = x - y = 1 - 2e^-x ... rises from -1
    };
    for (const Case& c : kCases) {
        AfterRun after(c.run);
        Session& session = after.session;
        session.setSpeed(1); // the longest slices measure best
        session.play(c.voice);
        const std::vector<float> left = channel(session.sound(), 0);
        const std::vector<float> right = channel(session.sound(), 1);
        const std::int64_t frames = static_cast<std::int64_t>(left.size());
        const std::int64_t count = session.results().size();
        int measured = 0;
        for (std::int64_t i = 0; i < count; ++i) {
            const solver::ResultRow& row = session.results().row(i);
            const double value =
                c.voice == sound::Voice::Solution ? row.y : solver::f(session.formValues(), row.x, row.y);
            if (!sound::inPlot(row.x, value) || value < 0)
                continue;
            const Slice slice = middle(sliceOf(i, count, frames));
            const sound::Gains gains = sound::pan(sound::balance(row.x));
            // The louder channel measures best; the other must be in proportion.
            const std::vector<float>& louder = gains.left >= gains.right ? left : right;
            EXPECT_NEAR(measuredHz(louder, slice), sound::pitch(value), sound::pitch(value) * 0.01)
                << "dot " << i << " of equation " << c.run.equation;
            const double l = rms(left, slice);
            const double r = rms(right, slice);
            EXPECT_NEAR(r / std::hypot(l, r), gains.right, 0.01) << "dot " << i;
            ++measured;
        }
        EXPECT_GT(measured, 10);
    }
}

// Noise only while the value is below 0, silence outside the plot, a click at the edge, and no
// jump between samples anywhere but the click's own waves.
TEST(SoundSamples, NoiseBelowZeroSilenceOutsideAndNoJumps) {
    const RunValues kRuns[] = {
        {4, "0", "-0.25", "10"}, // y = -cos(4x) / 4 crosses 0 every quarter period
        {3, "0", "0", "10"},     // leaves through the top after x = 5
        {3, "-2", "-14", "8"},   // enters through the bottom at x = 0
        {5, "0", "1", "18"},
    };
    for (const RunValues& run : kRuns) {
        AfterRun after(run);
        Session& session = after.session;
        session.setSpeed(1); // slices long enough for the noise's fade to end within them
        session.play(sound::Voice::Solution);
        const std::vector<float> left = channel(session.sound(), 0);
        const std::vector<float> right = channel(session.sound(), 1);
        const std::int64_t frames = static_cast<std::int64_t>(left.size());
        const std::int64_t count = session.results().size();
        // No step between samples beyond the steepest the parts make together: the tone at its
        // highest pitch (0.3 * 2 pi 1760 / 48000 = 0.069), the noise (0.011) and the click (0.079).
        // A gain switched on or off at once would step up to 0.3.
        for (const std::vector<float>* signal : {&left, &right})
            for (std::size_t i = 1; i < signal->size(); ++i)
                ASSERT_LT(std::abs((*signal)[i] - (*signal)[i - 1]), 0.16)
                    << "sample " << i << " of equation " << run.equation;
        bool wasInside = true;
        for (std::int64_t i = 0; i < count; ++i) {
            const solver::ResultRow& row = session.results().row(i);
            const bool inside = sound::inPlot(row.x, row.y);
            const Slice whole = sliceOf(i, count, frames);
            if (!inside) {
                // Past the click (3 ms) and the fade (5 ms): nothing at all.
                const std::int64_t quiet = wasInside && i > 0 ? 480 : 0;
                for (std::int64_t f = whole.begin + quiet; f < whole.end; ++f)
                    ASSERT_EQ(left[static_cast<std::size_t>(f)], 0) << "dot " << i;
                if (wasInside && i > 0) {
                    EXPECT_GT(rms(left, {whole.begin, whole.begin + 144}) +
                                  rms(right, {whole.begin, whole.begin + 144}),
                              0.01)
                        << "no click where the curve leaves, dot " << i;
                }
            } else if (wasInside && i > 0) {
                // A pure tone at a steady pitch obeys s[n+1] + s[n-1] = 2 cos(w) s[n]; noise
                // does not.
                const Slice slice = middle(whole);
                const double w = 2 * std::numbers::pi * sound::pitch(row.y) / sound::kSampleRate;
                const std::vector<float>& s = left;
                double worst = 0;
                for (std::int64_t n = slice.begin + 1; n + 1 < slice.end; ++n) {
                    const auto at = [&](std::int64_t k) { return double(s[static_cast<std::size_t>(k)]); };
                    worst = std::max(worst, std::abs(at(n + 1) + at(n - 1) - 2 * std::cos(w) * at(n)));
                }
                if (row.y < -0.05) {
                    EXPECT_GT(worst, 1e-3) << "no noise below 0 at dot " << i;
                } else if (row.y > 0.05) {
                    EXPECT_LT(worst, 1e-5) << "noise above 0 at dot " << i;
                }
            }
            wasInside = inside;
        }
    }
}

TEST(SoundSamples, TheSlopeHasAnotherTimbreAtTheSamePitch) {
    AfterRun after({3, "0", "0", "9"}); // y' = 2 throughout; y = 2 at x = 1
    const sound::Dot dot{1, 2};
    const std::vector<float> y = sound::tone(dot, sound::Voice::Solution);
    const std::vector<float> slope = sound::tone(dot, sound::Voice::Slope);
    ASSERT_EQ(y.size(), slope.size());
    const Slice slice = middle({0, static_cast<std::int64_t>(y.size() / 2)});
    EXPECT_NEAR(measuredHz(channel(y, 0), slice), sound::pitch(2), sound::pitch(2) * 0.01);
    EXPECT_NEAR(measuredHz(channel(slope, 0), slice), sound::pitch(2), sound::pitch(2) * 0.01);
    EXPECT_NE(y, slope);
    // Outside the plot a tone is its click alone: short, then silence.
    const std::vector<float> outside = sound::tone({1, 12}, sound::Voice::Solution);
    EXPECT_GT(rms(channel(outside, 0), {0, 144}), 0.01);
    const std::vector<float> after10ms = channel(outside, 0);
    EXPECT_TRUE(std::all_of(after10ms.begin() + 480, after10ms.end(), [](float s) { return s == 0; }));
}

// The table tool writes these bytes; the same from the WebAssembly build is checked beside it.
TEST(SoundSamples, TheSameRunGivesTheSameBytes) {
    AfterRun a({6, "0", "1", "10"});
    AfterRun b({6, "0", "1", "10"});
    a.session.play(sound::Voice::Slope);
    b.session.play(sound::Voice::Slope);
    EXPECT_EQ(a.session.sound(), b.session.sound());
}

// The trace point, key by key: where it goes, what is said, the list's row it moves to.
TEST(TracePoint, MovesDotByDotAndSaysWhere) {
    AfterRun after({3, "0", "0", "10"}); // y = 2x: 201 rows, outside the plot past x = 5
    Session& session = after.session;
    struct Step {
        PlotKey key;
        std::int64_t row;
        const char* said;
    };
    const Step kSteps[] = {
        {PlotKey::Right, 0, "x 0.00, y 0.00000"},
        {PlotKey::Right, 1, "x 0.05, y 0.10000"},
        {PlotKey::Left, 0, "x 0.00, y 0.00000"},
        {PlotKey::Left, 0, "x 0.00, y 0.00000"},
        {PlotKey::PageDown, 20, "x 1.00, y 2.00000"},
        {PlotKey::End, 200, "x 10.00, y 20.00000, above the plot"},
        {PlotKey::Right, 200, "x 10.00, y 20.00000, above the plot"},
        {PlotKey::PageUp, 180, "x 9.00, y 18.00000, above the plot"},
        {PlotKey::Home, 0, "x 0.00, y 0.00000"},
    };
    for (const Step& step : kSteps) {
        const Effects effects = session.plotKey(step.key);
        EXPECT_EQ(effects.announcement, step.said);
        EXPECT_EQ(effects.resultsList.current, step.row);
        EXPECT_EQ(session.selection(core::List::Results).ranges(),
                  (std::vector<core::RowSelection::Range>{{int(step.row), int(step.row)}}));
        EXPECT_TRUE(effects.traceMoved);
        EXPECT_TRUE(effects.soundStarted);
        EXPECT_EQ(session.sound(), sound::tone({session.results().row(step.row).x,
                                                 session.results().row(step.row).y},
                                                sound::Voice::Solution));
        ASSERT_TRUE(session.trace());
        EXPECT_EQ(session.trace()->row, step.row);
    }
}

TEST(TracePoint, TheRingIsWhereTheDotIsDrawn) {
    AfterRun after({2, "0", "5", "4"});
    Session& session = after.session;
    for (int i = 0; i < 40; ++i) {
        session.plotKey(PlotKey::Right);
        const core::TracePoint point = *session.trace();
        ASSERT_TRUE(point.place.inside);
        EXPECT_EQ(logicalPixel(session.raster(), point.place.column, point.place.row),
                  0xFF000000u | solver::kSolutionColour.rgb)
            << "x = " << point.x;
    }
    // Beyond the top, the ring stays on the plot's edge above the dot.
    AfterRun high({3, "0", "0", "10"});
    high.session.plotKey(PlotKey::End);
    const core::TracePoint top = *high.session.trace();
    EXPECT_FALSE(top.place.inside);
    EXPECT_EQ(top.place.row, 0);
}

TEST(TracePoint, FollowsTheListAndForgetsOnReady) {
    AfterRun after({1, "0", "1", "2"}); // 41 rows
    Session& session = after.session;
    EXPECT_FALSE(session.trace());
    const auto click = [&session](int row) {
        return session.listClick(core::List::Results, row, false, false);
    };
    Effects moved = click(7);
    EXPECT_TRUE(moved.traceMoved);
    EXPECT_FALSE(moved.soundStarted); // the list says its row itself
    EXPECT_EQ(session.trace()->row, 7);
    EXPECT_FALSE(click(7).traceMoved);
    EXPECT_FALSE(click(-1).traceMoved); // below the rows
    EXPECT_EQ(session.plotKey(PlotKey::Right).resultsList.current, 8);

    // A second run without Ready: the trace point walks the new run's rows only.
    session.enter(Box::Text1, "2");
    session.enter(Box::Text3, "1");
    const Effects second = session.enter(Box::Text2, "3");
    ASSERT_TRUE(second.runStarted);
    EXPECT_TRUE(session.advance(UINT64_MAX).traceMoved);
    EXPECT_FALSE(session.trace());
    EXPECT_EQ(session.plotKey(PlotKey::Home).resultsList.current, 41);
    EXPECT_FALSE(click(40).traceMoved);

    const Effects ready = session.ready();
    EXPECT_TRUE(ready.traceMoved);
    EXPECT_FALSE(session.trace());
    const Effects none = session.plotKey(PlotKey::Right);
    EXPECT_EQ(none.announcement, "There is no run to trace or play: make a run first.");
    EXPECT_FALSE(none.traceMoved);
    EXPECT_FALSE(none.soundStarted);
}

TEST(PlotKeys, PlayStopAndSpeed) {
    AfterRun after({4, "0", "0", "10"});
    Session& session = after.session;
    Effects played = session.plotKey(PlotKey::Play);
    EXPECT_TRUE(played.soundStarted);
    EXPECT_TRUE(session.playing());
    const std::vector<float> y = session.sound();
    // H again stops, as Escape does; the player's end is told.
    EXPECT_TRUE(session.plotKey(PlotKey::Play).soundStopped);
    EXPECT_FALSE(session.playing());
    EXPECT_FALSE(session.plotKey(PlotKey::Stop).soundStopped);
    EXPECT_TRUE(session.plotKey(PlotKey::PlaySlope).soundStarted);
    EXPECT_NE(session.sound(), y);
    EXPECT_TRUE(session.plotKey(PlotKey::Stop).soundStopped);
    session.plotKey(PlotKey::Play);
    session.soundEnded();
    EXPECT_FALSE(session.playing());
    EXPECT_TRUE(session.plotKey(PlotKey::Play).soundStarted);
    EXPECT_EQ(session.sound(), y);

    EXPECT_EQ(session.setSpeed(7).announcement, "Speed 7 of 9: a run plays in 2.4 seconds.");
    EXPECT_EQ(session.speed(), 7);
    for (int refused : {0, 10, -1})
        EXPECT_EQ(session.setSpeed(refused).announcement, "");
    EXPECT_EQ(session.speed(), 7);

    // Ready stops what plays; a run started stops it too.
    session.play(sound::Voice::Solution);
    EXPECT_TRUE(session.ready().soundStopped);
    EXPECT_EQ(session.plotKey(PlotKey::Play).announcement,
              "There is no run to trace or play: make a run first.");
    session.enter(Box::Text1, "0");
    session.enter(Box::Text3, "0");
    session.enter(Box::Text2, "1");
    session.advance(UINT64_MAX);
    session.play(sound::Voice::Solution);
    EXPECT_TRUE(session.enter(Box::Text2, "2").soundStopped);
}

TEST(PlotKeys, NoDeviceIsToldOnceAsAMessage) {
    AfterRun after({1, "0", "1", "3"});
    Session& session = after.session;
    session.play(sound::Voice::Solution);
    EXPECT_EQ(session.soundUnavailable().message,
              "No sound device was found, so the plot cannot be heard. Everything else works as "
              "before.");
    EXPECT_FALSE(session.playing());
    session.play(sound::Voice::Solution);
    const Effects again = session.soundUnavailable();
    EXPECT_EQ(again.message, "");
    EXPECT_EQ(again.announcement, "No sound device.");
    // A trace point's tone without a device changes nothing: its coordinates were said.
    session.plotKey(PlotKey::Right);
    EXPECT_EQ(session.soundUnavailable().announcement, "");
}

TEST(PlotKeys, ARunBeyondThePlotsWidthHasNothingToPlay) {
    AfterRun after({1, "20", "1", "21"});
    const Effects effects = after.session.play(sound::Voice::Solution);
    EXPECT_FALSE(effects.soundStarted);
    EXPECT_EQ(effects.announcement,
              "None of the last run's dots lies within the plot's width, so there is nothing to "
              "play.");
    // The trace point still walks it: its rows are in the list.
    EXPECT_EQ(after.session.plotKey(PlotKey::Right).announcement,
              "x 20.00, y 1.00000, right of the plot");
}

// What the plot's description adds about the last run's dots, for runs that leave the plot.
TEST(DrawnDescription, SaysWhereTheCurvesLeaveAndTheirShape) {
    const struct {
        RunValues run;
        const char* drawn;
    } kCases[] = {
        {{3, "0", "0", "10"},
         "The plot shows the last run from x = 0.00 to x = 10.00. y leaves the plot through the "
         "top after x = 5.00. Within the plot, y rises from x = 0.00 to x = 5.00. Within the plot, "
         "y prime stays at 2.00000."},
        {{1, "0", "1", "40000"},
         "The plot shows the last run from x = 0.00 to x = 18.00. Within the plot, y falls from "
         "x = 0.00 to x = 18.00. Within the plot, y prime rises from x = 0.00 to x = 18.00."},
        // y = 2x - 9.03: below the plot until x = -0.485, above it from x = 9.515.
        {{3, "-2", "-13.03", "12"},
         "The plot shows the last run from x = -2.00 to x = 12.00. y enters the plot through the "
         "bottom at x = -0.45, then leaves the plot through the top after x = 9.50. Within the "
         "plot, y rises from x = -0.45 to x = 9.50. Within the plot, y prime stays at 2.00000."},
        {{1, "20", "1", "21"},
         "None of the last run's dots lies within the plot's width, from x = -2 to x = 18."},
        {{4, "0", "0", "10"},
         "The plot shows the last run from x = 0.00 to x = 10.00. Within the plot, y oscillates, "
         "turning 12 times between x = 0.80 and x = 9.40. Within the plot, y prime oscillates, "
         "turning 13 times between x = 0.40 and x = 9.80."},
    };
    for (const auto& c : kCases) {
        AfterRun after(c.run);
        const std::string& description = after.session.plotDescription();
        const std::string drawn = c.drawn;
        ASSERT_GE(description.size(), drawn.size());
        EXPECT_EQ(description.substr(description.size() - drawn.size()), drawn);
    }
}

} // namespace

namespace {

TEST(PlotKeys, TheMenuPlaysOnlyWhatCanBeHeard) {
    Session session;
    session.load();
    const auto enabled = [&] {
        std::vector<bool> states;
        for (const core::MenuItem& item : session.plotMenu())
            states.push_back(item.enabled);
        return states;
    };
    ASSERT_EQ(session.plotMenu().size(), 3u);
    EXPECT_EQ(session.plotMenu()[0].text, "Copy Picture");
    EXPECT_EQ(session.plotMenu()[1].text, "Play y");
    EXPECT_EQ(session.plotMenu()[2].text, "Play y′");
    EXPECT_EQ(enabled(), (std::vector<bool>{true, false, false}));
    makeRun(session, {1, "0", "1", "1"});
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true}));
    makeRun(session, {1, "30", "1", "31"}); // beyond the plot's width
    EXPECT_EQ(enabled(), (std::vector<bool>{true, false, false}));
    core::wording::setLanguage(core::Language::Japanese);
    EXPECT_EQ(session.plotMenu()[2].text, "y′ を鳴らす");
    core::wording::setLanguage(core::Language::English);
}

} // namespace

namespace {

// A shell should not call Ready during a run, but one that does must not make the session read
// rows that are gone: the run then ends with the rows added since.
TEST(TracePoint, ReadyDuringARunLeavesTheRowsAddedSince) {
    Session session;
    session.raster().resize(200, 200, 1);
    session.load();
    session.chooseEquation(0);
    session.enter(Box::Text1, "0");
    session.enter(Box::Text3, "1");
    ASSERT_TRUE(session.enter(Box::Text2, "10").runStarted);
    session.advance(50);
    session.ready();
    session.advance(UINT64_MAX);
    ASSERT_FALSE(session.running());
    EXPECT_EQ(session.results().size(), 151);
    EXPECT_EQ(session.plotKey(PlotKey::Home).resultsList.current, 0);
    EXPECT_EQ(session.plotKey(PlotKey::End).resultsList.current, 150);
    EXPECT_TRUE(session.play(sound::Voice::Solution).soundStarted);

    // Ready before the run made its first slice: every row comes after it.
    session.enter(Box::Text1, "0");
    session.enter(Box::Text3, "1");
    ASSERT_TRUE(session.enter(Box::Text2, "1").runStarted);
    session.ready();
    session.advance(UINT64_MAX);
    EXPECT_EQ(session.results().size(), 21);
}

} // namespace
