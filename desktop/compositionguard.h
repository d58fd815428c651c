// SPDX-License-Identifier: MIT
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

// Keeps what an input method is composing (typed, not yet confirmed) in the box it was typed in.
// When the focus leaves a box with a composition, the composition is confirmed there, as the
// common Japanese input methods do on Windows, and the input method is told to forget it. Input
// methods that confirm it themselves do so only after the focus has moved, so their confirmation
// lands in the newly focused box; that late copy is dropped. dropCompositions() throws away every
// composition, for when the boxes are emptied.
class CompositionGuard : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    void watch(QWidget* box);
    void dropCompositions();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void leftBehind(QObject* box, const QString& text);

    QHash<QObject*, QString> composing_;
    // A composition Qt confirmed in its box, until a key reaches that box or the focus leaves it.
    QHash<QObject*, QString> confirmed_;
    // A composition that left its box, until the input method's late copy of it arrives
    // elsewhere or other input shows that none will.
    QPointer<QObject> strayFrom_;
    QString stray_;
};
