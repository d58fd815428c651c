// SPDX-License-Identifier: MIT
#include "translations.h"

#include "rowtext.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTextBoundaryFinder>
#include <QTranslator>

#include <cmath>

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

QString count(double n) {
    if (std::isfinite(n) && std::abs(n) < 9e18) {
        QLocale grouping = QLocale::c();
        grouping.setNumberOptions({});
        return grouping.toString(static_cast<qlonglong>(n));
    }
    return QString::number(n, 'g', 3);
}

QString x(double value) {
    if (std::abs(value) < 1e15) {
        char buffer[solver::kMaxFixedChars];
        return QString::fromLatin1(buffer,
                                   static_cast<qsizetype>(solver::formatFixed(value, 2, buffer)));
    }
    return QString::number(value, 'g', 17);
}

QString quoted(const QString& typed, qsizetype shown) {
    QString text;
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, typed);
    qsizetype start = 0;
    qsizetype taken = 0;
    for (qsizetype end = characters.toNextBoundary(); end > 0 && taken < shown;
         end = characters.toNextBoundary(), ++taken) {
        for (const QChar c : QStringView(typed).sliced(start, end - start)) {
            if (c.category() == QChar::Other_Control)
                text += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            // A typed isolate mark would pair with the ones around the text and let the rest
            // of the message be reordered by what follows it.
            else if (c.unicode() >= 0x2066 && c.unicode() <= 0x2069)
                text += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16);
            else
                text += c;
        }
        start = end;
    }
    if (start < typed.size())
        text += QChar(0x2026);
    return QChar(0x2068) + text + QChar(0x2069);
}

} // namespace wording
