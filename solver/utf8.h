// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string_view>

namespace solver {

struct Utf8Char {
    char32_t code = 0;
    std::size_t length = 0; // 0 where the bytes are not UTF-8
};

// The character of UTF-8 text that starts at byte `at` (< text.size()). Overlong forms,
// surrogates, code points past U+10FFFF and sequences cut short are not UTF-8: for them the
// length is 0, and a caller decides whether the byte reads as U+FFFD, an escape or an end.
Utf8Char decodeUtf8(std::string_view text, std::size_t at);

} // namespace solver
