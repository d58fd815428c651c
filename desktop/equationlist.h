// SPDX-License-Identifier: MIT
#pragma once

#include <QListWidget>

// A list box of choices. Once a row is chosen it stays chosen until another row is: clicks on the
// blank area or Ctrl+clicks on the chosen row change nothing. Rows are as high as the face's size
// in pixels and the box shows whole rows only: the strip below them that no row fits into stays
// blank and takes no click. Only the primary button chooses; other buttons change nothing. Only the
// keyboard scrolls a chosen row into view, never a click, which would move the list under the
// pointer.
class EquationList : public QListWidget {
    Q_OBJECT

public:
    explicit EquationList(QWidget* parent = nullptr);

    int rowHeight() const { return rowHeight_; }
    // The height of the whole rows the viewport shows; below it lies the blank strip.
    int wholeRowsHeight() const;

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateRowHeight();
    bool choosesNothing(const QMouseEvent* event) const;

    int rowHeight_ = 0;
};
