// SPDX-License-Identifier: MIT
#pragma once

#include <QListWidget>

// A list box of choices. Once a row is chosen it stays chosen until another row is: clicks on the
// blank area or Ctrl+clicks on the chosen row change nothing. Rows are as high as the face's size
// in pixels, so the box shows whole rows, and only the keyboard scrolls a chosen row into view,
// never a click, which would move the list under the pointer.
class EquationList : public QListWidget {
    Q_OBJECT

public:
    explicit EquationList(QWidget* parent = nullptr);

    int rowHeight() const { return rowHeight_; }

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateRowHeight();

    int rowHeight_ = 0;
};
