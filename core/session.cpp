// SPDX-License-Identifier: MIT
#include "core/session.h"

#include "core/phrases.h"
#include "core/wording.h"
#include "solver/equations.h"
#include "solver/numberreader.h"

#include <algorithm>
#include <cmath>

namespace core {
namespace {

using phrases::rowX;
using phrases::rowY;
using phrases::say;
using phrases::sentences;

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
