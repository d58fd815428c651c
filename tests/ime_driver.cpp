// SPDX-License-Identifier: MIT
// ime_driver, on an X display with an input method running: shows the real window and answers
// the commands read from its standard input, one a line, while the keys and clicks come from
// outside, through the X server and the input method, as a user's do.
//   focus BOX   gives BOX (Text1, Text2 or Text3) the keyboard focus
//   where NAME  prints the centre of control NAME on the screen: "x y"
//   state       prints each box as "NAME [TEXT] composing|idle", then "rows N", then each row
// Every answer ends with a line "end".

#include "desktop/form1.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSocketNotifier>

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

// What the input method is composing in each box, as its last event left it.
class Compositions : public QObject {
public:
    using QObject::QObject;
    QHash<QObject*, QString> preedit;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::InputMethod)
            preedit[watched] = static_cast<QInputMethodEvent*>(event)->preeditString();
        return false;
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Form1::useWindowFace();
    Form1 form;
    Compositions compositions;
    for (QLineEdit* box : {form.Text1, form.Text2, form.Text3})
        box->installEventFilter(&compositions);
    form.show();
    form.activateWindow();

    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        std::string line;
        if (!std::getline(std::cin, line)) {
            QApplication::quit();
            return;
        }
        const QStringList words = QString::fromStdString(line).split(' ');
        const QString name = words.value(1);
        if (words[0] == QLatin1String("focus")) {
            if (auto* box = form.findChild<QLineEdit*>(name))
                box->setFocus(Qt::MouseFocusReason);
        } else if (words[0] == QLatin1String("where")) {
            if (auto* control = form.findChild<QWidget*>(name)) {
                const QPoint centre = control->mapToGlobal(control->rect().center());
                std::printf("%d %d\n", centre.x(), centre.y());
            }
        } else if (words[0] == QLatin1String("state")) {
            for (QLineEdit* box : {form.Text1, form.Text2, form.Text3})
                std::printf("%s [%s] %s\n", qPrintable(box->objectName()), qPrintable(box->text()),
                            compositions.preedit.value(box).isEmpty() ? "idle" : "composing");
            const core::Results& rows = form.results();
            std::printf("rows %lld\n", static_cast<long long>(rows.size()));
            for (std::int64_t i = 0; i < rows.size(); ++i)
                std::printf("%s\n", rows.text(i).c_str());
        }
        std::printf("end\n");
        std::fflush(stdout);
    });
    return QApplication::exec();
}
