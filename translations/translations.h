// SPDX-License-Identifier: MIT
#pragma once

// Both programs speak English unless the user's UI language has a translation; the numbers in
// their messages stay as the rows show them in every language.

#include <QLocale>
#include <QString>

class QCoreApplication;

// Installs the translations for the first of locale's UI languages that has one: the program's
// own and Qt's (the buttons of a message box). Returns whether the program's own was found.
bool loadTranslations(QCoreApplication& app, const QLocale& locale = QLocale::system());

namespace wording {

// The program's own translation of source, for texts printed before or without a
// QCoreApplication, in the system's UI language.
QString translate(const char* context, const char* source);

// A count grouped in thousands with "," ("20,000,000,001"), whatever the language.
QString count(double n);
// An x as the rows show it, or with all its digits where two decimals would hide them.
QString x(double value);
// What the user typed, shortened to `shown` characters and isolated, so that its own direction
// marks cannot reorder the message around it, nor its control characters reach a terminal.
QString quoted(const QString& typed, qsizetype shown = 40);

} // namespace wording
