// SPDX-License-Identifier: MIT
#pragma once

// The window's two lists as the session keeps them: the results list, where rows are selected
// as in any list box of many choices, and the equation list, of one choice. A shell forwards
// what the user did in a list and shows what changed; it keeps no selection of its own.

#include "core/listselection.h"
#include "core/results.h"
#include "core/rowselection.h"

#include <cstdint>
#include <string>

namespace core {

enum class List { Results, Equations };

// What a handler changed in one list, for the shell to repaint and tell screen readers.
struct ListChange {
    bool currentMoved = false;
    int previousCurrent = -1;
    int current = -1;
    bool selectionChanged = false;
    // The key moves nothing in the list and is left to whatever handles it next.
    bool unhandled = false;
    // A key, a click or a drag went to the current row: the list scrolls it into view.
    bool showCurrent = false;

    bool changed() const { return currentMoved || selectionChanged; }
};

// Both lists' current rows and selections, moved by the rules of each. Every call takes how many
// rows the list has; the results list also takes the keys' modifiers, the equation list ignores
// them.
//
// The equation list, once a row is chosen, keeps it chosen until another row is: a click chooses
// the row under it alone whatever the modifiers (a Ctrl+click on the chosen row changes nothing),
// a click on no row changes nothing, a drag chooses the row under the pointer, the keys move to a
// row and choose it, Space chooses the current row, and Select All chooses nothing more.
class Lists {
public:
    const ListSelection& operator[](List list) const { return lists_[index(list)]; }

    void reset(List list) { lists_[index(list)].reset(); }
    // A click or a tap on row, or on no row (-1): in the results list a plain click there empties
    // the selection.
    ListChange click(List list, int row, int rows, bool shift, bool control);
    ListChange key(List list, ListSelection::Key key, int rows, int page, bool shift,
                   bool control);
    // A drag or Shift+click to row: from the anchor to it.
    ListChange extend(List list, int row, int rows);
    ListChange selectAll(List list, int rows);
    // Selects no row, which the equation list never does once a row is chosen.
    ListChange clearSelection(List list);
    // A screen reader selects or deselects one row.
    ListChange selectRow(List list, int row, bool on, int rows);
    // The list took the focus from the keyboard: with no current row, the first row shown
    // becomes current, selecting nothing.
    ListChange focus(List list, int firstShown, int rows);
    // The current row moves to row, selected alone, as an arrow key moves it.
    ListChange moveTo(List list, int row, int rows);
    // The equation chosen from elsewhere, or none (-1).
    ListChange choose(List list, int row, int rows);

private:
    static int index(List list) { return list == List::Results ? 0 : 1; }
    ListChange changed(List list, const ListSelection::Change& change, bool show = false) const;

    ListSelection lists_[2];
};

// Rows copied from the results list: their text and their table of numbers, each made when asked for,
// which a paste may never do. They keep the rows they were copied from, which Ready does not
// take away.
class CopiedRows {
public:
    CopiedRows(const Results& results, const RowSelection& selection);

    std::int64_t rows() const { return selection_.count(); }
    // The rows as text, made when asked for; or written into a caller's buffer of at least
    // textBound() bytes, which then need not be copied again.
    std::string text() const { return copyAsText(results_, selection_); }
    std::size_t textBound() const { return core::textBound(results_, selection_); }
    std::size_t writeText(char* out) const { return core::writeText(results_, selection_, out); }
    std::string html() const { return copyAsHtml(results_, selection_); }

private:
    Results results_;
    RowSelection selection_;
};

// The items of a list's context menu, in order.
enum class ListMenu { Copy, SelectAll, SelectToHere };

struct ListMenuItem {
    ListMenu command;
    // In the user's language, with the mnemonic marked by '&' as desktop menus show it.
    std::string text;
    bool enabled = true;
};

// The order in which a shell applies a handler's Effects, one step at a time; every shell goes
// through kSteps in this order and does the steps its Effects call for.
enum class Step {
    Plot,              // plotChanged is repainted
    Trace,             // traceMoved: the trace point's ring is drawn where it now is
    Sound,             // soundStopped, then soundStarted: the sound starts as soon as it can
    ListCleared,       // listCleared: the results list shows no rows
    RowsAppended,      // newRows are shown
    Lists,             // each list's ListChange is repainted and told screen readers
    Focus,             // focus, when there is no message; otherwise after it
    BoxesEmptied,      // after the focus moved
    LegendsShown,      //
    HelpText,          // the help box is shown first
    PlotDescription,   // the plot's description, whenever it changed
    FinalXDescription, //
    Clipboard,         // copied goes on the clipboard, before it is said
    Announcement,      //
    Message,           // shown, then the focus moves
    Quit,              // last: nothing else is shown after it
};

inline constexpr Step kSteps[] = {
    Step::Plot,         Step::Trace,        Step::Sound,        Step::ListCleared,
    Step::RowsAppended, Step::Lists,        Step::Focus,        Step::BoxesEmptied,
    Step::LegendsShown, Step::HelpText,     Step::PlotDescription, Step::FinalXDescription,
    Step::Clipboard,    Step::Announcement, Step::Message,      Step::Quit,
};

} // namespace core
