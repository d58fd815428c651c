// SPDX-License-Identifier: MIT
// The session's lists: what a key, a click, a drag or a menu does in them, the copy of the
// results' selected rows, and the progress of a run.
#include "core/session.h"
#include "core/wording.h"
#include "solver/equations.h"

#include <algorithm>

namespace core {

// The results list has one row per result, and the equation list one row per text in
// solver::kEquationTexts. Every list call below passes this count on, so rows beyond it are
// clamped.
int Session::rows(List list) const {
    return list == List::Results ? static_cast<int>(results_.size())
                                 : static_cast<int>(solver::kEquationTexts.size());
}

// For the results list, a selection change first builds the effects from selectionChanged with the
// selected count, then the change is attached. A moved current row also moves the trace through
// followList.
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
        // For the equation list, the start of the first selected range picks the form's equation
        // number, counted from 1: a range starting at row 2 gives fnum 3, and no selection gives
        // 0.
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

// The local `rows` here is a selection and hides the member function of that name. With nothing
// selected, nothing is copied or said. Over kCopyLimit rows the copy is refused, with the count
// and the limit. Otherwise the words come from copied and the rows go out as a shared CopiedRows
// built from the results and the selection.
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

// Only the results list has a menu. Copy is enabled when there is a selection, and Select All when
// there are any rows. The order of the items here is the order in the menu.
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

// The menu is rebuilt for the row, so a command runs only if it is present and enabled now. A
// disabled Copy, or Select to Here for a row outside the list, gives no effects.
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
    // This counts the results added since runFirstRow_, and never goes below zero. With 120
    // results and a run starting at row 100, 20 passes are done.
    return static_cast<std::uint64_t>(std::max<std::int64_t>(0, results_.size() - runFirstRow_));
}

// The translated text's %1 is filled with the passes done and %2 with passesNeeded, both written
// by wording::count.
std::string Session::progress() const {
    const char* const source = QT_TRANSLATE_NOOP("WebPage", "Running: %1 of %2 steps");
    return wording::fill(
        wording::translate("WebPage", source),
        {wording::count(static_cast<double>(passesDone())),
         wording::count(static_cast<double>(passesNeeded()))});
}

} // namespace core
