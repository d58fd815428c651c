// SPDX-License-Identifier: MIT
#pragma once

#include "core/lists.h"

#include <QMimeData>

#include <memory>

// Rows the session copied, on the clipboard. Their table is made only when a program asks to
// paste it, when the user waits for the paste anyway.
class CopiedRows final : public QMimeData {
public:
    explicit CopiedRows(std::shared_ptr<const core::CopiedRows> rows);

    QStringList formats() const override;
    bool hasFormat(const QString& type) const override;

protected:
    QVariant retrieveData(const QString& type, QMetaType wanted) const override;

private:
    std::shared_ptr<const core::CopiedRows> rows_;
    mutable QByteArray html_;
};

// Puts rows the session copied on the clipboard, if it copied any.
void putOnClipboard(const std::shared_ptr<const core::CopiedRows>& rows);
