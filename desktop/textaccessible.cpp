// SPDX-License-Identifier: MIT
#include "desktop/textaccessible.h"

#include "core/textsegments.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>

namespace {

// A factory for Qt's accessibility. It returns null for anything that is not a widget and for
// other class names, which leaves those objects to other factories and to Qt's own interfaces.
QAccessibleInterface* makeAccessible(const QString& className, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("QLineEdit") || className == QLatin1String("QPlainTextEdit"))
        return new TextAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

// Lists the boundary positions of the given kind, starting with 0. toNextBoundary returns -1 after
// the last boundary, which ends the loop. For graphemes in "ab" this gives 0, 1, 2: the text's end
// is included.
QList<int> finderBoundaries(QTextBoundaryFinder::BoundaryType type, const QString& text) {
    QList<int> starts{0};
    QTextBoundaryFinder finder(type, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
        starts.append(static_cast<int>(at));
    return starts;
}

} // namespace

void TextAccessible::install() {
    // The static local is set up once, in a way that is safe across threads, so the factory is
    // installed once however often install() is called.
    static const bool installed = [] {
        QAccessible::installFactory(makeAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

TextAccessible::TextAccessible(QWidget* widget)
    : QAccessibleWidget(widget, QAccessible::EditableText) {
}

QLineEdit* TextAccessible::lineEdit() const {
    return qobject_cast<QLineEdit*>(object());
}

QPlainTextEdit* TextAccessible::plainTextEdit() const {
    return qobject_cast<QPlainTextEdit*>(object());
}

QString TextAccessible::allText() const {
    if (QLineEdit* edit = lineEdit())
        return edit->echoMode() == QLineEdit::Normal ? edit->text() : edit->displayText();
    if (QPlainTextEdit* edit = plainTextEdit())
        return edit->toPlainText();
    return {};
}

bool TextAccessible::readOnly() const {
    if (QLineEdit* edit = lineEdit())
        return edit->isReadOnly();
    if (QPlainTextEdit* edit = plainTextEdit())
        return edit->isReadOnly();
    // Neither a line edit nor a plain text box: reported as read-only, so every editing call does
    // nothing.
    return true;
}

void* TextAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State TextAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !readOnly();
    state.readOnly = readOnly();
    state.selectableText = true;
    state.multiLine = plainTextEdit() != nullptr;
    if (QLineEdit* edit = lineEdit())
        state.passwordEdit = edit->echoMode() != QLineEdit::Normal;
    return state;
}

QString TextAccessible::text(QAccessible::Text type) const {
    if (type == QAccessible::Value)
        return allText();
    return QAccessibleWidget::text(type);
}

void TextAccessible::setText(QAccessible::Text type, const QString& text) {
    if (type != QAccessible::Value) {
        QAccessibleWidget::setText(type, text);
        return;
    }
    // Only the Value text changes the box's contents, and only when the box can be edited.
    if (readOnly())
        return;
    if (QLineEdit* edit = lineEdit())
        edit->setText(text);
    else if (QPlainTextEdit* edit = plainTextEdit())
        edit->setPlainText(text);
}

QString TextAccessible::text(int startOffset, int endOffset) const {
    const QString all = allText();
    // Offsets are clamped to the text, and a negative end means the text's end. For "hello", (1,
    // -1) gives "ello", and (3, 1) clamps the end to 3 and gives "".
    startOffset = std::clamp(startOffset, 0, static_cast<int>(all.size()));
    endOffset = endOffset < 0 ? static_cast<int>(all.size())
                              : std::clamp(endOffset, startOffset, static_cast<int>(all.size()));
    return all.mid(startOffset, endOffset - startOffset);
}

int TextAccessible::characterCount() const {
    return static_cast<int>(allText().size());
}

// Collects where segments of the asked kind start, then passes them with the text's length to
// core::segmentStarts. For lines or paragraphs in a line edit, and for NoBoundary, only 0 is
// collected, so the whole text is one segment.
std::vector<int> TextAccessible::boundaries(QAccessible::TextBoundaryType boundary) const {
    const QString all = allText();
    const int length = static_cast<int>(all.size());
    QList<int> starts{0};
    switch (boundary) {
    case QAccessible::CharBoundary:
        starts = finderBoundaries(QTextBoundaryFinder::Grapheme, all);
        break;
    case QAccessible::WordBoundary:
        starts = finderBoundaries(QTextBoundaryFinder::Word, all);
        break;
    case QAccessible::SentenceBoundary:
        starts = finderBoundaries(QTextBoundaryFinder::Sentence, all);
        break;
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary:
        if (QPlainTextEdit* edit = plainTextEdit()) {
            // A line is a line as the box wraps it; a paragraph ends at a line break. Each takes
            // the break that ends it.
            for (QTextBlock block = edit->document()->begin(); block.isValid();
                 block = block.next()) {
                // Each block starts a paragraph. For lines, the start of each wrapped line after
                // the first one in a block is added too; a block with no layout adds only its own
                // start.
                starts.append(block.position());
                const QTextLayout* layout = block.layout();
                if (boundary == QAccessible::LineBoundary && layout)
                    for (int line = 1; line < layout->lineCount(); ++line)
                        starts.append(block.position() + layout->lineAt(line).textStart());
            }
        }
        break;
    case QAccessible::NoBoundary:
        break;
    }
    return core::segmentStarts({starts.begin(), starts.end()}, length);
}

QString TextAccessible::segment(const core::Segment& found, int* startOffset,
                                int* endOffset) const {
    *startOffset = found.start;
    *endOffset = found.end;
    // An empty segment gives an empty string without reading the text, but its offsets are still
    // reported.
    return found.start < found.end ? text(found.start, found.end) : QString();
}

QString TextAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundary,
                                     int* startOffset, int* endOffset) const {
    // Tells core's lookup whether the boundary is CharBoundary, along with the starts and the
    // offset.
    return segment(
        core::segmentAt(boundaries(boundary), offset, boundary == QAccessible::CharBoundary),
        startOffset, endOffset);
}

QString TextAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary,
                                         int* startOffset, int* endOffset) const {
    return segment(
        core::segmentBefore(boundaries(boundary), offset, boundary == QAccessible::CharBoundary),
        startOffset, endOffset);
}

QString TextAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundary,
                                        int* startOffset, int* endOffset) const {
    return segment(core::segmentAfter(boundaries(boundary), offset), startOffset, endOffset);
}

void TextAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0)
        return;
    if (QLineEdit* edit = lineEdit()) {
        if (edit->hasSelectedText()) {
            *startOffset = edit->selectionStart();
            *endOffset = edit->selectionEnd();
        }
    } else if (QPlainTextEdit* edit = plainTextEdit()) {
        const QTextCursor cursor = edit->textCursor();
        *startOffset = cursor.selectionStart();
        *endOffset = cursor.selectionEnd();
    }
}

int TextAccessible::selectionCount() const {
    if (QLineEdit* edit = lineEdit())
        return edit->hasSelectedText() ? 1 : 0;
    if (QPlainTextEdit* edit = plainTextEdit())
        return edit->textCursor().hasSelection() ? 1 : 0;
    return 0;
}

void TextAccessible::addSelection(int startOffset, int endOffset) {
    // Only one selection exists, so adding one replaces it.
    setSelection(0, startOffset, endOffset);
}

void TextAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex != 0)
        return;
    if (QLineEdit* edit = lineEdit()) {
        edit->deselect();
    } else if (QPlainTextEdit* edit = plainTextEdit()) {
        QTextCursor cursor = edit->textCursor();
        cursor.clearSelection();
        edit->setTextCursor(cursor);
    }
}

void TextAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    const int length = characterCount();
    if (selectionIndex != 0 || startOffset < 0 || endOffset < 0 || startOffset > length ||
        endOffset > length)
        return;
    if (QLineEdit* edit = lineEdit()) {
        edit->setSelection(startOffset, endOffset - startOffset);
    } else if (QPlainTextEdit* edit = plainTextEdit()) {
        QTextCursor cursor = edit->textCursor();
        // The anchor goes to startOffset and the position to endOffset, so the box's cursor ends
        // at endOffset.
        cursor.setPosition(startOffset);
        cursor.setPosition(endOffset, QTextCursor::KeepAnchor);
        edit->setTextCursor(cursor);
    }
}

int TextAccessible::cursorPosition() const {
    if (QLineEdit* edit = lineEdit())
        return edit->cursorPosition();
    if (QPlainTextEdit* edit = plainTextEdit())
        return edit->textCursor().position();
    return 0;
}

void TextAccessible::setCursorPosition(int position) {
    if (position < 0 || position > characterCount())
        return;
    if (QLineEdit* edit = lineEdit()) {
        edit->setCursorPosition(position);
    } else if (QPlainTextEdit* edit = plainTextEdit()) {
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(position);
        edit->setTextCursor(cursor);
    }
}

QRect TextAccessible::characterRect(int offset) const {
    const QString all = allText();
    if (offset < 0 || offset >= all.size())
        return {};
    if (QLineEdit* edit = lineEdit()) {
        // Measured from the caret, which already allows for the margins and the scrolled text.
        const QRect caret = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QFontMetrics metrics(edit->font());
        // x is the caret's x plus the advance up to the offset, less the advance up to the caret.
        // Example: caret at 50 with the cursor at 3, advance 21 to 3 and 35 to 5, so character 5
        // starts at 64. The width is that one character's advance.
        const int x = caret.x() + metrics.horizontalAdvance(all.left(offset)) -
                      metrics.horizontalAdvance(all.left(edit->cursorPosition()));
        const QRect place(x, caret.y(), metrics.horizontalAdvance(all.mid(offset, 1)),
                          caret.height());
        return {edit->mapToGlobal(place.topLeft()), place.size()};
    }
    if (QPlainTextEdit* edit = plainTextEdit()) {
        // A cursor of its own finds the place, so the box's cursor and selection do not move.
        QTextCursor cursor(edit->document());
        cursor.setPosition(offset);
        const QRect caret = edit->cursorRect(cursor);
        const QFontMetrics metrics(edit->font());
        const QRect place(caret.x(), caret.y(), metrics.horizontalAdvance(all.mid(offset, 1)),
                          caret.height());
        return {edit->viewport()->mapToGlobal(place.topLeft()), place.size()};
    }
    return {};
}

int TextAccessible::offsetAtPoint(const QPoint& point) const {
    if (QLineEdit* edit = lineEdit()) {
        // The point comes in screen coordinates, and a point outside the box gives -1.
        const QPoint local = edit->mapFromGlobal(point);
        return edit->rect().contains(local) ? edit->cursorPositionAt(local) : -1;
    }
    if (QPlainTextEdit* edit = plainTextEdit()) {
        const QPoint local = edit->viewport()->mapFromGlobal(point);
        return edit->viewport()->rect().contains(local) ? edit->cursorForPosition(local).position()
                                                        : -1;
    }
    return -1;
}

void TextAccessible::scrollToSubstring(int startIndex, int endIndex) {
    if (QPlainTextEdit* edit = plainTextEdit()) {
        setSelection(0, startIndex, endIndex);
        edit->ensureCursorVisible();
    } else {
        // The cursor goes to the end and then to the start, so the line edit scrolls to each in
        // turn and is left at the substring's start.
        setCursorPosition(endIndex);
        setCursorPosition(startIndex);
    }
}

QString TextAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    // One face and colour for the whole text.
    const int length = characterCount();
    // The offset may equal the length. Any offset in range gets the whole text as one run with no
    // attributes; one out of range gets -1 for both ends.
    if (offset < 0 || offset > length) {
        *startOffset = *endOffset = -1;
        return {};
    }
    *startOffset = 0;
    *endOffset = length;
    return {};
}

void TextAccessible::deleteText(int startOffset, int endOffset) {
    replaceText(startOffset, endOffset, QString());
}

void TextAccessible::insertText(int offset, const QString& text) {
    replaceText(offset, offset, text);
}

void TextAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    const int length = characterCount();
    // deleteText and insertText both come here, so these checks hold for them too; end may equal
    // start, which inserts without deleting.
    if (readOnly() || startOffset < 0 || startOffset > endOffset || endOffset > length)
        return;
    if (QLineEdit* edit = lineEdit()) {
        edit->setSelection(startOffset, endOffset - startOffset);
        // insert() replaces the selected text, so setting the selection first turns this into a
        // replacement.
        edit->insert(text);
    } else if (QPlainTextEdit* edit = plainTextEdit()) {
        // Edits through a cursor of its own rather than the box's cursor, so the box's cursor
        // stays where it was, moved only as far as the edit shifts the text.
        QTextCursor cursor(edit->document());
        cursor.setPosition(startOffset);
        cursor.setPosition(endOffset, QTextCursor::KeepAnchor);
        cursor.insertText(text);
    }
}
