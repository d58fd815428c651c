// SPDX-License-Identifier: MIT
#pragma once

#include <QPlainTextEdit>

// The help text box: wraps at its width, has no scroll bars and stays editable. Its margin is
// narrow enough that each of the help text's five instructions fits on one line of the box, so
// the whole text is visible.
class HelpBox : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit HelpBox(QWidget* parent = nullptr);

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};
