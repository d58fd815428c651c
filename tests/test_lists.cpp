// SPDX-License-Identifier: MIT
// The session's two lists: tables of keys, clicks and drags in, the selection, the current row
// and the chosen equation out; what a change says, what a copy holds or why it is refused, the
// results list's menu and the words of a run's progress.

#include "core/session.h"
#include "core/wording.h"
#include "inenglish.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

using core::Box;
using core::Effects;
using core::List;
using core::Session;
using Key = core::ListSelection::Key;
using Ranges = std::vector<core::RowSelection::Range>;

// A session whose results list has rows made by runs from x = 0 in steps of 0.05: each x2 is
// one run's end, and a run of n rows ends at 0.05 (n - 1).
void fill(Session& session, std::initializer_list<const char*> finalXs) {
    // Readies the session, then enters x1 0 in Text1 and y1 1 in Text3. Each x2 entered in Text2
    // starts a run, which advance(UINT64_MAX) takes to its end before the next one starts.
    session.ready();
    session.enter(Box::Text1, "0");
    session.enter(Box::Text3, "1");
    for (const char* x2 : finalXs) {
        // ASSERT_TRUE in a void helper returns only from the helper; the caller keeps running.
        ASSERT_TRUE(session.enter(Box::Text2, x2).runStarted);
        session.advance(UINT64_MAX);
    }
}

// One user action on a list, which perform turns into a Session call.
struct Do {
    // Extend is a drag to a row, Focus sets the current row, and Select is a screen reader's
    // select, which becomes a deselect when control is set.
    enum Kind { Click, Press, Extend, All, Focus, Select } kind;
    int target = 0; // a row, or for Press a Key
    bool shift = false;
    bool control = false;
};

Do click(int row, bool shift = false, bool control = false) {
    return {Do::Click, row, shift, control};
}
Do press(Key key, bool shift = false, bool control = false) {
    return {Do::Press, static_cast<int>(key), shift, control};
}
// Only the kind is set; target and modifiers stay at their defaults.
const Do selectAll{Do::All};

// The number of rows a page key moves: from row 5, PageDown lands on row 11.
constexpr int kPage = 6;

Effects perform(Session& session, List list, const Do& step) {
    switch (step.kind) {
    case Do::Click:
        return session.listClick(list, step.target, step.shift, step.control);
    case Do::Press:
        return session.listKey(list, static_cast<Key>(step.target), kPage, step.shift,
                               step.control);
    case Do::Extend:
        return session.listExtend(list, step.target);
    case Do::All:
        return session.listSelectAll(list);
    case Do::Focus:
        return session.listFocus(list, step.target);
    case Do::Select:
        return session.listSelectRow(list, step.target, !step.control);
    }
    // Unreachable for the listed kinds; it keeps every path returning a value.
    return {};
}

// selected holds closed ranges {first, last}, and current is -1 when there is no current row.
struct Case {
    const char* name;
    List list;
    std::vector<Do> steps;
    Ranges selected;
    int current;
    // What the last step's answer says of the list.
    bool selectionChanged;
    // Set when the session reports that it left the step unhandled, as with Space when there is no
    // current row.
    bool unhandled = false;
};

// GoogleTest prints the case's name for a parameter in failure output.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class ListRules : public testing::TestWithParam<Case> {};

// 100 results rows; the six equations.
TEST_P(ListRules, MoveAndSelectAsAListBoxOfTheirKind) {
    // Fills the session with one run to x 4.95, which gives 4.95 / 0.05 + 1 = 100 results rows.
    const Case& c = GetParam();
    Session session;
    fill(session, {"4.95"});
    ASSERT_EQ(session.rows(List::Results), 100);
    ASSERT_EQ(session.rows(List::Equations), 6);
    Effects last;
    for (const Do& step : c.steps)
        last = perform(session, c.list, step);
    EXPECT_EQ(session.selection(c.list).ranges(), c.selected);
    EXPECT_EQ(session.current(c.list), c.current);
    // The change for this list must report the same current row the session now holds.
    const core::ListChange& change = last.list(c.list);
    EXPECT_EQ(change.selectionChanged, c.selectionChanged);
    EXPECT_EQ(change.unhandled, c.unhandled);
    EXPECT_EQ(change.current, c.current);
    // The other list is untouched.
    const List other = c.list == List::Results ? List::Equations : List::Results;
    EXPECT_FALSE(last.list(other).changed());
    EXPECT_TRUE(session.selection(other).isEmpty());
    // In the equations list the selected row is the choice: fnum is that row + 1, or 0 when
    // nothing is chosen, and nothing is announced.
    if (c.list == List::Equations) {
        const int chosen = c.selected.empty() ? -1 : c.selected.front().first;
        EXPECT_EQ(session.formValues().fnum, chosen + 1);
        EXPECT_EQ(last.announcement, "");
    } else if (c.selectionChanged) {
        const std::int64_t count = session.selection(c.list).count();
        EXPECT_EQ(last.announcement, count == 1 ? "1 row selected."
                                     : count == 0
                                         ? "No rows selected."
                                         : std::to_string(count) + " rows selected.");
    } else {
        EXPECT_EQ(last.announcement, "");
    }
}

const Do focus10{Do::Focus, 10};
const Do extendTo23{Do::Extend, 23};
const Do select7{Do::Select, 7};
const Do deselect7{Do::Select, 7, false, true};

// The results list selects many rows: Ctrl toggles a row, Shift extends from the anchor, Ctrl with
// an arrow moves the current row without selecting, and a screen reader's select leaves current at
// -1.
INSTANTIATE_TEST_SUITE_P(
    Results, ListRules,
    testing::Values(
        Case{"click", List::Results, {click(5)}, {{5, 5}}, 5, true},
        Case{"shift click", List::Results, {click(5), click(8, true)}, {{5, 8}}, 8, true},
        Case{"ctrl click adds", List::Results, {click(5), click(8, false, true)},
             {{5, 5}, {8, 8}}, 8, true},
        Case{"ctrl click removes", List::Results, {click(5), click(5, false, true)}, {}, 5, true},
        Case{"ctrl shift click keeps the rest", List::Results,
             {click(20), click(22, false, true), click(25, true, true)},
             {{20, 20}, {22, 25}}, 25, true},
        Case{"click on no row empties", List::Results, {click(5), click(-1)}, {}, 5, true},
        Case{"ctrl click on no row", List::Results, {click(5), click(-1, false, true)},
             {{5, 5}}, 5, false},
        Case{"down selects", List::Results, {click(5), press(Key::Down)}, {{6, 6}}, 6, true},
        Case{"shift down extends", List::Results,
             {click(5), press(Key::Down), press(Key::Down, true)}, {{6, 7}}, 7, true},
        Case{"ctrl down moves alone", List::Results, {click(5), press(Key::Down, false, true)},
             {{5, 5}}, 6, false},
        Case{"ctrl space toggles", List::Results,
             {click(5), press(Key::Down, false, true), press(Key::Down, false, true),
              press(Key::Space, false, true)},
             {{5, 5}, {7, 7}}, 7, true},
        Case{"shift home", List::Results, {click(5), press(Key::Home, true)}, {{0, 5}}, 0, true},
        Case{"end", List::Results, {click(5), press(Key::End)}, {{99, 99}}, 99, true},
        Case{"page down", List::Results, {click(5), press(Key::PageDown)}, {{11, 11}}, 11, true},
        Case{"page up stops at the top", List::Results, {click(3), press(Key::PageUp)},
             {{0, 0}}, 0, true},
        Case{"up with no current row", List::Results, {press(Key::Up)}, {{0, 0}}, 0, true},
        Case{"space with no current row", List::Results, {press(Key::Space)}, {}, -1, false,
             true},
        Case{"select all", List::Results, {click(5), selectAll}, {{0, 99}}, 5, true},
        Case{"drag", List::Results, {click(20), extendTo23}, {{20, 23}}, 23, true},
        Case{"focus", List::Results, {focus10}, {}, 10, false},
        Case{"focus keeps the current row", List::Results, {click(3), focus10}, {{3, 3}}, 3,
             false},
        Case{"a screen reader selects", List::Results, {select7}, {{7, 7}}, -1, true},
        Case{"a screen reader deselects", List::Results, {selectAll, deselect7},
             {{0, 6}, {8, 99}}, -1, true}));

// The equations list keeps exactly one choice. Ctrl clicks and clicks on blank space keep it,
// Shift and drags choose a single row, a drag to row 7 (past rows 0 to 5) keeps the old one, and
// Select All does nothing.
INSTANTIATE_TEST_SUITE_P(
    Equations, ListRules,
    testing::Values(
        Case{"click chooses", List::Equations, {click(2)}, {{2, 2}}, 2, true},
        Case{"ctrl click keeps the choice", List::Equations, {click(2), click(2, false, true)},
             {{2, 2}}, 2, false},
        Case{"shift click chooses one", List::Equations, {click(2), click(4, true)}, {{4, 4}},
             4, true},
        Case{"click on no row", List::Equations, {click(2), click(-1)}, {{2, 2}}, 2, false},
        Case{"shift down chooses one", List::Equations, {click(2), press(Key::Down, true)},
             {{3, 3}}, 3, true},
        Case{"ctrl down chooses", List::Equations, {click(2), press(Key::Down, false, true)},
             {{3, 3}}, 3, true},
        Case{"end", List::Equations, {press(Key::End)}, {{5, 5}}, 5, true},
        Case{"page down stops at the end", List::Equations, {click(1), press(Key::PageDown)},
             {{5, 5}}, 5, true},
        Case{"down with none chosen", List::Equations, {press(Key::Down)}, {{0, 0}}, 0, true},
        Case{"space with no current row", List::Equations, {press(Key::Space)}, {}, -1, false,
             true},
        Case{"drag chooses the row under the pointer", List::Equations,
             {click(2), Do{Do::Extend, 4}}, {{4, 4}}, 4, true},
        Case{"drag off the rows", List::Equations, {click(2), Do{Do::Extend, 7}}, {{2, 2}}, 2,
             false},
        Case{"no select all", List::Equations, {click(2), selectAll}, {{2, 2}}, 2, false}));

// A run to 0.96 gives 20 rows, and Shift+End from row 0 selects all of them. Ready must clear that
// selection and the current row, but keep equation row 3 and fnum 4.
TEST(Lists, ReadyEmptiesTheResultsListOnly) {
    Session session;
    fill(session, {"0.96"});
    session.listClick(List::Equations, 3, false, false);
    session.listClick(List::Results, 0, false, false);
    session.listKey(List::Results, Key::End, kPage, true, false);
    ASSERT_EQ(session.selection(List::Results).count(), 20);
    session.ready();
    EXPECT_TRUE(session.selection(List::Results).isEmpty());
    EXPECT_EQ(session.current(List::Results), -1);
    EXPECT_EQ(session.selection(List::Equations).ranges(), (Ranges{{3, 3}}));
    EXPECT_EQ(session.formValues().fnum, 4);
}

// chooseEquation(-1) clears the choice, and fnum goes back to 0.
TEST(Lists, ChoosingAnEquationShowsInTheList) {
    Session session;
    EXPECT_TRUE(session.chooseEquation(4).equationList.selectionChanged);
    EXPECT_EQ(session.selection(List::Equations).ranges(), (Ranges{{4, 4}}));
    session.chooseEquation(-1);
    EXPECT_TRUE(session.selection(List::Equations).isEmpty());
    EXPECT_EQ(session.formValues().fnum, 0);
}

// One list of kCopyLimit + 1 rows for every copy.
class Copy : public testing::Test {
protected:
    // The large list is built once and shared by every test in this suite. Its 1,000,000 + 48,577
    // = 1,048,577 rows are one more than the 1,048,576 named in the messages.
    static void SetUpTestSuite() {
        session = new Session;
        // 1,000,000 rows, as many as a run makes, then 48,577 more.
        fill(*session, {"49999.96", "2428.81"});
    }
    static void TearDownTestSuite() { delete session; }
    // A click and then a Ctrl click on row 0 leave nothing selected, so each test starts from an
    // empty selection.
    void SetUp() override {
        ASSERT_EQ(session->rows(List::Results), core::kCopyLimit + 1);
        session->listClick(List::Results, 0, false, false);
        session->listClick(List::Results, 0, false, true);
        ASSERT_TRUE(session->selection(List::Results).isEmpty());
    }
    static Session* session;
};
Session* Copy::session = nullptr;

TEST_F(Copy, NothingSelectedCopiesNothing) {
    const Effects effects = session->copyRows();
    EXPECT_FALSE(effects.copied);
    EXPECT_EQ(effects.message, "");
    EXPECT_EQ(effects.announcement, "");
}

// Ctrl clicks add rows 0, 1 and 3. The text must hold each row's text followed by a newline, and
// the HTML must hold one <tr> per row.
TEST_F(Copy, WithinTheLimitTextAndTable) {
    for (int row : {0, 1, 3})
        session->listClick(List::Results, row, false, true);
    const Effects effects = session->copyRows();
    ASSERT_TRUE(effects.copied);
    const core::Results& results = session->results();
    EXPECT_EQ(effects.copied->text(),
              results.text(0) + "\n" + results.text(1) + "\n" + results.text(3) + "\n");
    const std::string html = effects.copied->html();
    std::size_t rows = 0;
    // Searching again from at + 1 counts each "<tr>" only once.
    for (std::size_t at = html.find("<tr>"); at != std::string::npos; at = html.find("<tr>", at + 1))
        ++rows;
    EXPECT_EQ(rows, 3u);
    EXPECT_EQ(effects.copied->rows(), 3);
    EXPECT_EQ(effects.announcement, "3 rows copied.");
    EXPECT_EQ(effects.message, "");
    // A copy keeps its rows when the list is later emptied.
    Session other;
    // A run to 0.1 gives three rows, which Shift+End selects. Ready then empties the list, but the
    // copy's text and HTML must stay the same.
    fill(other, {"0.1"});
    other.listKey(List::Results, Key::End, kPage, true, false);
    const Effects kept = other.copyRows();
    ASSERT_TRUE(kept.copied);
    const std::string before = kept.copied->text() + kept.copied->html();
    other.ready();
    EXPECT_EQ(kept.copied->text() + kept.copied->html(), before);
}

TEST_F(Copy, AtTheLimit) {
    // A click on row 0 and a Shift click on kCopyLimit - 1 select exactly kCopyLimit rows. The
    // copy must have that many newlines and must end with the last row's text.
    session->listClick(List::Results, 0, false, false);
    session->listClick(List::Results, int(core::kCopyLimit) - 1, true, false);
    const Effects effects = session->copyRows();
    ASSERT_TRUE(effects.copied);
    const std::string& text = effects.copied->text();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), core::kCopyLimit);
    EXPECT_EQ(text.substr(text.size() - 1 - session->results().text(core::kCopyLimit - 1).size()),
              session->results().text(core::kCopyLimit - 1) + "\n");
    EXPECT_EQ(effects.announcement, "1,048,576 rows copied.");
    EXPECT_EQ(effects.message, "");
}

TEST_F(Copy, OverTheLimitIsRefused) {
    // Select All takes kCopyLimit + 1 rows. The copy is refused, with a message and no
    // announcement.
    session->listSelectAll(List::Results);
    const Effects effects = session->copyRows();
    EXPECT_FALSE(effects.copied);
    EXPECT_EQ(effects.announcement, "");
    EXPECT_EQ(effects.message,
              "The 1,048,577 selected rows were not copied: a spreadsheet holds at most 1,048,576 "
              "rows. Select fewer rows, or print the whole table with the command "
              "zudozurize-table.");
}

// Parallel vectors: the command at each index and whether it is enabled.
struct Offered {
    std::vector<core::ListMenu> commands;
    std::vector<bool> enabled;
};

// touched is the row a finger holds; -1 means no row.
Offered offered(const Session& session, int touched = -1) {
    Offered menu;
    for (const core::ListMenuItem& item : session.menu(List::Results, touched)) {
        menu.commands.push_back(item.command);
        menu.enabled.push_back(item.enabled);
    }
    return menu;
}

TEST(Lists, ResultsMenu) {
    using core::ListMenu;
    Session session;
    const std::vector<ListMenu> usual = {ListMenu::Copy, ListMenu::SelectAll};
    EXPECT_EQ(offered(session).commands, usual);
    EXPECT_EQ(offered(session).enabled, (std::vector<bool>{false, false}));
    EXPECT_EQ(session.menu(List::Results)[0].text, "&Copy");
    EXPECT_EQ(session.menu(List::Results)[1].text, "Select &All");
    EXPECT_TRUE(session.menu(List::Equations).empty());
    // An item that is off does nothing.
    EXPECT_FALSE(session.chooseMenuItem(List::Results, ListMenu::SelectAll).resultsList.changed());

    fill(session, {"0.45"});
    // With the ten rows of a run to 0.45, Copy stays off until something is selected, while Select
    // All is on.
    EXPECT_EQ(offered(session).enabled, (std::vector<bool>{false, true}));
    EXPECT_FALSE(session.chooseMenuItem(List::Results, ListMenu::Copy).copied);
    const Effects all = session.chooseMenuItem(List::Results, ListMenu::SelectAll);
    EXPECT_EQ(session.selection(List::Results).ranges(), (Ranges{{0, 9}}));
    EXPECT_EQ(all.announcement, "10 rows selected.");
    EXPECT_EQ(offered(session).enabled, (std::vector<bool>{true, true}));
    EXPECT_EQ(session.chooseMenuItem(List::Results, ListMenu::Copy).copied->rows(), 10);

    // A finger held on a row is offered the rows from the anchor to it.
    session.listClick(List::Results, 2, false, false);
    EXPECT_EQ(offered(session, 6).commands,
              (std::vector<ListMenu>{ListMenu::Copy, ListMenu::SelectAll,
                                        ListMenu::SelectToHere}));
    EXPECT_EQ(session.menu(List::Results, 6)[2].text, "Select to Here");
    EXPECT_EQ(offered(session, 10).commands, usual); // no such row
    session.chooseMenuItem(List::Results, ListMenu::SelectToHere, 6);
    EXPECT_EQ(session.selection(List::Results).ranges(), (Ranges{{2, 6}}));
    EXPECT_EQ(session.current(List::Results), 6);
}

TEST(Lists, ProgressOfARun) {
    Session session;
    fill(session, {"0.45"});
    ASSERT_TRUE(session.enter(Box::Text2, "0.96").runStarted); // 20 rows more
    EXPECT_EQ(session.progress(), "Running: 0 of 20 steps");
    // advance(7) does seven of the 20 passes. advance(UINT64_MAX) runs the rest, and the progress
    // stops at 20 of 20.
    session.advance(7);
    EXPECT_EQ(session.passesDone(), 7u);
    EXPECT_EQ(session.progress(), "Running: 7 of 20 steps");
    session.advance(UINT64_MAX);
    EXPECT_EQ(session.progress(), "Running: 20 of 20 steps");
}

// Steps that depend on one another keep their order: rows exist before a list shows a selection
// of them, the copy is made before it is said, and nothing follows quitting.
TEST(Lists, StepsInOrder) {
    using core::Step;
    // Returns a step's index in kSteps, and checks that the step appears exactly once.
    const auto at = [](Step step) {
        const auto* found = std::find(std::begin(core::kSteps), std::end(core::kSteps), step);
        EXPECT_EQ(std::count(std::begin(core::kSteps), std::end(core::kSteps), step), 1);
        return found - std::begin(core::kSteps);
    };
    // kSteps has as many entries as there are Step values from 0 to Quit.
    EXPECT_EQ(std::size(core::kSteps), static_cast<std::size_t>(Step::Quit) + 1);
    EXPECT_LT(at(Step::ListCleared), at(Step::RowsAppended));
    EXPECT_LT(at(Step::RowsAppended), at(Step::Lists));
    EXPECT_LT(at(Step::Focus), at(Step::BoxesEmptied));
    EXPECT_LT(at(Step::Clipboard), at(Step::Announcement));
    EXPECT_LT(at(Step::Announcement), at(Step::Message));
    EXPECT_EQ(at(Step::Quit), std::ssize(core::kSteps) - 1);
}

} // namespace
