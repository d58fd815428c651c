// SPDX-License-Identifier: MIT
#include "desktop/translations.h"

#include "core/wording.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool loadTranslations(QCoreApplication& app, core::Language language) {
    core::wording::setLanguage(language);
    for (QTranslator* earlier : app.findChildren<QTranslator*>(QStringLiteral("qtbase"))) {
        QCoreApplication::removeTranslator(earlier);
        delete earlier;
    }
    const bool japanese = language == core::Language::Japanese;
    if (japanese) {
        auto* qt = new QTranslator(&app);
        qt->setObjectName(QStringLiteral("qtbase"));
        if (qt->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                     QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(qt);
        else
            delete qt;
    }
    return japanese;
}

QString translated(const char* context, const char* source) {
    return QString::fromStdString(core::wording::translate(context, source));
}
