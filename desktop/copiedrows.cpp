// SPDX-License-Identifier: MIT
#include "desktop/copiedrows.h"

#include <QApplication>
#include <QClipboard>

CopiedRows::CopiedRows(std::shared_ptr<const core::CopiedRows> rows)
    : rows_(std::move(rows)) {
    // Written straight into the clipboard's bytes: a million rows are tens of megabytes.
    QByteArray text(static_cast<qsizetype>(rows_->textBound()), Qt::Uninitialized);
    // textBound sizes the buffer before writing; writeText returns the bytes it used, so truncate
    // drops the unused tail.
    text.truncate(static_cast<qsizetype>(rows_->writeText(text.data())));
    setData(QStringLiteral("text/plain"), text);
}

QStringList CopiedRows::formats() const {
    return {QStringLiteral("text/plain"), QStringLiteral("text/html")};
}

bool CopiedRows::hasFormat(const QString& type) const {
    return formats().contains(type);
}

// The HTML table is built on the first request and kept in html_ for later ones; every other
// format is answered from the text the constructor stored.
QVariant CopiedRows::retrieveData(const QString& type, QMetaType wanted) const {
    if (type != QLatin1String("text/html"))
        return QMimeData::retrieveData(type, wanted);
    if (html_.isNull()) {
        const std::string html = rows_->html();
        html_ = QByteArray(html.data(), static_cast<qsizetype>(html.size()));
    }
    return html_;
}

// With no rows the clipboard keeps what it held; otherwise the clipboard takes ownership of the
// new mime data.
void putOnClipboard(const std::shared_ptr<const core::CopiedRows>& rows) {
    if (rows)
        QApplication::clipboard()->setMimeData(new CopiedRows(rows));
}
