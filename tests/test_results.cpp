// SPDX-License-Identifier: MIT
// The result rows as numbers in pages, their selection as ranges, and what a copy of them holds
// as text and as a table.

#include "core/listselection.h"
#include "core/results.h"
#include "core/rowselection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using core::Results;
using core::RowSelection;
using Ranges = std::vector<RowSelection::Range>;

RowSelection selectionOf(const Ranges& ranges) {
    RowSelection selection;
    for (const RowSelection::Range& range : ranges)
        selection.select(range.first, range.last);
    return selection;
}

TEST(RowSelection, MatchesASetOfRows) {
    // Random selects and deselects over a small range, where merging and splitting meet.
    std::mt19937 random(11);
    RowSelection selection;
    std::set<int> rows;
    for (int step = 0; step < 5000; ++step) {
        const int first = static_cast<int>(random() % 40);
        const int last = first + static_cast<int>(random() % 6);
        const bool on = random() % 3 != 0;
        selection.set(first, last, on);
        for (int row = first; row <= last; ++row)
            on ? void(rows.insert(row)) : void(rows.erase(row));
        ASSERT_EQ(selection.count(), std::int64_t(rows.size()));
        for (int row = 0; row < 48; ++row)
            ASSERT_EQ(selection.contains(row), rows.count(row) == 1) << row;
        const Ranges& ranges = selection.ranges();
        for (std::size_t i = 0; i < ranges.size(); ++i) {
            ASSERT_LE(ranges[i].first, ranges[i].last);
            if (i > 0) {
                ASSERT_LT(ranges[i - 1].last + 1, ranges[i].first); // disjoint, not touching
            }
        }
    }
}

TEST(Results, KeepTheNumbersAcrossPages) {
    Results results;
    constexpr std::int64_t kRows = 200'000; // more than three pages
    for (std::int64_t i = 0; i < kRows; ++i)
        results.append({0.05 * double(i), double(i) / 7});
    ASSERT_EQ(results.size(), kRows);
    for (std::int64_t i : {std::int64_t(0), std::int64_t(65535), std::int64_t(65536), kRows - 1}) {
        EXPECT_EQ(results.row(i).x, 0.05 * double(i));
        EXPECT_EQ(results.row(i).y, double(i) / 7);
    }
    EXPECT_EQ(results.text(20), "1.00    2.85714");
    results.clear();
    EXPECT_EQ(results.size(), 0);
    results.append({-1.5, 0});
    EXPECT_EQ(results.text(0), "-1.50    0.00000");
}

// What is on the clipboard stays as it was copied when Ready empties the list and runs refill it.
TEST(Results, ACopyKeepsItsRowsWhenTheOriginalIsCleared) {
    Results results;
    for (int i = 0; i < 70'000; ++i)
        results.append({double(i), 1});
    const Results copy = results;
    results.append({-1, -1});
    results.clear();
    for (int i = 0; i < 70'000; ++i)
        results.append({2, 2});
    ASSERT_EQ(copy.size(), 70'000);
    EXPECT_EQ(copy.row(0).x, 0);
    EXPECT_EQ(copy.row(69'999).x, 69'999);
    EXPECT_EQ(copy.row(69'999).y, 1);
}

TEST(Results, CopiedAsTextAndAsATableOfTheNumbers) {
    struct Case {
        const char* name;
        std::vector<solver::ResultRow> rows;
        Ranges selected;
        std::string text;
        std::string table;
    };
    const std::string head = "<html><head><meta charset=\"utf-8\"></head><body><table>\n";
    const std::string foot = "</table></body></html>\n";
    const Case cases[] = {
        {"one row",
         {{0, 1}},
         {{0, 0}},
         "0.00    1.00000\n",
         "<tr><td>0.00</td><td>1.00000</td></tr>\n"},
        {"two ranges, in row order",
         {{0, 0}, {0.05, -0.00061}, {0.1, 2}, {-1.5, -0.000001}},
         {{3, 3}, {0, 1}},
         "0.00    0.00000\n0.05    -0.00061\n-1.50    0.00000\n",
         "<tr><td>0.00</td><td>0.00000</td></tr>\n<tr><td>0.05</td><td>-0.00061</td></tr>\n"
         "<tr><td>-1.50</td><td>0.00000</td></tr>\n"},
        {"numbers too long for a cell's usual width",
         {{1e20, -1e20}},
         {{0, 0}},
         "100000000000000000000.00    -100000000000000000000.00000\n",
         "<tr><td>100000000000000000000.00</td><td>-100000000000000000000.00000</td></tr>\n"},
        {"not finite",
         {{0, std::numeric_limits<double>::infinity()}},
         {{0, 0}},
         "0.00    inf\n",
         "<tr><td>0.00</td><td>inf</td></tr>\n"},
        {"nothing selected", {{0, 1}}, {}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Results results;
        for (const solver::ResultRow& row : c.rows)
            results.append(row);
        const RowSelection selection = selectionOf(c.selected);
        EXPECT_EQ(core::copyAsText(results, selection), c.text);
        EXPECT_EQ(core::copyAsHtml(results, selection), head + c.table + foot);
        EXPECT_GE(core::textBound(results, selection), c.text.size());
        EXPECT_GE(core::htmlBound(results, selection), head.size() + c.table.size() + foot.size());
    }
}

// A copy holds the selected rows that exist, at most kCopyLimit of them, whoever asks.
TEST(Results, CopiesHoldOnlyRowsThatExistUpToTheLimit) {
    Results results;
    for (int i = 0; i < core::kCopyLimit + 5; ++i)
        results.append({i * 0.05, 1});
    Results three;
    for (int i = 0; i < 3; ++i)
        three.append({i * 0.05, 1});
    const struct {
        const char* name;
        const Results& results;
        Ranges selected;
        std::int64_t lines;
    } cases[] = {
        {"rows before the first", three, {{-10, 1}}, 2},
        {"rows past the last", three, {{1, 50}}, 2},
        {"only rows that do not exist",
         three,
         {{std::numeric_limits<int>::min(), -1}, {3, std::numeric_limits<int>::max()}},
         0},
        {"every row of a list longer than the limit",
         results,
         {{0, std::numeric_limits<int>::max()}},
         core::kCopyLimit},
        {"the limit in two ranges", results, {{0, 9}, {12, core::kCopyLimit + 4}}, core::kCopyLimit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RowSelection selection = selectionOf(c.selected);
        const std::string text = core::copyAsText(c.results, selection);
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), c.lines);
        const std::string html = core::copyAsHtml(c.results, selection);
        std::int64_t cells = 0;
        for (std::size_t at = html.find("<tr>"); at != std::string::npos;
             at = html.find("<tr>", at + 1))
            ++cells;
        EXPECT_EQ(cells, c.lines);
        EXPECT_GE(core::textBound(c.results, selection), text.size());
        EXPECT_GE(core::htmlBound(c.results, selection), html.size());
    }
}

// Keys move the current row and the selection as in list boxes; the window's tests drive the
// same through real keys and clicks.
TEST(ListSelection, KeysMoveTheCurrentRowAndTheSelection) {
    using Key = core::ListSelection::Key;
    struct Press {
        Key key;
        bool shift = false;
        bool control = false;
    };
    struct Case {
        const char* name;
        int start; // the row clicked first, or -1
        std::vector<Press> presses;
        Ranges selected;
        int current;
    };
    const Case cases[] = {
        {"down with no current row", -1, {{Key::Down}}, {{0, 0}}, 0},
        {"down, down", 2, {{Key::Down}, {Key::Down}}, {{4, 4}}, 4},
        {"shift+up past the anchor",
         2,
         {{Key::Down, true}, {Key::Up, true}, {Key::Up, true}},
         {{1, 2}},
         1},
        {"page down by the rows in view", 1, {{Key::PageDown}}, {{7, 7}}, 7},
        {"page up stops at the first row", 2, {{Key::PageUp}}, {{0, 0}}, 0},
        {"shift+end", 2, {{Key::End, true}}, {{2, 99}}, 99},
        {"ctrl+home is home", 50, {{Key::Home, false, true}}, {{0, 0}}, 0},
        {"ctrl+down moves only, ctrl+space toggles",
         1,
         {{Key::Down, false, true}, {Key::Down, false, true}, {Key::Space, false, true}},
         {{1, 1}, {3, 3}},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core::ListSelection list;
        if (c.start >= 0)
            list.moveTo(c.start, 100, false, false, true);
        for (const Press& press : c.presses) {
            bool unhandled = true;
            list.press(press.key, 100, 6, press.shift, press.control, unhandled);
            EXPECT_FALSE(unhandled);
        }
        EXPECT_EQ(list.selection().ranges(), c.selected);
        EXPECT_EQ(list.current(), c.current);
    }
}

// Whatever rows and pages a shell passes on, only rows of the list are ever current or selected.
TEST(ListSelection, RowsThatDoNotExistAreNeverSelectedNorCurrent) {
    using Key = core::ListSelection::Key;
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    using Action = std::function<void(core::ListSelection&, int rows)>;
    const struct {
        const char* name;
        Action action;
    } actions[] = {
        {"click on row -1", [](auto& l, int rows) { l.moveTo(-1, rows, false, false, true); }},
        {"click past the end", [](auto& l, int rows) { l.moveTo(kMax, rows, false, false, true); }},
        {"shift+click past the end",
         [](auto& l, int rows) { l.moveTo(kMax, rows, true, false, true); }},
        {"ctrl+click before the start",
         [](auto& l, int rows) { l.moveTo(kMin, rows, false, true, true); }},
        {"drag to row -1", [](auto& l, int rows) { l.extendTo(-1, rows); }},
        {"drag past the end", [](auto& l, int rows) { l.extendTo(kMax, rows); }},
        {"select all", [](auto& l, int rows) { l.selectAll(rows); }},
        {"page down by the most rows",
         [](auto& l, int rows) {
             bool unhandled = false;
             l.press(Key::PageDown, rows, kMax, true, false, unhandled);
         }},
        {"page up by the most rows",
         [](auto& l, int rows) {
             bool unhandled = false;
             l.press(Key::PageUp, rows, kMax, false, false, unhandled);
         }},
        {"page down by minus the most rows",
         [](auto& l, int rows) {
             bool unhandled = false;
             l.press(Key::PageDown, rows, kMin, false, false, unhandled);
         }},
        {"end", [](auto& l, int rows) {
             bool unhandled = false;
             l.press(Key::End, rows, 6, true, false, unhandled);
         }},
        {"ctrl+space", [](auto& l, int rows) {
             bool unhandled = false;
             l.press(Key::Space, rows, 6, false, true, unhandled);
         }},
    };
    for (const int rows : {kMin, -1, 0, 1, 5, kMax}) {
        for (const auto& action : actions) {
            // From a list that was longer when its current row and anchor were set.
            for (const int before : {-1, 3, 90}) {
                SCOPED_TRACE(testing::Message() << action.name << " in " << rows
                                                << " rows, from row " << before);
                core::ListSelection list;
                if (before >= 0)
                    list.moveTo(before, 100, false, false, true);
                const int current = list.current();
                action.action(list, rows);
                if (rows <= 0) {
                    EXPECT_EQ(list.current(), current);
                    EXPECT_EQ(list.selection().ranges(), before >= 0 ? (Ranges{{before, before}})
                                                                      : Ranges{});
                    continue;
                }
                EXPECT_TRUE(list.current() == current ||
                            (list.current() >= 0 && list.current() < rows))
                    << list.current();
                for (const RowSelection::Range& range : list.selection().ranges()) {
                    EXPECT_GE(range.first, 0);
                    EXPECT_LT(range.last, rows);
                }
            }
        }
    }
}

TEST(ListSelection, SpaceWithoutACurrentRowAndKeysInAnEmptyListDoNothing) {
    core::ListSelection list;
    bool unhandled = false;
    const core::ListSelection::Change change =
        list.press(core::ListSelection::Key::Space, 10, 6, false, false, unhandled);
    EXPECT_TRUE(unhandled);
    EXPECT_FALSE(change.currentMoved || change.selectionChanged);
    list.press(core::ListSelection::Key::Down, 0, 6, false, false, unhandled);
    EXPECT_FALSE(unhandled);
    EXPECT_EQ(list.current(), -1);
    EXPECT_TRUE(list.selection().isEmpty());
}

} // namespace

namespace {

// Every row is at most as wide as one of the texts named as widest: one with as many minus signs
// or more, and as many other characters or more.
TEST(Results, WidestTextsBoundEveryRow) {
    struct Case {
        const char* name;
        std::vector<double> xs;
        std::vector<double> ys;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"growing", {0, 0.05, 9.995, 10, 99.99}, {1, 9.999994, 9.999995, 99.999996, 12345.6}},
        {"negative",
         {-1.5, -1.45, -0.005, -0.004, 0.5},
         {-0.25, -10, -0.000005, -0.000004, -0.0000049}},
        {"one wide row among narrow", {0, 1, 2, 3}, {1, -123456.5, 1, 2}},
        {"huge and special", {-1, -2, 1e15, 3}, {1e15, -1e300, 1, inf}},
        {"minus shown only at one end", {-99.99, 1, 2}, {5, -0.00001, 123456789}},
    };
    const auto shape = [](const std::string& text) {
        const auto minuses = std::count(text.begin(), text.end(), '-');
        return std::pair{minuses, static_cast<std::ptrdiff_t>(text.size()) - minuses};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Results results;
        EXPECT_TRUE(results.widestTexts().empty());
        for (int batch = 0; batch < 2; ++batch) { // asked for in between
            for (std::size_t i = static_cast<std::size_t>(batch); i < c.xs.size(); i += 2)
                results.append({c.xs[i], c.ys[i]});
            EXPECT_FALSE(results.widestTexts().empty());
        }
        const std::vector<std::string> widest = results.widestTexts();
        for (std::int64_t row = 0; row < results.size(); ++row) {
            const auto [minuses, others] = shape(results.text(row));
            EXPECT_TRUE(std::any_of(widest.begin(), widest.end(), [&](const std::string& kept) {
                const auto [keptMinuses, keptOthers] = shape(kept);
                return keptMinuses >= minuses && keptOthers >= others;
            })) << results.text(row);
        }
        results.clear();
        EXPECT_TRUE(results.widestTexts().empty());
    }
}

} // namespace
