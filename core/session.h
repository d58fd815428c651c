// SPDX-License-Identifier: MIT
#pragma once

// What the window does, without the window. A shell (the Qt window, a web page) forwards each
// thing the user did to one of the handlers below, with the text of the box concerned, and
// applies what the handler answers: where the focus goes, which boxes empty, the rows and the
// part of the plot that changed, what is said. The session keeps the committed form values, the
// plot's pixels and the result rows, and words its messages and descriptions itself, so every
// shell behaves alike and none decides anything.
//
// Enter in the final-x box starts a run that is made by advance(), in one call or a slice at a
// time; the handlers are not to be called while a run is unfinished.

#include "core/lists.h"
#include "core/raster.h"
#include "core/results.h"
#include "core/sound.h"
#include "solver/formvalues.h"
#include "solver/run.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// The three entry boxes, by their names in the window.
enum class Box { Text1, Text2, Text3 }; // initial x, final x, initial y

// The keys the plot takes when it has the focus: H plays y, Shift+H y', Escape stops; the others
// move the trace point along the last run's dots (Page keys by a tenth of them).
enum class PlotKey { Play, PlaySlope, Stop, Left, Right, Home, End, PageUp, PageDown };

// The plot's context menu, in order.
enum class PlotMenu { CopyPicture, PlaySolution, PlaySlope };
struct MenuItem {
    PlotMenu action;
    std::string text;
    bool enabled;
};

// The trace point: one dot of the last run's y, which the plot rings and the results list
// follows.
struct TracePoint {
    std::int64_t row; // in the results list
    double x;
    double y;
    Raster::Place place;
};
// Its ring, drawn over the plot around the dot's pixel centre, leaving the pixels beneath as
// they are: a circle of this radius and pen width in logical pixels, in this colour.
inline constexpr double kTraceRingRadius = 6;
inline constexpr double kTraceRingWidth = 2;
inline constexpr Rgb kTraceRingColour = 0xFF000000;

// The controls whose names screen readers say in the user's language.
enum class Named { Text1, Text2, Text3, Text4, List1, List2, Picture1, Label5 };

struct Effects {
    // The plot's part that changed, in logical pixels.
    Rect plotChanged;
    // The results list was emptied (before any rows below were added).
    bool listCleared = false;
    // Rows appended at the end of the list: [firstNewRow, firstNewRow + newRows).
    std::int64_t firstNewRow = 0;
    std::int64_t newRows = 0;
    // Where the focus goes: before the message, or after it when there is one.
    std::optional<Box> focus;
    // Text1, Text2 and Text3 become empty, after the focus moved.
    bool boxesEmptied = false;
    bool legendsShown = false;
    // Shown in the help box, which is shown first.
    std::optional<std::string> helpText;
    // The final-x box's description for screen readers, when it changes.
    std::optional<std::string> finalXDescription;
    // For screen readers to speak at once, wherever the focus is.
    std::string announcement;
    // For the user to read and dismiss.
    std::string message;
    // A run was started; the shell makes it with advance().
    bool runStarted = false;
    // The run is long enough for a busy cursor.
    bool busy = false;
    // The passes the run started makes, for a display of its progress; 0 when it has no bound.
    std::uint64_t passesNeeded = 0;
    bool quit = false;
    // Session::sound() is to be played now, in place of whatever plays.
    bool soundStarted = false;
    // Whatever plays stops.
    bool soundStopped = false;
    // The trace point moved or went: Session::trace() says where the plot's ring is drawn.
    bool traceMoved = false;
    // What changed in each list.
    ListChange resultsList;
    ListChange equationList;
    // Rows for the shell to put on the clipboard, as text and as a table.
    std::shared_ptr<const CopiedRows> copied;

    const ListChange& list(List which) const {
        return which == List::Results ? resultsList : equationList;
    }
};

class Session {
public:
    static constexpr std::string_view kHelpText =
        "関数を選ぶ         Ready をクリック      Initial ｘ を入力 Enter    "
        "Initial y を入力 Enter  Final ｘ を入力 Enter";
    // Runs shorter than this finish before a cursor change could be seen.
    static constexpr double kBusyPasses = 20'000;

    Session();

    // The equation list's texts, in order, and the same as screen readers say them.
    std::vector<std::string_view> equations() const;
    std::vector<std::string> spokenEquations() const;
    // A control's name for screen readers.
    std::string nameOf(Named control) const;

    // The handlers. chooseEquation takes the selected position from 0; -1, or any position that
    // is no equation's, chooses none; the equation list chooses the same way.
    Effects load();
    Effects chooseEquation(int row);
    Effects ready();
    Effects enter(Box box, std::string_view text);
    Effects help();
    Effects end();
    // Makes up to `passes` passes of the started run; running() says whether it is unfinished.
    Effects advance(std::uint64_t passes);
    bool running() const { return run_.has_value(); }

    // What the user did in a list (Session::Lists says by which rules); page is how many rows the
    // list shows at once. A change of the results list's selection is announced; a change of the
    // equation list's chooses the equation.
    Effects listKey(List list, ListSelection::Key key, int page, bool shift, bool control);
    Effects listClick(List list, int row, bool shift, bool control);
    Effects listExtend(List list, int row);
    Effects listSelectAll(List list);
    Effects listClearSelection(List list);
    Effects listSelectRow(List list, int row, bool on);
    Effects listFocus(List list, int firstShown);
    const RowSelection& selection(List list) const { return lists_[list].selection(); }
    int current(List list) const { return lists_[list].current(); }
    int rows(List list) const;

    // Copies the results list's selected rows, unless there are none or more than a spreadsheet
    // holds, which is refused with a message.
    Effects copyRows();
    // A list's context menu; touchedRow is the row a finger held, which offers Select to Here.
    std::vector<ListMenuItem> menu(List list, int touchedRow = -1) const;
    Effects chooseMenuItem(List list, ListMenu command, int row = -1);

    // The run under way, for a display of its progress: passes made of those needed, and in words.
    std::uint64_t passesDone() const;
    std::uint64_t passesNeeded() const { return runPasses_; }
    std::string progress() const;

    // What the plot did on its own, to be told.
    Effects pictureCopied();
    // The words of the results list's answers: rows copied, rows selected, a copy of more rows
    // than limit refused.
    Effects copied(std::int64_t rows);
    Effects selectionChanged(std::int64_t selectedRows);
    Effects copyRefused(std::int64_t rows, std::int64_t limit);

    // The plot with the focus. A speed is 1 (slowest) to sound::kSpeeds; another is refused.
    Effects plotKey(PlotKey key);
    Effects play(sound::Voice voice);
    Effects setSpeed(int speed);
    int speed() const { return speed_; }
    // The shell's player came to the end of the sound, or the shell has no sound device.
    Effects soundEnded();
    Effects soundUnavailable();
    // Interleaved stereo samples at sound::kSampleRate, the last that soundStarted announced.
    const std::vector<float>& sound() const { return sound_; }
    std::optional<TracePoint> trace() const;
    // The items of the plot's menu; Copy Picture is the shell's to do, the others are play().
    std::vector<MenuItem> plotMenu() const;
    bool playing() const { return playing_; }

    const solver::FormValues& formValues() const { return form_; }
    const Raster& raster() const { return raster_; }
    Raster& raster() { return raster_; }
    const Results& results() const { return results_; }
    // For a shell's tests that fill the results list with rows of their own.
    Results& results() { return results_; }
    // What the plot shows, for screen readers.
    const std::string& plotDescription() const { return plotDescription_; }
    // A row of the results list as screen readers say it: what its numbers are, then the numbers
    // as the row shows them, in its order (a name holds the text that is seen, for speech
    // input). Empty for a row that does not exist.
    std::string spokenRow(std::int64_t index) const;

private:
    class Sink;

    bool read(Box box, std::string_view text, double& value, Effects& effects);
    void startRun(Effects& effects);
    void finishRun(const solver::RunOutcome& outcome, std::uint64_t dots, Effects& effects);
    void describePlot();
    // The final-x box's description when Enter made no run: the plot is as it was.
    std::string noRunDescription() const;
    Effects changes(Effects effects = {});
    // Stops the sound and forgets the trace point, as a new run or Ready does.
    void forgetLastRun(Effects& effects);
    sound::Curve lastCurve(sound::Voice voice) const;
    Effects moveTrace(std::int64_t to);
    // The trace point follows the results list's current row within the last run's rows.
    void followList(Effects& effects);
    std::string drawnDescription() const;
    Effects answer(List list, const ListChange& change);

    solver::FormValues form_;
    Raster raster_;
    Results results_;
    std::int64_t rowsReported_ = 0;

    Lists lists_;

    std::optional<solver::Run> run_;
    std::uint64_t runDots_ = 0;
    std::int64_t runFirstRow_ = 0;
    std::uint64_t runPasses_ = 0;

    // What the plot shows, for its description: the axes since Ready, how many runs drew on it
    // since, and the last of them in words.
    bool axesShown_ = false;
    std::int64_t runsShown_ = 0;
    std::string lastRun_;
    std::string plotDescription_;

    // The last run's rows in the results list, what its curves sound like and where its trace
    // point is (-1: nowhere yet).
    std::int64_t lastRunFirst_ = 0;
    std::int64_t lastRunRows_ = 0;
    solver::FormValues lastRunForm_;
    std::int64_t trace_ = -1;
    int speed_ = sound::kMiddleSpeed;
    std::vector<float> sound_;
    bool playing_ = false;
    bool toldNoDevice_ = false;
};

} // namespace core
