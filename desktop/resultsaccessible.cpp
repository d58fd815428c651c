// SPDX-License-Identifier: MIT
#include "desktop/resultsaccessible.h"

#include "desktop/resultsview.h"

#include <QPointer>
#include <QWindow>

namespace {

// One row of the results list as a single-column table cell; it holds the view through a QPointer,
// so it goes invalid instead of dangling when the view is deleted.
class RowAccessible final : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    RowAccessible(ResultsView* view, int row)
        : view_(view)
        , row_(row) {}

    // Rows past the current count, as after the view was emptied, are invalid and report nothing.
    bool isValid() const override { return view_ && row_ < view_->rowCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        // The parent is the interface Qt makes for the view, which is a ResultsAccessible from the
        // factory below.
        return QAccessible::queryAccessibleInterface(view_.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    void setText(QAccessible::Text, const QString&) override {}

    // Only the Name text is given, taken from the view's text for the row.
    QString text(QAccessible::Text type) const override {
        if (!isValid() || type != QAccessible::Name)
            return {};
        return view_->rowText(row_);
    }

    QRect rect() const override {
        if (!isValid())
            return {};
        const QRect place = view_->rowRect(row_);
        // Assistive tools need screen coordinates, so the row's viewport rect is mapped to global
        // coordinates.
        return {view_->viewport()->mapToGlobal(place.topLeft()), place.size()};
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.selectable = true;
        state.focusable = true;
        state.selected = view_->isRowSelected(row_);
        // A row reads as focused only when the view has focus and the row is its current one.
        state.focused = view_->hasFocus() && view_->currentRow() == row_;
        // With top row 20 and 10 rows in view, rows 20 to 29 are visible and every other row is
        // marked invisible and offscreen.
        if (row_ < view_->topRow() || row_ >= view_->topRow() + view_->rowsInView()) {
            state.invisible = true;
            state.offscreen = true;
        }
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // Only the table-cell interface is offered; every other type gives null.
        return type == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }

    bool isSelected() const override { return isValid() && view_->isRowSelected(row_); }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return 0; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    // The table is the parent, which indexOfChild compares with itself to accept a cell.
    QAccessibleInterface* table() const override { return parent(); }

private:
    QPointer<ResultsView> view_;
    int row_;
};

QAccessibleInterface* makeAccessible(const QString& className, QObject* object) {
    // The class name picks the candidate and qobject_cast confirms it, so a null or other object
    // gives null.
    if (className == QLatin1String("ResultsView"))
        if (auto* view = qobject_cast<ResultsView*>(object))
            return new ResultsAccessible(view);
    return nullptr;
}

} // namespace

void ResultsAccessible::install() {
    // A function-local static is initialised once, so the factory is installed once however many
    // views attach.
    static const bool installed = [] {
        QAccessible::installFactory(makeAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

void ResultsAccessible::attach(ResultsView* view) {
    install();
    // Each connection uses the view as its context, so it ends when the view is deleted.
    QObject::connect(view, &ResultsView::rowsShown, view,
                     [view](int first, int last) { rowsAppended(view, first, last); });
    QObject::connect(view, &ResultsView::emptied, view, [view] { emptied(view); });
    QObject::connect(view, &ResultsView::currentMoved, view, [view] { currentMoved(view); });
    QObject::connect(view, &ResultsView::selectionChanged, view,
                     [view] { selectionChanged(view); });
}

void ResultsAccessible::rowsAppended(ResultsView* view, int first, int last) {
    // With no assistive tool listening, no event is built.
    if (!QAccessible::isActive())
        return;
    QAccessibleTableModelChangeEvent event(view, QAccessibleTableModelChangeEvent::RowsInserted);
    event.setFirstRow(first);
    event.setLastRow(last);
    QAccessible::updateAccessibility(&event);
}

void ResultsAccessible::emptied(ResultsView* view) {
    if (!QAccessible::isActive())
        return;
    // A reset also reaches this interface's modelChange, which drops the cached rows.
    QAccessibleTableModelChangeEvent event(view, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&event);
}

void ResultsAccessible::currentMoved(ResultsView* view) {
    // There is no row to name when nothing is current, so no focus event is sent.
    if (view->currentRow() < 0 || !QAccessible::isActive())
        return;
    QAccessibleEvent event(view, QAccessible::Focus);
    // The child is the row index, which the tool resolves through child().
    event.setChild(view->currentRow());
    QAccessible::updateAccessibility(&event);
}

void ResultsAccessible::selectionChanged(ResultsView* view) {
    if (!QAccessible::isActive())
        return;
    // One event for the whole change: a screen reader asks the rows it cares about. Qt 6.4's
    // bridge to AT-SPI passes that one on to nobody, so the current row also tells whether it is
    // now selected, which is what a screen reader says there.
    QAccessibleEvent event(view, QAccessible::SelectionWithin);
    QAccessible::updateAccessibility(&event);
    const int current = view->currentRow();
    // Checked against the row count so that a stale current row sends no selection event.
    if (current >= 0 && current < view->rowCount()) {
        QAccessibleEvent row(view, view->isRowSelected(current) ? QAccessible::SelectionAdd
                                                                : QAccessible::SelectionRemove);
        row.setChild(current);
        QAccessible::updateAccessibility(&row);
    }
}

ResultsAccessible::ResultsAccessible(ResultsView* view)
    : QAccessibleWidget(view, QAccessible::List) {
}

ResultsAccessible::~ResultsAccessible() {
    // Registered rows are released with the list, so none outlives its view's interface.
    forgetRows();
}

ResultsView* ResultsAccessible::view() const {
    return static_cast<ResultsView*>(widget());
}

void ResultsAccessible::forgetRows() {
    for (QAccessible::Id id : std::as_const(rows_))
        QAccessible::deleteAccessibleInterface(id);
    rows_.clear();
}

void* ResultsAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State ResultsAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.multiSelectable = true;
    state.extSelectable = true;
    return state;
}

// One child for each row; the list has a single column.
int ResultsAccessible::childCount() const {
    return view()->rowCount();
}

QAccessibleInterface* ResultsAccessible::child(int index) const {
    if (index < 0 || index >= view()->rowCount())
        return nullptr;
    // Rows are made on first request and cached by index, so a row keeps the same Id each time it
    // is asked for.
    if (const auto found = rows_.constFind(index); found != rows_.cend())
        return QAccessible::accessibleInterface(*found);
    QAccessibleInterface* row = new RowAccessible(view(), index);
    // Registering gives Qt ownership of the row and an Id that forgetRows uses to delete it.
    rows_.insert(index, QAccessible::registerAccessibleInterface(row));
    return row;
}

int ResultsAccessible::indexOfChild(const QAccessibleInterface* child) const {
    // Only list items can be rows here, which rules out other interfaces before the cast below.
    if (!child || child->role() != QAccessible::ListItem)
        return -1;
    auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
    // A cell from another list, whose table is another interface, is not a child of this one.
    if (!cell || cell->table() != this)
        return -1;
    return cell->rowIndex();
}

QAccessibleInterface* ResultsAccessible::childAt(int x, int y) const {
    // Points outside the viewport, such as over a scroll bar, hit no row.
    const QPoint point = view()->viewport()->mapFromGlobal(QPoint(x, y));
    if (!view()->viewport()->rect().contains(point))
        return nullptr;
    // An out-of-range result from rowAt, such as below the last row, makes child() return null.
    return child(view()->rowAt(point));
}

QAccessibleInterface* ResultsAccessible::focusChild() const {
    if (!view()->hasFocus())
        return nullptr;
    // Without a current row the focus is on the list itself.
    return view()->currentRow() >= 0 ? child(view()->currentRow())
                                     : const_cast<ResultsAccessible*>(this);
}

QAccessibleInterface* ResultsAccessible::cellAt(int row, int column) const {
    // Column 0 is the only column, so any other column has no cell.
    return column == 0 ? child(row) : nullptr;
}

int ResultsAccessible::selectedCellCount() const {
    return selectedRowCount();
}

QList<QAccessibleInterface*> ResultsAccessible::selectedCells() const {
    QList<QAccessibleInterface*> cells;
    for (const core::RowSelection::Range& range : view()->selection().ranges())
        for (int row = range.first; row <= range.last; ++row) {
            // The list is capped at kMaxSelectedCells, so selecting all rows of a long list does
            // not make an interface for every row.
            if (cells.size() == kMaxSelectedCells)
                return cells;
            cells.append(child(row));
        }
    return cells;
}

int ResultsAccessible::selectedColumnCount() const {
    // The single column counts as selected only when every row is.
    return isColumnSelected(0) ? 1 : 0;
}

int ResultsAccessible::selectedRowCount() const {
    return static_cast<int>(view()->selection().count());
}

int ResultsAccessible::rowCount() const {
    return view()->rowCount();
}

QList<int> ResultsAccessible::selectedColumns() const {
    return isColumnSelected(0) ? QList<int>{0} : QList<int>{};
}

QList<int> ResultsAccessible::selectedRows() const {
    QList<int> rows;
    rows.reserve(selectedRowCount());
    for (const core::RowSelection::Range& range : view()->selection().ranges())
        for (int row = range.first; row <= range.last; ++row)
            rows.append(row);
    return rows;
}

bool ResultsAccessible::isColumnSelected(int column) const {
    // An empty list never has its column selected, since rowCount() must be above 0.
    return column == 0 && rowCount() > 0 && selectedRowCount() == rowCount();
}

bool ResultsAccessible::isRowSelected(int row) const {
    return view()->isRowSelected(row);
}

bool ResultsAccessible::selectRow(int row) {
    if (row < 0 || row >= rowCount())
        return false;
    // The row is added to the selection, leaving other selected rows as they are.
    view()->selectRow(row, true);
    return true;
}

bool ResultsAccessible::selectColumn(int column) {
    if (column != 0)
        return false;
    // Selecting the only column selects every row.
    view()->selectAll();
    return true;
}

bool ResultsAccessible::unselectRow(int row) {
    if (row < 0 || row >= rowCount())
        return false;
    // The row is removed from the selection, leaving other selected rows as they are.
    view()->selectRow(row, false);
    return true;
}

bool ResultsAccessible::unselectColumn(int column) {
    if (column != 0)
        return false;
    // Unselecting the only column clears the whole selection.
    view()->clearSelection();
    return true;
}

void ResultsAccessible::modelChange(QAccessibleTableModelChangeEvent* event) {
    // Rows are only ever appended at the end, which leaves every row's number as it was.
    if (event->modelChangeType() == QAccessibleTableModelChangeEvent::ModelReset)
        forgetRows();
}
