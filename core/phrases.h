// SPDX-License-Identifier: MIT
#pragma once

// The session's own words, for its files alone: its texts are the catalogue's "Form1" ones, and
// its numbers are written as the rows show them.

#include "core/wording.h"
#include "solver/rowtext.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace core::phrases {

inline std::string say(const char* source) {
    return wording::translate("Form1", source);
}

inline std::string say(const char* source, std::initializer_list<std::string_view> arguments) {
    return wording::fill(say(source), arguments);
}

// Two sentences one after the other, as the language writes them.
inline std::string sentences(const std::string& first, const std::string& second) {
    return say(QT_TRANSLATE_NOOP("Form1", "%1 %2"), {first, second});
}

inline std::string rowX(double value) {
    char text[solver::kMaxFixedChars];
    return std::string(text, solver::formatFixed(value, solver::kXDecimals, text));
}

inline std::string rowY(double value) {
    char text[solver::kMaxFixedChars];
    return std::string(text, solver::formatFixed(value, solver::kYDecimals, text));
}

} // namespace core::phrases
