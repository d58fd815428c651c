// SPDX-License-Identifier: MIT
#include "desktop/compositionguard.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QWidget>

#include <utility>

void CompositionGuard::watch(QWidget* box) {
    box->installEventFilter(this);
    connect(box, &QObject::destroyed, this, [this](QObject* gone) {
        composing_.remove(gone);
        confirmed_.remove(gone);
    });
}

void CompositionGuard::leftBehind(QObject* box, const QString& text) {
    strayFrom_ = box;
    stray_ = text;
    QGuiApplication::inputMethod()->reset();
}

void CompositionGuard::dropCompositions() {
    for (auto it = composing_.begin(); it != composing_.end(); ++it) {
        if (it.value().isEmpty())
            continue;
        const QString text = std::exchange(it.value(), QString());
        QInputMethodEvent clear;
        QCoreApplication::sendEvent(it.key(), &clear);
        leftBehind(it.key(), text);
    }
}

bool CompositionGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::InputMethod) {
        auto* input = static_cast<QInputMethodEvent*>(event);
        // An input method may first send the newly focused box an empty event; only one that
        // brings text shows whether the late copy is coming.
        const bool bringsText =
            !input->commitString().isEmpty() || !input->preeditString().isEmpty();
        if (!stray_.isEmpty() && watched != strayFrom_ && bringsText) {
            const bool lateCopy = input->commitString() == stray_ &&
                                  composing_.value(watched).isEmpty() &&
                                  input->preeditString().isEmpty();
            stray_.clear();
            strayFrom_ = nullptr;
            if (lateCopy)
                return true;
        }
        // Qt itself confirms a composition in the box that is losing the focus, just before it
        // goes; the input method's own copy of it still follows into the next box.
        const QString before = composing_.value(watched);
        if (!before.isEmpty() && input->preeditString().isEmpty() &&
            input->commitString() == before)
            confirmed_[watched] = before;
        else if (bringsText)
            confirmed_.remove(watched);
        composing_[watched] = input->preeditString();
    } else if (event->type() == QEvent::FocusOut) {
        // A menu or another window takes the focus only for a while; the composition waits.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const QString text = composing_.value(watched);
        if (!text.isEmpty() && reason != Qt::PopupFocusReason &&
            reason != Qt::ActiveWindowFocusReason) {
            composing_[watched].clear();
            QInputMethodEvent confirm;
            confirm.setCommitString(text);
            QCoreApplication::sendEvent(watched, &confirm);
            leftBehind(watched, text);
        } else if (text.isEmpty() && confirmed_.contains(watched) &&
                   reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            leftBehind(watched, confirmed_.take(watched));
        }
    } else if (event->type() == QEvent::KeyPress) {
        // A key that reaches the box comes after any confirmation: none is pending any more.
        confirmed_.remove(watched);
        if (watched == strayFrom_)
            return QObject::eventFilter(watched, event);
        stray_.clear();
        strayFrom_ = nullptr;
    }
    return QObject::eventFilter(watched, event);
}
