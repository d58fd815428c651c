// SPDX-License-Identifier: MIT
#include "desktop/commandbutton.h"

#include <QKeyEvent>

// The keypad flag is masked off so keypad Enter counts as bare; Enter with Shift, Ctrl or Alt goes
// to QPushButton.
void CommandButton::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        // A held Enter clicks once.
        if (!event->isAutoRepeat())
            click();
        return;
    }
    QPushButton::keyPressEvent(event);
}
