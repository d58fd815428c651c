// SPDX-License-Identifier: MIT
#pragma once

#include "core/session.h"

#include <QListWidget>

#include <functional>

// The equation list: a list box of one choice, whose choosing the session decides (core::Lists
// says how). Clicks, drags and keys go to the session and the box shows what it chose; a choice
// the toolkit makes on its own (typing a row's first letter, a screen reader) is told to the
// session too. Rows are as high as the face's size in pixels and the box shows whole rows only:
// the strip below them that no row fits into stays blank and takes no click. Only the primary
// button chooses. Only the keyboard scrolls a chosen row into view, never a click, which would
// move the list under the pointer.
class EquationList : public QListWidget {
    Q_OBJECT

public:
    using Applier = std::function<void(const core::Effects&)>;

    EquationList(core::Session& session, QWidget* parent = nullptr);

    void setApplier(Applier applier) { apply_ = std::move(applier); }
    // Shows the session's choice after an answer changed it.
    void showChange(const core::ListChange& change);

    int rowHeight() const { return rowHeight_; }
    // The height of the whole rows the viewport shows; below it lies the blank strip.
    int wholeRowsHeight() const;

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    static constexpr core::List kList = core::List::Equations;

    void updateRowHeight();
    bool choosesNothing(const QMouseEvent* event) const;
    // A choice the toolkit made, for the session to take.
    void toolkitChose();
    void answer(const core::Effects& effects) { apply_(effects); }

    core::Session& session_;
    Applier apply_;
    int rowHeight_ = 0;
    bool showing_ = false;
};
