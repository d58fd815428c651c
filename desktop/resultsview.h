// SPDX-License-Identifier: MIT
#pragma once

#include "core/listselection.h"
#include "core/results.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QScrollBar>

#include <algorithm>

class QMimeData;
namespace core {
class Results;
}

// The results list on screen. It paints only the rows in view, formatting each from the stored
// numbers as it is painted, so a list of ten million rows costs the view no more than one of
// ten. Rows are as high as the face's size in pixels, as list boxes size them. It shows the rows
// it is told were appended; appending neither selects nor scrolls. A row wider than the box is
// never cut: the box scrolls sideways, with a scroll bar and the Left and Right keys. Keys and
// the mouse move the current row and the selection; the selection can be copied for pasting
// into a text editor (one row per line, as shown) or a spreadsheet (a table of x and y).
class ResultsView : public QAbstractScrollArea {
    Q_OBJECT

public:
    static constexpr qsizetype kCopyLimit = core::kCopyLimit;
    // Copies of more rows than this show a busy cursor.
    static constexpr qsizetype kBusyCopyRows = 200'000;

    explicit ResultsView(const core::Results& results, QWidget* parent = nullptr);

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
    int currentRow() const { return rowsSelection_.current(); }
    bool hasSelection() const { return !selection().isEmpty(); }
    bool isRowSelected(int row) const { return selection().contains(row); }
    const core::RowSelection& selection() const { return rowsSelection_.selection(); }

    void selectAll() { applyChange(rowsSelection_.selectAll(rowCount())); }
    void clearSelection() { applyChange(rowsSelection_.clearSelection()); }
    void selectRow(int row, bool on) { applyChange(rowsSelection_.selectRow(row, on, rowCount())); }
    void scrollToRow(int row);
    // Moves the current row there, that row alone selected, as an arrow key does, but without
    // the signals of the user's changes: the one who asked knows.
    void moveCurrentTo(int row);

    // The selected rows as the clipboard gets them: text/plain and text/html. Null when nothing
    // is selected or more than kCopyLimit rows are.
    QMimeData* selectionMimeData() const;
    // Puts the selection on the clipboard; emits copyRefused instead when it is too large.
    void copySelection();

signals:
    void copyRefused(qsizetype rows, qsizetype limit);
    void copied(qsizetype rows);
    // Once per change of the selection, however many rows it changed.
    void selectionChanged(qsizetype selectedRows);
    // The user moved the current row.
    void currentRowChanged(int row);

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
    // Moves the current row there, selecting as a click with these modifiers would.
    void moveTo(int row, Qt::KeyboardModifiers modifiers, bool fromMouse);
    // Repaints and tells screen readers what a move of the current row or the selection changed.
    void applyChange(const core::ListSelection::Change& change);
    void updateRow(int row) {
        if (row >= 0)
            viewport()->update(rowRect(row));
    }

    const core::Results& results_;
    int rows_ = 0;
    int rowHeight_ = 1;
    int rowsWidth_ = 0;
    core::ListSelection rowsSelection_;
    bool dragging_ = false;
    int dragDirection_ = 0;
    QBasicTimer autoScroll_;
};
