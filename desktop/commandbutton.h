// SPDX-License-Identifier: MIT
#pragma once

#include <QPushButton>

// A push button that Enter and the keypad's Enter click when it has the focus, as Space does.
class CommandButton : public QPushButton {
    Q_OBJECT

public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
