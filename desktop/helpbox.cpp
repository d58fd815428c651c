// SPDX-License-Identifier: MIT
#include "desktop/helpbox.h"

#include <QMimeData>

namespace {

// Qt 6.4 reads the first format a paste offers without checking that there is one, and an X
// selection without an owner offers none: pasting it must do nothing rather than crash.
bool offersSomething(const QMimeData* source) {
    return source && !source->formats().isEmpty();
}

} // namespace

HelpBox::HelpBox(QWidget* parent)
    : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    document()->setDocumentMargin(1);
}

bool HelpBox::canInsertFromMimeData(const QMimeData* source) const {
    return offersSomething(source) && QPlainTextEdit::canInsertFromMimeData(source);
}

void HelpBox::insertFromMimeData(const QMimeData* source) {
    if (offersSomething(source))
        QPlainTextEdit::insertFromMimeData(source);
}
