// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessibleWidget>

#include <vector>

class QLineEdit;
class QPlainTextEdit;
namespace core {
struct Segment;
}

// What a screen reader sees of the window's text boxes: their text, caret and selection, and the
// character, word, sentence, line or paragraph at, before or after any offset. Qt 6.4's own
// answers for line edits never return for a word at the end of the text, and those for plain
// text edits give a word that does not hold the offset; these answer every offset at once,
// the end and past it included.
class TextAccessible : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
public:
    // Registers the factory that makes these for every QLineEdit and QPlainTextEdit.
    static void install();

    explicit TextAccessible(QWidget* widget);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text type, const QString& text) override;

    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override;
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    QLineEdit* lineEdit() const;
    QPlainTextEdit* plainTextEdit() const;
    QString allText() const;
    bool readOnly() const;
    // The offsets where segments of this kind begin, with 0 first and the length last.
    std::vector<int> boundaries(QAccessible::TextBoundaryType boundary) const;
    QString segment(const core::Segment& found, int* startOffset, int* endOffset) const;
};
