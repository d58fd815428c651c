// SPDX-License-Identifier: MIT
// The plot heard and traced: the session's plot keys, its sound, its trace point and the words
// for what the last run's dots look like.
#include "core/phrases.h"
#include "core/session.h"
#include "core/wording.h"
#include "solver/equations.h"

#include <algorithm>

namespace core {
namespace {

using phrases::rowX;
using phrases::rowY;
using phrases::say;
using phrases::sentences;

// The rows of [first, first + count) whose x lies within the plot's width; x never decreases
// along a run.
std::pair<std::int64_t, std::int64_t> rowsWithinWidth(const Results& results, std::int64_t first,
                                                      std::int64_t count) {
    // This binary-searches [first, first + count) for the first row where beyond holds, giving
    // first + count when none does. It relies on beyond being false and then true along the run.
    const auto firstWhere = [&](auto beyond) {
        std::int64_t low = first;
        std::int64_t high = first + count;
        while (low < high) {
            const std::int64_t middle = low + (high - low) / 2;
            if (beyond(results.row(middle).x))
                high = middle;
            else
                low = middle + 1;
        }
        return low;
    };
    // begin is the first row whose x is at or past the left edge, and end is the first row past
    // the right edge, so rows exactly on either edge are kept. Example: x values 0, 1, 2, 3 with
    // edges 1 and 2 give begin 1 and end 3.
    const std::int64_t begin = firstWhere([](double x) { return x >= kPlotWindow.left; });
    const std::int64_t end = firstWhere([](double x) { return x > kPlotWindow.right; });
    // max keeps the count from going negative.
    return {begin, std::max(begin, end)};
}

std::string joined(const std::vector<std::string>& pieces) {
    // The pieces are folded left to right into nested "%1, then %2" texts, so a, b, c become "a,
    // then b, then c". No pieces give an empty string.
    std::string text = pieces.empty() ? std::string() : pieces.front();
    for (std::size_t i = 1; i < pieces.size(); ++i)
        text = say(QT_TRANSLATE_NOOP("Form1", "%1, then %2"), {text, pieces[i]});
    return text;
}

// More turns than this are told as an oscillation, more crossings of the edge as a count.
constexpr std::size_t kToldMoves = 4;

// One curve's dots within the plot's width in words: where it leaves the plot and comes back,
// and its shape inside.
std::string describeCurve(const std::string& name, const sound::Curve& curve) {
    // A Move is a stretch of inside dots going one way: direction is 1 for up and -1 for down, and
    // from and to are the x values where the stretch starts and ends.
    struct Move {
        int direction;
        double from;
        double to;
    };
    std::vector<Move> moves;
    std::vector<std::string> crossings;
    // leaves counts the exits from the plot. firstLeave is the x of the last inside dot before the
    // first exit.
    std::int64_t leaves = 0;
    double firstLeave = 0;
    // above and below record which sides the outside dots lay on. An outside dot that is not above
    // the top counts as below.
    bool above = false;
    bool below = false;
    bool seenInside = false;
    bool wasInside = false;
    sound::Dot previous{};
    for (std::int64_t i = 0; i < curve.count; ++i) {
        const sound::Dot dot = curve.dot(i);
        const bool inside = sound::inPlot(dot.x, dot.value);
        const bool top = dot.value > kPlotWindow.top;
        above = above || (!inside && top);
        below = below || (!inside && !top);
        // A crossing is told only between two dots, where the state changes from inside to outside
        // or back, so the first dot alone never makes one.
        if (i > 0 && inside != wasInside) {
            if (!inside) {
                if (leaves++ == 0)
                    firstLeave = previous.x;
                crossings.push_back(
                    top ? say(QT_TRANSLATE_NOOP("Form1", "leaves the plot through the top after "
                                                         "x = %1"),
                              {rowX(previous.x)})
                        : say(QT_TRANSLATE_NOOP("Form1", "leaves the plot through the bottom "
                                                         "after x = %1"),
                              {rowX(previous.x)}));
            } else {
                // The side a curve comes in through is judged by the last outside dot, and the x
                // told is that of the first inside dot. Only the first entry is worded as
                // entering; later ones are worded as coming back.
                const bool fromTop = previous.value > kPlotWindow.top;
                const std::string at = rowX(dot.x);
                if (seenInside)
                    crossings.push_back(
                        fromTop ? say(QT_TRANSLATE_NOOP("Form1", "comes back through the top at "
                                                                 "x = %1"),
                                      {at})
                                : say(QT_TRANSLATE_NOOP("Form1", "comes back through the bottom "
                                                                 "at x = %1"),
                                      {at}));
                else
                    crossings.push_back(
                        fromTop ? say(QT_TRANSLATE_NOOP("Form1", "enters the plot through the top "
                                                                 "at x = %1"),
                                      {at})
                                : say(QT_TRANSLATE_NOOP("Form1", "enters the plot through the "
                                                                 "bottom at x = %1"),
                                      {at}));
            }
        }
        // Only steps between two inside dots with different values count. A step in the same
        // direction stretches the last move to this dot, and a change of direction starts a new
        // move at the previous dot. Example: values 1, 2, 3, 2 at x 0, 1, 2, 3 give a rise from 0
        // to 2 and a fall from 2 to 3.
        if (inside && wasInside && i > 0 && dot.value != previous.value) {
            const int direction = dot.value > previous.value ? 1 : -1;
            if (moves.empty() || moves.back().direction != direction)
                moves.push_back({direction, previous.x, dot.x});
            else
                moves.back().to = dot.x;
        }
        seenInside = seenInside || inside;
        wasInside = inside;
        previous = dot;
    }

    // With no dot inside, the words only tell which side or sides the dots stayed on.
    if (!seenInside) {
        if (above && below)
            return say(QT_TRANSLATE_NOOP("Form1", "%1 stays outside the plot, above and below it."),
                       {name});
        return above ? say(QT_TRANSLATE_NOOP("Form1", "%1 stays outside the plot, above it."), {name})
                     : say(QT_TRANSLATE_NOOP("Form1", "%1 stays outside the plot, below it."),
                           {name});
    }

    std::string shape;
    if (moves.empty()) {
        // With no moves, the value of the first inside dot is told. A single inside dot gets "is",
        // and several get "stays at".
        std::int64_t inside = 0;
        double value = 0;
        for (std::int64_t i = 0; i < curve.count; ++i) {
            const sound::Dot dot = curve.dot(i);
            if (sound::inPlot(dot.x, dot.value) && inside++ == 0)
                value = dot.value;
        }
        shape = inside == 1 ? say(QT_TRANSLATE_NOOP("Form1", "Within the plot, %1 is %2."),
                                  {name, rowY(value)})
                            : say(QT_TRANSLATE_NOOP("Form1", "Within the plot, %1 stays at %2."),
                                  {name, rowY(value)});
    } else if (moves.size() > kToldMoves) {
        // The turns are the moves less one, told between the end of the first move and the start
        // of the last, where every turn lies. Example: six moves give five turns.
        shape = say(QT_TRANSLATE_NOOP("Form1", "Within the plot, %1 oscillates, turning %2 times "
                                               "between x = %3 and x = %4."),
                    {name, std::to_string(moves.size() - 1), rowX(moves.front().to),
                     rowX(moves.back().from)});
    } else {
        std::vector<std::string> pieces;
        for (const Move& move : moves)
            pieces.push_back(
                move.direction > 0
                    ? say(QT_TRANSLATE_NOOP("Form1", "rises from x = %1 to x = %2"),
                          {rowX(move.from), rowX(move.to)})
                    : say(QT_TRANSLATE_NOOP("Form1", "falls from x = %1 to x = %2"),
                          {rowX(move.from), rowX(move.to)}));
        shape = say(QT_TRANSLATE_NOOP("Form1", "Within the plot, %1 %2."), {name, joined(pieces)});
    }
    if (crossings.empty())
        return shape;
    // More than kToldMoves crossings are summed up as the number of exits and the x of the first.
    // Otherwise each crossing is told in order. The edge sentence comes before the shape.
    const std::string edges =
        crossings.size() > kToldMoves
            ? say(QT_TRANSLATE_NOOP("Form1", "%1 leaves the plot %2 times, first after x = %3."),
                  {name, std::to_string(leaves), rowX(firstLeave)})
            : say(QT_TRANSLATE_NOOP("Form1", "%1 %2."), {name, joined(crossings)});
    return sentences(edges, shape);
}

} // namespace

std::string Session::drawnDescription() const {
    // This is empty when there is no last run. Otherwise it tells the x span of the rows within
    // the plot's width, then y's curve, then y prime's.
    if (lastRunRows_ == 0)
        return {};
    const sound::Curve y = lastCurve(sound::Voice::Solution);
    if (y.count == 0)
        return say(QT_TRANSLATE_NOOP("Form1", "None of the last run's dots lies within the plot's "
                                              "width, from x = %1 to x = %2."),
                   {wording::shortest(kPlotWindow.left), wording::shortest(kPlotWindow.right)});
    const std::string from = rowX(results_.row(y.first).x);
    const std::string to = rowX(results_.row(y.first + y.count - 1).x);
    // The two ends are compared as written text, so a span whose ends print the same x is told as
    // a single x.
    const std::string shown =
        from == to
            ? say(QT_TRANSLATE_NOOP("Form1", "The plot shows the last run at x = %1 only."), {from})
            : say(QT_TRANSLATE_NOOP("Form1", "The plot shows the last run from x = %1 to x = %2."),
                  {from, to});
    return sentences(
        sentences(shown, describeCurve(say(QT_TRANSLATE_NOOP("Form1", "y")), y)),
        describeCurve(say(QT_TRANSLATE_NOOP("Form1", "y prime")), lastCurve(sound::Voice::Slope)));
}

sound::Curve Session::lastCurve(sound::Voice voice) const {
    // The rows within the width depend only on x, so every voice gets the same rows of the last
    // run, with the run's form and the voice passed on.
    const auto [begin, end] = rowsWithinWidth(results_, lastRunFirst_, lastRunRows_);
    return {results_, begin, end - begin, lastRunForm_, voice};
}

// A stop is reported only if sound was playing, and a trace move only if there was a trace point.
// Afterwards there is no trace point.
void Session::forgetLastRun(Effects& effects) {
    if (playing_)
        effects.soundStopped = true;
    playing_ = false;
    if (trace_ >= 0)
        effects.traceMoved = true;
    trace_ = -1;
}

std::optional<TracePoint> Session::trace() const {
    // trace_ counts from the last run's first row. There is no point when it is unset or reaches
    // past the run.
    if (trace_ < 0 || trace_ >= lastRunRows_)
        return std::nullopt;
    const std::int64_t row = lastRunFirst_ + trace_;
    const solver::ResultRow& at = results_.row(row);
    return TracePoint{row, at.x, at.y,
                      raster_.placeOf(static_cast<float>(at.x), static_cast<float>(at.y))};
}

namespace {
std::string nothingToTrace() {
    return say(QT_TRANSLATE_NOOP("Form1", "There is no run to trace or play: make a run first."));
}
} // namespace

// This needs a last run; plotKey checks lastRunRows_ before calling. The clamp needs a non-empty
// range, and the dereference of trace() needs a point.
Effects Session::moveTrace(std::int64_t to) {
    Effects effects;
    trace_ = std::clamp<std::int64_t>(to, 0, lastRunRows_ - 1);
    const TracePoint point = *trace();
    effects.traceMoved = true;
    // The results list's current row moves there, selected alone, as an arrow key moves it.
    effects.resultsList =
        lists_.moveTo(List::Results, static_cast<int>(point.row), rows(List::Results));
    std::string where = say(QT_TRANSLATE_NOOP("Form1", "x %1, y %2"), {rowX(point.x), rowY(point.y)});
    // Only the first side that applies is named, testing right and left before above and below.
    if (point.x > kPlotWindow.right)
        where = say(QT_TRANSLATE_NOOP("Form1", "%1, right of the plot"), {where});
    else if (point.x < kPlotWindow.left)
        where = say(QT_TRANSLATE_NOOP("Form1", "%1, left of the plot"), {where});
    else if (point.y > kPlotWindow.top)
        where = say(QT_TRANSLATE_NOOP("Form1", "%1, above the plot"), {where});
    else if (point.y < kPlotWindow.bottom)
        where = say(QT_TRANSLATE_NOOP("Form1", "%1, below the plot"), {where});
    effects.announcement = where;
    // A single tone for the point replaces any sound, and playing_ is cleared, so the next Play
    // starts a run instead of stopping one.
    sound_ = sound::tone({point.x, point.y}, sound::Voice::Solution);
    playing_ = false;
    effects.soundStarted = true;
    return effects;
}

Effects Session::plotKey(PlotKey key) {
    Effects effects;
    switch (key) {
    case PlotKey::Play:
    case PlotKey::PlaySlope:
        // Play and PlaySlope toggle: while anything is playing, either key stops it, whichever
        // voice it was.
        if (playing_) {
            playing_ = false;
            effects.soundStopped = true;
            return effects;
        }
        return play(key == PlotKey::Play ? sound::Voice::Solution : sound::Voice::Slope);
    case PlotKey::Stop:
        // Stop reports a stop only when sound was playing.
        effects.soundStopped = playing_;
        playing_ = false;
        return effects;
    default:
        break;
    }
    if (lastRunRows_ == 0) {
        effects.announcement = nothingToTrace();
        return effects;
    }
    const std::int64_t last = lastRunRows_ - 1;
    // A page is a tenth of the run, and at least one row: 95 rows give 9, and 5 rows give 1.
    const std::int64_t page = std::max<std::int64_t>(1, lastRunRows_ / 10);
    const std::int64_t at = trace_;
    switch (key) {
    case PlotKey::Right:
        // With no trace point, every key except End starts at step 0. moveTrace clamps steps that
        // go past either end.
        return moveTrace(at < 0 ? 0 : at + 1);
    case PlotKey::Left:
        return moveTrace(at < 0 ? 0 : at - 1);
    case PlotKey::Home:
        return moveTrace(0);
    case PlotKey::End:
        return moveTrace(last);
    case PlotKey::PageDown:
        return moveTrace(at < 0 ? 0 : at + page);
    case PlotKey::PageUp:
        return moveTrace(at < 0 ? 0 : at - page);
    default:
        return effects;
    }
}

Effects Session::play(sound::Voice voice) {
    Effects effects;
    if (lastRunRows_ == 0) {
        effects.announcement = nothingToTrace();
        return effects;
    }
    // The run exists, but only its rows within the plot's width can be played.
    const sound::Curve curve = lastCurve(voice);
    if (curve.count == 0) {
        effects.announcement =
            say(QT_TRANSLATE_NOOP("Form1", "None of the last run's dots lies within the plot's "
                                           "width, so there is nothing to play."));
        return effects;
    }
    sound_ = sound::play(curve, speed_);
    playing_ = true;
    effects.soundStarted = true;
    return effects;
}

// In the order of PlotMenu.
const char* const kPlotMenuTexts[] = {
    QT_TRANSLATE_NOOP("PlotArea", "Copy Picture"),
    QT_TRANSLATE_NOOP("PlotArea", "Play y"),
    QT_TRANSLATE_NOOP("PlotArea", "Play y′"),
};

std::vector<MenuItem> Session::plotMenu() const {
    // Both play items depend on the solution curve's count, which the slope curve shares because
    // both cover the same rows. Copy Picture is always enabled.
    const bool playable = lastRunRows_ > 0 && lastCurve(sound::Voice::Solution).count > 0;
    std::vector<MenuItem> items;
    for (const PlotMenu action : {PlotMenu::CopyPicture, PlotMenu::PlaySolution, PlotMenu::PlaySlope})
        items.push_back({action,
                         wording::translate("PlotArea", kPlotMenuTexts[static_cast<int>(action)]),
                         action == PlotMenu::CopyPicture || playable});
    return items;
}

Effects Session::setSpeed(int speed) {
    Effects effects;
    // Speeds outside 1..kSpeeds are ignored without a word. An accepted speed is announced with
    // the run's playing time in seconds, from durationMs.
    if (speed < 1 || speed > sound::kSpeeds)
        return effects;
    speed_ = speed;
    effects.announcement =
        say(QT_TRANSLATE_NOOP("Form1", "Speed %1 of %2: a run plays in %3 seconds."),
            {std::to_string(speed), std::to_string(sound::kSpeeds),
             wording::shortest(sound::durationMs(speed) / 1000.0)});
    return effects;
}

Effects Session::soundEnded() {
    // Only the playing state is cleared, so the next Play starts a new run.
    playing_ = false;
    return {};
}

Effects Session::soundUnavailable() {
    Effects effects;
    // The first call shows a message. After that, a call while playing gets a short announcement,
    // and any other call says nothing. Either way playing_ is cleared.
    if (!toldNoDevice_)
        effects.message =
            say(QT_TRANSLATE_NOOP("Form1", "No sound device was found, so the plot cannot be "
                                           "heard. Everything else works as before."));
    else if (playing_)
        effects.announcement = say(QT_TRANSLATE_NOOP("Form1", "No sound device."));
    toldNoDevice_ = true;
    playing_ = false;
    return effects;
}

void Session::followList(Effects& effects) {
    // The results list's current row becomes a trace index within the last run. No current row, a
    // row outside the run, or the same index leaves the trace alone. Example: a run from row 100
    // with current row 103 gives trace 3.
    const std::int64_t index = current(List::Results) - lastRunFirst_;
    if (current(List::Results) < 0 || index < 0 || index >= lastRunRows_ || index == trace_)
        return;
    trace_ = index;
    effects.traceMoved = true;
}

} // namespace core
