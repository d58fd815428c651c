// SPDX-License-Identifier: MIT
#pragma once

#include "core/rowselection.h"

#include <utility>

namespace core {

// The current row and the selected rows of a list, moved as a list box moves them: a plain move
// selects one row, Shift extends from the anchor, Ctrl moves the current row alone (a Ctrl+click
// toggles its row). The caller repaints and announces what a change reports.
class ListSelection {
public:
    struct Change {
        bool currentMoved = false;
        int previousCurrent = -1;
        bool selectionChanged = false;
    };

    // The keys that move through a list.
    enum class Key { Up, Down, PageUp, PageDown, Home, End, Space };

    int current() const { return current_; }
    const RowSelection& selection() const { return selection_; }

    // The list was emptied.
    void reset();
    // `rows` is the rows the list has: a row beyond them is taken as the nearest that exists,
    // selections never reach past them, and in a list of no rows nothing changes.
    //
    // Moves the current row to row, selecting as a key (or, with fromMouse, a click) with these
    // modifiers would.
    Change moveTo(int row, int rows, bool shift, bool control, bool fromMouse);
    // A key pressed in a list that shows `page` rows at once. Ctrl+Space toggles the current
    // row, Space alone selects it; unhandled reports whether the key does nothing.
    Change press(Key key, int rows, int page, bool shift, bool control, bool& unhandled);
    // Selects from the anchor to row, as Shift and a drag do.
    Change extendTo(int row, int rows);
    Change setCurrent(int row);
    Change selectAll(int rows);
    Change clearSelection();
    Change selectRow(int row, bool on, int rows);

private:
    Change changeSelection(RowSelection selection, Change change);
    Change changeSelection(RowSelection selection) {
        return changeSelection(std::move(selection), Change());
    }

    int current_ = -1;
    int anchor_ = -1;
    // Extending from the anchor replaces [anchor, current] within base_, the selection as it was
    // when the anchor was set; anchorSelects_ says whether that range is added or removed.
    RowSelection selection_;
    RowSelection base_;
    bool anchorSelects_ = true;
};

} // namespace core
