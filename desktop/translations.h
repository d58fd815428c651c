// SPDX-License-Identifier: MIT
#pragma once

// The window speaks the language the core chooses from the environment; Qt's own catalogue words
// what Qt draws itself (the buttons of a message box, the boxes' context menus) in the same one.

#include "core/catalogue.h"

#include <QString>

class QCoreApplication;

// Makes language the program's, for the core and for Qt. Returns whether it is spoken in a
// language other than English.
bool loadTranslations(QCoreApplication& app, core::Language language = core::systemLanguage());

// A text of the program's in its language, as Qt's strings.
QString translated(const char* context, const char* source);
