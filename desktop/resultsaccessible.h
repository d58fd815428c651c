// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleWidget>
#include <QHash>

class ResultsView;

// What a screen reader sees of the results list: a list whose rows are made when asked for,
// each reading its text, place, selected and focused state from the view at that moment.
class ResultsAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    // At most this many selected rows are handed out at once as objects; a screen reader that
    // wants more asks for the rows by number.
    static constexpr int kMaxSelectedCells = 1000;

    // Makes screen readers see the view through one of these, and tells them when its rows, its
    // current row or its selection change.
    static void attach(ResultsView* view);

    explicit ResultsAccessible(ResultsView* view);
    ~ResultsAccessible() override;

    ResultsView* view() const;

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    int columnCount() const override { return 1; }
    int rowCount() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int column) override;
    bool unselectRow(int row) override;
    bool unselectColumn(int column) override;
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

private:
    static void install();
    static void rowsAppended(ResultsView* view, int first, int last);
    static void emptied(ResultsView* view);
    static void currentMoved(ResultsView* view);
    static void selectionChanged(ResultsView* view);
    void forgetRows();

    // Only rows that were asked for have an object, registered with Qt's accessibility cache.
    mutable QHash<int, QAccessible::Id> rows_;
};
