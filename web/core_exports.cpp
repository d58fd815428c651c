// SPDX-License-Identifier: MIT
// The core as the page sees it: plain C functions over one session. Each handler keeps what it
// answered; the page reads the answer's facts from an array of integers and its texts one by one,
// so no number is read or formatted and no word is made on the page's side.

#include "core/lists.h"
#include "core/listselection.h"
#include "core/results.h"
#include "core/session.h"
#include "core/sound.h"
#include "core/wording.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool japanese = false;

// The page's own texts, in the catalogue beside the window's.
[[maybe_unused]] const char* const kPageTexts[] = {
    QT_TRANSLATE_NOOP("WebPage", "ZudozUrize has ended. Reload the page to start it again."),
    QT_TRANSLATE_NOOP("WebPage", "Start again"),
    QT_TRANSLATE_NOOP("WebPage", "Progress of the run"),
    QT_TRANSLATE_NOOP("WebPage", "No rows"),
};

#include "web/seam_tables.h"

core::Session* session = nullptr;
std::vector<core::ListMenuItem> menu;
std::int32_t facts[FactCount];
std::string texts[TextCount];
std::string returned;
std::vector<std::uint32_t> rgbaBuffer;

int boxPosition(core::Box box) {
    const auto* found = std::find(std::begin(kBoxes), std::end(kBoxes), box);
    return found == std::end(kBoxes) ? -1 : static_cast<int>(found - std::begin(kBoxes));
}

// A list's change as four facts from `first` on, in the seam's order.
void keepList(const core::ListChange& change, int first) {
    facts[first] = change.changed();
    facts[first + 1] = change.current;
    facts[first + 2] = change.selectionChanged;
    facts[first + 3] = change.unhandled;
}
static_assert(ResultsCurrent == ResultsChanged + 1 && ResultsUnhandled == ResultsChanged + 3 &&
              EquationsCurrent == EquationsChanged + 1 &&
              EquationsUnhandled == EquationsChanged + 3);

void keep(const core::Effects& effects) {
    facts[ChangedLeft] = effects.plotChanged.left;
    facts[ChangedTop] = effects.plotChanged.top;
    facts[ChangedWidth] = effects.plotChanged.isEmpty() ? 0 : effects.plotChanged.width;
    facts[ChangedHeight] = effects.plotChanged.isEmpty() ? 0 : effects.plotChanged.height;
    facts[ListCleared] = effects.listCleared;
    facts[FirstNewRow] = static_cast<std::int32_t>(effects.firstNewRow);
    facts[NewRows] = static_cast<std::int32_t>(effects.newRows);
    facts[Focus] = effects.focus ? boxPosition(*effects.focus) : -1;
    facts[BoxesEmptied] = effects.boxesEmptied;
    facts[LegendsShown] = effects.legendsShown;
    facts[HasHelp] = effects.helpText.has_value();
    facts[HasFinalXDescription] = effects.finalXDescription.has_value();
    facts[RunStarted] = effects.runStarted;
    facts[Busy] = effects.busy;
    facts[Quit] = effects.quit;
    facts[SoundStarted] = effects.soundStarted;
    facts[SoundStopped] = effects.soundStopped;
    facts[TraceMoved] = effects.traceMoved;
    facts[Running] = session->running();
    facts[Rows] = static_cast<std::int32_t>(session->results().size());
    facts[PassesDone] = static_cast<std::int32_t>(session->passesDone());
    facts[PassesNeeded] = static_cast<std::int32_t>(session->passesNeeded());
    keepList(effects.resultsList, ResultsChanged);
    keepList(effects.equationList, EquationsChanged);
    facts[HasCopy] = effects.copied != nullptr;
    texts[CopiedText] = effects.copied ? effects.copied->text() : std::string();
    texts[CopiedHtml] = effects.copied ? effects.copied->html() : std::string();
    texts[HelpText] = effects.helpText.value_or(std::string());
    texts[FinalXDescription] = effects.finalXDescription.value_or(std::string());
    texts[Announcement] = effects.announcement;
    texts[Message] = effects.message;
}

const char* give(std::string text) {
    returned = std::move(text);
    return returned.c_str();
}

// Marks taken out of a menu's text, which the page does not underline.
std::string withoutMnemonics(const std::string& text) {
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
    return plain;
}

// A logical position in device pixels, within [low, high]; in doubles, as a page's sizes times
// the ratio need not fit an int.
int devicePosition(double logical, double ratio, bool up, int low, int high) {
    const double device = up ? std::ceil(logical * ratio) : std::floor(logical * ratio);
    return static_cast<int>(std::clamp(device, double(low), double(high)));
}

std::optional<core::MenuItem> plotMenuItem(int item) {
    const std::vector<core::MenuItem> items = session->plotMenu();
    if (item < 0 || item >= static_cast<int>(items.size()))
        return std::nullopt;
    return items[static_cast<std::size_t>(item)];
}

} // namespace

extern "C" {

// Every function the page may call, declared from the seam: a definition below that differs
// from its declaration there does not compile.
#undef ZZ_FUNCTION
#define ZZ_FUNCTION(answer, returns, name, method, parameters) returns name parameters;
#include "web/seam.def"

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
    return give(withoutMnemonics(core::wording::translate(context, source)));
}

// The progress text of the run under way.
EMSCRIPTEN_KEEPALIVE const char* zz_progress_text() {
    return give(session->progress());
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

// A control's name for screen readers, by its position among the seam's named controls.
EMSCRIPTEN_KEEPALIVE const char* zz_name(int control) {
    const core::Named* named = at(kNamed, control);
    return give(named ? session->nameOf(*named) : std::string());
}

// What the plot did on its own, to be told.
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

// box: a position among the seam's boxes; text in UTF-8.
EMSCRIPTEN_KEEPALIVE void zz_enter(int box, const char* text) {
    const core::Box* found = at(kBoxes, box);
    const core::Box which = found ? *found : core::Box::Text1;
    keep(session->enter(which, text));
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
    // The plot's sound too, at its shortest, which its first H would otherwise wait for.
    spare.setSpeed(core::sound::kSpeeds);
    spare.play(core::sound::Voice::Slope);
    spare.plotKey(core::PlotKey::Home);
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

// A list, a key or a menu item that is none of the seam's changes nothing.
EMSCRIPTEN_KEEPALIVE void zz_list_click(int list, int row, int shift, int control) {
    if (const core::List* which = at(kLists, list))
        keep(session->listClick(*which, row, shift, control));
}

EMSCRIPTEN_KEEPALIVE void zz_list_extend(int list, int row) {
    if (const core::List* which = at(kLists, list))
        keep(session->listExtend(*which, row));
}

EMSCRIPTEN_KEEPALIVE void zz_list_key(int list, int key, int page, int shift, int control) {
    const core::List* which = at(kLists, list);
    const core::ListSelection::Key* pressed = at(kListKeys, key);
    if (which && pressed)
        keep(session->listKey(*which, *pressed, page, shift, control));
}

EMSCRIPTEN_KEEPALIVE void zz_list_select_all(int list) {
    if (const core::List* which = at(kLists, list))
        keep(session->listSelectAll(*which));
}

EMSCRIPTEN_KEEPALIVE int zz_list_selected(int list, int row) {
    const core::List* which = at(kLists, list);
    return which && session->selection(*which).contains(row);
}

EMSCRIPTEN_KEEPALIVE int zz_list_current(int list) {
    const core::List* which = at(kLists, list);
    return which ? session->current(*which) : -1;
}

// The selected results to put on the clipboard (HasCopy and its texts), or the message that
// refuses them.
EMSCRIPTEN_KEEPALIVE void zz_copy_rows() {
    keep(session->copyRows());
}

// A list's context menu: how many items it has; each then by its position.
EMSCRIPTEN_KEEPALIVE int zz_menu(int list, int touchedRow) {
    const core::List* which = at(kLists, list);
    menu = which ? session->menu(*which, touchedRow) : std::vector<core::ListMenuItem>();
    return static_cast<int>(menu.size());
}

// The item's position among the seam's menu items.
EMSCRIPTEN_KEEPALIVE int zz_menu_command(int item) {
    const core::ListMenuItem* found = at(menu, item);
    if (!found)
        return -1;
    const auto* command = std::find(std::begin(kListMenu), std::end(kListMenu),
                                    found->command);
    return static_cast<int>(command - std::begin(kListMenu));
}

EMSCRIPTEN_KEEPALIVE const char* zz_menu_text(int item) {
    const core::ListMenuItem* found = at(menu, item);
    return give(found ? withoutMnemonics(found->text) : std::string());
}

EMSCRIPTEN_KEEPALIVE int zz_menu_enabled(int item) {
    const core::ListMenuItem* found = at(menu, item);
    return found && found->enabled;
}

EMSCRIPTEN_KEEPALIVE void zz_menu_choose(int list, int command, int row) {
    const core::List* which = at(kLists, list);
    const core::ListMenu* chosen = at(kListMenu, command);
    if (which && chosen)
        keep(session->chooseMenuItem(*which, *chosen, row));
}

// key: a position among the seam's plot keys; another does nothing.
EMSCRIPTEN_KEEPALIVE void zz_plot_key(int key) {
    const core::PlotKey* pressed = at(kPlotKeys, key);
    keep(pressed ? session->plotKey(*pressed) : core::Effects());
}

// voice: a position among the seam's voices.
EMSCRIPTEN_KEEPALIVE void zz_play(int voice) {
    const core::sound::Voice* which = at(kVoices, voice);
    keep(which ? session->play(*which) : core::Effects());
}

EMSCRIPTEN_KEEPALIVE void zz_set_speed(int speed) {
    keep(session->setSpeed(speed));
}

EMSCRIPTEN_KEEPALIVE void zz_sound_ended() {
    keep(session->soundEnded());
}

EMSCRIPTEN_KEEPALIVE void zz_sound_unavailable() {
    keep(session->soundUnavailable());
}

// The samples the last SoundStarted asked for, interleaved, zz_sound_length() floats of them.
EMSCRIPTEN_KEEPALIVE const float* zz_sound() {
    return session->sound().data();
}

EMSCRIPTEN_KEEPALIVE int zz_sound_length() {
    return static_cast<int>(session->sound().size());
}

EMSCRIPTEN_KEEPALIVE int zz_sound_rate() {
    return core::sound::kSampleRate;
}

EMSCRIPTEN_KEEPALIVE int zz_sound_channels() {
    return core::sound::kChannels;
}

// The trace point as facts Traced ... TraceInside; asked again after a resize, which moves it.
EMSCRIPTEN_KEEPALIVE void zz_trace() {
    const std::optional<core::TracePoint> point = session->trace();
    facts[Traced] = point.has_value();
    facts[TraceRow] = point ? static_cast<std::int32_t>(point->row) : -1;
    facts[TracePixelColumn] = point ? point->place.column : 0;
    facts[TracePixelRow] = point ? point->place.row : 0;
    facts[TraceInside] = point && point->place.inside;
}

EMSCRIPTEN_KEEPALIVE int zz_plot_menu_count() {
    return static_cast<int>(session->plotMenu().size());
}

EMSCRIPTEN_KEEPALIVE const char* zz_plot_menu_text(int item) {
    const auto found = plotMenuItem(item);
    return give(found ? found->text : std::string());
}

EMSCRIPTEN_KEEPALIVE int zz_plot_menu_enabled(int item) {
    const auto found = plotMenuItem(item);
    return found && found->enabled;
}

// The item's action as a position among the seam's plot menu actions, or -1.
EMSCRIPTEN_KEEPALIVE int zz_plot_menu_action(int item) {
    const auto found = plotMenuItem(item);
    if (!found)
        return -1;
    const auto* action = std::find(std::begin(kPlotMenu), std::end(kPlotMenu), found->action);
    return action == std::end(kPlotMenu) ? -1 : static_cast<int>(action - std::begin(kPlotMenu));
}

EMSCRIPTEN_KEEPALIVE double zz_trace_ring_radius() {
    return core::kTraceRingRadius;
}

EMSCRIPTEN_KEEPALIVE double zz_trace_ring_width() {
    return core::kTraceRingWidth;
}

// The ring's colour as CSS writes it.
EMSCRIPTEN_KEEPALIVE const char* zz_trace_ring_colour() {
    const core::Rgb colour = core::kTraceRingColour;
    const auto channel = [&](int shift) { return std::to_string(colour >> shift & 0xFFu); };
    return give("rgb(" + channel(16) + " " + channel(8) + " " + channel(0) + " / " +
                std::to_string((colour >> 24 & 0xFFu) * 100 / 255) + "%)");
}

} // extern "C"
