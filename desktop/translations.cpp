// SPDX-License-Identifier: MIT
#include "desktop/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool loadTranslations(QCoreApplication& app, const QLocale& locale) {
    auto* own = new QTranslator(&app);
    const bool found = own->load(locale, QStringLiteral("zudozurize"), QStringLiteral("_"),
                                 QStringLiteral(":/i18n"));
    if (found)
        QCoreApplication::installTranslator(own);
    else
        delete own;

    auto* qt = new QTranslator(&app);
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    return found;
}

namespace wording {

QString translate(const char* context, const char* source) {
    static QTranslator catalogue;
    static const bool loaded = catalogue.load(QLocale::system(), QStringLiteral("zudozurize"),
                                              QStringLiteral("_"), QStringLiteral(":/i18n"));
    if (loaded) {
        const QString text = catalogue.translate(context, source);
        if (!text.isEmpty())
            return text;
    }
    return QString::fromUtf8(source);
}

} // namespace wording
