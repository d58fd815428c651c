// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

namespace solver {

// Longest text formatFixed can write: 309 integer digits of the largest double, sign, mark and
// five decimals.
inline constexpr std::size_t kMaxFixedChars = 320;

// value with exactly `decimals` decimals (at most 5), correctly rounded from the double, "." as
// the decimal mark whatever the locale, and no minus sign on a value that shows as zero.
// Writes at most kMaxFixedChars characters to out and returns how many.
std::size_t formatFixed(double value, int decimals, char* out);

// Longest text formatShortest writes: sign, 17 digits, mark, "e", exponent sign, 3 digits, or
// sign, "0.", four zeros and 17 digits.
inline constexpr std::size_t kMaxShortestChars = 24;

// The shortest decimal that reads back as value, "." as the decimal mark: plain from 10^-5 to
// below 10^17 ("0.05", "-1234.5", "100"), otherwise scientific ("1.5e+300", "5e-324"); "-0" for
// negative zero.
std::size_t formatShortest(double value, char* out);

// value with `precision` significant digits (1 to 17) as printf's "%g" and Qt's 'g' write it:
// plain notation for decimal exponents from -4 to below `precision`, otherwise "d.ddde+XX" with
// at least two exponent digits; trailing zeros dropped, exact ties rounded away from zero, and
// zero without a sign.
// Writes at most kMaxGeneralChars characters.
inline constexpr std::size_t kMaxGeneralChars = 32;
std::size_t formatGeneral(double value, int precision, char* out);

// The decimals every row shows: x as "0.00", y as "0.00000".
inline constexpr int kXDecimals = 2;
inline constexpr int kYDecimals = 5;
static_assert(kXDecimals <= 5 && kYDecimals <= 5, "formatFixed writes at most five decimals");

// One row of the results list. The run hands over the numbers and the text is made only when
// someone wants to read it, so a run whose rows are stored or dropped pays nothing for formatting.
struct ResultRow {
    static constexpr std::size_t kMaxChars = 2 * kMaxFixedChars + 4;

    double x = 0;
    double y = 0;

    // x with kXDecimals, four blanks, y with kYDecimals. Writes at most kMaxChars characters.
    std::size_t format(char* out) const;
    // x and y each as the shortest decimal that reads back as it, four blanks between. Writes at
    // most kMaxFullChars characters.
    std::size_t formatFull(char* out) const;

    static constexpr std::size_t kMaxFullChars = 2 * kMaxShortestChars + 4;
};

} // namespace solver
