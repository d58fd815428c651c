// SPDX-License-Identifier: MIT
#include "solver/numberreader.h"

#include "solver/decimal.h"
#include "solver/utf8.h"

#include <string>

namespace solver {
namespace {

// Yields the text one character at a time as its ASCII equivalent, or '\0' for anything that
// can never be part of a number.
class Scanner {
public:
    explicit Scanner(std::string_view text)
        : text_(text) {}

    char peek() const { return decode(pos_).ch; }
    void advance() { pos_ += decode(pos_).length; }

private:
    struct Decoded {
        char ch;
        std::size_t length;
    };

    // What Japanese input methods type in kana mode for the keys of a number: a minus comes out
    // as U+2212, a full-width hyphen-minus or, from the "-" key of most Japanese keyboards, the
    // long-vowel mark; a "." as an ideographic full stop. Text pasted from documents brings the
    // hyphens and dashes that editors put in place of a minus. Each stands only where a sign may.
    struct Alias {
        char32_t code;
        char ch;
    };
    static constexpr Alias kAliases[] = {
        {0x00A0, ' '}, // no-break space
        {0x3000, ' '}, // ideographic space
        {0x2212, '-'}, // minus sign
        {0xFF0D, '-'}, // full-width hyphen-minus
        {0x30FC, '-'}, // katakana-hiragana prolonged sound mark
        {0xFF70, '-'}, // half-width prolonged sound mark
        {0x2010, '-'}, // hyphen
        {0x2011, '-'}, // non-breaking hyphen
        {0x2012, '-'}, // figure dash
        {0x2013, '-'}, // en dash
        {0xFE63, '-'}, // small hyphen-minus
        {0xFF0B, '+'}, // full-width plus
        {0xFF0E, '.'}, // full-width full stop
        {0x3002, '.'}, // ideographic full stop
        {0xFF61, '.'}, // half-width ideographic full stop
        {0xFF45, 'e'}, // full-width e
        {0xFF25, 'E'}, // full-width E
    };

    Decoded decode(std::size_t at) const {
        if (at >= text_.size())
            return {'\0', 0};
        const Utf8Char c = decodeUtf8(text_, at);
        if (c.length == 0)
            return {'\0', 1};
        if (c.code < 0x80)
            return {static_cast<char>(c.code), 1};
        if (c.code >= 0xFF10 && c.code <= 0xFF19)
            return {static_cast<char>('0' + (c.code - 0xFF10)), c.length};
        for (const Alias& alias : kAliases)
            if (alias.code == c.code)
                return {alias.ch, c.length};
        return {'\0', 1};
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

NumberReading readNumber(std::string_view text) {
    Scanner in(text);
    while (in.peek() == ' ' || in.peek() == '\t')
        in.advance();

    bool negative = false;
    if (in.peek() == '-' || in.peek() == '+') {
        negative = in.peek() == '-';
        in.advance();
    }

    // value = significant * 10^(shift + exponent): the digits from the first nonzero one on, cut
    // after kMaxSignificantDigits with a 1 standing for any nonzero digit cut off.
    std::string significant;
    long long shift = 0;
    bool cutNonzero = false;
    std::size_t digits = 0;
    const auto take = [&](char c, bool fraction) {
        ++digits;
        if (significant.empty() && c == '0') {
            shift -= fraction ? 1 : 0;
        } else if (significant.size() < kMaxSignificantDigits - 1) {
            significant += c;
            shift -= fraction ? 1 : 0;
        } else {
            cutNonzero = cutNonzero || c != '0';
            shift += fraction ? 0 : 1;
        }
    };
    while (isDigit(in.peek())) {
        take(in.peek(), false);
        in.advance();
    }
    if (in.peek() == '.') {
        in.advance();
        while (isDigit(in.peek())) {
            take(in.peek(), true);
            in.advance();
        }
    }
    if (digits == 0)
        return {};

    // An exponent counts only with at least one digit: "2e" and "2e+" read as 2.
    long long exponent = 0;
    if (in.peek() == 'e' || in.peek() == 'E') {
        in.advance();
        bool exponentNegative = false;
        if (in.peek() == '+' || in.peek() == '-') {
            exponentNegative = in.peek() == '-';
            in.advance();
        }
        while (isDigit(in.peek())) {
            if (exponent < 1'000'000'000)
                exponent = exponent * 10 + (in.peek() - '0');
            in.advance();
        }
        if (exponentNegative)
            exponent = -exponent;
    }

    if (cutNonzero) {
        significant += '1';
        --shift;
    }
    const double magnitude = decimalToDouble(significant, shift + exponent);
    if (magnitude > 0x1.fffffffffffffp+1023)
        return {0, true};
    return {negative ? -magnitude : magnitude, false};
}

} // namespace solver
