// SPDX-License-Identifier: MIT
// The decimal conversions against the C++ library's, which are correctly rounded on this
// toolchain: reading with strtod, shortest digits with to_chars.

#include "solver/decimal.h"
#include "tests/halfsmallest.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

std::uint64_t bitsOf(double v) {
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// digits * 10^exponent as strtod reads it.
double reference(const std::string& digits, long long exponent) {
    const std::string text = digits + "e" + std::to_string(exponent);
    return std::strtod(text.c_str(), nullptr);
}

void expectReads(const std::string& digits, long long exponent, const char* name) {
    EXPECT_EQ(bitsOf(solver::decimalToDouble(digits, exponent)),
              bitsOf(reference(digits, exponent)))
        << name << ": " << digits << "e" << exponent;
}

// Half the smallest subnormal with a 1 after it: just above the tie.
const std::string kHalfSmallestAndALittle = std::string(kHalfSmallestDigits) + "1";

} // namespace

TEST(Decimal, ReadsBoundaries) {
    struct Case {
        const char* name;
        const char* digits;
        long long exponent;
    };
    const Case cases[] = {
        {"2^53 + 1, a tie to even below", "9007199254740993", 0},
        {"2^53 + 3, a tie to even above", "9007199254740995", 0},
        {"just above the tie", "90071992547409930000000000000001", -16},
        {"0.1", "1", -1},
        {"largest", "17976931348623157", 292},
        {"rounds down to the largest", "17976931348623158", 292},
        {"rounds up beyond the largest", "17976931348623159", 292},
        {"smallest normal", "22250738585072014", -324},
        {"largest subnormal", "22250738585072009", -324},
        {"smallest subnormal", "49406564584124654", -340},
        {"half the smallest subnormal, a tie to 0", kHalfSmallestDigits, -1075},
        {"just above half the smallest subnormal", "24703282292062328", -340},
        {"half the smallest subnormal and a little", kHalfSmallestAndALittle.c_str(), -1076},
        {"just below half the smallest subnormal", "24703282292062327", -340},
        {"exact power of ten in range", "1", 22},
        {"beyond the exact powers", "1", 23},
        {"many digits", "123456789012345678901234567890123456789", -20},
        {"long fraction", "314159265358979323846264338327950288419716939937510582097494459", -62},
        {"leading and trailing zeros", "000000123000000", -3},
    };
    for (const Case& c : cases)
        expectReads(c.digits, c.exponent, c.name);
    EXPECT_TRUE(std::isinf(solver::decimalToDouble("1", 400)));
    EXPECT_EQ(solver::decimalToDouble("1", -400), 0.0);
    EXPECT_EQ(solver::decimalToDouble("000", 5), 0.0);
    EXPECT_EQ(solver::decimalToDouble(kHalfSmallestDigits, -1075), 0.0);
    EXPECT_EQ(solver::decimalToDouble(kHalfSmallestAndALittle, -1076),
              std::numeric_limits<double>::denorm_min());
}

TEST(Decimal, ReadsRandomDecimals) {
    std::mt19937_64 random(1912);
    for (int n = 0; n < 100000; ++n) {
        const int length = 1 + static_cast<int>(random() % (n % 10 == 0 ? 790 : 25));
        std::string digits;
        for (int i = 0; i < length; ++i)
            digits += static_cast<char>('0' + random() % 10);
        const long long exponent = static_cast<long long>(random() % 700) - 350 - length / 2;
        expectReads(digits, exponent, "random");
    }
}

// Every double's shortest digits and exponent, as to_chars gives them in scientific form.
TEST(Decimal, ShortestDigitsMatchToChars) {
    std::mt19937_64 random(2812);
    std::vector<double> values = {std::numeric_limits<double>::denorm_min(),
                                  std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::max(),
                                  0x1p-1022,
                                  0x1p-1021,
                                  0x1p1023,
                                  1.0,
                                  0.1,
                                  0.3,
                                  5e-324,
                                  1e23,
                                  9007199254740993.0,
                                  0.05,
                                  2.5,
                                  123456.789};
    for (int e = -1074; e <= 1023; ++e)
        values.push_back(std::ldexp(1.0, e)); // powers of two: the closer lower neighbour
    for (int n = 0; n < 200000; ++n) {
        std::uint64_t bits = random() & 0x7FFFFFFFFFFFFFFFu;
        if ((bits >> 52) == 0x7FF)
            continue;
        double v;
        std::memcpy(&v, &bits, sizeof v);
        if (v != 0)
            values.push_back(v);
    }
    for (const double v : values) {
        char expected[64];
        const char* end =
            std::to_chars(expected, expected + sizeof expected, v, std::chars_format::scientific)
                .ptr;
        // "d.ddde+XX": digits without the mark, exponent plus one for 0.ddd form.
        std::string expectedDigits;
        const char* p = expected;
        for (; *p != 'e'; ++p)
            if (*p != '.')
                expectedDigits += *p;
        const int expectedExponent = std::atoi(std::string(p + 1, end).c_str()) + 1;
        char digits[17];
        int exponent = 0;
        const std::size_t count = solver::shortestDigits(v, digits, exponent);
        ASSERT_EQ(std::string(digits, count), expectedDigits) << std::hexfloat << v;
        ASSERT_EQ(exponent, expectedExponent) << std::hexfloat << v;
    }
}

TEST(Decimal, WholeNumbers) {
    struct Case {
        std::uint64_t mantissa;
        int shift;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, "0"},
        {1, 0, "1"},
        {1000000000, 0, "1000000000"},
        {1, 64, "18446744073709551616"},
        {(std::uint64_t(1) << 53) - 1, 971,
         "17976931348623157081452742373170435679807056752584499659891747680315726078002853876058955"
         "86327668781715404589535143824642343213268894641827684675467035375169860499105765512820762"
         "45490090389328944075868508455133942304583236903222948165808559332123348274797826204144723"
         "168738177180919299881250404026184124858368"},
    };
    for (const Case& c : cases) {
        char out[320];
        EXPECT_EQ(std::string(out, solver::writeWholeNumber(c.mantissa, c.shift, out)), c.text);
    }
}
