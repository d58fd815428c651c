// SPDX-License-Identifier: MIT
#include "core/session.h"

#include "core/wording.h"
#include "solver/equations.h"
#include "solver/numberreader.h"

#include <algorithm>
#include <cmath>

namespace core {
namespace {

std::string say(const char* source) {
    return wording::translate("Form1", source);
}

std::string say(const char* source, std::initializer_list<std::string_view> arguments) {
    return wording::fill(say(source), arguments);
}

// Two sentences one after the other, as the language writes them.
std::string sentences(const std::string& first, const std::string& second) {
    return say(QT_TRANSLATE_NOOP("Form1", "%1 %2"), {first, second});
}

// The equations as they are said: at their usual punctuation level screen readers skip the
// prime and read "-" as a dash.
std::string spokenEquation(int fnum) {
    switch (fnum) {
    case 1:
        return say(QT_TRANSLATE_NOOP("Form1", "y prime equals minus y"));
    case 2:
        return say(QT_TRANSLATE_NOOP("Form1", "y prime equals x minus y"));
    case 3:
        return say(QT_TRANSLATE_NOOP("Form1", "y prime equals 2"));
    case 4:
        return say(QT_TRANSLATE_NOOP("Form1", "y prime equals sine of 4 x"));
    case 5:
        return say(QT_TRANSLATE_NOOP("Form1", "y prime equals x times cosine of 4 x, minus y"));
    case 6:
        return say(
            QT_TRANSLATE_NOOP("Form1", "y prime equals x over 2, minus sine of the sum x plus y"));
    }
    return say(QT_TRANSLATE_NOOP("Form1", "no equation chosen, so y prime equals 0"));
}

std::string rowY(double value) {
    char text[solver::kMaxFixedChars];
    return std::string(text, solver::formatFixed(value, solver::kYDecimals, text));
}

std::string rowX(double value) {
    char text[solver::kMaxFixedChars];
    return std::string(text, solver::formatFixed(value, solver::kXDecimals, text));
}

struct RunFacts {
    const solver::FormValues& form;
    bool stoppedEarly; // a value went beyond the range of doubles
    std::uint64_t rows;
    const solver::ResultRow& lastRow;
};

// One run in the words a teacher would use, its numbers as the results list shows them.
std::string describeRun(const RunFacts& run) {
    const std::string equation = spokenEquation(run.form.fnum);
    const std::string start = wording::x(run.form.x1);
    if (run.rows == 0 && run.stoppedEarly)
        return say(QT_TRANSLATE_NOOP("Form1", "%1 at x = %2: stopped at once, as a value went "
                                              "beyond the range of numbers; no rows were added."),
                   {equation, start});
    if (run.rows == 0)
        return say(QT_TRANSLATE_NOOP("Form1",
                                     "%1 from x = %2: the final x, %3, lies before the initial x, "
                                     "so only the starting point was drawn and no rows were "
                                     "added."),
                   {equation, wording::shortest(run.form.x1), wording::shortest(run.form.x2)});

    const std::string end = wording::x(run.lastRow.x);
    const std::string step = wording::shortest(solver::kStep);
    const std::uint64_t steps = run.rows - 1;
    std::string drawn;
    if (steps == 0)
        drawn =
            say(QT_TRANSLATE_NOOP("Form1", "%1 at x = %2 only, with no step"), {equation, start});
    else if (steps == 1)
        drawn = say(QT_TRANSLATE_NOOP("Form1", "%1 from x = %2 to x = %3 in 1 step of %4"),
                    {equation, start, end, step});
    else
        drawn = say(QT_TRANSLATE_NOOP("Form1", "%1 from x = %2 to x = %3 in %4 steps of %5"),
                    {equation, start, end, wording::count(static_cast<double>(steps)), step});
    if (run.stoppedEarly)
        drawn = say(QT_TRANSLATE_NOOP("Form1", "%1, stopped early as a value went beyond the "
                                               "range of numbers"),
                    {drawn});
    return say(QT_TRANSLATE_NOOP("Form1", "%1: red dots for y, blue dots for y prime. The last "
                                          "row reads x = %2, y = %3."),
               {drawn, end, rowY(run.lastRow.y)});
}

} // namespace

// Dots go straight to the raster as single-precision coordinates; rows are kept as numbers.
// Whether it drew anything decides the plot's description.
class Session::Sink final {
public:
    Sink(Raster& raster, Results& results, std::uint64_t& dots)
        : raster_(raster)
        , results_(results)
        , dots_(dots) {}

    void PlotDot(double x, double y, solver::Colour colour) {
        ++dots_;
        raster_.DrawDot(static_cast<float>(x), static_cast<float>(y), 0xFF000000u | colour.rgb);
    }
    void AddResultRow(const solver::ResultRow& row) { results_.append(row); }

private:
    Raster& raster_;
    Results& results_;
    std::uint64_t& dots_;
};

Session::Session() = default;

std::vector<std::string_view> Session::equations() const {
    return {solver::kEquationTexts.begin(), solver::kEquationTexts.end()};
}

std::vector<std::string> Session::spokenEquations() const {
    std::vector<std::string> spoken;
    for (int fnum = 1; fnum <= static_cast<int>(solver::kEquationTexts.size()); ++fnum)
        spoken.push_back(spokenEquation(fnum));
    return spoken;
}

std::string Session::nameOf(Named control) const {
    switch (control) {
    case Named::Text1:
        return say(QT_TRANSLATE_NOOP("Form1", "Initial x"));
    case Named::Text2:
        return say(QT_TRANSLATE_NOOP("Form1", "Final x"));
    case Named::Text3:
        return say(QT_TRANSLATE_NOOP("Form1", "Initial y"));
    case Named::Text4:
        return say(QT_TRANSLATE_NOOP("Form1", "Help text"));
    case Named::List1:
        return say(QT_TRANSLATE_NOOP("Form1", "Results"));
    case Named::List2:
        return say(QT_TRANSLATE_NOOP("Form1", "Equations"));
    case Named::Picture1:
        return say(QT_TRANSLATE_NOOP("Form1", "Plot area"));
    case Named::Label5:
        return say(QT_TRANSLATE_NOOP("Form1", "y prime"));
    }
    return {};
}

Effects Session::changes(Effects effects) {
    effects.plotChanged = raster_.takeChanged();
    if (results_.size() > rowsReported_) {
        effects.firstNewRow = rowsReported_;
        effects.newRows = results_.size() - rowsReported_;
        rowsReported_ = results_.size();
    }
    return effects;
}

Effects Session::load() {
    raster_.SetUserScale(kPlotWindow);
    describePlot();
    return changes();
}

Effects Session::chooseEquation(int row) {
    const bool listed = row >= 0 && row < rows(List::Equations);
    form_.fnum = listed ? row + 1 : 0;
    Effects effects;
    effects.equationList = lists_.choose(List::Equations, row, rows(List::Equations));
    return effects;
}

int Session::rows(List list) const {
    return list == List::Results ? static_cast<int>(results_.size())
                                 : static_cast<int>(solver::kEquationTexts.size());
}

Effects Session::answer(List list, const ListChange& change) {
    Effects effects;
    if (list == List::Results) {
        if (change.selectionChanged)
            effects = selectionChanged(selection(list).count());
        effects.resultsList = change;
        if (change.currentMoved)
            followList(effects);
        return effects;
    }
    if (change.selectionChanged) {
        const auto& chosen = selection(list).ranges();
        form_.fnum = chosen.empty() ? 0 : chosen.front().first + 1;
    }
    effects.equationList = change;
    return effects;
}

Effects Session::listKey(List list, ListSelection::Key key, int page, bool shift, bool control) {
    return answer(list, lists_.key(list, key, rows(list), page, shift, control));
}

Effects Session::listClick(List list, int row, bool shift, bool control) {
    return answer(list, lists_.click(list, row, rows(list), shift, control));
}

Effects Session::listExtend(List list, int row) {
    return answer(list, lists_.extend(list, row, rows(list)));
}

Effects Session::listSelectAll(List list) {
    return answer(list, lists_.selectAll(list, rows(list)));
}

Effects Session::listClearSelection(List list) {
    return answer(list, lists_.clearSelection(list));
}

Effects Session::listSelectRow(List list, int row, bool on) {
    return answer(list, lists_.selectRow(list, row, on, rows(list)));
}

Effects Session::listFocus(List list, int firstShown) {
    return answer(list, lists_.focus(list, firstShown, rows(list)));
}

Effects Session::copyRows() {
    const RowSelection& rows = selection(List::Results);
    if (rows.isEmpty())
        return {};
    if (rows.count() > kCopyLimit)
        return copyRefused(rows.count(), kCopyLimit);
    Effects effects = copied(rows.count());
    effects.copied = std::make_shared<const CopiedRows>(results_, rows);
    return effects;
}

std::vector<ListMenuItem> Session::menu(List list, int touchedRow) const {
    if (list != List::Results)
        return {};
    const auto word = [](const char* context, const char* source) {
        return wording::translate(context, source);
    };
    std::vector<ListMenuItem> items = {
        {ListMenu::Copy, word("ResultsView", QT_TRANSLATE_NOOP("ResultsView", "&Copy")),
         !selection(list).isEmpty()},
        {ListMenu::SelectAll,
         word("ResultsView", QT_TRANSLATE_NOOP("ResultsView", "Select &All")), rows(list) > 0},
    };
    // A finger's Shift+click: the rows from the anchor to the one held.
    if (touchedRow >= 0 && touchedRow < rows(list))
        items.push_back({ListMenu::SelectToHere,
                         word("WebPage", QT_TRANSLATE_NOOP("WebPage", "Select to Here")), true});
    return items;
}

Effects Session::chooseMenuItem(List list, ListMenu command, int row) {
    for (const ListMenuItem& item : menu(list, row)) {
        if (item.command != command || !item.enabled)
            continue;
        switch (command) {
        case ListMenu::Copy:
            return copyRows();
        case ListMenu::SelectAll:
            return listSelectAll(list);
        case ListMenu::SelectToHere:
            return listExtend(list, row);
        }
    }
    return {};
}

std::uint64_t Session::passesDone() const {
    return static_cast<std::uint64_t>(std::max<std::int64_t>(0, results_.size() - runFirstRow_));
}

std::string Session::progress() const {
    const char* const source = QT_TRANSLATE_NOOP("WebPage", "Running: %1 of %2 steps");
    return wording::fill(
        wording::translate("WebPage", source),
        {wording::count(static_cast<double>(passesDone())),
         wording::count(static_cast<double>(passesNeeded()))});
}

Effects Session::ready() {
    Effects effects;
    raster_.DrawResetFrame();
    results_.clear();
    rowsReported_ = 0;
    lists_.reset(List::Results);
    effects.listCleared = true;
    effects.focus = Box::Text1;
    effects.boxesEmptied = true;
    effects.legendsShown = true;
    axesShown_ = true;
    runsShown_ = 0;
    forgetLastRun(effects);
    lastRunRows_ = 0;
    describePlot();
    effects.finalXDescription = std::string();
    effects.announcement =
        say(QT_TRANSLATE_NOOP("Form1", "Axes drawn; the results list and the three boxes are "
                                       "empty."));
    return changes(effects);
}

Effects Session::help() {
    Effects effects;
    effects.helpText = std::string(kHelpText);
    // The box keeps the design's Japanese; what is heard is the same steps in the user's language.
    effects.announcement = say(QT_TRANSLATE_NOOP(
        "Form1", "Help text shown: choose an equation, click Ready, type the initial x and press "
                 "Enter, type the initial y and press Enter, type the final x and press Enter."));
    return effects;
}

Effects Session::end() {
    Effects effects;
    effects.quit = true;
    return effects;
}

Effects Session::enter(Box box, std::string_view text) {
    Effects effects;
    switch (box) {
    case Box::Text1:
        if (read(box, text, form_.x1, effects))
            effects.focus = Box::Text3;
        break;
    case Box::Text3:
        if (read(box, text, form_.y1, effects))
            effects.focus = Box::Text2;
        break;
    case Box::Text2:
        if (read(box, text, form_.x2, effects))
            startRun(effects);
        break;
    }
    return effects;
}

bool Session::read(Box box, std::string_view text, double& value, Effects& effects) {
    const solver::NumberReading reading = solver::readNumber(text);
    if (!reading.outOfRange) {
        value = reading.value;
        return true;
    }
    const std::string what = box == Box::Text1   ? say(QT_TRANSLATE_NOOP("Form1", "initial x"))
                             : box == Box::Text3 ? say(QT_TRANSLATE_NOOP("Form1", "initial y"))
                                                 : say(QT_TRANSLATE_NOOP("Form1", "final x"));
    effects.message =
        say(QT_TRANSLATE_NOOP("Form1", "The %1 \"%2\" is beyond the range of numbers this program "
                                       "can compute with (about ±1.8e308), so it was not taken. "
                                       "The %1 stays as it was."),
            {what, wording::quoted(text)});
    effects.focus = box;
    return false;
}

std::string Session::noRunDescription() const {
    return say(QT_TRANSLATE_NOOP("Form1", "No run was made. %1"), {plotDescription_});
}

void Session::startRun(Effects& effects) {
    const double passes = solver::passesNeeded(form_);
    if (passes <= static_cast<double>(solver::kMaxPasses) &&
        static_cast<double>(results_.size()) + passes > static_cast<double>(Results::kCapacity)) {
        effects.finalXDescription = noRunDescription();
        effects.message =
            say(QT_TRANSLATE_NOOP("Form1", "The results list holds at most %1 rows and already has "
                                           "%2; this run would add %3. Click Ready to empty the "
                                           "list, then run again."),
                {wording::count(static_cast<double>(Results::kCapacity)),
                 wording::count(static_cast<double>(results_.size())), wording::count(passes)});
        return;
    }
    const bool bounded = passes <= static_cast<double>(solver::kMaxPasses);
    effects.busy = passes >= kBusyPasses && bounded;
    effects.passesNeeded = bounded ? static_cast<std::uint64_t>(passes) : 0;
    effects.runStarted = true;
    runFirstRow_ = results_.size();
    runPasses_ = effects.passesNeeded;
    if (playing_) {
        effects.soundStopped = true;
        playing_ = false;
    }
    run_.emplace(form_);
    runDots_ = 0;
}

Effects Session::advance(std::uint64_t passes) {
    Effects effects;
    if (!run_)
        return effects;
    Sink sink(raster_, results_, runDots_);
    if (run_->advance(sink, passes)) {
        const solver::RunOutcome outcome = run_->outcome();
        run_.reset();
        finishRun(outcome, runDots_, effects);
    }
    return changes(effects);
}

void Session::finishRun(const solver::RunOutcome& outcome, std::uint64_t dots, Effects& effects) {
    if (dots > 0) {
        ++runsShown_;
        // The run's rows are the last of the list.
        const solver::ResultRow lastRow =
            outcome.rows > 0 && results_.size() > 0 ? results_.row(results_.size() - 1)
                                                      : solver::ResultRow{};
        lastRun_ = describeRun({form_, !outcome.ok(), outcome.rows, lastRow});
        forgetLastRun(effects);
        // The run's rows end the list, all of them unless Ready emptied it on the way.
        lastRunRows_ = std::min(static_cast<std::int64_t>(outcome.rows), results_.size());
        lastRunFirst_ = results_.size() - lastRunRows_;
        lastRunForm_ = form_;
        describePlot();
        effects.finalXDescription = plotDescription_;
    } else {
        effects.finalXDescription = noRunDescription();
    }
    effects.announcement = *effects.finalXDescription;
    // The list's rows are what a screen reader user reads next, so the run says how many it added.
    if (outcome.rows == 1)
        effects.announcement =
            say(QT_TRANSLATE_NOOP("Form1", "%1 1 row added."), {effects.announcement});
    else if (outcome.rows > 1)
        effects.announcement =
            say(QT_TRANSLATE_NOOP("Form1", "%1 %2 rows added."),
                {effects.announcement, wording::count(static_cast<double>(outcome.rows))});
    if (!outcome.ok())
        effects.message = wording::runOutcome(outcome, wording::OutcomeForm::Sentence);
}

std::string Session::spokenRow(std::int64_t index) const {
    if (index < 0 || index >= results_.size())
        return {};
    const solver::ResultRow& row = results_.row(index);
    return say(QT_TRANSLATE_NOOP("Form1", "x, y: %1, %2"), {rowX(row.x), rowY(row.y)});
}

Effects Session::copyRefused(std::int64_t rows, std::int64_t limit) {
    Effects effects;
    effects.message = say(
        QT_TRANSLATE_NOOP("Form1", "The %1 selected rows were not copied: a spreadsheet holds "
                                   "at most %2 rows. Select fewer rows, or print the whole "
                                   "table with the command zudozurize-table."),
        {wording::count(static_cast<double>(rows)), wording::count(static_cast<double>(limit))});
    return effects;
}

Effects Session::copied(std::int64_t rows) {
    Effects effects;
    effects.announcement = rows == 1 ? say(QT_TRANSLATE_NOOP("Form1", "1 row copied."))
                                     : say(QT_TRANSLATE_NOOP("Form1", "%1 rows copied."),
                                           {wording::count(static_cast<double>(rows))});
    return effects;
}

Effects Session::selectionChanged(std::int64_t rows) {
    Effects effects;
    if (rows == 0)
        effects.announcement = say(QT_TRANSLATE_NOOP("Form1", "No rows selected."));
    else if (rows == 1)
        effects.announcement = say(QT_TRANSLATE_NOOP("Form1", "1 row selected."));
    else
        effects.announcement = say(QT_TRANSLATE_NOOP("Form1", "%1 rows selected."),
                                   {wording::count(static_cast<double>(rows))});
    return effects;
}

Effects Session::pictureCopied() {
    Effects effects;
    effects.announcement = say(QT_TRANSLATE_NOOP("Form1", "Picture of the plot copied."));
    return effects;
}

void Session::describePlot() {
    std::string text;
    if (runsShown_ == 0 && axesShown_)
        text = say(QT_TRANSLATE_NOOP("Form1", "The plot shows only the axes: x from %1 to %2 and y "
                                              "from %3 to %4, with a tick at every whole number."),
                   {wording::shortest(kPlotWindow.left), wording::shortest(kPlotWindow.right),
                    wording::shortest(kPlotWindow.bottom), wording::shortest(kPlotWindow.top)});
    else if (runsShown_ == 0)
        text = say(QT_TRANSLATE_NOOP("Form1", "The plot is empty."));
    else if (runsShown_ == 1)
        text = say(QT_TRANSLATE_NOOP("Form1", "The plot shows one run: %1"), {lastRun_});
    else
        text = say(QT_TRANSLATE_NOOP("Form1", "The plot shows %1 runs; the last: %2"),
                   {std::to_string(runsShown_), lastRun_});
    if (runsShown_ > 0 && !axesShown_)
        text = say(QT_TRANSLATE_NOOP("Form1", "%1 No axes are drawn; Ready draws them."), {text});
    const std::string drawn = runsShown_ > 0 ? drawnDescription() : std::string();
    plotDescription_ = drawn.empty() ? text : sentences(text, drawn);
}

} // namespace core

namespace core {
namespace {

// The rows of [first, first + count) whose x lies within the plot's width; x never decreases
// along a run.
std::pair<std::int64_t, std::int64_t> rowsWithinWidth(const Results& results, std::int64_t first,
                                                      std::int64_t count) {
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
    const std::int64_t begin = firstWhere([](double x) { return x >= kPlotWindow.left; });
    const std::int64_t end = firstWhere([](double x) { return x > kPlotWindow.right; });
    return {begin, std::max(begin, end)};
}

std::string joined(const std::vector<std::string>& pieces) {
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
    struct Move {
        int direction;
        double from;
        double to;
    };
    std::vector<Move> moves;
    std::vector<std::string> crossings;
    std::int64_t leaves = 0;
    double firstLeave = 0;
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
    const std::string edges =
        crossings.size() > kToldMoves
            ? say(QT_TRANSLATE_NOOP("Form1", "%1 leaves the plot %2 times, first after x = %3."),
                  {name, std::to_string(leaves), rowX(firstLeave)})
            : say(QT_TRANSLATE_NOOP("Form1", "%1 %2."), {name, joined(crossings)});
    return sentences(edges, shape);
}

} // namespace

std::string Session::drawnDescription() const {
    if (lastRunRows_ == 0)
        return {};
    const sound::Curve y = lastCurve(sound::Voice::Solution);
    if (y.count == 0)
        return say(QT_TRANSLATE_NOOP("Form1", "None of the last run's dots lies within the plot's "
                                              "width, from x = %1 to x = %2."),
                   {wording::shortest(kPlotWindow.left), wording::shortest(kPlotWindow.right)});
    const std::string from = rowX(results_.row(y.first).x);
    const std::string to = rowX(results_.row(y.first + y.count - 1).x);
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
    const auto [begin, end] = rowsWithinWidth(results_, lastRunFirst_, lastRunRows_);
    return {results_, begin, end - begin, lastRunForm_, voice};
}

void Session::forgetLastRun(Effects& effects) {
    if (playing_)
        effects.soundStopped = true;
    playing_ = false;
    if (trace_ >= 0)
        effects.traceMoved = true;
    trace_ = -1;
}

std::optional<TracePoint> Session::trace() const {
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

Effects Session::moveTrace(std::int64_t to) {
    Effects effects;
    trace_ = std::clamp<std::int64_t>(to, 0, lastRunRows_ - 1);
    const TracePoint point = *trace();
    effects.traceMoved = true;
    // The results list's current row moves there, selected alone, as an arrow key moves it.
    effects.resultsList =
        lists_.moveTo(List::Results, static_cast<int>(point.row), rows(List::Results));
    std::string where = say(QT_TRANSLATE_NOOP("Form1", "x %1, y %2"), {rowX(point.x), rowY(point.y)});
    if (point.x > kPlotWindow.right)
        where = say(QT_TRANSLATE_NOOP("Form1", "%1, right of the plot"), {where});
    else if (point.x < kPlotWindow.left)
        where = say(QT_TRANSLATE_NOOP("Form1", "%1, left of the plot"), {where});
    else if (point.y > kPlotWindow.top)
        where = say(QT_TRANSLATE_NOOP("Form1", "%1, above the plot"), {where});
    else if (point.y < kPlotWindow.bottom)
        where = say(QT_TRANSLATE_NOOP("Form1", "%1, below the plot"), {where});
    effects.announcement = where;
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
        if (playing_) {
            playing_ = false;
            effects.soundStopped = true;
            return effects;
        }
        return play(key == PlotKey::Play ? sound::Voice::Solution : sound::Voice::Slope);
    case PlotKey::Stop:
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
    const std::int64_t page = std::max<std::int64_t>(1, lastRunRows_ / 10);
    const std::int64_t at = trace_;
    switch (key) {
    case PlotKey::Right:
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
    playing_ = false;
    return {};
}

Effects Session::soundUnavailable() {
    Effects effects;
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
    const std::int64_t index = current(List::Results) - lastRunFirst_;
    if (current(List::Results) < 0 || index < 0 || index >= lastRunRows_ || index == trace_)
        return;
    trace_ = index;
    effects.traceMoved = true;
}

} // namespace core
