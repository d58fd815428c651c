// SPDX-License-Identifier: MIT
#include "desktop/equationlist.h"

#include <QEvent>
#include <QFontInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// The line height Qt reports for a face includes its leading and is a pixel more than the face's
// size; rows of that height would leave the last row of the box cut off.
class RowDelegate : public QStyledItemDelegate {
public:
    explicit RowDelegate(EquationList* list)
        : QStyledItemDelegate(list)
        , list_(list) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), list_->rowHeight()};
    }

private:
    EquationList* list_;
};

} // namespace

EquationList::EquationList(QWidget* parent)
    : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setAutoScroll(false);
    setItemDelegate(new RowDelegate(this));
    updateRowHeight();
}

QItemSelectionModel::SelectionFlags EquationList::selectionCommand(const QModelIndex& index,
                                                                   const QEvent* event) const {
    const QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, event);
    if (!index.isValid() || !(command & QItemSelectionModel::Select))
        return QItemSelectionModel::NoUpdate;
    return command;
}

void EquationList::keyPressEvent(QKeyEvent* event) {
    QListWidget::keyPressEvent(event);
    if (currentIndex().isValid())
        scrollTo(currentIndex());
}

int EquationList::wholeRowsHeight() const {
    const int height = viewport()->height();
    return rowHeight_ > 0 ? height / rowHeight_ * rowHeight_ : height;
}

// Only the primary button chooses: a right-click would otherwise select the row under the pointer
// and change the equation of the next run, with no menu to show for it.
bool EquationList::choosesNothing(const QMouseEvent* event) const {
    return event->position().y() >= wholeRowsHeight() || event->button() != Qt::LeftButton;
}

void EquationList::mousePressEvent(QMouseEvent* event) {
    if (choosesNothing(event))
        return event->accept();
    QListWidget::mousePressEvent(event);
}

void EquationList::mouseReleaseEvent(QMouseEvent* event) {
    if (choosesNothing(event))
        return event->accept();
    QListWidget::mouseReleaseEvent(event);
}

void EquationList::mouseDoubleClickEvent(QMouseEvent* event) {
    if (choosesNothing(event))
        return event->accept();
    QListWidget::mouseDoubleClickEvent(event);
}

void EquationList::mouseMoveEvent(QMouseEvent* event) {
    if (event->position().y() >= wholeRowsHeight() ||
        (event->buttons() != Qt::NoButton && !(event->buttons() & Qt::LeftButton)))
        return event->accept();
    QListWidget::mouseMoveEvent(event);
}

void EquationList::paintEvent(QPaintEvent* event) {
    QListWidget::paintEvent(event);
    const int whole = wholeRowsHeight();
    const QRect strip(0, whole, viewport()->width(), viewport()->height() - whole);
    if (!strip.isEmpty() && event->rect().intersects(strip))
        QPainter(viewport()).fillRect(strip, palette().base());
}

void EquationList::changeEvent(QEvent* event) {
    QListWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateRowHeight();
}

void EquationList::updateRowHeight() {
    rowHeight_ = QFontInfo(font()).pixelSize();
    doItemsLayout();
}
