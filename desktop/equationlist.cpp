// SPDX-License-Identifier: MIT
#include "desktop/equationlist.h"

#include "desktop/listkeys.h"

#include <QEvent>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// The line height Qt reports for a face includes its leading and is a pixel more than the face's
// size; rows of that height would leave the last row of the box cut off.
class RowDelegate : public QStyledItemDelegate {
public:
    explicit RowDelegate(EquationList* list)
        : QStyledItemDelegate(list)
        , list_(list) {}

    // Only the height is replaced, so rows stack at exact multiples of rowHeight that
    // wholeRowsHeight can count.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), list_->rowHeight()};
    }

private:
    EquationList* list_;
};

} // namespace

// Until setApplier replaces it, an answer updates only this box, from the effects' equationList
// part.
EquationList::EquationList(core::Session& session, QWidget* parent)
    : QListWidget(parent)
    , session_(session)
    , apply_([this](const core::Effects& effects) { showChange(effects.equationList); }) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    // Off, so a drag near the edge does not scroll the list under the pointer.
    setAutoScroll(false);
    setItemDelegate(new RowDelegate(this));
    // Set before the first layout, so the delegate never reports a zero height once the box shows.
    updateRowHeight();
    connect(this, &QListWidget::itemSelectionChanged, this, &EquationList::toolkitChose);
}

void EquationList::showChange(const core::ListChange& change) {
    if (!change.changed() && !change.showCurrent)
        return;
    const int current = session_.current(kList);
    const core::RowSelection& chosen = session_.selection(kList);
    // Setting the selection emits itemSelectionChanged at once; showing_ makes toolkitChose ignore
    // it instead of sending the session's own choice back to it.
    showing_ = true;
    if (!chosen.isEmpty()) {
        // A choice is a single row, so the first row of the first range is that row.
        setCurrentRow(chosen.ranges().front().first, QItemSelectionModel::ClearAndSelect);
    } else {
        clearSelection();
        // With nothing chosen, the current row is still marked, with NoUpdate so that it is not
        // selected.
        if (current >= 0)
            selectionModel()->setCurrentIndex(model()->index(current, 0),
                                              QItemSelectionModel::NoUpdate);
    }
    showing_ = false;
    if (change.showCurrent && currentIndex().isValid())
        scrollTo(currentIndex());
}

void EquationList::toolkitChose() {
    if (showing_)
        return;
    const QList<QListWidgetItem*> selected = selectedItems();
    const int row = selected.isEmpty() ? -1 : this->row(selected.first());
    const core::RowSelection& chosen = session_.selection(kList);
    // Only a row that differs from the session's choice is sent: with row 3 chosen, the toolkit
    // selecting 3 sends nothing, selecting 5 sends chooseEquation(5), and clearing sends -1.
    if (row != (chosen.isEmpty() ? -1 : chosen.ranges().front().first))
        answer(session_.chooseEquation(row));
}

QItemSelectionModel::SelectionFlags EquationList::selectionCommand(const QModelIndex& index,
                                                                   const QEvent* event) const {
    const QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, event);
    // Commands that only clear, deselect or toggle become NoUpdate, so the toolkit never drops the
    // choice on its own.
    if (!index.isValid() || !(command & QItemSelectionModel::Select))
        return QItemSelectionModel::NoUpdate;
    return command;
}

void EquationList::keyPressEvent(QKeyEvent* event) {
    if (const std::optional<core::ListSelection::Key> key = listKey(event->key())) {
        // Page is the count of whole rows shown, at least 1: a 100-pixel viewport with 13-pixel
        // rows gives 7.
        const int page = std::max(1, rowHeight_ > 0 ? viewport()->height() / rowHeight_ : 1);
        const core::Effects effects =
            session_.listKey(kList, *key, page, event->modifiers() & Qt::ShiftModifier,
                             event->modifiers() & Qt::ControlModifier);
        if (!effects.equationList.unhandled)
            return answer(effects);
    }
    // Keys the session leaves alone, such as a row's first letter, are the toolkit's.
    QListWidget::keyPressEvent(event);
    if (currentIndex().isValid())
        scrollTo(currentIndex());
}

// Only the toolkit's focus row is passed on, and only while the session has no current row, so it
// is never overridden.
void EquationList::focusInEvent(QFocusEvent* event) {
    QListWidget::focusInEvent(event);
    // The toolkit makes a row current, choosing none, as the list takes the focus from the keyboard.
    if (session_.current(kList) < 0 && currentIndex().isValid())
        session_.listFocus(kList, currentIndex().row());
}

int EquationList::wholeRowsHeight() const {
    const int height = viewport()->height();
    // Rounded down to whole rows: 100 pixels with 13-pixel rows gives 91; with no row height yet,
    // the whole viewport.
    return rowHeight_ > 0 ? height / rowHeight_ * rowHeight_ : height;
}

// Only the primary button chooses: a right-click would otherwise select the row under the pointer
// and change the equation of the next run, with no menu to show for it.
bool EquationList::choosesNothing(const QMouseEvent* event) const {
    return event->position().y() >= wholeRowsHeight() || event->button() != Qt::LeftButton;
}

void EquationList::mousePressEvent(QMouseEvent* event) {
    // Accepted even when nothing is chosen, so the toolkit's own press handling never selects or
    // starts a drag.
    event->accept();
    if (choosesNothing(event))
        return;
    answer(session_.listClick(kList, indexAt(event->position().toPoint()).row(),
                              event->modifiers() & Qt::ShiftModifier,
                              event->modifiers() & Qt::ControlModifier));
}

// Release does nothing: the press already went to the session.
void EquationList::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

void EquationList::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void EquationList::mouseMoveEvent(QMouseEvent* event) {
    // Moves over the blank strip, or drags with another button, are swallowed.
    if (event->position().y() >= wholeRowsHeight() ||
        (event->buttons() != Qt::NoButton && !(event->buttons() & Qt::LeftButton)))
        return event->accept();
    if (event->buttons() == Qt::NoButton)
        return QListWidget::mouseMoveEvent(event);
    event->accept();
    const QModelIndex under = indexAt(event->position().toPoint());
    // A left-button drag extends the choice only when the pointer reaches a row other than the
    // current one, so moving within a row sends nothing.
    if (under.isValid() && under.row() != session_.current(kList))
        answer(session_.listExtend(kList, under.row()));
}

void EquationList::paintEvent(QPaintEvent* event) {
    QListWidget::paintEvent(event);
    const int whole = wholeRowsHeight();
    const QRect strip(0, whole, viewport()->width(), viewport()->height() - whole);
    // The part-row in the strip is painted over with the base colour, leaving whole rows only.
    if (!strip.isEmpty() && event->rect().intersects(strip))
        QPainter(viewport()).fillRect(strip, palette().base());
}

void EquationList::changeEvent(QEvent* event) {
    QListWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateRowHeight();
}

void EquationList::updateRowHeight() {
    // The face's size in pixels; doItemsLayout asks the delegate again, so every row takes the new
    // height.
    rowHeight_ = QFontInfo(font()).pixelSize();
    doItemsLayout();
}
