// SPDX-License-Identifier: MIT
// The core as the page sees it: plain C functions over one session. Each handler keeps what it
// answered; the page reads the answer's facts from an array of integers and its texts one by one,
// so no number is read or formatted and no word is made on the page's side.

#include "core/listselection.h"
#include "core/results.h"
#include "core/session.h"
#include "core/wording.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool japanese = false;

// The page's own texts, in the catalogue beside the window's.
[[maybe_unused]] const char* const kPageTexts[] = {
    QT_TRANSLATE_NOOP("WebPage", "ZudozUrize has ended. Reload the page to start it again."),
    QT_TRANSLATE_NOOP("WebPage", "Start again"),
    QT_TRANSLATE_NOOP("WebPage", "Running: %1 of %2 steps"),
    QT_TRANSLATE_NOOP("WebPage", "Progress of the run"),
    QT_TRANSLATE_NOOP("WebPage", "No rows"),
    QT_TRANSLATE_NOOP("WebPage", "Select to Here"),
};

enum Fact : int {
    ChangedLeft,
    ChangedTop,
    ChangedWidth,
    ChangedHeight,
    ListCleared,
    FirstNewRow,
    NewRows,
    Focus, // -1 none, else the box: 1 Text1, 2 Text2, 3 Text3
    BoxesEmptied,
    LegendsShown,
    HasHelp,
    HasFinalXDescription,
    RunStarted,
    Busy,
    Quit,
    Running,
    Rows,
    PassesDone,
    PassesNeeded,
    // The device pixels of the last rgba() call.
    DeviceLeft,
    DeviceTop,
    DeviceWidth,
    DeviceHeight,
    // The lists after the last selection call.
    Current,
    SelectionChanged,
    Unhandled,
    FactCount
};

enum Text : int { HelpText, FinalXDescription, Announcement, Message, TextCount };

core::Session* session = nullptr;
core::ListSelection lists[2]; // List1 (results), List2 (equations)
std::int32_t facts[FactCount];
std::string texts[TextCount];
std::string returned;
std::vector<std::uint32_t> rgbaBuffer;
std::uint64_t rowsAtStart = 0;

int boxNumber(core::Box box) {
    switch (box) {
    case core::Box::Text1:
        return 1;
    case core::Box::Text2:
        return 2;
    case core::Box::Text3:
        return 3;
    }
    return -1;
}

void keep(const core::Effects& effects) {
    facts[ChangedLeft] = effects.plotChanged.left;
    facts[ChangedTop] = effects.plotChanged.top;
    facts[ChangedWidth] = effects.plotChanged.isEmpty() ? 0 : effects.plotChanged.width;
    facts[ChangedHeight] = effects.plotChanged.isEmpty() ? 0 : effects.plotChanged.height;
    facts[ListCleared] = effects.listCleared;
    facts[FirstNewRow] = static_cast<std::int32_t>(effects.firstNewRow);
    facts[NewRows] = static_cast<std::int32_t>(effects.newRows);
    facts[Focus] = effects.focus ? boxNumber(*effects.focus) : -1;
    facts[BoxesEmptied] = effects.boxesEmptied;
    facts[LegendsShown] = effects.legendsShown;
    facts[HasHelp] = effects.helpText.has_value();
    facts[HasFinalXDescription] = effects.finalXDescription.has_value();
    facts[RunStarted] = effects.runStarted;
    facts[Busy] = effects.busy;
    facts[Quit] = effects.quit;
    facts[Running] = session->running();
    facts[Rows] = static_cast<std::int32_t>(session->results().size());
    facts[PassesDone] =
        static_cast<std::int32_t>(static_cast<std::uint64_t>(session->results().size()) -
                                  std::min<std::uint64_t>(rowsAtStart, session->results().size()));
    texts[HelpText] = effects.helpText.value_or(std::string());
    texts[FinalXDescription] = effects.finalXDescription.value_or(std::string());
    texts[Announcement] = effects.announcement;
    texts[Message] = effects.message;
    if (effects.listCleared)
        lists[0].reset();
}

const char* give(std::string text) {
    returned = std::move(text);
    return returned.c_str();
}

void keepChange(const core::ListSelection::Change& change, bool unhandled, int list) {
    facts[Current] = lists[list].current();
    facts[SelectionChanged] = change.selectionChanged;
    facts[Unhandled] = unhandled;
}

bool isList(int list) {
    return list == 0 || list == 1;
}

// A logical position in device pixels, within [low, high]; in doubles, as a page's sizes times
// the ratio need not fit an int.
int devicePosition(double logical, double ratio, bool up, int low, int high) {
    const double device = up ? std::ceil(logical * ratio) : std::floor(logical * ratio);
    return static_cast<int>(std::clamp(device, double(low), double(high)));
}

} // namespace

extern "C" {

// languages: the browser's preferred languages, best first, separated by commas.
EMSCRIPTEN_KEEPALIVE void zz_start(const char* languages) {
    japanese = core::languageFromTags(languages) == core::Language::Japanese;
    core::wording::setLanguage(japanese ? core::Language::Japanese : core::Language::English);
    delete session;
    session = new core::Session;
    keep(session->load());
}

EMSCRIPTEN_KEEPALIVE int zz_japanese() {
    return japanese;
}

EMSCRIPTEN_KEEPALIVE std::int32_t* zz_facts() {
    return facts;
}

EMSCRIPTEN_KEEPALIVE const char* zz_text(int which) {
    return which >= 0 && which < TextCount ? texts[which].c_str() : "";
}

// A text of the window's or the page's, by its context and source, in the user's language,
// without the mnemonic marks the desktop's menus use.
EMSCRIPTEN_KEEPALIVE const char* zz_word(const char* context, const char* source) {
    std::string text = core::wording::translate(context, source);
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size() && text[i + 1] != '&')
            continue;
        if (text[i] == '(' && i + 3 < text.size() && text[i + 1] == '&' && text[i + 3] == ')') {
            i += 3;
            continue;
        }
        plain += text[i];
    }
    return give(std::move(plain));
}

// The progress text of the run under way.
EMSCRIPTEN_KEEPALIVE const char* zz_progress_text() {
    return give(
        core::wording::fill(core::wording::translate("WebPage", "Running: %1 of %2 steps"),
                            {core::wording::count(static_cast<double>(facts[PassesDone])),
                             core::wording::count(static_cast<double>(facts[PassesNeeded]))}));
}

EMSCRIPTEN_KEEPALIVE int zz_equation_count() {
    return static_cast<int>(session->equations().size());
}

EMSCRIPTEN_KEEPALIVE const char* zz_equation(int index) {
    const auto equations = session->equations();
    return give(index >= 0 && index < static_cast<int>(equations.size())
                    ? std::string(equations[static_cast<std::size_t>(index)])
                    : std::string());
}

// An equation as screen readers say it.
EMSCRIPTEN_KEEPALIVE const char* zz_spoken_equation(int index) {
    const auto spoken = session->spokenEquations();
    return give(index >= 0 && index < static_cast<int>(spoken.size())
                    ? spoken[static_cast<std::size_t>(index)]
                    : std::string());
}

// A control's name for screen readers: 1 Text1, 2 Text2, 3 Text3, 4 Text4, 5 List1, 6 List2,
// 7 Picture1.
EMSCRIPTEN_KEEPALIVE const char* zz_name(int control) {
    constexpr core::Named kNamed[] = {core::Named::Text1,   core::Named::Text2, core::Named::Text3,
                                      core::Named::Text4,   core::Named::List1, core::Named::List2,
                                      core::Named::Picture1};
    if (control < 1 || control > static_cast<int>(std::size(kNamed)))
        return give(std::string());
    return give(session->nameOf(kNamed[control - 1]));
}

// What the results list and the plot did on their own, to be told.
EMSCRIPTEN_KEEPALIVE void zz_selection_told() {
    keep(session->selectionChanged(lists[0].selection().count()));
}

EMSCRIPTEN_KEEPALIVE void zz_rows_copied() {
    keep(session->copied(lists[0].selection().count()));
}

EMSCRIPTEN_KEEPALIVE void zz_picture_copied() {
    keep(session->pictureCopied());
}

EMSCRIPTEN_KEEPALIVE void zz_choose_equation(int row) {
    keep(session->chooseEquation(row));
}

EMSCRIPTEN_KEEPALIVE void zz_ready() {
    keep(session->ready());
}

EMSCRIPTEN_KEEPALIVE void zz_help() {
    keep(session->help());
}

EMSCRIPTEN_KEEPALIVE void zz_end() {
    keep(session->end());
}

// box: 1 Text1 (initial x), 2 Text2 (final x), 3 Text3 (initial y); text in UTF-8.
EMSCRIPTEN_KEEPALIVE void zz_enter(int box, const char* text) {
    const core::Box which = box == 2   ? core::Box::Text2
                            : box == 3 ? core::Box::Text3
                                       : core::Box::Text1;
    const core::Effects effects = session->enter(which, text);
    rowsAtStart = static_cast<std::uint64_t>(session->results().size());
    keep(effects);
    if (effects.runStarted)
        facts[PassesNeeded] = static_cast<std::int32_t>(effects.passesNeeded);
}

EMSCRIPTEN_KEEPALIVE void zz_advance(int passes) {
    keep(session->advance(static_cast<std::uint64_t>(std::max(passes, 1))));
}

// Goes once through what a run does, in a session of its own: a browser compiles each function
// the first time it is called, which would otherwise make the user's first run late by several
// milliseconds.
EMSCRIPTEN_KEEPALIVE void zz_warm_up() {
    core::Session spare;
    spare.raster().resize(session->raster().width(), session->raster().height(),
                          session->raster().ratio());
    spare.load();
    spare.ready();
    spare.enter(core::Box::Text1, "-2");
    spare.enter(core::Box::Text3, "0.5");
    for (int row = 0; row < zz_equation_count(); ++row) {
        spare.chooseEquation(row);
        if (spare.enter(core::Box::Text2, "0").runStarted)
            spare.advance(1000);
    }
    core::RowSelection all;
    all.select(0, static_cast<int>(spare.results().size()) - 1);
    returned = core::copyAsText(spare.results(), all) + core::copyAsHtml(spare.results(), all);
    returned.clear();
}

EMSCRIPTEN_KEEPALIVE const char* zz_plot_description() {
    return session->plotDescription().c_str();
}

// The drawing area's size in CSS pixels and the device pixel ratio.
EMSCRIPTEN_KEEPALIVE void zz_resize(int width, int height, double ratio) {
    session->raster().resize(width, height, ratio);
}

// The device pixels under a rectangle of logical pixels, as RGBA bytes row after row; their
// place and size are facts DeviceLeft ... DeviceHeight.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* zz_rgba(int left, int top, int width, int height) {
    const core::Raster& raster = session->raster();
    const double ratio = raster.ratio();
    const int deviceLeft = devicePosition(left, ratio, false, 0, raster.deviceWidth());
    const int deviceTop = devicePosition(top, ratio, false, 0, raster.deviceHeight());
    const int deviceRight = devicePosition(double(left) + width, ratio, true, deviceLeft,
                                           raster.deviceWidth());
    const int deviceBottom = devicePosition(double(top) + height, ratio, true, deviceTop,
                                            raster.deviceHeight());
    facts[DeviceLeft] = deviceLeft;
    facts[DeviceTop] = deviceTop;
    facts[DeviceWidth] = deviceRight - deviceLeft;
    facts[DeviceHeight] = deviceBottom - deviceTop;
    rgbaBuffer.resize(static_cast<std::size_t>(facts[DeviceWidth]) * facts[DeviceHeight]);
    // One word a pixel, R G B A in memory order (WebAssembly is little-endian): the whole plot
    // passes through here at start-up, and byte by byte it took several milliseconds.
    std::uint32_t* out = rgbaBuffer.data();
    for (int row = deviceTop; row < deviceBottom; ++row) {
        const core::Rgb* in =
            raster.pixels() + static_cast<std::size_t>(row) * raster.deviceWidth();
        for (int column = deviceLeft; column < deviceRight; ++column) {
            const core::Rgb pixel = in[column];
            *out++ =
                0xFF000000u | (pixel & 0xFFu) << 16 | (pixel & 0xFF00u) | (pixel >> 16 & 0xFFu);
        }
    }
    return reinterpret_cast<const std::uint8_t*>(rgbaBuffer.data());
}

EMSCRIPTEN_KEEPALIVE const char* zz_row_text(int index) {
    if (index < 0 || index >= session->results().size())
        return "";
    return give(session->results().text(index));
}

// A row as screen readers say it.
EMSCRIPTEN_KEEPALIVE const char* zz_row_spoken(int index) {
    return give(session->spokenRow(index));
}

// The lists' current row and selection: list 0 is List1 (the results), 1 is List2 (the
// equations). Key: 0 Up, 1 Down, 2 PageUp, 3 PageDown, 4 Home, 5 End, 6 Space. Another list
// changes nothing.
EMSCRIPTEN_KEEPALIVE void zz_list_click(int list, int row, int rows, int shift, int control) {
    if (!isList(list))
        return;
    keepChange(lists[list].moveTo(row, rows, shift, control, true), false, list);
}

EMSCRIPTEN_KEEPALIVE void zz_list_extend(int list, int row, int rows) {
    if (!isList(list))
        return;
    keepChange(lists[list].extendTo(row, rows), false, list);
}

EMSCRIPTEN_KEEPALIVE void zz_list_key(int list, int key, int rows, int page, int shift,
                                      int control) {
    if (!isList(list))
        return;
    bool unhandled = false;
    const auto change = lists[list].press(static_cast<core::ListSelection::Key>(key), rows, page,
                                          list == 0 && shift, list == 0 && control, unhandled);
    keepChange(change, unhandled, list);
}

EMSCRIPTEN_KEEPALIVE void zz_list_select_all(int list, int rows) {
    if (!isList(list))
        return;
    keepChange(lists[list].selectAll(rows), false, list);
}

EMSCRIPTEN_KEEPALIVE int zz_list_selected(int list, int row) {
    return isList(list) && lists[list].selection().contains(row);
}

EMSCRIPTEN_KEEPALIVE int zz_list_current(int list) {
    return isList(list) ? lists[list].current() : -1;
}

// The selected results as text (0) or as an HTML table (1); empty when nothing is selected or
// when the copy is refused, which leaves its message as the Message text.
EMSCRIPTEN_KEEPALIVE const char* zz_copy(int html) {
    const core::RowSelection& selection = lists[0].selection();
    texts[Message].clear();
    if (selection.isEmpty())
        return give(std::string());
    if (selection.count() > core::kCopyLimit) {
        keep(session->copyRefused(selection.count(), core::kCopyLimit));
        return give(std::string());
    }
    return give(html ? core::copyAsHtml(session->results(), selection)
                     : core::copyAsText(session->results(), selection));
}

} // extern "C"
