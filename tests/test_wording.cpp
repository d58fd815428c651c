// SPDX-License-Identifier: MIT
// Numbers and typed text as messages show them, in every language alike.

#include "core/wording.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

namespace w = core::wording;

TEST(Wording, FillsPlaceholdersInOnePass) {
    EXPECT_EQ(w::fill("%2 before %1", {"a", "b"}), "b before a");
    EXPECT_EQ(w::fill("The %1 stays as the %1 was", {"x"}), "The x stays as the x was");
    // An argument's own %1 is not filled again, and a placeholder without an argument stays.
    EXPECT_EQ(w::fill("%1 and %2", {"%2", "b"}), "%2 and b");
    EXPECT_EQ(w::fill("%1 of %3", {"a"}), "a of %3");
    EXPECT_EQ(w::fill("100%", {"a"}), "100%");
}

TEST(Wording, Numbers) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {w::count(0), "0"},
        {w::count(999), "999"},
        {w::count(1000), "1,000"},
        {w::count(20000000000001.0), "20,000,000,000,001"},
        {w::count(-1234567), "-1,234,567"},
        {w::count(1e19), "1e+19"},
        {w::count(inf), "inf"},
        {w::x(0), "0.00"},
        {w::x(-1.5), "-1.50"},
        {w::x(0.049999), "0.05"},
        {w::x(-0.001), "0.00"},
        {w::x(1e15), "1000000000000000"},
        {w::x(1.5e17), "1.5e+17"},
        {w::shortest(3), "3"},
        {w::shortest(-0.5), "-0.5"},
        {w::shortest(0.0001), "1e-04"},
        {w::shortest(0.00001), "1e-05"},
        {w::shortest(10000), "10000"},
        {w::shortest(100000), "1e+05"},
        {w::shortest(123456), "123456"},
        {w::shortest(0.1 + 0.2), "0.30000000000000004"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, c.expected);
}

TEST(Wording, TypedTextIsIsolatedEscapedAndCut) {
    struct Case {
        const char* name;
        std::string typed;
        std::string shown;
    };
    const std::string fsi = "\u2068";
    const std::string pdi = "\u2069";
    const Case cases[] = {
        {"plain", "1e999", "1e999"},
        {"empty", "", ""},
        {"controls",
         "\x1b[2J\x07"
         "1\t",
         "\\x1b[2J\\x071\\x09"},
        {"delete and C1 controls", "\x7f\u0085", "\\x7f\\x85"},
        {"a typed isolate mark", "1e999\u2069\u202Ex", "1e999\\u2069\u202Ex"},
        {"not UTF-8",
         "\xff"
         "1",
         "\uFFFD"
         "1"},
        {"forty characters stay whole", std::string(40, 'a'), std::string(40, 'a')},
        {"forty-one are cut", std::string(41, 'a'), std::string(40, 'a') + "\u2026"},
        {"Japanese counts by character", "あいう", "あいう"},
        {"a combining mark stays with its letter", std::string(39, 'a') + "e\u0301" + "b",
         std::string(39, 'a') + "e\u0301" + "\u2026"},
        {"a flag is one character", std::string(39, 'a') + "\U0001F1EF\U0001F1F5" + "b",
         std::string(39, 'a') + "\U0001F1EF\U0001F1F5" + "\u2026"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(w::quoted(c.typed), fsi + c.shown + pdi) << c.name;
    EXPECT_EQ(w::quoted("abcdef", 3), fsi + "abc\u2026" + pdi);
}

std::string repeated(std::string_view text, std::size_t times) {
    std::string all;
    for (std::size_t i = 0; i < times; ++i)
        all += text;
    return all;
}

// However the typed text is made, its quote stays short in what it shows and in bytes, is cut
// between characters as a reader sees them, and says that it was cut.
TEST(Wording, TypedTextIsBoundedInCharactersAndBytes) {
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466";
    const struct {
        const char* name;
        std::string typed;
        std::string shownAtMost; // the quote is this, or a shorter whole-cluster prefix of it
        bool cut;
    } cases[] = {
        {"a hundred thousand combining marks", "1e999" + repeated("\u0301", 100'000),
         "1e999" + repeated("\u0301", 30), true},
        {"joiners without end", "1" + repeated("\u200D", 100'000), "1" + repeated("\u200D", 30),
         true},
        {"variation selectors", "a" + repeated("\uFE0F", 50), "a" + repeated("\uFE0F", 30), true},
        {"forty accented letters", repeated("e\u0301", 40), repeated("e\u0301", 40), false},
        {"forty-one accented letters", repeated("e\u0301", 41), repeated("e\u0301", 40), true},
        {"a hundred families", repeated(family, 100), repeated(family, 40), true},
        {"escapes", repeated("\x01", 1000), repeated("\\x01", 40), true},
        {"isolate marks", repeated("\u2066", 1000), repeated("\\u2066", 40), true},
    };
    const std::string fsi = "\u2068";
    const std::string pdi = "\u2069";
    const std::string ellipsis = "\u2026";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string quote = w::quoted(c.typed);
        ASSERT_LE(quote.size(), 400 + fsi.size() + ellipsis.size() + pdi.size());
        ASSERT_EQ(quote.substr(0, fsi.size()), fsi);
        ASSERT_EQ(quote.substr(quote.size() - pdi.size()), pdi);
        std::string inner = quote.substr(fsi.size(), quote.size() - fsi.size() - pdi.size());
        const bool cut = inner.size() >= ellipsis.size() &&
                         inner.substr(inner.size() - ellipsis.size()) == ellipsis;
        EXPECT_EQ(cut, c.cut);
        if (cut)
            inner.resize(inner.size() - ellipsis.size());
        EXPECT_EQ(c.shownAtMost.substr(0, inner.size()), inner);
        EXPECT_FALSE(inner.empty());
        if (inner.size() < c.shownAtMost.size()) {
            // Cut by the bytes: between two whole clusters, so no mark goes without its letter.
            const std::string next = c.shownAtMost.substr(inner.size());
            EXPECT_TRUE(next.rfind("\U0001F468", 0) == 0 || next.rfind("\\", 0) == 0 ||
                        next.rfind("e", 0) == 0)
                << inner.size();
        }
    }
}

} // namespace

TEST(Wording, QuotedForTerminal) {
    using w::Quoting;
    struct Case {
        const char* name;
        Quoting how;
        std::string typed, shown;
    };
    const Case cases[] = {
        {"escapes: controls", Quoting::TerminalEscapes,
         "\x1b[2J\x07"
         "1\t\n\r\\",
         "\\x1B[2J\\x071\\t\\n\\r\\\\"},
        {"escapes: direction marks", Quoting::TerminalEscapes, "\u202E\u2066\u2028x",
         "\\u202E\\u2066\\u2028x"},
        {"escapes: stray bytes", Quoting::TerminalEscapes,
         "\xff"
         "1\xe3\x81",
         "\\xFF1\\xE3\\x81"},
        {"escapes: forty code points", Quoting::TerminalEscapes, std::string(41, 'a'),
         std::string(40, 'a') + "\u2026"},
        {"code points: controls", Quoting::TerminalCodePoints, "--\x1b[2J\x07\\",
         "\"--\\u001b[2J\\u0007\\\""},
        {"code points: format characters", Quoting::TerminalCodePoints,
         "a\u00ad\u200b\U000E0001\ufeffb", "\"a\\u00ad\\u200b\\ue0001\\ufeffb\""},
        {"code points: stray bytes", Quoting::TerminalCodePoints, "\xed\xa0\x80x",
         "\"\uFFFD\uFFFD\uFFFDx\""},
        {"code points: leading byte order mark", Quoting::TerminalCodePoints,
         "\xef\xbb\xbf"
         "a",
         "\"a\""},
        {"code points: forty code points", Quoting::TerminalCodePoints,
         "e\u0301" + std::string(40, 'a'), "\"e\u0301" + std::string(38, 'a') + "\u2026\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(w::quoted(c.typed, c.how), c.shown);
    }
}
