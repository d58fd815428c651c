// SPDX-License-Identifier: MIT
#include "solver/utf8.h"

#include <gtest/gtest.h>

#include <string>

TEST(Utf8, Decode) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t at;
        char32_t code;
        std::size_t length; // 0: not UTF-8
    };
    const Case cases[] = {
        {"ascii", "a", 0, U'a', 1},
        {"nul", std::string(1, '\0'), 0, 0, 1},
        {"delete", "\x7f", 0, 0x7F, 1},
        {"smallest two-byte", "\xc2\x80", 0, 0x80, 2},
        {"largest two-byte", "\xdf\xbf", 0, 0x7FF, 2},
        {"smallest three-byte", "\xe0\xa0\x80", 0, 0x800, 3},
        {"full-width one", "\xef\xbc\x91", 0, 0xFF11, 3},
        {"largest three-byte", "\xef\xbf\xbf", 0, 0xFFFF, 3},
        {"smallest four-byte", "\xf0\x90\x80\x80", 0, 0x10000, 4},
        {"largest code point", "\xf4\x8f\xbf\xbf", 0, 0x10FFFF, 4},
        {"at an offset", "ab\xe3\x81\x82", 2, 0x3042, 3},
        {"continuation byte alone", "\x80", 0, 0, 0},
        {"overlong two-byte C0", "\xc0\xaf", 0, 0, 0},
        {"overlong two-byte C1", "\xc1\xbf", 0, 0, 0},
        {"overlong three-byte", "\xe0\x9f\xbf", 0, 0, 0},
        {"overlong four-byte", "\xf0\x8f\xbf\xbf", 0, 0, 0},
        {"first surrogate", "\xed\xa0\x80", 0, 0, 0},
        {"last surrogate", "\xed\xbf\xbf", 0, 0, 0},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", 0, 0, 0},
        {"five-byte lead", "\xf8\x88\x80\x80\x80", 0, 0, 0},
        {"lead FF", "\xff", 0, 0, 0},
        {"two-byte cut short", "\xc3", 0, 0, 0},
        {"three-byte cut short", "\xe3\x81", 0, 0, 0},
        {"four-byte cut short at the end", "a\xf0\x9f\x98", 1, 0, 0},
        {"continuation replaced by ascii",
         "\xe3\x81"
         "a",
         0, 0, 0},
        {"continuation replaced by a lead", "\xe3\xe3\x81\x82", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const solver::Utf8Char decoded = solver::decodeUtf8(c.text, c.at);
        EXPECT_EQ(decoded.length, c.length);
        if (c.length != 0) {
            EXPECT_EQ(static_cast<unsigned>(decoded.code), static_cast<unsigned>(c.code));
        }
    }
}
