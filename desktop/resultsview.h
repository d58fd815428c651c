// SPDX-License-Identifier: MIT
#pragma once

#include "core/session.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QScrollBar>

#include <algorithm>
#include <functional>

// The results list on screen. It paints only the rows in view, formatting each from the stored
// numbers as it is painted, so a list of ten million rows costs the view no more than one of
// ten. Rows are as high as the face's size in pixels, as list boxes size them. It shows the rows
// it is told were appended; appending neither selects nor scrolls. A row wider than the box is
// never cut: the box scrolls sideways, with a scroll bar and the Left and Right keys. Keys, the
// mouse, its menu and screen readers move the session's current row and selection, which the
// view shows; what the session answers goes to the applier, which by default shows the list's
// part and puts copied rows on the clipboard.
class ResultsView : public QAbstractScrollArea {
    Q_OBJECT

public:
    // Copies of more rows than this show a busy cursor.
    static constexpr qsizetype kBusyCopyRows = 200'000;
    using Applier = std::function<void(const core::Effects&)>;

    explicit ResultsView(core::Session& session, QWidget* parent = nullptr);

    void setApplier(Applier applier) { apply_ = std::move(applier); }
    // Shows what an answer changed in the list: repaints, scrolls and tells screen readers.
    void showChange(const core::ListChange& change);

    // The rows from first to last were appended to the results.
    void rowsAppended(int first, int last);
    // The results were emptied.
    void clearRows();

    int rowCount() const { return rows_; }
    QString rowText(int row) const;
    int rowHeight() const { return rowHeight_; }
    // The row at a point of the viewport, or -1.
    int rowAt(QPoint point) const;
    // The row's place in the viewport, also for rows scrolled out of view.
    QRect rowRect(int row) const;
    int topRow() const { return verticalScrollBar()->value(); }
    // Rows that fit the viewport whole; a strip below them may stay empty.
    int rowsInView() const { return std::max(1, viewport()->height() / rowHeight_); }
    int currentRow() const { return session_.current(kList); }
    bool hasSelection() const { return !selection().isEmpty(); }
    bool isRowSelected(int row) const { return selection().contains(row); }
    const core::RowSelection& selection() const { return session_.selection(kList); }

    void selectAll() { answer(session_.listSelectAll(kList)); }
    void clearSelection() { answer(session_.listClearSelection(kList)); }
    void selectRow(int row, bool on) { answer(session_.listSelectRow(kList, row, on)); }
    void scrollToRow(int row);
    // Copies the selection, or has the session say why not.
    void copySelection();

signals:
    // What screen readers are told of.
    void rowsShown(int first, int last);
    void emptied();
    void currentMoved();
    // Once per change of the selection, however many rows it changed.
    void selectionChanged();

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int, int) override { viewport()->update(); }
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void relayoutRows();
    // The width the widest row needs, its margins included.
    int rowsWidth() const;
    void updateWidth();
    static constexpr core::List kList = core::List::Results;

    void answer(const core::Effects& effects) { apply_(effects); }
    void updateRow(int row) {
        if (row >= 0)
            viewport()->update(rowRect(row));
    }

    core::Session& session_;
    const core::Results& results_;
    Applier apply_;
    int rows_ = 0;
    int rowHeight_ = 1;
    int rowsWidth_ = 0;
    bool dragging_ = false;
    int dragDirection_ = 0;
    QBasicTimer autoScroll_;
};
