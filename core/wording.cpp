// SPDX-License-Identifier: MIT
#include "core/wording.h"

#include "solver/decimal.h"
#include "solver/rowtext.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace core::wording {
namespace {

Translator installed = nullptr;
std::optional<Language> chosen;

struct Decoded {
    char32_t code;
    std::size_t length;
};

// One character of UTF-8; a byte that does not start a well-formed one reads as U+FFFD.
Decoded decode(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned lead = byte(0);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t length = 0;
    char32_t code = 0;
    char32_t smallest = 0;
    if (lead >= 0xC2 && lead < 0xE0)
        length = 2, code = lead & 0x1Fu, smallest = 0x80;
    else if (lead >= 0xE0 && lead < 0xF0)
        length = 3, code = lead & 0x0Fu, smallest = 0x800;
    else if (lead >= 0xF0 && lead < 0xF5)
        length = 4, code = lead & 0x07u, smallest = 0x10000;
    else
        return {0xFFFD, 1};
    if (text.size() - at < length)
        return {0xFFFD, 1};
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xC0) != 0x80)
            return {0xFFFD, 1};
        code = (code << 6) | (byte(k) & 0x3Fu);
    }
    if (code < smallest || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        return {0xFFFD, 1};
    return {code, length};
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

} // namespace

void setLanguage(Language language) {
    chosen = language;
    installed = nullptr;
}

void setTranslator(Translator translator) {
    installed = translator;
}

std::string translate(const char* context, const char* source) {
    if (installed) {
        std::string text = installed(context, source);
        if (!text.empty())
            return text;
        return source;
    }
    if (!chosen)
        chosen = systemLanguage();
    return std::string(core::translate(*chosen, context, source));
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
            const Decoded c = decode(typed, end);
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

} // namespace core::wording
