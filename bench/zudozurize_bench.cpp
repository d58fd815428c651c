// SPDX-License-Identifier: MIT
// Passes per second of the run against its own arithmetic as a bare loop and against
// Boost.Odeint's runge_kutta4; row formatting; the real window end to end, run after run into one
// list, with its memory; the first big run after Ready in the real window against the table tool;
// copying and selecting in the results list; start-up to the first frame
// against a bare Qt window, one that shows a line of text and one of labels in the window's faces,
// on the display the benchmarks run beside where there is one. Ends with a table of ratios
// measured in this one run, in processor time, since the machine it runs on may be shared.

#include "core/results.h"
#include "core/session.h"
#include "core/sound.h"
#include "desktop/plotarea.h"
#include "solver/equations.h"
#include "solver/run.h"
#include "solver/trig.h"
#include "desktop/form1.h"
#include "desktop/resultsaccessible.h"
#include "desktop/resultsview.h"

#include <benchmark/benchmark.h>
#include <boost/numeric/odeint.hpp>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

constexpr std::int64_t kPasses = 1'000'000;
// n = 999999.2 gives exactly 1,000,000 passes.
constexpr double kFinalX = 49999.96;
// The cases that measure the list, the plot and formatting run y' = x - y, whose rows stay
// normal numbers. Equation 1 decays below the normal range within 15,000 passes and then stays
// on the smallest subnormal, where its update rounds to nothing; on many processors every
// subnormal operation costs a hundred cycles or more, which would swamp what these cases measure.
constexpr int kRowsEquation = 2;

class NullSink final {
public:
    void PlotDot(double, double, solver::Colour) {}
    void AddResultRow(const solver::ResultRow&) {}
};

class FormattingSink final {
public:
    void PlotDot(double, double, solver::Colour) {}
    void AddResultRow(const solver::ResultRow& row) {
        benchmark::DoNotOptimize(row.format(buffer_));
        benchmark::ClobberMemory();
    }

private:
    char buffer_[solver::ResultRow::kMaxChars];
};

void BM_SolverNullSink(benchmark::State& state) {
    const solver::FormValues form{static_cast<int>(state.range(0)), 0, 1, kFinalX};
    NullSink sink;
    for (auto _ : state) {
        const solver::RunOutcome outcome = solver::run(form, sink);
        if (outcome.rows != kPasses)
            state.SkipWithError("wrong number of passes");
    }
    state.SetItemsProcessed(state.iterations() * kPasses);
}

// The method's own cost: the same f and the same arithmetic, nothing handed anywhere.
void BM_BareLoop(benchmark::State& state) {
    const solver::FormValues form{static_cast<int>(state.range(0)), 0, 1, kFinalX};
    for (auto _ : state) {
        const double h = 0.05;
        const double n = (form.x2 - form.x1) / h;
        const double h2 = h / 2;
        double y = form.y1;
        for (std::int64_t i = 0; static_cast<double>(i) <= n; ++i) {
            const double x = form.x1 + static_cast<double>(i) * h;
            const double k1 = solver::f(form, x, y);
            const double k2 = solver::f(form, x + h2, y + k1 * h2);
            const double k3 = solver::f(form, x + h2, y + k2 * h2);
            const double k4 = solver::f(form, x + h, y + k3 * h);
            y = y + (h * ((k1 + k4) + 2 * (k2 + k3))) / 6;
        }
        benchmark::DoNotOptimize(y);
    }
    state.SetItemsProcessed(state.iterations() * kPasses);
}

// The bare loop with Boost.Odeint's grouping of the update (y + h/6 k1 + h/3 k2 + h/3 k3 +
// h/6 k4): not our result bit for bit, but it shows what the prescribed grouping, with its
// division by 6 on the path from one y to the next, costs.
void BM_BareLoopOdeintGrouping(benchmark::State& state) {
    const solver::FormValues form{static_cast<int>(state.range(0)), 0, 1, kFinalX};
    for (auto _ : state) {
        const double h = 0.05;
        const double n = (form.x2 - form.x1) / h;
        const double h2 = h / 2;
        const double h6 = h / 6;
        const double h3 = h / 3;
        double y = form.y1;
        for (std::int64_t i = 0; static_cast<double>(i) <= n; ++i) {
            const double x = form.x1 + static_cast<double>(i) * h;
            const double k1 = solver::f(form, x, y);
            const double k2 = solver::f(form, x + h2, y + k1 * h2);
            const double k3 = solver::f(form, x + h2, y + k2 * h2);
            const double k4 = solver::f(form, x + h, y + k3 * h);
            y = y + h6 * k1 + h3 * k2 + h3 * k3 + h6 * k4;
        }
        benchmark::DoNotOptimize(y);
    }
    state.SetItemsProcessed(state.iterations() * kPasses);
}

// Equation 6 as the run computes it, 1,000,000 passes, with the C library's sine (0) or with
// ours (1), which gives the same bits everywhere.
void BM_Equation6Sine(benchmark::State& state) {
    const bool ours = state.range(0) == 1;
    for (auto _ : state) {
        const double h = 0.05;
        const double n = (kFinalX - 0) / h;
        const double h2 = h / 2;
        const auto f = [ours](double x, double y) {
            return (x / 2) - (ours ? solver::sin(x + y) : std::sin(x + y));
        };
        double y = 1;
        for (std::int64_t i = 0; static_cast<double>(i) <= n; ++i) {
            const double x = static_cast<double>(i) * h;
            const double k1 = f(x, y);
            const double k2 = f(x + h2, y + k1 * h2);
            const double k3 = f(x + h2, y + k2 * h2);
            const double k4 = f(x + h, y + k3 * h);
            y = y + (h * ((k1 + k4) + 2 * (k2 + k3))) / 6;
        }
        benchmark::DoNotOptimize(y);
    }
    state.SetItemsProcessed(state.iterations() * kPasses);
}

void BM_Odeint(benchmark::State& state) {
    namespace odeint = boost::numeric::odeint;
    const solver::FormValues form{static_cast<int>(state.range(0)), 0, 1, kFinalX};
    NullSink handOver;
    for (auto _ : state) {
        double y = form.y1;
        odeint::runge_kutta4<double> stepper;
        odeint::integrate_n_steps(
            stepper,
            [&form](const double& value, double& slope, double x) {
                slope = solver::f(form, x, value);
            },
            y, form.x1, 0.05, static_cast<std::size_t>(kPasses - 1),
            [&handOver](const double& value, double x) {
                handOver.AddResultRow(solver::ResultRow{x, value});
            });
        benchmark::DoNotOptimize(y);
    }
    state.SetItemsProcessed(state.iterations() * kPasses);
}

// What the window's list does with a row at the least: store its two numbers in memory that is
// already there.
class ArraySink final {
public:
    explicit ArraySink(std::vector<solver::ResultRow>& rows)
        : rows_(rows) {}
    void PlotDot(double, double, solver::Colour) {}
    void AddResultRow(const solver::ResultRow& row) { rows_[next_++] = row; }

private:
    std::vector<solver::ResultRow>& rows_;
    std::size_t next_ = 0;
};

void BM_SolverArraySink(benchmark::State& state) {
    const solver::FormValues form{kRowsEquation, 0, 1, kFinalX};
    std::vector<solver::ResultRow> rows(kPasses);
    for (auto _ : state) {
        ArraySink sink(rows);
        solver::run(form, sink);
        benchmark::DoNotOptimize(rows.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPasses);
}

void BM_Rows(benchmark::State& state) {
    const solver::FormValues form{kRowsEquation, 0, 1, kFinalX};
    FormattingSink sink;
    for (auto _ : state)
        solver::run(form, sink);
    state.SetItemsProcessed(state.iterations() * kPasses);
}

void pressKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = {},
              const QString& text = {}) {
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, modifiers, text);
        QApplication::sendEvent(widget, &event);
    }
}

void pressEnter(QLineEdit* box) {
    pressKey(box, Qt::Key_Return, {}, QStringLiteral("\r"));
}

// Counts the paint events of widgets, so a case can wait until what it changed is drawn.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(std::initializer_list<QWidget*> widgets) {
        for (QWidget* widget : widgets)
            widget->installEventFilter(this);
    }
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Paint;
        return false;
    }
};

Form1& window() {
    static Form1* form = [] {
        auto* f = new Form1;
        f->setMessageHandler([](QWidget*, const QString& text) {
            std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
        });
        f->show();
        QApplication::processEvents();
        f->List2->setCurrentRow(kRowsEquation - 1);
        f->Command1->click();
        f->Text1->setText(QStringLiteral("0"));
        pressEnter(f->Text1);
        f->Text3->setText(QStringLiteral("1"));
        pressEnter(f->Text3);
        return f;
    }();
    return *form;
}

long statusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0)
            return std::stol(line.substr(prefix.size()));
    return -1;
}

std::pair<PaintCounter, PaintCounter>& paints(Form1& form) {
    // Rows added below the view change only the scroll bar.
    static std::pair<PaintCounter, PaintCounter> counters{
        std::initializer_list<QWidget*>{form.List1->viewport(), form.List1->verticalScrollBar()},
        std::initializer_list<QWidget*>{form.Picture1}};
    return counters;
}

// Processes events until the list and the plot have both been painted since the counts given.
void waitUntilPainted(PaintCounter& list, int listBefore, PaintCounter& plot, int plotBefore) {
    QApplication::processEvents();
    while (list.count == listBefore || plot.count == plotBefore)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::processEvents(); // a scroll bar that appears is shown and painted after that
}

void BM_EndToEnd(benchmark::State& state) {
    Form1& form = window();
    PaintCounter& listPaints = paints(form).first;
    PaintCounter& plotPaints = paints(form).second;
    const std::int64_t passes = state.range(0);
    const QString finalX = QString::number(0.05 * static_cast<double>(passes) - 0.04, 'f', 2);
    double bytesPerRow = 0;
    for (auto _ : state) {
        state.PauseTiming();
        form.Command1->click();
        QApplication::processEvents();
        form.Text2->setText(finalX);
        std::ofstream("/proc/self/clear_refs") << "5"; // restart the peak-memory count
        const long before = statusKilobytes("VmRSS");
        const int listBefore = listPaints.count;
        const int plotBefore = plotPaints.count;
        state.ResumeTiming();

        pressEnter(form.Text2);
        waitUntilPainted(listPaints, listBefore, plotPaints, plotBefore);

        state.PauseTiming();
        if (form.List1->rowCount() != passes)
            state.SkipWithError("wrong number of rows");
        // Only the first run grows the process; later ones reuse the memory Ready released.
        static std::map<std::int64_t, double> firstRun;
        if (!firstRun.count(passes))
            firstRun[passes] =
                (statusKilobytes("VmHWM") - before) * 1024.0 / static_cast<double>(passes);
        bytesPerRow = firstRun[passes];
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * passes);
    state.counters["peak_bytes_per_row"] = bytesPerRow;
}

double processSeconds() {
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) * 1e-9;
}

// Ten 1,000,000-pass runs into one list, each from Enter to painted in processor time: the first
// against the tenth, the peak memory per row at 10,000,000 rows, and what Ready leaves behind.
void BM_TenRuns(benchmark::State& state) {
    Form1& form = window();
    PaintCounter& listPaints = paints(form).first;
    PaintCounter& plotPaints = paints(form).second;
    constexpr int kRuns = 10;
    std::vector<double> seconds(kRuns);
    double bytesPerRow = 0;
    double afterReady = 0;
    for (auto _ : state) {
        form.Command1->click();
        QApplication::processEvents();
        const long before = statusKilobytes("VmRSS");
        // The allocator keeps the pages earlier runs gave back, and would hand them to the first
        // run only: every run here starts from memory the system has yet to give, as the tenth does.
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        form.Text2->setText(QStringLiteral("49999.96"));
        for (int run = 0; run < kRuns; ++run) {
            const int listBefore = listPaints.count;
            const int plotBefore = plotPaints.count;
            const double start = processSeconds();
            pressEnter(form.Text2);
            waitUntilPainted(listPaints, listBefore, plotPaints, plotBefore);
            seconds[run] = processSeconds() - start;
        }
        if (form.results().size() != kRuns * kPasses)
            state.SkipWithError("wrong number of rows");
        bytesPerRow = (statusKilobytes("VmHWM") - before) * 1024.0 / (kRuns * kPasses);
        form.Command1->click();
        QApplication::processEvents();
        afterReady = (statusKilobytes("VmRSS") - before) / 1024.0;
        state.SetIterationTime(seconds.back() / seconds.front());
    }
    state.counters["first_ms"] = seconds.front() * 1e3;
    state.counters["tenth_ms"] = seconds.back() * 1e3;
    state.counters["peak_bytes_per_row"] = bytesPerRow;
    state.counters["after_ready_mb"] = afterReady;
}

// Ctrl+C over 1,000,000 selected rows, both formats onto the clipboard.
void BM_CopyRows(benchmark::State& state) {
    Form1& form = window();
    form.Command1->click();
    form.Text2->setText(QStringLiteral("49999.96"));
    pressEnter(form.Text2);
    QApplication::processEvents();
    form.List1->setFocus();
    pressKey(form.List1, Qt::Key_A, Qt::ControlModifier);
    for (auto _ : state)
        pressKey(form.List1, Qt::Key_C, Qt::ControlModifier);
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    if (!copied || copied->data(QStringLiteral("text/plain")).count('\n') != kPasses)
        state.SkipWithError("wrong copy");
    state.SetItemsProcessed(state.iterations() * kPasses);
}

// The samples of a 1,000,000-pass run's y at each speed: they depend on the samples made, not on
// the rows, and must be ready well within the 100 ms from a key to its sound.
void BM_PlaySamples(benchmark::State& state) {
    core::Session session;
    session.load();
    session.chooseEquation(5);
    session.enter(core::Box::Text1, "0");
    session.enter(core::Box::Text3, "1");
    session.enter(core::Box::Text2, "49999.96");
    session.advance(kPasses + 1);
    session.setSpeed(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        session.play(core::sound::Voice::Slope);
        benchmark::DoNotOptimize(session.sound().data());
    }
    if (session.results().size() != kPasses)
        state.SkipWithError("wrong run");
    state.SetItemsProcessed(state.iterations() *
                            static_cast<std::int64_t>(session.sound().size() / 2));
}

// What a spreadsheet's paste of those rows costs the window: the HTML table, made when asked for.
void BM_PasteTable(benchmark::State& state) {
    Form1& form = window();
    for (auto _ : state) {
        state.PauseTiming();
        pressKey(form.List1, Qt::Key_C, Qt::ControlModifier);
        const QMimeData* copied = QApplication::clipboard()->mimeData();
        state.ResumeTiming();
        const QByteArray table = copied->data(QStringLiteral("text/html"));
        state.PauseTiming();
        if (table.count("<tr>") != kPasses)
            state.SkipWithError("wrong table");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPasses);
}

// The same rows as text, one per line, into a buffer reserved for them.
void BM_FormatIntoBuffer(benchmark::State& state) {
    const core::Results& rows = window().results();
    if (rows.size() != kPasses)
        state.SkipWithError("run BM_CopyRows first");
    constexpr std::size_t kLongest = 24; // "49999.95    49998.95000\n"
    for (auto _ : state) {
        std::unique_ptr<char[]> buffer(new char[kPasses * kLongest]);
        char* out = buffer.get();
        for (std::int64_t row = 0; row < rows.size(); ++row) {
            out += rows.row(row).format(out);
            *out++ = '\n';
        }
        benchmark::DoNotOptimize(buffer.get());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPasses);
}

// What a screen reader's bridge does with each event: find the object it concerns and read it.
void bridgeLike(QAccessibleEvent* event) {
    QAccessibleInterface* accessible = event->accessibleInterface();
    if (accessible && event->child() >= 0)
        accessible = accessible->child(event->child());
    if (accessible)
        benchmark::DoNotOptimize(accessible->state());
}

// Ctrl+A over 10,000,000 rows with accessibility on, until the list is painted.
void BM_SelectAllAccessible(benchmark::State& state) {
    core::Session session;
    core::Results& results = session.results();
    for (std::int64_t i = 0; i < 10 * kPasses; ++i)
        results.append({0.05 * static_cast<double>(i), 1});
    ResultsView view(session);
    ResultsAccessible::attach(&view);
    view.rowsAppended(0, static_cast<int>(results.size()) - 1);
    view.resize(137, 94);
    view.show();
    PaintCounter paints{view.viewport()};
    QApplication::processEvents();
    view.setFocus();
    // The offscreen platform has no bridge that would switch accessibility on; do what one does.
    QPlatformAccessibility* platform =
        QGuiApplicationPrivate::platformIntegration()->accessibility();
    platform->setActive(true);
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(bridgeLike);
    for (auto _ : state) {
        state.PauseTiming();
        view.clearSelection();
        QApplication::processEvents();
        const int before = paints.count;
        state.ResumeTiming();
        pressKey(&view, Qt::Key_A, Qt::ControlModifier);
        while (paints.count == before)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    QAccessible::installUpdateHandler(previous);
    platform->setActive(false);
    if (view.selection().count() != 10 * kPasses)
        state.SkipWithError("not all selected");
}

std::string probePath;

struct ProbeTimes {
    double wall = 0; // seconds from spawning to the first frame shown
    double cpu = 0;  // processor seconds the probe used until then
};

// The probes see the display the benchmarks run beside, where there is one: start-up there goes
// through the window system as a user's does. Accessibility is left as a desktop without a
// screen reader has it.
std::vector<char*> probeEnvironment() {
    static std::vector<std::string> strings = [] {
        std::vector<std::string> result;
        const bool display = std::getenv("DISPLAY") && *std::getenv("DISPLAY");
        for (char** variable = environ; *variable; ++variable) {
            const std::string_view text(*variable);
            if (text.rfind("QT_QPA_PLATFORM=", 0) != 0 &&
                text.rfind("QT_LINUX_ACCESSIBILITY_ALWAYS_ON=", 0) != 0)
                result.emplace_back(text);
        }
        result.emplace_back(display ? "QT_QPA_PLATFORM=xcb" : "QT_QPA_PLATFORM=offscreen");
        return result;
    }();
    std::vector<char*> pointers;
    for (std::string& text : strings)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Starts the probe in MODE; it reports its own time to the first frame, so that process teardown
// is not counted. Under PREFIX (valgrind) only its exit status counts.
std::optional<ProbeTimes> runProbe(const char* mode, std::vector<std::string> prefix = {}) {
    int out[2];
    if (pipe(out) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    if (!prefix.empty())
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    std::vector<std::string> words = std::move(prefix);
    words.insert(words.end(),
                 {probePath, mode, std::to_string(start.tv_sec * 1'000'000'000LL + start.tv_nsec)});
    std::vector<char*> args;
    for (std::string& word : words)
        args.push_back(word.data());
    args.push_back(nullptr);
    std::vector<char*> environment = probeEnvironment();
    pid_t pid;
    const int spawned =
        posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return std::nullopt;
    }
    char text[64] = {};
    const ssize_t length = read(out[0], text, sizeof text - 1);
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (length <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "startup_probe %s: no report (%zd bytes read, wait status %d)\n", mode,
                     length, status);
        return std::nullopt;
    }
    char* cpu = nullptr;
    ProbeTimes times;
    times.wall = std::strtod(text, &cpu) * 1e-9;
    times.cpu = std::strtod(cpu, nullptr) * 1e-9;
    return times;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Start-up to the first frame shown: the processor time it took, and as a counter the time on
// the clock.
void BM_StartUp(benchmark::State& state) {
    static const char* const kModes[] = {"bare", "text", "form", "labels"};
    const char* mode = kModes[state.range(0)];
    double wall = 0;
    for (auto _ : state) {
        const std::optional<ProbeTimes> times = runProbe(mode);
        if (!times) {
            state.SkipWithError("probe failed");
            break;
        }
        wall += times->wall;
        state.SetIterationTime(times->cpu);
    }
    state.counters["wall_ms"] = wall * 1e3 / static_cast<double>(state.iterations());
}

// The real window against the window of labels that shows its first frame's texts in the same
// faces: runs taken in turn, so that whatever else the machine does falls on both alike, and, where
// valgrind is at hand, the instructions each executes, which nothing else on the machine changes.
void BM_StartUpInTurn(benchmark::State& state) {
    constexpr int kRounds = 25;
    std::vector<double> cpu[2], wall[2];
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round)
            for (int which : {0, 1}) {
                const std::optional<ProbeTimes> times = runProbe(which == 0 ? "form" : "labels");
                if (!times) {
                    state.SkipWithError("probe failed");
                    return;
                }
                cpu[which].push_back(times->cpu);
                wall[which].push_back(times->wall);
            }
        state.SetIterationTime(median(cpu[0]));
    }
    state.counters["form_cpu_ms"] = median(cpu[0]) * 1e3;
    state.counters["labels_cpu_ms"] = median(cpu[1]) * 1e3;
    state.counters["form_wall_ms"] = median(wall[0]) * 1e3;
    state.counters["labels_wall_ms"] = median(wall[1]) * 1e3;
    for (const char* mode : {"form", "labels"}) {
        const std::string file = "/tmp/zudozurize-startup-" + std::to_string(getpid()) + "." + mode;
        if (!runProbe(mode, {"valgrind", "--tool=callgrind", "--callgrind-out-file=" + file}))
            return; // no valgrind: the counters stay out of the table
        std::ifstream profile(file);
        std::string line;
        double instructions = NAN;
        while (std::getline(profile, line))
            if (line.rfind("summary: ", 0) == 0 || line.rfind("totals: ", 0) == 0)
                instructions = std::strtod(line.c_str() + line.find(' ') + 1, nullptr);
        std::remove(file.c_str());
        state.counters[std::string(mode) + "_instructions"] = instructions;
    }
}

std::string tablePath;

// The table tool's same run, start-up included, as a user times it, its rows going nowhere: on
// the clock, and the processor time the system accounts to it.
std::optional<ProbeTimes> runTable() {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::string words[] = {tablePath, "1", "0", "1", "49999.96"};
    std::vector<char*> args;
    for (std::string& word : words)
        args.push_back(word.data());
    args.push_back(nullptr);
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    pid_t pid;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return std::nullopt;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    timespec end{};
    clock_gettime(CLOCK_MONOTONIC, &end);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    const auto seconds = [](timeval t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    ProbeTimes times;
    times.wall = double(end.tv_sec - start.tv_sec) + double(end.tv_nsec - start.tv_nsec) * 1e-9;
    times.cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    return times;
}

// The first 1,000,000-pass run of equation 1 after a small run and Ready, in the real window on
// the display the benchmarks run beside, from Enter until the list has its rows and is painted,
// against the table tool's same run: taken in turn, each pair gives a ratio, and the median of
// the ratios counts. Its "time" is that ratio in processor time; the clock's is a counter.
void BM_FirstRunAfterReady(benchmark::State& state) {
    constexpr int kRounds = 5;
    std::vector<double> cpu, wall;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            const std::optional<ProbeTimes> window = runProbe("firstrun");
            const std::optional<ProbeTimes> table = runTable();
            if (!window || !table) {
                state.SkipWithError(window ? "table tool failed" : "probe failed");
                return;
            }
            cpu.push_back(window->cpu / table->cpu);
            wall.push_back(window->wall / table->wall);
        }
        state.SetIterationTime(median(cpu));
    }
    state.counters["cpu_ratio"] = median(cpu);
    state.counters["wall_ratio"] = median(wall);
}

BENCHMARK(BM_SolverNullSink)->Arg(1)->Arg(2)->Arg(6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareLoop)->Arg(1)->Arg(2)->Arg(6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareLoopOdeintGrouping)->Arg(1)->Arg(2)->Arg(6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Equation6Sine)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Odeint)->Arg(1)->Arg(2)->Arg(6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolverArraySink)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EndToEnd)->Arg(401)->Arg(kPasses)->Unit(benchmark::kMillisecond);
// Its "time" is the tenth run's over the first's; the counters hold the rest.
BENCHMARK(BM_TenRuns)->UseManualTime()->Iterations(1);
BENCHMARK(BM_CopyRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaySamples)->Arg(1)->Arg(core::sound::kMiddleSpeed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatIntoBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectAllAccessible)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUp)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20);
BENCHMARK(BM_StartUpInTurn)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
// Its "time" is the window's over the table tool's.
BENCHMARK(BM_FirstRunAfterReady)->UseManualTime()->Iterations(1);

// Keeps each result's time per iteration so the ratios can be printed at the end.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;
    std::map<std::string, double> counters;

    void ReportRuns(const std::vector<Run>& runs) {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With repetitions the median stands for the benchmark; without, the one run does.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.error_occurred || !(median || run.run_type == Run::RT_Iteration))
                continue;
            const std::string name = run.run_name.str();
            if (!median && seconds.count(name))
                continue;
            // Processor time: the machine is shared, and time on the clock counts the others'
            // work. Cases that time themselves report processor time as their manual time.
            const bool manual = name.find("manual_time") != std::string::npos;
            seconds[name] = (manual ? run.GetAdjustedRealTime() : run.GetAdjustedCPUTime()) /
                            benchmark::GetTimeUnitMultiplier(run.time_unit);
            for (const auto& [counter, value] : run.counters)
                counters[name + "." + counter] = value.value;
        }
    }
};

void printRatios(const RecordingReporter& r) {
    // Benchmark names carry suffixes such as "/iterations:20/manual_time"; the first match wins.
    const auto find = [](const std::map<std::string, double>& values, const std::string& name) {
        for (const auto& [key, value] : values)
            if (key == name || key.rfind(name + "/", 0) == 0 || key.rfind(name + ".", 0) == 0)
                return value;
        return double(NAN);
    };
    const auto t = [&](const std::string& name) { return find(r.seconds, name); };
    const auto counter = [&](const std::string& name, const std::string& which) {
        for (const auto& [key, value] : r.counters)
            if (key.rfind(name, 0) == 0 && key.size() > which.size() &&
                key.compare(key.size() - which.size() - 1, std::string::npos, "." + which) == 0)
                return value;
        return double(NAN);
    };
    const double formattingPerPass = t("BM_Rows") / kPasses;
    std::printf("\n%-62s %10s %8s\n", "ratio", "measured", "target");
    const auto row = [](const std::string& what, double value, const char* target,
                        const char* format = "%-62s %10.3f %8s\n") {
        std::printf(format, what.c_str(), value, target);
    };
    for (const char* eq : {"1", "2", "6"}) {
        const std::string arg = std::string("/") + eq;
        row(std::string("solver null sink / bare loop, equation ") + eq,
            t("BM_SolverNullSink" + arg) / t("BM_BareLoop" + arg), "<= 1.25");
        row(std::string("solver null sink / Boost.Odeint, equation ") + eq,
            t("BM_SolverNullSink" + arg) / t("BM_Odeint" + arg), "<= 1");
    }
    row("equation 6, 1,000,000 passes, our sine / the C library's",
        t("BM_Equation6Sine/1") / t("BM_Equation6Sine/0"), "<= 1.25");
    row("rows formatted per second (millions)", 1e-6 / formattingPerPass, ">= 10",
        "%-62s %10.1f %8s\n");
    row("1,000,000 passes, Enter to painted / solver into an array",
        t("BM_EndToEnd/1000000") / t("BM_SolverArraySink"), "<= 1.8");
    row("end to end 401 passes, milliseconds", t("BM_EndToEnd/401") * 1e3, "<< 16");
    row("tenth 1,000,000-pass run into one list / first",
        counter("BM_TenRuns", "tenth_ms") / counter("BM_TenRuns", "first_ms"), "<= 1.1");
    row("first 1,000,000-pass run after Ready / table tool",
        counter("BM_FirstRunAfterReady", "cpu_ratio"), "<= 1.2");
    row("  the same on the clock", counter("BM_FirstRunAfterReady", "wall_ratio"), "<= 1.2");
    row("peak memory per row at 10,000,000 rows, bytes",
        counter("BM_TenRuns", "peak_bytes_per_row"), "<= 17", "%-62s %10.1f %8s\n");
    row("memory after Ready - before the runs, MB", counter("BM_TenRuns", "after_ready_mb"), "<= 5",
        "%-62s %10.1f %8s\n");
    row("Ctrl+C of 1,000,000 rows / formatting them into a buffer",
        t("BM_CopyRows") / t("BM_FormatIntoBuffer"), "<= 1.3");
    row("pasting 1,000,000 rows as a table, milliseconds", t("BM_PasteTable") * 1e3, "",
        "%-62s %10.1f %8s\n");
    row("Ctrl+A over 10,000,000 rows, accessibility on, milliseconds",
        t("BM_SelectAllAccessible") * 1e3, "< 16.7");
    const double startUp = t("BM_StartUp/2");
    row("start-up to first frame / window with one line of text", startUp / t("BM_StartUp/1"),
        "<= 1.06");
    row("start-up to first frame / empty window", startUp / t("BM_StartUp/0"), "<= 1.5");
    row("start-up to first frame / window of labels with its texts and faces",
        counter("BM_StartUpInTurn", "form_cpu_ms") / counter("BM_StartUpInTurn", "labels_cpu_ms"),
        "<= 1.05");
    row("  the same on the clock",
        counter("BM_StartUpInTurn", "form_wall_ms") / counter("BM_StartUpInTurn", "labels_wall_ms"),
        "<= 1.05");
    row("  the same in instructions executed",
        counter("BM_StartUpInTurn", "form_instructions") /
            counter("BM_StartUpInTurn", "labels_instructions"),
        "<= 1.05");
    row("  the same on the clock / window with one line of text",
        counter("BM_StartUp/2", "wall_ms") / counter("BM_StartUp/1", "wall_ms"), "");
    for (const char* eq : {"1", "2", "6"}) {
        const std::string arg = std::string("/") + eq;
        row(std::string("bare loop / bare loop with Odeint's grouping, equation ") + eq,
            t("BM_BareLoop" + arg) / t("BM_BareLoopOdeintGrouping" + arg), "");
    }
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    QApplication app(argc, argv);
    probePath = QCoreApplication::applicationDirPath().toStdString() + "/startup_probe";
    tablePath = QCoreApplication::applicationDirPath().toStdString() + "/../tools/zudozurize-table";
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter);
    benchmark::Shutdown();
    return 0;
}
