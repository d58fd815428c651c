// SPDX-License-Identifier: MIT
#include "desktop/copiedrows.h"

CopiedRows::CopiedRows(const core::Results& results, const core::RowSelection& selection)
    : results_(results)
    , selection_(selection) {
    QByteArray plain(static_cast<qsizetype>(core::textBound(results_, selection_)),
                     Qt::Uninitialized);
    plain.truncate(static_cast<qsizetype>(core::writeText(results_, selection_, plain.data())));
    setData(QStringLiteral("text/plain"), plain);
}

QStringList CopiedRows::formats() const {
    return {QStringLiteral("text/plain"), QStringLiteral("text/html")};
}

bool CopiedRows::hasFormat(const QString& type) const {
    return formats().contains(type);
}

QVariant CopiedRows::retrieveData(const QString& type, QMetaType wanted) const {
    if (type != QLatin1String("text/html"))
        return QMimeData::retrieveData(type, wanted);
    if (html_.isNull()) {
        html_ = QByteArray(static_cast<qsizetype>(core::htmlBound(results_, selection_)),
                           Qt::Uninitialized);
        html_.truncate(static_cast<qsizetype>(core::writeHtml(results_, selection_, html_.data())));
    }
    return html_;
}
