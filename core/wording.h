// SPDX-License-Identifier: MIT
#pragma once

// Words for people: what the window says about its runs and its plot, in the user's language,
// with numbers as the rows show them in every language.

#include "core/catalogue.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace solver {
struct RunOutcome;
}

namespace core::wording {

// The texts come from the catalogue in the language set here, at first the system's. Every
// program and shell translates through here, so all of them speak the language chosen once.
void setLanguage(Language language);
Language language();
std::string translate(const char* context, const char* source);

// pattern with %1 ... %9 replaced by the arguments in one pass, as the catalogue's texts expect.
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> arguments);

// A count grouped in thousands with "," ("20,000,000,001"), whatever the language.
std::string count(double n);
// An x as the rows show it, or with all its digits where two decimals would hide them.
std::string x(double value);
// The shortest text that reads back as value, in exponent form only where that is shorter.
std::string shortest(double value);
// What the user typed (UTF-8), cut to `shown` characters as a reader counts them (a letter with
// its marks, a joined emoji, a flag) and to `bytes` bytes, and isolated, so that its own
// direction marks cannot reorder the message around it, nor its control characters reach a
// terminal.
std::string quoted(std::string_view typed, std::size_t shown = 40, std::size_t bytes = 400);

// How typed text is quoted: for the window and the page, as above; or for a terminal, cut to
// `shown` code points, with what a terminal would act on written as an escape, in one of the
// two forms the command-line programs print.
enum class Quoting {
    Screen,
    // C's escapes: \t, \n, \r, \\, \xHH for other controls and for bytes that are not
    // UTF-8, \uHHHH for line separators and direction marks; no quote marks.
    TerminalEscapes,
    // In double quotes, every control and format character (Unicode's Cc and Cf) as \uhhhh, bytes
    // that are not UTF-8 as U+FFFD each and a leading byte order mark dropped, as Qt reads an
    // argument.
    TerminalCodePoints,
};
std::string quoted(std::string_view typed, Quoting how, std::size_t shown = 40,
                   std::size_t bytes = 400);

// Why a run did not complete, or nothing where it did: in full sentences as the window and the
// page say it, or as the fragment the table tool prints after its name.
enum class OutcomeForm { Sentence, Fragment };
std::string runOutcome(const solver::RunOutcome& outcome, OutcomeForm form);

} // namespace core::wording
