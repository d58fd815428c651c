// SPDX-License-Identifier: MIT
#pragma once

// Both programs speak English unless the user's UI language has a translation.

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

} // namespace wording
