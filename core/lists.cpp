// SPDX-License-Identifier: MIT
#include "core/lists.h"

#include <utility>

namespace core {

ListChange Lists::changed(List list, const ListSelection::Change& change, bool show) const {
    ListChange answer;
    answer.currentMoved = change.currentMoved;
    answer.previousCurrent = change.previousCurrent;
    // Read after the selection has applied the change, so this is the new current row.
    answer.current = (*this)[list].current();
    answer.selectionChanged = change.selectionChanged;
    answer.showCurrent = show;
    return answer;
}

ListChange Lists::click(List list, int row, int rows, bool shift, bool control) {
    ListSelection& selection = lists_[index(list)];
    // In the equation list a click outside 0..rows-1 changes nothing, and a click on a row moves
    // there with every modifier ignored; showCurrent stays false on this path.
    if (list == List::Equations) {
        if (row < 0 || row >= rows)
            return changed(list, {});
        return changed(list, selection.moveTo(row, rows, false, false, false));
    }
    // In the results list a plain click on no row empties the selection, while a Shift or Ctrl
    // click there changes nothing.
    if (row < 0)
        return changed(list, shift || control ? ListSelection::Change()
                                              : selection.clearSelection());
    return changed(list, selection.moveTo(row, rows, shift, control, true), true);
}

ListChange Lists::key(List list, ListSelection::Key key, int rows, int page, bool shift,
                      bool control) {
    // Only the results list gets the modifiers, so in the equation list Shift or Ctrl with a key
    // never extends or toggles. A key left unhandled does not set showCurrent.
    const bool many = list == List::Results;
    bool unhandled = false;
    const ListSelection::Change change = lists_[index(list)].press(
        key, rows, page, many && shift, many && control, unhandled);
    ListChange answer = changed(list, change, !unhandled);
    answer.unhandled = unhandled;
    return answer;
}

ListChange Lists::extend(List list, int row, int rows) {
    // A drag in the equation list acts as a plain click on the row under the pointer.
    if (list == List::Equations)
        return click(list, row, rows, false, false);
    return changed(list, lists_[index(list)].extendTo(row, rows), true);
}

ListChange Lists::selectAll(List list, int rows) {
    if (list == List::Equations)
        return changed(list, {});
    return changed(list, lists_[index(list)].selectAll(rows));
}

ListChange Lists::clearSelection(List list) {
    if (list == List::Equations)
        return changed(list, {});
    return changed(list, lists_[index(list)].clearSelection());
}

ListChange Lists::selectRow(List list, int row, bool on, int rows) {
    // Selecting a row chooses it, and a row out of range then clears the choice; deselecting
    // changes nothing, so the chosen row stays.
    if (list == List::Equations)
        return on ? choose(list, row, rows) : changed(list, {});
    return changed(list, lists_[index(list)].selectRow(row, on, rows));
}

ListChange Lists::focus(List list, int firstShown, int rows) {
    ListSelection& selection = lists_[index(list)];
    // Nothing changes when a row is already current or firstShown is outside 0..rows-1; for
    // example, with rows at 0 nothing becomes current.
    if (selection.current() >= 0 || rows <= 0 || firstShown < 0 || firstShown >= rows)
        return changed(list, {});
    return changed(list, selection.setCurrent(firstShown));
}

ListChange Lists::moveTo(List list, int row, int rows) {
    return changed(list, lists_[index(list)].moveTo(row, rows, false, false, false), true);
}

ListChange Lists::choose(List list, int row, int rows) {
    ListSelection& selection = lists_[index(list)];
    // A row outside the range, such as -1 for none, empties the selection instead of moving.
    if (row < 0 || row >= rows)
        return changed(list, selection.clearSelection());
    return changed(list, selection.moveTo(row, rows, false, false, false));
}

CopiedRows::CopiedRows(const Results& results, const RowSelection& selection)
    : results_(results)
    , selection_(selection) {}

} // namespace core
