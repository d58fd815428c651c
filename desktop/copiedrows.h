// SPDX-License-Identifier: MIT
#pragma once

#include "core/results.h"
#include "core/rowselection.h"

#include <QMimeData>

// Rows of the results list on the clipboard. Their text is made at the copy; their table only
// when a program asks to paste it, when the user waits for the paste anyway. They keep the rows'
// numbers for it, which Ready does not take away.
class CopiedRows final : public QMimeData {
public:
    CopiedRows(const core::Results& results, const core::RowSelection& selection);

    QStringList formats() const override;
    bool hasFormat(const QString& type) const override;

protected:
    QVariant retrieveData(const QString& type, QMetaType wanted) const override;

private:
    const core::Results results_;
    const core::RowSelection selection_;
    mutable QByteArray html_;
};
