// SPDX-License-Identifier: MIT
#include "core/wording.h"

#include "solver/decimal.h"
#include "solver/equations.h"
#include "solver/rowtext.h"
#include "solver/run.h"
#include "solver/utf8.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace core::wording {
namespace {

std::optional<Language> chosen;

// One character of UTF-8; a byte that does not start a well-formed one reads as U+FFFD.
solver::Utf8Char decode(std::string_view text, std::size_t at) {
    const solver::Utf8Char c = solver::decodeUtf8(text, at);
    return c.length != 0 ? c : solver::Utf8Char{0xFFFD, 1};
}

void encode(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Characters that belong to the one before them on screen: combining marks, the kana voicing
// marks, variation selectors, emoji modifiers and tags, and what follows a zero-width joiner.
bool extendsCluster(char32_t code) {
    return (code >= 0x0300 && code <= 0x036F) || (code >= 0x1AB0 && code <= 0x1AFF) ||
           (code >= 0x1DC0 && code <= 0x1DFF) || (code >= 0x20D0 && code <= 0x20FF) ||
           (code >= 0xFE20 && code <= 0xFE2F) || code == 0x3099 || code == 0x309A ||
           (code >= 0xFE00 && code <= 0xFE0F) || (code >= 0xE0100 && code <= 0xE01EF) ||
           (code >= 0x1F3FB && code <= 0x1F3FF) || (code >= 0xE0020 && code <= 0xE007F) ||
           code == 0x200D;
}

bool isRegionalIndicator(char32_t code) {
    return code >= 0x1F1E6 && code <= 0x1F1FF;
}

void shownAs(std::string& out, char32_t code) {
    char escape[16];
    if (code < 0x20 || (code >= 0x7F && code <= 0x9F)) {
        std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned>(code));
        out += escape;
    } else if (code >= 0x2066 && code <= 0x2069) {
        // A typed isolate mark would pair with the ones around the text and let the rest of the
        // message be reordered by what follows it.
        std::snprintf(escape, sizeof escape, "\\u%4x", static_cast<unsigned>(code));
        out += escape;
    } else {
        encode(out, code);
    }
}

// Characters a terminal would act on instead of showing: C0 and C1 controls, DEL, and the
// marks that reorder the text around them.
bool actsOnTerminal(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x2028 || code == 0x2029 ||
           (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

void escapedForTerminal(std::string& out, char32_t code) {
    switch (code) {
    case '\t':
        out += "\\t";
        return;
    case '\n':
        out += "\\n";
        return;
    case '\r':
        out += "\\r";
        return;
    case '\\':
        out += "\\\\";
        return;
    default:
        break;
    }
    char escape[16];
    if (code < 0x100)
        std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(code));
    else
        std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(code));
    out += escape;
}

// Unicode's general categories Cc and Cf, as Qt 6.4 (Unicode 14) classifies them.
bool isControlOrFormat(char32_t code) {
    static constexpr char32_t kRanges[][2] = {
        {0x0000, 0x001F},   {0x007F, 0x009F},   {0x00AD, 0x00AD},   {0x0600, 0x0605},
        {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},
        {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},   {0x202A, 0x202E},
        {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},
        {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x13438}, {0x1BCA0, 0x1BCA3},
        {0x1D173, 0x1D17A}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
    };
    for (const auto& range : kRanges)
        if (code >= range[0] && code <= range[1])
            return true;
    return false;
}

std::string quotedForTerminal(std::string_view typed, bool codePoints, std::size_t shown) {
    std::string text;
    std::size_t at = 0;
    if (codePoints && typed.starts_with("\xEF\xBB\xBF"))
        at = 3;
    for (std::size_t taken = 0; at < typed.size(); ++taken) {
        if (taken == shown) {
            text += "\u2026";
            break;
        }
        solver::Utf8Char c = solver::decodeUtf8(typed, at);
        if (c.length == 0) {
            if (codePoints)
                c = {0xFFFD, 1};
            else {
                escapedForTerminal(text, static_cast<unsigned char>(typed[at++]));
                continue;
            }
        }
        char escape[16];
        if (codePoints && isControlOrFormat(c.code)) {
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c.code));
            text += escape;
        } else if (!codePoints && (actsOnTerminal(c.code) || c.code == '\\')) {
            escapedForTerminal(text, c.code);
        } else {
            encode(text, c.code);
        }
        at += c.length;
    }
    return codePoints ? '"' + text + '"' : text;
}

} // namespace

void setLanguage(Language language) {
    chosen = language;
}

Language language() {
    if (!chosen)
        chosen = systemLanguage();
    return *chosen;
}

std::string translate(const char* context, const char* source) {
    return std::string(core::translate(language(), context, source));
}

std::string fill(std::string_view pattern, std::initializer_list<std::string_view> arguments) {
    std::string text;
    text.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
            static_cast<std::size_t>(pattern[i + 1] - '0') <= arguments.size()) {
            text += arguments.begin()[pattern[i + 1] - '1'];
            ++i;
        } else {
            text += c;
        }
    }
    return text;
}

std::string count(double n) {
    if (!(std::isfinite(n) && std::abs(n) < 9e18)) {
        char buffer[solver::kMaxGeneralChars];
        return std::string(buffer, solver::formatGeneral(n, 3, buffer));
    }
    const auto whole = static_cast<long long>(n);
    const std::string digits = std::to_string(whole < 0 ? -whole : whole);
    std::string text = whole < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += ',';
        text += digits[i];
    }
    return text;
}

std::string x(double value) {
    if (std::abs(value) < 1e15) {
        char buffer[solver::kMaxFixedChars];
        return std::string(buffer, solver::formatFixed(value, solver::kXDecimals, buffer));
    }
    char buffer[solver::kMaxGeneralChars];
    return std::string(buffer, solver::formatGeneral(value, 17, buffer));
}

std::string shortest(double value) {
    if (!std::isfinite(value) || value == 0) {
        char buffer[solver::kMaxShortestChars];
        return std::string(buffer, solver::formatShortest(value, buffer));
    }
    char digits[17];
    int exponent = 0; // value = 0.digits * 10^exponent
    const auto count = static_cast<int>(solver::shortestDigits(std::abs(value), digits, exponent));
    const std::string_view all(digits, static_cast<std::size_t>(count));
    // Both forms are built by appending: GCC 12 at -O3 takes a string prepended to another for
    // an overlapping copy and warns.
    std::string plain;
    if (exponent <= 0) {
        plain.append("0.").append(static_cast<std::size_t>(-exponent), '0').append(all);
    } else if (exponent >= count) {
        plain.append(all).append(static_cast<std::size_t>(exponent - count), '0');
    } else {
        plain.append(all.substr(0, static_cast<std::size_t>(exponent)))
            .append(".")
            .append(all.substr(static_cast<std::size_t>(exponent)));
    }
    const int power = exponent - 1;
    const int magnitude = power < 0 ? -power : power;
    std::string scientific(all.substr(0, 1));
    if (count > 1)
        scientific.append(".").append(all.substr(1));
    scientific.append(power < 0 ? "e-" : "e+").append(magnitude < 10 ? "0" : "");
    scientific.append(std::to_string(magnitude));
    // The shorter of the two forms, the plain one where they are as long, as Qt and C++ choose.
    std::string text = value < 0 ? "-" : "";
    text.append(plain.size() <= scientific.size() ? plain : scientific);
    return text;
}

std::string quoted(std::string_view typed, std::size_t shown, std::size_t bytes) {
    std::string text;
    std::size_t at = 0;
    std::size_t taken = 0;
    bool cut = false;
    // Cluster by cluster, so that a cut never parts a letter from its marks.
    while (at < typed.size() && !cut && taken < shown) {
        std::string cluster;
        std::size_t end = at;
        std::size_t marks = 0;
        char32_t previous = 0;
        bool pairOpen = false; // a regional indicator waiting for its partner
        for (bool first = true; end < typed.size(); first = false) {
            const solver::Utf8Char c = decode(typed, end);
            if (first) {
                pairOpen = isRegionalIndicator(c.code);
            } else {
                const bool extends = extendsCluster(c.code) || previous == 0x200D ||
                                     (previous == '\r' && c.code == '\n') ||
                                     (pairOpen && isRegionalIndicator(c.code));
                if (!extends)
                    break;
                // Unicode's stream-safe form allows 30 marks in a row; more only make a wall
                // of ink, or megabytes of message.
                if (++marks > 30) {
                    cut = true;
                    break;
                }
                if (isRegionalIndicator(c.code))
                    pairOpen = false;
            }
            previous = c.code;
            end += c.length;
            shownAs(cluster, c.code);
        }
        if (text.size() + cluster.size() > bytes) {
            cut = true;
            break;
        }
        text += cluster;
        at = end;
        ++taken;
    }
    if (at < typed.size())
        text += "\u2026";
    return "\u2068" + text + "\u2069";
}

std::string quoted(std::string_view typed, Quoting how, std::size_t shown, std::size_t bytes) {
    switch (how) {
    case Quoting::TerminalEscapes:
        return quotedForTerminal(typed, false, shown);
    case Quoting::TerminalCodePoints:
        return quotedForTerminal(typed, true, shown);
    case Quoting::Screen:
        break;
    }
    return quoted(typed, shown, bytes);
}

std::string runOutcome(const solver::RunOutcome& outcome, OutcomeForm form) {
    const bool sentence = form == OutcomeForm::Sentence;
    const auto say = [sentence](const char* window, const char* tool) {
        return sentence ? translate("Form1", window) : translate("zudozurize-table", tool);
    };
    const std::string limit = count(static_cast<double>(outcome.passLimit));
    const std::string step = shortest(solver::kStep);
    switch (outcome.status) {
    case solver::RunStatus::Completed:
        return {};
    case solver::RunStatus::Refused:
        if (!std::isfinite(outcome.passesNeeded))
            return fill(
                say(QT_TRANSLATE_NOOP("Form1", "The initial x and the final x are too far apart to "
                                               "count the steps of %2 between them; a run may have "
                                               "at most %1 steps. Choose an initial and a final x "
                                               "closer together."),
                    QT_TRANSLATE_NOOP("zudozurize-table",
                                      "X1 and X2 are too far apart to count the steps of "
                                      "%2 between them; a run may have at most %1 steps")),
                {limit, step});
        return fill(say(QT_TRANSLATE_NOOP("Form1", "This run would need %1 steps of %3, but a run "
                                                   "may have at most %2. Choose an initial and a "
                                                   "final x closer together."),
                        QT_TRANSLATE_NOOP("zudozurize-table",
                                          "this run would need %1 steps of %3, but a run "
                                          "may have at most %2")),
                    {count(outcome.passesNeeded), limit, step});
    case solver::RunStatus::Overflow: {
        const std::string_view name = solver::equationName(outcome.fnum);
        const char* const noEquation = QT_TRANSLATE_NOOP("Form1", "no equation");
        return fill(
            say(QT_TRANSLATE_NOOP("Form1", "The run of \"%1\" stopped at x = %2: a value went "
                                           "beyond the range of double-precision numbers. The "
                                           "dots and rows before it are kept."),
                QT_TRANSLATE_NOOP("zudozurize-table",
                                  "the run of \"%1\" stopped at x = %2: a value went "
                                  "beyond the range of double-precision numbers")),
            {name.empty() && sentence ? translate("Form1", noEquation) : std::string(name),
             x(outcome.stoppedAt)});
    }
    }
    return {};
}

} // namespace core::wording
