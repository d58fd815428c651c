// SPDX-License-Identifier: MIT
#include "solver/rowtext.h"

#include "solver/bits.h"
#include "solver/decimal.h"

#include <cstdint>
#include <cstring>

namespace solver {
namespace {

__extension__ using Uint128 = unsigned __int128; // GCC and Clang both have it

constexpr std::uint64_t kPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000};

std::size_t writeText(const char* text, char* out) {
    const std::size_t length = std::strlen(text);
    std::memcpy(out, text, length);
    return length;
}

// 0.DIGITS × 10^EXPONENT without an exponent part: "0.00123", "1200", "12.5".
std::size_t writePlain(const char* digits, int count, int exponent, char* out) {
    std::size_t length = 0;
    if (exponent <= 0) {
        out[length++] = '0';
        out[length++] = '.';
        for (int i = exponent; i < 0; ++i)
            out[length++] = '0';
        std::memcpy(out + length, digits, static_cast<std::size_t>(count));
        return length + static_cast<std::size_t>(count);
    }
    for (int i = 0; i < exponent; ++i)
        out[length++] = i < count ? digits[i] : '0';
    if (count > exponent) {
        out[length++] = '.';
        for (int i = exponent; i < count; ++i)
            out[length++] = digits[i];
    }
    return length;
}

// The digits with the point after the first: "1.25", or "1".
std::size_t writeMantissa(const char* digits, int count, char* out) {
    out[0] = digits[0];
    if (count == 1)
        return 1;
    out[1] = '.';
    std::memcpy(out + 2, digits + 1, static_cast<std::size_t>(count - 1));
    return static_cast<std::size_t>(count) + 1;
}

} // namespace

// value = mantissa * 2^-shift exactly, so for |value| < 2^53 value * 10^decimals is an exact
// 128-bit product shifted right, rounded half to even; larger doubles are whole numbers, whose
// digits come from a big integer.
std::size_t formatFixed(double value, int decimals, char* out) {
    const std::uint64_t bits = doubleBits(value);
    const bool negative = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t mantissa = bits & ((std::uint64_t(1) << 52) - 1);
    if (biased == 0x7FF)
        return writeText(mantissa != 0 ? (negative ? "-nan" : "nan") : (negative ? "-inf" : "inf"),
                         out);
    if (biased != 0)
        mantissa |= std::uint64_t(1) << 52;
    const int shift = 1075 - (biased == 0 ? 1 : biased);

    std::size_t length = 0;
    if (shift <= 0) {
        if (negative)
            out[length++] = '-';
        length += writeWholeNumber(mantissa, -shift, out + length);
        if (decimals > 0) {
            out[length++] = '.';
            for (int i = 0; i < decimals; ++i)
                out[length++] = '0';
        }
        return length;
    }

    const Uint128 scaled = static_cast<Uint128>(mantissa) * kPowersOfTen[decimals]; // below 2^70
    Uint128 units = 0; // |value| in units of 10^-decimals
    if (shift < 128) {
        units = scaled >> shift;
        const Uint128 remainder = scaled - (units << shift);
        const Uint128 half = static_cast<Uint128>(1) << (shift - 1);
        if (remainder > half || (remainder == half && (units & 1) != 0))
            ++units;
    }
    char digits[32];
    int count = 0;
    // Dividing a 128-bit number by ten is a library call; a row's units fit in 64 bits.
    while ((units >> 64) != 0) {
        digits[count++] = static_cast<char>('0' + static_cast<int>(units % 10));
        units /= 10;
    }
    auto low = static_cast<std::uint64_t>(units);
    do {
        digits[count++] = static_cast<char>('0' + static_cast<int>(low % 10));
        low /= 10;
    } while (low != 0 || count <= decimals);
    bool nonzero = false;
    for (int i = 0; i < count; ++i)
        nonzero = nonzero || digits[i] != '0';
    if (negative && nonzero)
        out[length++] = '-';
    for (int i = count - 1; i >= 0; --i) {
        out[length++] = digits[i];
        if (i == decimals && decimals > 0)
            out[length++] = '.';
    }
    return length;
}

std::size_t formatShortest(double value, char* out) {
    const std::uint64_t bits = doubleBits(value);
    std::size_t length = 0;
    if ((bits >> 63) != 0)
        out[length++] = '-';
    if ((bits & 0x7FF0000000000000u) == 0x7FF0000000000000u)
        return length + writeText((bits & 0x000FFFFFFFFFFFFFu) != 0 ? "nan" : "inf", out + length);
    if ((bits << 1) == 0) {
        out[length++] = '0';
        return length;
    }
    char digits[17];
    int exponent = 0;
    const int count =
        static_cast<int>(shortestDigits(doubleFromBits(bits << 1 >> 1), digits, exponent));
    // value = 0.digits * 10^exponent. Plain notation from 10^-5 to below 10^17, as most
    // spreadsheets and languages print such numbers; scientific notation beyond.
    if (exponent > -5 && exponent <= 17)
        return length + writePlain(digits, count, exponent, out + length);
    length += writeMantissa(digits, count, out + length);
    out[length++] = 'e';
    int power = exponent - 1;
    out[length++] = power < 0 ? '-' : '+';
    if (power < 0)
        power = -power;
    char reversed[4];
    int n = 0;
    do {
        reversed[n++] = static_cast<char>('0' + power % 10);
        power /= 10;
    } while (power != 0);
    while (n > 0)
        out[length++] = reversed[--n];
    return length;
}

std::size_t formatGeneral(double value, int precision, char* out) {
    const std::uint64_t bits = doubleBits(value);
    std::size_t length = 0;
    if ((bits >> 63) != 0 && (bits << 1) != 0)
        out[length++] = '-';
    if ((bits & 0x7FF0000000000000u) == 0x7FF0000000000000u)
        return length + writeText((bits & 0x000FFFFFFFFFFFFFu) != 0 ? "nan" : "inf", out + length);
    if ((bits << 1) == 0) {
        out[length++] = '0';
        return length;
    }
    char digits[17];
    int exponent = 0;
    const int count = static_cast<int>(
        roundedDigits(doubleFromBits(bits << 1 >> 1), precision, digits, exponent));
    const int scientific = exponent - 1;
    if (scientific >= -4 && scientific < precision)
        return length + writePlain(digits, count, exponent, out + length);
    length += writeMantissa(digits, count, out + length);
    out[length++] = 'e';
    out[length++] = scientific < 0 ? '-' : '+';
    const int power = scientific < 0 ? -scientific : scientific;
    if (power >= 100)
        out[length++] = static_cast<char>('0' + power / 100);
    out[length++] = static_cast<char>('0' + power / 10 % 10);
    out[length++] = static_cast<char>('0' + power % 10);
    return length;
}

std::size_t ResultRow::format(char* out) const {
    std::size_t length = formatFixed(x, kXDecimals, out);
    std::memcpy(out + length, "    ", 4);
    length += 4;
    return length + formatFixed(y, kYDecimals, out + length);
}

std::size_t ResultRow::formatFull(char* out) const {
    std::size_t length = formatShortest(x, out);
    std::memcpy(out + length, "    ", 4);
    length += 4;
    return length + formatShortest(y, out + length);
}

} // namespace solver
