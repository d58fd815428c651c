// SPDX-License-Identifier: MIT
// The window's behaviour without a window: tables of sessions, each a list of what the user did,
// and what the session answers: rows, focus, boxes, messages, what screen readers hear, and the
// plot's description.

#include "core/session.h"
#include "core/wording.h"
#include "rasterpixel.h"
#include "inenglish.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using core::Box;
using core::Effects;
using core::Session;

struct Step {
    enum Kind { Choose, Ready, Enter, Help, End } kind;
    Box box = Box::Text1;
    std::string text = {};
    int row = -1;
};

Step choose(int row) {
    return {Step::Choose, Box::Text1, {}, row};
}
Step enter(Box box, std::string text) {
    return {Step::Enter, box, std::move(text)};
}
const Step ready{Step::Ready};

// Does a step as the desktop does it, a run in one go; the answer of the last handler.
Effects perform(Session& session, const Step& step) {
    switch (step.kind) {
    case Step::Choose:
        return session.chooseEquation(step.row);
    case Step::Ready:
        return session.ready();
    case Step::Help:
        return session.help();
    case Step::End:
        return session.end();
    case Step::Enter:
        break;
    }
    Effects effects = session.enter(step.box, step.text);
    if (!effects.runStarted)
        return effects;
    EXPECT_TRUE(session.running());
    Effects run = session.advance(UINT64_MAX);
    EXPECT_FALSE(session.running());
    run.busy = effects.busy;
    return run;
}

std::vector<std::string> rowsOf(const Session& session) {
    std::vector<std::string> rows;
    for (std::int64_t i = 0; i < session.results().size(); ++i)
        rows.push_back(session.results().text(i));
    return rows;
}

const std::string kAxesOnly = "The plot shows only the axes: x from -2 to 18 and y from -10 to "
                              "10, with a tick at every whole number.";

const std::string kFinalX = "the final-x box's description";

struct Case {
    const char* name;
    std::vector<Step> steps;
    // What the last step answers and leaves.
    std::size_t rows;
    std::string firstRow;
    std::string lastRow;
    std::optional<Box> focus;
    std::string message;
    std::string plot;
    std::optional<std::string> finalX;
    // What screen readers are told at once: kFinalX for the final-x box's new description.
    std::string announced;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class SessionTable : public testing::TestWithParam<Case> {};

TEST_P(SessionTable, AnswersAsTheWindowDoes) {
    const Case& c = GetParam();
    Session session;
    session.raster().resize(501, 501, 1);
    session.load();
    Effects last;
    std::size_t rowsBefore = 0;
    for (const Step& step : c.steps) {
        rowsBefore = rowsOf(session).size();
        last = perform(session, step);
    }
    const std::vector<std::string> rows = rowsOf(session);
    ASSERT_EQ(rows.size(), c.rows);
    if (!rows.empty()) {
        EXPECT_EQ(rows.front(), c.firstRow);
        EXPECT_EQ(rows.back(), c.lastRow);
    }
    EXPECT_EQ(last.focus, c.focus);
    EXPECT_EQ(last.message, c.message);
    EXPECT_EQ(session.plotDescription(), c.plot);
    EXPECT_EQ(last.finalXDescription, c.finalX);
    // A run's announcement ends with the rows it added, which a screen reader user reads next.
    const std::size_t added = rows.size() > rowsBefore ? rows.size() - rowsBefore : 0;
    std::string addedWords;
    if (added == 1)
        addedWords = " 1 row added.";
    else if (added > 1)
        addedWords.append(" ").append(std::to_string(added)).append(" rows added.");
    EXPECT_EQ(last.announcement,
              c.announced == kFinalX ? c.finalX.value_or("") + addedWords : c.announced);
}

// The double nearest to 1e308, with all its digits, as a row shows it.
const std::string k1e308 =
    "100000000000000001097906362944045541740492309677311846336810682903157585404911491537163328"
    "978494688899061249669721172515611590283743140088328307009198146046031271664502933027185697"
    "489699588559043338384466165001178426897626212945177628091195786707458122783970171784415105"
    "291802893207873272974885715430223118336";

const std::string kOverflowedRun =
    "The plot shows one run: y prime equals x minus y at x = 0.00 only, with no step, stopped "
    "early as a value went beyond the range of numbers: red dots for y, blue dots for y prime. "
    "The last row reads x = 0.00, y = " +
    k1e308 +
    ".00000. The plot shows the last run at x = 0.00 only. y stays outside the plot, above it. y "
    "prime stays outside the plot, below it.";

const std::string kTypicalRun = "y prime equals x minus y from x = 0.00 to x = 5.00 in 100 steps "
                                "of 0.05: red dots for y, blue dots for y prime. "
                                "The last row reads x = 5.00, y = 4.00674.";

// What the typical run's dots look like: y = x - 1 + e^-x and y' = 1 - e^-x both rise.
const std::string kTypicalDrawn = "The plot shows the last run from x = 0.00 to x = 5.00. Within "
                                  "the plot, y rises from x = 0.00 to x = 5.00. Within the plot, "
                                  "y prime rises from x = 0.00 to x = 5.00.";

const Case kCases[] = {
    {"nothing done yet", {}, 0, "", "", std::nullopt, "", "The plot is empty.", std::nullopt, ""},
    {"the typical use",
     {choose(1), ready, enter(Box::Text1, "0"), enter(Box::Text3, "0"), enter(Box::Text2, "5")},
     101,
     "0.00    0.00000",
     "5.00    4.00674",
     std::nullopt,
     "",
     "The plot shows one run: " + kTypicalRun + " " + kTypicalDrawn,
     "The plot shows one run: " + kTypicalRun + " " + kTypicalDrawn,
     kFinalX},
    {"Enter in the initial-x box moves to the initial-y box",
     {enter(Box::Text1, "x1")},
     0,
     "",
     "",
     Box::Text3,
     "",
     "The plot is empty.",
     std::nullopt,
     ""},
    {"Enter in the initial-y box moves to the final-x box",
     {enter(Box::Text3, "2")},
     0,
     "",
     "",
     Box::Text2,
     "",
     "The plot is empty.",
     std::nullopt,
     ""},
    {"Ready empties and moves to the initial-x box",
     {choose(0), ready, enter(Box::Text2, "1"), ready},
     0,
     "",
     "",
     Box::Text1,
     "",
     kAxesOnly,
     "",
     "Axes drawn; the results list and the three boxes are empty."},
    {"a number out of range stays in its box",
     {enter(Box::Text3, "1e999")},
     0,
     "",
     "",
     Box::Text3,
     "The initial y \"\u20681e999\u2069\" is beyond the range of numbers this program can compute "
     "with (about ±1.8e308), so it was not taken. The initial y stays as it was.",
     "The plot is empty.",
     std::nullopt,
     ""},
    {"a run of too many steps is refused",
     {choose(0), ready, enter(Box::Text1, "0"), enter(Box::Text2, "1e12")},
     0,
     "",
     "",
     std::nullopt,
     "This run would need 20,000,000,000,001 steps of 0.05, but a run may have at most "
     "1,000,000. Choose an initial and a final x closer together.",
     kAxesOnly,
     "No run was made. " + kAxesOnly,
     kFinalX},
    {"a range too wide to count",
     {ready, enter(Box::Text1, "-1e308"), enter(Box::Text2, "1e308")},
     0,
     "",
     "",
     std::nullopt,
     "The initial x and the final x are too far apart to count the steps of 0.05 between them; "
     "a run may have at most 1,000,000 steps. Choose an initial and a final x closer together.",
     kAxesOnly,
     "No run was made. " + kAxesOnly,
     kFinalX},
    {"an overflow keeps what came before",
     {choose(1), ready, enter(Box::Text3, "1e308"), enter(Box::Text2, "1")},
     1,
     "0.00    " + k1e308 + ".00000",
     "0.00    " + k1e308 + ".00000",
     std::nullopt,
     "The run of \"y' = x - y\" stopped at x = 0.05: a value went beyond the range of "
     "double-precision numbers. The dots and rows before it are kept.",
     kOverflowedRun,
     kOverflowedRun,
     kFinalX},
    {"the final x before the initial x",
     {choose(0), ready, enter(Box::Text1, "3"), enter(Box::Text2, "1")},
     0,
     "",
     "",
     std::nullopt,
     "",
     "The plot shows one run: y prime equals minus y from x = 3: the final x, 1, lies before the "
     "initial x, so "
     "only the starting point was drawn and no rows were added.",
     "The plot shows one run: y prime equals minus y from x = 3: the final x, 1, lies before the "
     "initial x, so "
     "only the starting point was drawn and no rows were added.",
     kFinalX},
    {"a run before Ready, with no equation",
     {enter(Box::Text2, "1")},
     21,
     "0.00    0.00000",
     "1.00    0.00000",
     std::nullopt,
     "",
     "The plot shows one run: no equation chosen, so y prime equals 0 from x = 0.00 to x = 1.00 in "
     "20 steps "
     "of 0.05: red dots for y, blue dots for y prime. The last row reads x = 1.00, y = 0.00000. No "
     "axes are drawn; Ready draws them. The plot shows the last run from x = 0.00 to x = 1.00. "
     "Within the plot, y stays at 0.00000. Within the plot, y prime stays at 0.00000.",
     "The plot shows one run: no equation chosen, so y prime equals 0 from x = 0.00 to x = 1.00 in "
     "20 steps "
     "of 0.05: red dots for y, blue dots for y prime. The last row reads x = 1.00, y = 0.00000. No "
     "axes are drawn; Ready draws them. The plot shows the last run from x = 0.00 to x = 1.00. "
     "Within the plot, y stays at 0.00000. Within the plot, y prime stays at 0.00000.",
     kFinalX},
    {"two runs without Ready: rows accumulate",
     {choose(0), ready, enter(Box::Text1, "0"), enter(Box::Text3, "1"), enter(Box::Text2, "1"),
      enter(Box::Text2, "0")},
     22,
     "0.00    1.00000",
     "0.00    1.00000",
     std::nullopt,
     "",
     "The plot shows 2 runs; the last: y prime equals minus y at x = 0.00 only, with no step: red "
     "dots for y, "
     "blue dots for y prime. The last row reads x = 0.00, y = 1.00000. The plot shows the last run "
     "at x = 0.00 only. Within the plot, y is 1.00000. Within the plot, y prime is -1.00000.",
     "The plot shows 2 runs; the last: y prime equals minus y at x = 0.00 only, with no step: red "
     "dots for y, "
     "blue dots for y prime. The last row reads x = 0.00, y = 1.00000. The plot shows the last run "
     "at x = 0.00 only. Within the plot, y is 1.00000. Within the plot, y prime is -1.00000.",
     kFinalX},
    {"Ready keeps the committed values",
     {choose(0), ready, enter(Box::Text1, "0"), enter(Box::Text3, "1"), enter(Box::Text2, "1"),
      ready, enter(Box::Text2, "0.05")},
     2,
     "0.00    1.00000",
     "0.05    0.95123",
     std::nullopt,
     "",
     "The plot shows one run: y prime equals minus y from x = 0.00 to x = 0.05 in 1 step of 0.05: "
     "red dots for "
     "y, blue dots for y prime. The last row reads x = 0.05, y = 0.95123. The plot shows the last "
     "run from x = 0.00 to x = 0.05. Within the plot, y falls from x = 0.00 to x = 0.05. Within "
     "the plot, y prime rises from x = 0.00 to x = 0.05.",
     "The plot shows one run: y prime equals minus y from x = 0.00 to x = 0.05 in 1 step of 0.05: "
     "red dots for "
     "y, blue dots for y prime. The last row reads x = 0.05, y = 0.95123. The plot shows the last "
     "run from x = 0.00 to x = 0.05. Within the plot, y falls from x = 0.00 to x = 0.05. Within "
     "the plot, y prime rises from x = 0.00 to x = 0.05.",
     kFinalX},
};

INSTANTIATE_TEST_SUITE_P(Sessions, SessionTable, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

TEST(Session, ReadyDrawsTheFrameEmptiesAndShowsTheLegends) {
    Session session;
    session.raster().resize(501, 501, 1);
    session.load();
    perform(session, enter(Box::Text2, "1"));
    const Effects effects = session.ready();
    EXPECT_TRUE(effects.listCleared);
    EXPECT_TRUE(effects.boxesEmptied);
    EXPECT_TRUE(effects.legendsShown);
    EXPECT_EQ(effects.focus, Box::Text1);
    EXPECT_EQ(effects.plotChanged, (core::Rect{0, 0, 501, 501}));
    EXPECT_EQ(session.results().size(), 0);
    EXPECT_EQ(logicalPixel(session.raster(), 50, 250), core::Raster::kForeground); // the origin
}

TEST(Session, ARunReportsItsRowsAndWhereItDrew) {
    Session session;
    session.raster().resize(501, 501, 1);
    session.load();
    session.chooseEquation(0);
    perform(session, enter(Box::Text3, "1"));
    perform(session, enter(Box::Text2, "0.3"));
    const Effects effects = perform(session, enter(Box::Text2, "1"));
    EXPECT_EQ(effects.firstNewRow, 6);
    EXPECT_EQ(effects.newRows, 21);
    EXPECT_FALSE(effects.listCleared);
    // x from 0 to 1, y from about -1 (the first slope) to 1.
    EXPECT_EQ(effects.plotChanged.left, 50);
    EXPECT_EQ(effects.plotChanged.width, 26);
    EXPECT_EQ(effects.plotChanged.top, 225);
    EXPECT_EQ(effects.plotChanged.height, 51);
    EXPECT_FALSE(effects.busy);
}

// A shell that must stay responsive makes a run in slices; the rows and words are the same.
TEST(Session, ARunInSlicesEndsAsARunInOneGo) {
    Session whole;
    Session sliced;
    for (Session* session : {&whole, &sliced}) {
        session->raster().resize(501, 501, 2);
        session->load();
        session->chooseEquation(5);
        session->ready();
        session->enter(Box::Text1, "-2");
    }
    const Effects oneGo = perform(whole, enter(Box::Text2, "18"));
    Effects started = sliced.enter(Box::Text2, "18");
    ASSERT_TRUE(started.runStarted);
    int slices = 0;
    std::int64_t rowsSeen = 0;
    Effects slice;
    do {
        slice = sliced.advance(50);
        EXPECT_EQ(slice.firstNewRow, rowsSeen);
        rowsSeen += slice.newRows;
        ++slices;
    } while (sliced.running());
    EXPECT_EQ(slices, 9); // 401 passes
    EXPECT_EQ(rowsOf(sliced), rowsOf(whole));
    EXPECT_EQ(slice.announcement, oneGo.announcement);
    EXPECT_EQ(sliced.plotDescription(), whole.plotDescription());
    for (int row = 0; row < 501; ++row)
        for (int column = 0; column < 501; ++column)
            ASSERT_EQ(logicalPixel(sliced.raster(), column, row),
                      logicalPixel(whole.raster(), column, row));
}

TEST(Session, LongRunsAskForABusyCursor) {
    struct Case {
        const char* finalX;
        bool busy;
    };
    for (const Case& c : {Case{"999.9", false}, Case{"1000", true}, Case{"49999.96", true}}) {
        Session session;
        session.load();
        const Effects effects = session.enter(Box::Text2, c.finalX);
        EXPECT_EQ(effects.busy, c.busy) << c.finalX;
        // What a progress display counts to is what the run makes.
        while (session.running())
            session.advance(100'000);
        EXPECT_EQ(effects.passesNeeded, static_cast<std::uint64_t>(session.results().size()))
            << c.finalX;
    }
}

TEST(Session, HelpEndAndTheEquations) {
    Session session;
    session.load();
    const Effects help = session.help();
    ASSERT_TRUE(help.helpText);
    EXPECT_EQ(*help.helpText, "関数を選ぶ         Ready をクリック      Initial ｘ を入力 Enter    "
                              "Initial y を入力 Enter  Final ｘ を入力 Enter");
    EXPECT_TRUE(session.end().quit);
    const std::vector<std::string_view> expected{"y' = - y",         "y' = x - y",
                                                 "y' = 2",           "y' = sin(4x)",
                                                 "y' = xcos(4x) -y", "y' = x/2 -sin(x+y)"};
    EXPECT_EQ(session.equations(), expected);
    // A position that is no equation's chooses none, whatever it is.
    const std::pair<int, int> chosen[] = {{5, 6},
                                          {-1, 0},
                                          {0, 1},
                                          {6, 0},
                                          {std::numeric_limits<int>::max(), 0},
                                          {std::numeric_limits<int>::min(), 0}};
    for (const auto& [row, fnum] : chosen) {
        session.chooseEquation(2);
        session.chooseEquation(row);
        EXPECT_EQ(session.formValues().fnum, fnum) << row;
    }
}

// A message quotes what was typed, however long its characters are made with marks.
TEST(Session, AMessageQuotesATypedNumberBriefly) {
    std::string typed = "1e999";
    for (int i = 0; i < 100'000; ++i)
        typed += "\u0301";
    for (const Box box : {Box::Text1, Box::Text2, Box::Text3}) {
        Session session;
        session.load();
        const std::string message = session.enter(box, typed).message;
        EXPECT_NE(message.find("\u20681e999\u0301"), std::string::npos);
        EXPECT_LT(message.size(), 1000u);
    }
}

TEST(Session, CopyRefusedSaysHowMany) {
    Session session;
    EXPECT_EQ(session.copyRefused(1'048'577, 1'048'576).message,
              "The 1,048,577 selected rows were not copied: a spreadsheet holds at most 1,048,576 "
              "rows. Select fewer rows, or print the whole table with the command "
              "zudozurize-table.");
}

} // namespace

namespace {

// What the list and the plot did on their own, and Help, as screen readers are told it.
TEST(Session, AnnouncesWhatEachActionDid) {
    Session session;
    struct Case {
        Effects effects;
        std::string heard;
    };
    const Case cases[] = {
        {session.copied(1), "1 row copied."},
        {session.copied(1'000'000), "1,000,000 rows copied."},
        {session.selectionChanged(0), "No rows selected."},
        {session.selectionChanged(1), "1 row selected."},
        {session.selectionChanged(21), "21 rows selected."},
        {session.pictureCopied(), "Picture of the plot copied."},
        {session.help(), "Help text shown: choose an equation, click Ready, type the initial x and "
                         "press Enter, type the initial y and press Enter, type the final x and "
                         "press Enter."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.effects.announcement, c.heard);
        EXPECT_TRUE(c.effects.message.empty());
    }
}

// Rows as screen readers say them: the numbers as the row shows them, rounding and minus sign
// included, after what they are; nothing for a row that is not there.
TEST(Session, RowsAsTheyAreSaid) {
    Session session;
    session.load();
    for (const Step& step : {choose(5), ready, enter(Box::Text1, "-1.5"), enter(Box::Text3, "0"),
                             enter(Box::Text2, "1")})
        perform(session, step);
    ASSERT_EQ(session.results().text(0), "-1.50    0.00000");
    EXPECT_EQ(session.spokenRow(0), "x, y: -1.50, 0.00000");
    EXPECT_EQ(session.spokenRow(1), "x, y: -1.45, " + session.results().text(1).substr(9));
    const std::int64_t last = session.results().size() - 1;
    EXPECT_EQ(session.spokenRow(last), "x, y: " + session.results().text(last).replace(4, 4, ", "));
    for (const std::int64_t missing : {std::int64_t{-1}, last + 1, INT64_MAX})
        EXPECT_EQ(session.spokenRow(missing), "");
}

TEST(Session, NamesAndEquationsAsTheyAreSaid) {
    const Session session;
    EXPECT_EQ(session.spokenEquations(),
              (std::vector<std::string>{
                  "y prime equals minus y", "y prime equals x minus y", "y prime equals 2",
                  "y prime equals sine of 4 x", "y prime equals x times cosine of 4 x, minus y",
                  "y prime equals x over 2, minus sine of the sum x plus y"}));
    EXPECT_EQ(session.nameOf(core::Named::Text1), "Initial x");
    EXPECT_EQ(session.nameOf(core::Named::Text2), "Final x");
    EXPECT_EQ(session.nameOf(core::Named::Text3), "Initial y");
    EXPECT_EQ(session.nameOf(core::Named::Label5), "y prime");
}

} // namespace

namespace {

// The same answers in Japanese, from the catalogue the window's translation is made of.
TEST(Session, AnswersInJapanese) {
    core::wording::setLanguage(core::Language::Japanese);
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::string message;
        std::string heard;
    };
    const std::string fsi = "\u2068";
    const std::string pdi = "\u2069";
    const Case cases[] = {
        {"the typical use",
         {choose(1), ready, enter(Box::Text1, "0"), enter(Box::Text3, "0"), enter(Box::Text2, "5")},
         "",
         "グラフには 1 回分の計算が描かれています：y プライム イコール x マイナス y、x = 0.00 から "
         "x = 5.00 まで 0.05 刻みで 100 ステップ。赤い点が y、青い点が y プライム です。最後の行は "
         "x = 5.00、y = 4.00674 です。グラフには最後の計算の x = 0.00 から x = 5.00 までが見えて"
         "います。グラフの中で y は x = 0.00 から x = 5.00 まで上がります。グラフの中で y プライム "
         "は x = 0.00 から x = 5.00 まで上がります。この計算で 101 行を追加しました。"},
        {"Ready", {ready}, "", "軸を描きました。結果の一覧と 3 つの入力欄は空です。"},
        {"a number out of range",
         {enter(Box::Text3, "1e999")},
         "y の初期値「" + fsi + "1e999" + pdi +
             "」は、このプログラムで計算できる数の範囲（およそ ±1.8e308）を超えているため、"
             "受け付けませんでした。y の初期値は前の値のままです。",
         ""},
        {"a run refused",
         {ready, enter(Box::Text1, "0"), enter(Box::Text2, "1e12")},
         "この計算には 0.05 刻みで 20,000,000,000,001 ステップが必要ですが、1 回の計算は "
         "1,000,000 ステップまでです。x の初期値と最終値をもっと近づけてください。",
         "計算は行われませんでした。グラフには軸だけが描かれています。x は -2 から 18、y は -10 "
         "から 10 で、整数ごとに目盛りがあります。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session session;
        session.load();
        Effects last;
        for (const Step& step : c.steps)
            last = perform(session, step);
        EXPECT_EQ(last.message, c.message);
        EXPECT_EQ(last.announcement, c.heard);
    }
    EXPECT_EQ(Session().copied(1).announcement, "1 行をコピーしました。");
    core::wording::setLanguage(core::Language::English);
}

} // namespace
