// SPDX-License-Identifier: MIT
// Fuzz target for the session as a shell drives it: the input is a sequence of actions, each with
// whatever arguments the interface takes, and after every action the shell's view must still
// agree with the core: the rows it was told of are the rows there are, what changed lies inside
// the plot, the pixels are the device size, and a copy holds one line per selected row.

#include "core/listselection.h"
#include "core/results.h"
#include "core/session.h"
#include "core/wording.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Reads the input front to back; past its end every value is 0.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size)
        : data_(data)
        , size_(size) {}

    bool empty() const { return at_ >= size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    template <class T>
    T raw() {
        unsigned char bytes[sizeof(T)] = {};
        for (unsigned char& b : bytes)
            b = byte();
        T value;
        std::memcpy(&value, bytes, sizeof value);
        return value;
    }
    std::string_view text(std::size_t length) {
        length = std::min(length, size_ - std::min(at_, size_));
        const std::string_view text(reinterpret_cast<const char*>(data_) + at_, length);
        at_ += length;
        return text;
    }

    // Any int, but mostly the ones where lists and sizes change their minds.
    int anyInt() {
        static constexpr int kEdges[] = {0,
                                         1,
                                         -1,
                                         2,
                                         5,
                                         std::numeric_limits<int>::max(),
                                         std::numeric_limits<int>::min(),
                                         std::numeric_limits<int>::max() - 1};
        switch (byte() % 4) {
        case 0:
            return kEdges[byte() % std::size(kEdges)];
        case 1:
            return raw<std::int32_t>();
        default:
            return static_cast<int>(byte()) - 16;
        }
    }
    // A drawing area's side: any int sometimes, but mostly what a screen has, so each input
    // stays quick.
    int side() {
        switch (byte() % 64) {
        case 0:
            return anyInt();
        case 1:
        case 2:
            return static_cast<int>(raw<std::uint16_t>() % 1000) - 20;
        default:
            return static_cast<int>(byte()) - 8;
        }
    }
    double ratio() {
        static constexpr double kEdges[] = {0,
                                            -0.0,
                                            -1,
                                            1,
                                            1.25,
                                            1.5,
                                            2,
                                            3,
                                            0.5,
                                            std::numeric_limits<double>::denorm_min(),
                                            std::numeric_limits<double>::infinity(),
                                            -std::numeric_limits<double>::infinity(),
                                            std::numeric_limits<double>::quiet_NaN()};
        // Large ratios make large rasters, slow to fill at every Ready: they come now and then.
        const std::uint8_t kind = byte() % 64;
        if (kind == 0)
            return raw<double>();
        if (kind == 1)
            return 1e300;
        if (kind < 24)
            return kEdges[byte() % std::size(kEdges)];
        return byte() / 64.0;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

[[noreturn]] void fail(const char* what, long long got, long long expected) {
    std::fprintf(stderr, "%s: got %lld, expected %lld\n", what, got, expected);
    std::abort();
}

void check(bool holds, const char* what) {
    if (!holds)
        fail(what, 0, 1);
}

// Longer than any message of the catalogue with its numbers and a quote of what was typed.
constexpr std::size_t kLongestMessage = 2000;

// The passes one input may make, all runs together, so that every input is quick.
constexpr std::uint64_t kPassBudget = 20'000;

struct Shell {
    core::Session session;
    std::int64_t rowsShown = 0;
    std::uint64_t passesLeft = kPassBudget;

    // What a shell does with an answer, and what it must be able to rely on.
    void apply(const core::Effects& effects) {
        const core::Raster& raster = session.raster();
        if (effects.listCleared)
            rowsShown = 0;
        if (effects.newRows != 0) {
            if (effects.firstNewRow != rowsShown)
                fail("new rows do not follow the rows shown", effects.firstNewRow, rowsShown);
            check(effects.newRows > 0, "a negative count of new rows");
            rowsShown += effects.newRows;
        }
        if (rowsShown != session.results().size())
            fail("rows shown differ from rows stored", rowsShown, session.results().size());
        const core::Rect& changed = effects.plotChanged;
        if (!changed.isEmpty()) {
            check(changed.left >= 0 && changed.top >= 0, "a change before the plot");
            check(changed.width <= raster.width() - changed.left &&
                      changed.height <= raster.height() - changed.top,
                  "a change past the plot");
        }
        check(effects.newRows >= 0 && effects.firstNewRow >= 0, "negative rows");
        // Whatever was typed, a message stays a message: a quote of it is bounded.
        if (effects.resultsList.currentMoved && (effects.resultsList.current < 0 ||
                                                 effects.resultsList.current >= session.results().size()))
            fail("the list's row moved to no row", effects.resultsList.current,
                 session.results().size());
        if (effects.message.size() > kLongestMessage)
            fail("a message too long", static_cast<long long>(effects.message.size()),
                 static_cast<long long>(kLongestMessage));
    }

    void checkRaster() const {
        const core::Raster& raster = session.raster();
        check(raster.deviceWidth() >= 1 && raster.deviceHeight() >= 1, "no device pixel");
        if (raster.pixelCount() !=
            static_cast<std::size_t>(raster.deviceWidth()) * raster.deviceHeight())
            fail("pixels differ from the device size", static_cast<long long>(raster.pixelCount()),
                 static_cast<long long>(raster.deviceWidth()) * raster.deviceHeight());
        const double ratio = raster.ratio();
        check(std::isfinite(ratio) && ratio > 0, "an unusable ratio");
        // Read the last pixel: the sanitizer sees a buffer smaller than it claims.
        volatile core::Rgb last = raster.pixels()[raster.pixelCount() - 1];
        (void)last;
    }

    // The session's copy of the selection holds what the results' copy does, or is refused.
    void checkCopy(bool html) {
        const core::Results& results = session.results();
        const core::RowSelection& selection = session.selection(core::List::Results);
        std::int64_t expected = 0;
        for (const core::RowSelection::Range& range : selection.ranges()) {
            const std::int64_t first = std::max<std::int64_t>(range.first, 0);
            const std::int64_t last = std::min<std::int64_t>(range.last, results.size() - 1);
            expected += std::max<std::int64_t>(0, last - first + 1);
        }
        expected = std::min(expected, core::kCopyLimit);
        const std::string copy =
            html ? core::copyAsHtml(results, selection) : core::copyAsText(results, selection);
        std::int64_t lines = 0;
        if (html) {
            for (std::size_t at = copy.find("<tr>"); at != std::string::npos;
                 at = copy.find("<tr>", at + 1))
                ++lines;
        } else {
            lines = std::count(copy.begin(), copy.end(), '\n');
        }
        if (lines != expected)
            fail(html ? "copied table rows" : "copied lines", lines, expected);
        const std::size_t bound =
            html ? core::htmlBound(results, selection) : core::textBound(results, selection);
        if (copy.size() > bound)
            fail("copy larger than its bound", static_cast<long long>(copy.size()),
                 static_cast<long long>(bound));
        const std::int64_t selected = selection.count();
        const core::Effects copied = session.copyRows();
        check(!copied.copied || (selected > 0 && selected <= core::kCopyLimit &&
                                 copied.copied->text() == core::copyAsText(results, selection)),
              "a copy the session should have refused, or not the selection");
        check(copied.copied || selected == 0 || !copied.message.empty(),
              "rows neither copied nor refused");
        apply(copied);
    }

    // A list answer moves rows that exist, and the equation list keeps at most one chosen.
    void checkList(core::List list, const core::Effects& effects) {
        apply(effects);
        const int rows = session.rows(list);
        for (const core::RowSelection::Range& range : session.selection(list).ranges())
            check(range.first <= range.last && range.first >= 0 && range.last < rows,
                  "a range kept empty or beyond the rows");
        check(session.current(list) >= -1 && session.current(list) < std::max(rows, 1),
              "a current row beyond the rows");
        if (list == core::List::Equations)
            check(session.selection(list).count() <= 1, "two equations chosen");
    }

    // The plot's keys, menu and player, with any argument; a sound is stereo, no longer than the
    // slowest play, and the trace point is a row of the last run.
    void actOnThePlot(Input& in) {
        switch (in.byte() % 7) {
        case 0:
            apply(session.plotKey(static_cast<core::PlotKey>(in.byte() % 9)));
            break;
        case 1:
            apply(session.play(in.byte() % 2 ? core::sound::Voice::Slope
                                             : core::sound::Voice::Solution));
            break;
        case 2:
            apply(session.setSpeed(in.anyInt()));
            break;
        case 3:
            apply(session.soundEnded());
            break;
        case 4:
            apply(session.soundUnavailable());
            break;
        case 5:
            apply(session.listClick(core::List::Results, in.anyInt(), false, false));
            break;
        default:
            for (const core::MenuItem& item : session.plotMenu())
                check(!item.text.empty(), "a menu item without a text");
            break;
        }
        check(session.speed() >= 1 && session.speed() <= core::sound::kSpeeds, "a speed out of range");
        const std::size_t samples = session.sound().size();
        check(samples % core::sound::kChannels == 0, "a sound of half a frame");
        check(samples <= static_cast<std::size_t>(core::sound::durationMs(1)) *
                             core::sound::kSampleRate / 1000 * core::sound::kChannels,
              "a sound longer than the slowest play");
        if (const std::optional<core::TracePoint> point = session.trace()) {
            if (point->row < 0 || point->row >= session.results().size())
                fail("a trace point on no row", point->row, session.results().size());
            const core::Raster& raster = session.raster();
            check(raster.width() <= 0 || raster.height() <= 0 ||
                      (point->place.column >= 0 && point->place.column < raster.width() &&
                       point->place.row >= 0 && point->place.row < raster.height()),
                  "a ring off the plot");
        }
    }

    void act(Input& in) {
        const std::uint8_t action = in.byte();
        switch (action % 21) {
        case 0:
            apply(session.load());
            break;
        case 1:
            apply(session.chooseEquation(in.anyInt()));
            break;
        case 2:
            apply(session.ready());
            break;
        case 3: {
            const auto box = static_cast<core::Box>(in.byte() % 4);
            apply(session.enter(box, in.text(in.byte())));
            break;
        }
        case 4: {
            // A long text from a short input: a piece repeated, as a paste may be.
            const auto box = static_cast<core::Box>(in.byte() % 3);
            const std::string_view piece = in.text(in.byte() % 8 + 1);
            std::string text = std::string(in.text(in.byte() % 8));
            for (int i = in.raw<std::uint16_t>(); i > 0; --i)
                text += piece;
            apply(session.enter(box, text));
            break;
        }
        case 5: {
            const std::uint64_t asked = in.raw<std::uint16_t>();
            const std::uint64_t passes = std::min(asked, passesLeft);
            passesLeft -= passes;
            if (passes > 0)
                apply(session.advance(passes));
            break;
        }
        case 6: {
            const int width = in.side();
            const int height = in.side();
            session.raster().resize(width, height, in.ratio());
            checkRaster();
            break;
        }
        case 7: {
            const auto list = static_cast<core::List>(in.byte() % 2);
            const int row = in.anyInt();
            const std::uint8_t flags = in.byte();
            checkList(list, session.listClick(list, row, flags & 1, flags & 2));
            break;
        }
        case 8: {
            const auto list = static_cast<core::List>(in.byte() % 2);
            const auto key = static_cast<core::ListSelection::Key>(in.anyInt());
            const int page = in.anyInt();
            const std::uint8_t flags = in.byte();
            checkList(list, session.listKey(list, key, page, flags & 1, flags & 2));
            break;
        }
        case 9: {
            const auto list = static_cast<core::List>(in.byte() % 2);
            checkList(list, session.listExtend(list, in.anyInt()));
            break;
        }
        case 10: {
            const auto list = static_cast<core::List>(in.byte() % 2);
            checkList(list, session.listSelectAll(list));
            break;
        }
        case 11: {
            const auto list = static_cast<core::List>(in.byte() % 2);
            const int row = in.anyInt();
            const bool on = in.byte() & 1;
            checkList(list, session.listSelectRow(list, row, on));
            break;
        }
        case 12: {
            const auto list = static_cast<core::List>(in.byte() % 2);
            if (in.byte() & 1) {
                checkList(list, session.listClearSelection(list));
                break;
            }
            const int touched = in.anyInt();
            for (const core::ListMenuItem& item : session.menu(list, touched))
                checkList(list, session.chooseMenuItem(list, item.command, touched));
            break;
        }
        case 13:
            checkCopy(false);
            break;
        case 14:
            checkCopy(true);
            break;
        case 15:
            apply(session.help());
            break;
        case 16:
            apply(session.end());
            break;
        case 17: {
            const auto rows = in.raw<std::int64_t>();
            switch (in.byte() % 4) {
            case 0:
                apply(session.copied(rows));
                break;
            case 1:
                apply(session.selectionChanged(rows));
                break;
            case 2:
                apply(session.pictureCopied());
                break;
            default:
                apply(session.copyRefused(rows, in.raw<std::int64_t>()));
                break;
            }
            break;
        }
        case 18: {
            const auto control = static_cast<core::Named>(in.byte() % 9);
            (void)session.nameOf(control);
            (void)session.spokenEquations();
            (void)session.plotDescription().size();
            break;
        }
        case 19:
            actOnThePlot(in);
            break;
        default: {
            // The rows as the list shows them, where the shell asks for them.
            const std::int64_t size = session.results().size();
            if (size > 0) {
                const std::int64_t row = in.raw<std::uint32_t>() % size;
                check(!session.results().text(row).empty(), "an empty row");
            }
            (void)session.results().widestTexts();
            break;
        }
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    core::wording::setLanguage(in.byte() % 2 ? core::Language::Japanese : core::Language::English);
    Shell shell;
    shell.apply(shell.session.load());
    while (!in.empty())
        shell.act(in);
    shell.checkRaster();
    return 0;
}
