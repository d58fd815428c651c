// SPDX-License-Identifier: MIT
#include "core/listselection.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

namespace core {
namespace {

// Rows selected in a longer list, or before the list was last told its size, stay out.
RowSelection within(RowSelection selection, int rows) {
    // The two deselects drop every range below row 0 and every range from `rows` upward, so with
    // rows = 3 a selected range [1, 5] comes back as [1, 2].
    selection.deselect(std::numeric_limits<int>::min(), -1);
    selection.deselect(rows, std::numeric_limits<int>::max());
    return selection;
}

} // namespace

// This leaves no current row and no anchor, and empties both the shown selection and the base that
// an extension starts from. anchorSelects_ keeps its value.
void ListSelection::reset() {
    current_ = -1;
    anchor_ = -1;
    selection_.clear();
    base_.clear();
}

// A move is reported only when the row differs, together with the row it left. The selection is
// untouched, so the other methods pass this Change into changeSelection and get both reports in
// one value.
ListSelection::Change ListSelection::setCurrent(int row) {
    Change change;
    if (row == current_)
        return change;
    change.currentMoved = true;
    change.previousCurrent = current_;
    current_ = row;
    return change;
}

ListSelection::Change ListSelection::changeSelection(RowSelection selection, Change change) {
    // An equal selection leaves selection_ and the flag alone, so a repeated extension that
    // selects nothing new reports at most the current row's move.
    if (selection == selection_)
        return change;
    selection_ = std::move(selection);
    change.selectionChanged = true;
    return change;
}

// If there is no anchor yet, the current row becomes the anchor, or the target row when there is
// no current row. The anchor-to-row range is set or cleared on a copy of base_, so pulling back
// over rows gives them their base_ state again. Example: with anchor 2 and an empty base, row 5
// selects 2..5, and row 3 afterwards gives 2..3.
ListSelection::Change ListSelection::extendTo(int row, int rows) {
    if (rows <= 0)
        return {};
    row = std::clamp(row, 0, rows - 1);
    if (anchor_ < 0)
        anchor_ = current_ >= 0 ? current_ : row;
    // This lowers an anchor left from a longer list: anchor 9 in a list of 4 rows becomes 3.
    anchor_ = std::min(anchor_, rows - 1);
    RowSelection extended = base_;
    extended.set(std::min(anchor_, row), std::max(anchor_, row), anchorSelects_);
    return changeSelection(within(std::move(extended), rows), setCurrent(row));
}

ListSelection::Change ListSelection::moveTo(int row, int rows, bool shift, bool control,
                                            bool fromMouse) {
    if (rows <= 0)
        return {};
    row = std::clamp(row, 0, rows - 1);
    // Shift alone starts from an empty base and always selects. Shift+Ctrl keeps the base and the
    // mode left by the last Ctrl+click, so the range is added to, or removed from, what was
    // already selected.
    if (shift) {
        if (!control) {
            base_.clear();
            anchorSelects_ = true;
        }
        return extendTo(row, rows);
    }
    if (control && fromMouse) {
        // A Ctrl+click anchors at the clicked row and flips it. Clicking a selected row therefore
        // makes later Shift+Ctrl extensions deselect. The toggled result also becomes base_.
        anchor_ = row;
        anchorSelects_ = !selection_.contains(row);
        RowSelection toggled = within(selection_, rows);
        toggled.set(row, row, anchorSelects_);
        base_ = toggled;
        return changeSelection(std::move(toggled), setCurrent(row));
    }
    if (control)
        return setCurrent(row); // moves the focus only; Ctrl+Space selects
    // On a plain move the row becomes both the anchor and the only selected row. base_ is emptied
    // so that a later Shift starts afresh.
    anchor_ = row;
    anchorSelects_ = true;
    base_.clear();
    RowSelection one;
    one.select(row, row);
    return changeSelection(std::move(one), setCurrent(row));
}

ListSelection::Change ListSelection::press(Key key, int rows, int page, bool shift, bool control,
                                           bool& unhandled) {
    unhandled = false;
    const int from = current_;
    // Wide enough for a page of any size from any row; moveTo clamps it to the rows.
    std::int64_t to = 0;
    switch (key) {
    case Key::Up:
        // With no current row, every arrow and page key goes to row 0. From row 0, Up gives -1,
        // which the clamp below turns back into 0.
        to = from < 0 ? 0 : std::int64_t(from) - 1;
        break;
    case Key::Down:
        to = from < 0 ? 0 : std::int64_t(from) + 1;
        break;
    case Key::PageUp:
        to = from < 0 ? 0 : std::int64_t(from) - page;
        break;
    case Key::PageDown:
        to = from < 0 ? 0 : std::int64_t(from) + page;
        break;
    case Key::Home:
        to = 0;
        control = false; // Ctrl+Home is Home in a list of one column
        break;
    case Key::End:
        to = std::int64_t(rows) - 1;
        control = false;
        break;
    case Key::Space:
        // Ctrl+Space, with or without Shift, toggles the current row as a Ctrl+click does. Space
        // alone selects just that row. Shift+Space, or any Space with no current row, is
        // unhandled.
        if (from >= 0 && control)
            return moveTo(from, rows, false, true, true);
        if (from >= 0 && !shift)
            return moveTo(from, rows, false, false, false);
        unhandled = true;
        return {};
    default:
        unhandled = true;
        return {};
    }
    // The empty list is checked only after the switch, so Space and other keys still report
    // whether they are handled.
    if (rows <= 0)
        return {};
    // The clamp runs in 64 bits before the cast, so a large row plus a large page cannot overflow
    // the int. Example: from 3 with page 10, PageUp gives -7, which becomes 0.
    to = std::clamp<std::int64_t>(to, 0, rows - 1);
    return moveTo(static_cast<int>(to), rows, shift, control, false);
}

// This selects 0..rows-1 without touching the current row, the anchor or base_.
ListSelection::Change ListSelection::selectAll(int rows) {
    if (rows <= 0)
        return {};
    RowSelection all;
    all.select(0, rows - 1);
    return changeSelection(std::move(all));
}

// Only selection_ is emptied. The anchor, base_ and current row stay, so a later Shift extension
// still starts from base_.
ListSelection::Change ListSelection::clearSelection() {
    return changeSelection({});
}

// Rows outside 0..rows-1 do nothing. The change is made on a copy trimmed to the list's rows, and
// base_ and the anchor are left as they were.
ListSelection::Change ListSelection::selectRow(int row, bool on, int rows) {
    if (row < 0 || row >= rows)
        return {};
    RowSelection changed = within(selection_, rows);
    changed.set(row, row, on);
    return changeSelection(std::move(changed));
}

} // namespace core
