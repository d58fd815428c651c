// SPDX-License-Identifier: MIT
// startup_probe MODE [START]: starts the toolkit and shows the real window (form), an empty window
// of the same size (bare), that window with one line of text in the default font (text), the
// floor for any program that draws text, or that window with labels showing the texts of the real
// window's first frame in its faces, sizes and styles (labels), the floor for a window like it. As
// soon as the first frame is on the screen it writes the nanoseconds since START (CLOCK_MONOTONIC,
// taken by the caller just before it started this process) and the processor time this process has
// used, then ends without tearing anything down, so teardown is not counted.
// startup_probe firstrun: shows the real window as a user would meet it with a screen reader on,
// makes a small run of equation 1, clicks Ready, and then times the 1,000,000-pass run from 0 with
// y 1 to 49999.96, from Enter until the list has its rows and both list and plot are painted;
// it writes that span's nanoseconds on the clock and in processor time.

#include "desktop/form1.h"

#include "desktop/plotarea.h"
#include "desktop/resultsview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

namespace {

class FirstPaint : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* event) override {
        painted = painted || event->type() == QEvent::Paint;
        return false;
    }
};

// The texts the real window shows in its first frame, each in the face, size and style it has
// there, and the one face its first frame loads without showing text in it.
void addLabels(QWidget* window) {
    struct Text {
        const char* text;
        qreal points;
        bool bold;
        bool italic;
    };
    const Text texts[] = {
        {"Runge Kutta Method", 15.75, true, true},
        {"Help", 12, true, false},
        {"End", 12, true, false},
        {"x1", 12, true, false},
        {"Initial =", 12, true, true},
        {"Ready", 11.25, true, false},
        {"y1", 11.25, true, false},
        {"x2", 11.25, true, false},
        {"y' = - y", 11.25, true, false},
        {"y' = x - y", 11.25, true, false},
        {"y' = 2", 11.25, true, false},
        {" x      y", 11.25, true, true},
        {"final =", 11.25, true, true},
        // The results list's face: the first frame lays the empty list out in it.
        {"0.00    0.00000", 11.25, false, false},
    };
    int top = 10;
    for (const Text& t : texts) {
        auto* label = new QLabel(QString::fromUtf8(t.text), window);
        QFont font = QApplication::font();
        font.setPointSizeF(t.points);
        font.setBold(t.bold);
        font.setItalic(t.italic);
        label->setFont(font);
        label->move(20, top);
        top += 30;
    }
}

long long nanoseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

void pressEnter(QLineEdit* box) {
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(box, &event);
    }
}

// Lets the window do what it does while a user types: timers, deferred work.
void idle(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void enterAll(Form1& form, const char* x1, const char* y1, const char* x2) {
    form.Text1->setText(QString::fromLatin1(x1));
    pressEnter(form.Text1);
    form.Text3->setText(QString::fromLatin1(y1));
    pressEnter(form.Text3);
    form.Text2->setText(QString::fromLatin1(x2));
}

int firstRun() {
    Form1::useWindowFace();
    Form1 form;
    form.setMessageHandler([](QWidget*, const QString& text) {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
    });
    FirstPaint listPainted;
    FirstPaint plotPainted;
    form.List1->viewport()->installEventFilter(&listPainted);
    form.List1->verticalScrollBar()->installEventFilter(&listPainted);
    form.Picture1->installEventFilter(&plotPainted);
    form.show();
    idle(300);
    form.List2->setCurrentRow(0);
    form.Command1->click();
    enterAll(form, "0", "1", "10");
    pressEnter(form.Text2);
    idle(100);
    form.Command1->click();
    enterAll(form, "0", "1", "49999.96");
    idle(300);
    listPainted.painted = plotPainted.painted = false;
    const long long wall = nanoseconds(CLOCK_MONOTONIC);
    const long long cpu = nanoseconds(CLOCK_PROCESS_CPUTIME_ID);
    pressEnter(form.Text2);
    QApplication::processEvents();
    while (form.List1->rowCount() != 1'000'000 || !listPainted.painted || !plotPainted.painted)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::processEvents();
    std::printf("%lld %lld\n", nanoseconds(CLOCK_MONOTONIC) - wall,
                nanoseconds(CLOCK_PROCESS_CPUTIME_ID) - cpu);
    std::fflush(stdout);
    std::_Exit(0);
}

} // namespace

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "form";
    const bool firstRunMode = std::strcmp(mode, "firstrun") == 0;
    if (firstRunMode)
        qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    QApplication app(argc, argv);
    if (firstRunMode)
        return firstRun();
    std::unique_ptr<QWidget> window;
    if (std::strcmp(mode, "form") == 0) {
        Form1::useWindowFace(); // as the program does
        window = std::make_unique<Form1>();
    } else {
        window = std::make_unique<QWidget>();
        window->resize(708, 573);
        if (std::strcmp(mode, "text") == 0)
            (new QLabel(QStringLiteral("Runge Kutta Method"), window.get()))->move(20, 20);
        if (std::strcmp(mode, "labels") == 0) {
            Form1::useWindowFace();
            addLabels(window.get());
        }
    }
    FirstPaint firstPaint;
    window->installEventFilter(&firstPaint);
    window->show();
    // The window is painted first and its children after it, all in one pass that ends by
    // putting the frame on the screen before control comes back here.
    while (!firstPaint.painted)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    const long long start = argc > 2 ? std::atoll(argv[2]) : 0;
    std::printf("%lld %lld\n", now.tv_sec * 1'000'000'000LL + now.tv_nsec - start,
                used.tv_sec * 1'000'000'000LL + used.tv_nsec);
    std::fflush(stdout);
    std::_Exit(0);
}
