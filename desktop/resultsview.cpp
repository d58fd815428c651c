// SPDX-License-Identifier: MIT
#include "desktop/resultsview.h"

#include "desktop/copiedrows.h"
#include "desktop/listkeys.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleOptionViewItem>
#include <QTimer>

#include <algorithm>

// The constructor keeps the session and its results, and builds apply_, which turns a session's
// effects into what the view shows; relayoutRows then sets the row height and the scroll ranges
// before the first paint, since rowHeight_ starts at 1.
ResultsView::ResultsView(core::Session& session, QWidget* parent)
    : QAbstractScrollArea(parent)
    , session_(session)
    , results_(session.results())
    , apply_([this](const core::Effects& effects) {
        // Effects are applied in the order core::kSteps lists the steps, so the list change and
        // the clipboard copy happen in that order however the effects were filled in.
        for (const core::Step step : core::kSteps)
            if (step == core::Step::Lists)
                showChange(effects.resultsList);
            else if (step == core::Step::Clipboard)
                putOnClipboard(effects.copied);
    }) {
    setFocusPolicy(Qt::StrongFocus);
    // A single step of 1 makes the vertical bar count rows, not pixels: topRow() is the bar's
    // value, and one wheel or arrow step moves one row.
    verticalScrollBar()->setSingleStep(1);
    // With input methods off, typed keys reach keyPressEvent as plain key events rather than
    // composed text.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    relayoutRows();
}

QString ResultsView::rowText(int row) const {
    return QString::fromStdString(results_.text(row));
}

// Points left of, right of or above the viewport give -1. With rows 15 high in a 94-pixel box, 6
// rows fit: y = 93 gives 93 / 15 = 6, which is not below 6, so -1; y = 40 with topRow 100 gives
// row 102 if the list has that many rows.
int ResultsView::rowAt(QPoint point) const {
    if (point.y() < 0 || point.x() < 0 || point.x() >= viewport()->width())
        return -1;
    // Below the last whole row lies only the strip a row does not fit into, as in list boxes
    // that show whole rows.
    if (point.y() / rowHeight_ >= rowsInView())
        return -1;
    // The sum is taken in 64 bits so that a top row near INT_MAX plus the offset cannot overflow
    // int.
    const qint64 row = qint64(topRow()) + point.y() / rowHeight_;
    return row < rowCount() ? static_cast<int>(row) : -1;
}

QRect ResultsView::rowRect(int row) const {
    // Example: row 5 with topRow 3 and rows 15 high gives a top of 30. Rows far out of view are
    // clamped to half the int range, so the rect's bottom still fits in an int and the rect falls
    // outside the viewport.
    const qint64 top = (qint64(row) - topRow()) * rowHeight_;
    return {0, static_cast<int>(std::clamp<qint64>(top, INT_MIN / 2, INT_MAX / 2)),
            viewport()->width(), rowHeight_};
}

// rowsInView() and rowAt() divide by rowHeight_, so it is kept at least 1. A face sized in pixels
// has no point size (pointSizeF() is not above 0), and its pixel size is used instead.
void ResultsView::relayoutRows() {
    // The face's size in pixels: 15 for 11.25 points at 96 dots per inch. Qt's line height for
    // the same face is one pixel more and would leave a sixth row cut off in the 94-pixel box.
    rowHeight_ =
        std::max(1, qRound(font().pointSizeF() > 0 ? font().pointSizeF() * logicalDpiY() / 72.0
                                                   : qreal(font().pixelSize())));
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(rowsInView());
    // The range ends where the last row sits at the bottom of the whole rows: with 100 rows and 6
    // in view, the bar runs from 0 to 94.
    bar->setRange(0, std::max(0, rowCount() - rowsInView()));
    updateWidth();
    viewport()->update();
}

// Only the texts results_.widestTexts() gives are measured, not every row, so the cost does not
// grow with the list. An empty list, or texts of no width, give 0, so there is nothing to scroll
// sideways.
int ResultsView::rowsWidth() const {
    // The item style's text margin on each side, as CE_ItemViewItem draws it.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    int widest = 0;
    const QFontMetrics metrics(font());
    for (const std::string& text : results_.widestTexts())
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(text)));
    return widest > 0 ? widest + 2 * margin : 0;
}

// A row wider than the box is scrolled to sideways, as list boxes do, rather than cut.
void ResultsView::updateWidth() {
    rowsWidth_ = rowsWidth();
    QScrollBar* bar = horizontalScrollBar();
    bar->setPageStep(viewport()->width());
    // Example: rows 300 wide in a 250-pixel viewport overhang by 50, so the bar runs from 0 to 50
    // and steps by one digit's width.
    const int overhang = std::max(0, rowsWidth_ - viewport()->width());
    // Measured only once there is something to scroll: measuring loads the list's face, which
    // the empty list of the first frame does not otherwise need.
    if (overhang > 0)
        bar->setSingleStep(std::max(1, QFontMetrics(font()).horizontalAdvance(QLatin1Char('0'))));
    bar->setRange(0, overhang);
}

void ResultsView::rowsAppended(int first, int last) {
    // rows_ becomes last + 1, so the appended rows are taken to end the list.
    rows_ = last + 1;
    const int whole = rowsInView();
    verticalScrollBar()->setRange(0, std::max(0, rowCount() - whole));
    updateWidth();
    // The first row below the whole rows is also repainted, because it can show in the strip under
    // them: with topRow 0 and 6 whole rows, rows appended from 6 repaint, and rows appended from 7
    // do not.
    if (first <= topRow() + whole)
        viewport()->update();
    emit rowsShown(first, last);
}

void ResultsView::clearRows() {
    // The drag and its timer stop here so that no autoscroll tick extends a selection into a list
    // that has no rows.
    rows_ = 0;
    dragging_ = false;
    autoScroll_.stop();
    verticalScrollBar()->setRange(0, 0);
    verticalScrollBar()->setValue(0);
    updateWidth();
    viewport()->update();
    emit emptied();
}

// Scrolls as little as it can. A row above the view becomes the top row; a row below becomes the
// last whole row: with 6 in view, top 10 and row 20, the top becomes 15, showing rows 15 to 20. A
// negative row, such as no current row, leaves the view as it is.
void ResultsView::scrollToRow(int row) {
    if (row < 0)
        return;
    const int whole = rowsInView();
    if (row < topRow())
        verticalScrollBar()->setValue(row);
    else if (row >= topRow() + whole)
        verticalScrollBar()->setValue(row - whole + 1);
}

void ResultsView::showChange(const core::ListChange& change) {
    // A move repaints only the old and the new current row; screen readers are told only while the
    // list has the focus.
    if (change.currentMoved) {
        updateRow(change.previousCurrent);
        updateRow(currentRow());
        if (hasFocus())
            emit currentMoved();
    }
    if (change.selectionChanged) {
        // A change of the selection can reach any number of rows, so the whole viewport is
        // repainted.
        viewport()->update();
        emit selectionChanged();
    }
    if (change.showCurrent)
        scrollToRow(currentRow());
}

bool ResultsView::event(QEvent* event) {
    // Ctrl+C and Ctrl+A belong to the list while it has the focus, even where the window has
    // shortcuts for them.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Accepting the override makes Qt deliver these keys to keyPressEvent instead of firing
        // the window's shortcuts.
        if (key == QKeySequence::Copy || key == QKeySequence::SelectAll) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void ResultsView::changeEvent(QEvent* event) {
    // A new face changes the row height. Activation and enabling change the palette group that
    // initFrom gives the rows, so they need repainting.
    if (event->type() == QEvent::FontChange)
        relayoutRows();
    else if (event->type() == QEvent::ActivationChange || event->type() == QEvent::EnabledChange)
        viewport()->update();
    QAbstractScrollArea::changeEvent(event);
}

void ResultsView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    relayoutRows();
}

bool ResultsView::viewportEvent(QEvent* event) {
    // A scroll bar that comes or goes changes how many whole rows fit and how far rows reach.
    if (event->type() == QEvent::Resize)
        relayoutRows();
    return QAbstractScrollArea::viewportEvent(event);
}

// Builds one style option from the widget, without focus or hover, then paints only the rows that
// meet the dirty rect. Each row starts again from rowState, so the selected and focus flags of one
// row never carry over to the next.
void ResultsView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    option.initFrom(this);
    option.font = font();
    option.state &= ~QStyle::State_HasFocus;
    option.state &= ~QStyle::State_MouseOver;
    option.features = QStyleOptionViewItem::HasDisplay;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.textElideMode = Qt::ElideNone;
    option.showDecorationSelected = true;
    option.widget = this;
    const QStyle::State rowState = option.state;
    const QRect dirty = event->rect();
    const int first = rowAt(QPoint(0, std::max(0, dirty.top())));
    if (first < 0)
        return;
    // The last row painted is the lowest of three: the list's last row, the row at the dirty
    // rect's bottom, and the last whole row, which keeps the strip below the whole rows blank.
    const int last = std::min(
        {rowCount() - 1, topRow() + dirty.bottom() / rowHeight_, topRow() + rowsInView() - 1});
    const int left = horizontalScrollBar()->value();
    // Rows are shifted left by the horizontal scroll and are never narrower than what can show.
    // Example: scrolled by 40 in a 250-pixel viewport with rows 290 wide, each rect starts at -40
    // and is 290 wide, so the selection fill reaches the right edge.
    const int width = std::max(viewport()->width() + left, rowsWidth_);
    for (int row = first; row <= last; ++row) {
        option.rect = rowRect(row);
        option.rect.setLeft(-left);
        option.rect.setWidth(width);
        option.text = rowText(row);
        option.state = rowState;
        if (isRowSelected(row))
            option.state |= QStyle::State_Selected;
        if (row == currentRow() && hasFocus())
            option.state |= QStyle::State_HasFocus;
        style()->drawControl(QStyle::CE_ItemViewItem, &option, &painter, this);
    }
}

void ResultsView::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Copy) {
        copySelection();
        return;
    }
    if (event == QKeySequence::SelectAll) {
        selectAll();
        return;
    }
    // Left and Right scroll sideways by one step instead of moving the current row.
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        horizontalScrollBar()->triggerAction(event->key() == Qt::Key_Left
                                                 ? QAbstractSlider::SliderSingleStepSub
                                                 : QAbstractSlider::SliderSingleStepAdd);
        return;
    }
    const std::optional<core::ListSelection::Key> key = listKey(event->key());
    // Keys the list does not map, and keys the session leaves unhandled, are ignored so that the
    // parent gets them.
    if (!key)
        return event->ignore();
    const core::Effects effects =
        session_.listKey(kList, *key, rowsInView(), event->modifiers() & Qt::ShiftModifier,
                         event->modifiers() & Qt::ControlModifier);
    if (effects.resultsList.unhandled)
        return event->ignore();
    answer(effects);
}

void ResultsView::mousePressEvent(QMouseEvent* event) {
    // The focus is taken with MouseFocusReason before the click is handled, so focusInEvent does
    // not make the top row current first.
    setFocus(Qt::MouseFocusReason);
    const int row = rowAt(event->position().toPoint());
    if (event->button() == Qt::RightButton) {
        // A right click on an unselected row makes it the only selected row; on a selected row the
        // selection stays as it is, so the context menu acts on it.
        if (row >= 0 && !isRowSelected(row))
            answer(session_.listClick(kList, row, false, false));
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    answer(session_.listClick(kList, row, event->modifiers() & Qt::ShiftModifier,
                              event->modifiers() & Qt::ControlModifier));
    // A press outside the rows passes -1 to the session and starts no drag.
    dragging_ = row >= 0;
}

void ResultsView::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_ || !(event->buttons() & Qt::LeftButton) || rowCount() == 0)
        return;
    const int y = event->position().toPoint().y();
    // The pointer is above the rows (-1), at or below the end of the whole rows, strip included
    // (1), or over them (0). Outside the rows, a 50 ms timer extends the selection instead of the
    // pointer.
    dragDirection_ = y < 0 ? -1 : y >= rowsInView() * rowHeight_ ? 1 : 0;
    if (dragDirection_ != 0) {
        if (!autoScroll_.isActive())
            autoScroll_.start(50, this);
        return;
    }
    autoScroll_.stop();
    // A pointer below the last row of a short list extends only to that last row.
    const int row = std::min(rowCount() - 1, static_cast<int>(topRow() + y / rowHeight_));
    if (row != currentRow())
        answer(session_.listExtend(kList, row));
}

void ResultsView::timerEvent(QTimerEvent* event) {
    if (event->timerId() != autoScroll_.timerId()) {
        QAbstractScrollArea::timerEvent(event);
        return;
    }
    if (!dragging_ || dragDirection_ == 0 || rowCount() == 0) {
        autoScroll_.stop();
        return;
    }
    // Each tick extends the selection by one row in the drag's direction, clamped to the list, so
    // a held drag scrolls about 20 rows a second.
    answer(session_.listExtend(kList, std::clamp(currentRow() + dragDirection_, 0, rowCount() - 1)));
}

void ResultsView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        dragging_ = false;
        autoScroll_.stop();
    }
}

void ResultsView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // The row becomes current unseen by screen readers, which say the list as it takes the focus.
    if (event->reason() != Qt::MouseFocusReason)
        session_.listFocus(kList, topRow());
    updateRow(currentRow());
}

void ResultsView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    updateRow(currentRow());
}

void ResultsView::copySelection() {
    // The busy cursor covers only the session's copy, and is restored before its effects are
    // applied.
    const bool busy = selection().count() > kBusyCopyRows;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    const core::Effects effects = session_.copyRows();
    if (busy)
        QApplication::restoreOverrideCursor();
    answer(effects);
}

void ResultsView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* first = nullptr;
    for (const core::ListMenuItem& item : session_.menu(kList)) {
        QAction* action = menu.addAction(QString::fromStdString(item.text));
        action->setEnabled(item.enabled);
        // Copy goes through copySelection, so a large copy from the menu also shows the busy
        // cursor. The shortcuts are set so the menu shows them beside the items.
        if (item.command == core::ListMenu::Copy) {
            action->setShortcut(QKeySequence::Copy);
            connect(action, &QAction::triggered, this, &ResultsView::copySelection);
        } else {
            if (item.command == core::ListMenu::SelectAll)
                action->setShortcut(QKeySequence::SelectAll);
            connect(action, &QAction::triggered, this, [this, command = item.command] {
                answer(session_.chooseMenuItem(kList, command));
            });
        }
        if (!first && item.enabled)
            first = action;
    }
    // The first item that can be taken is current once the menu shows, so that a screen reader
    // reads it as the menu opens and Enter takes it, as in the plot's menu.
    QTimer::singleShot(0, &menu, [&menu, first] { menu.setActiveAction(first); });
    menu.exec(event->globalPos());
}
