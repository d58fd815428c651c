// SPDX-License-Identifier: MIT
// a11y_driver: the window, in the user's language, driven from the keyboard by commands read
// line by line from standard input, for a screen reader's stand-in in another process to listen
// to. After each command it answers "ok" on standard output once the window has handled it.
//
//   key CONTROL KEY [shift] [ctrl]   a key pressed in the control (Down, A, C, Space, Home, ...)
//   type CONTROL TEXT                TEXT typed into the control, then Enter
//   select ROW                       the equation list's row chosen from the keyboard
//   menu CONTROL                     the control's context menu opened as the Menu key does
//   menukey KEY                      a key pressed in the open menu

#include "desktop/translations.h"
#include "desktop/form1.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenu>
#include <QSocketNotifier>
#include <QTest>

#include <cstdio>
#include <unistd.h>

namespace {

Qt::Key keyNamed(const QString& name) {
    if (name.size() == 1)
        return static_cast<Qt::Key>(Qt::Key_A + (name.at(0).toUpper().unicode() - 'A'));
    const std::pair<const char*, Qt::Key> keys[] = {
        {"Down", Qt::Key_Down}, {"Up", Qt::Key_Up},         {"Space", Qt::Key_Space},
        {"Home", Qt::Key_Home}, {"End", Qt::Key_End},       {"Return", Qt::Key_Return},
        {"Tab", Qt::Key_Tab},   {"Escape", Qt::Key_Escape}, {"Right", Qt::Key_Right},
    };
    for (const auto& [text, key] : keys)
        if (name == QLatin1String(text))
            return key;
    return Qt::Key_unknown;
}

void answer(const char* text) {
    std::printf("%s\n", text);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("a11y_driver"));
    loadTranslations(app);
    Form1::useWindowFace();
    Form1 form;
    form.setMessageHandler([](QWidget*, const QString& text) {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    });
    form.show();
    form.activateWindow();

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &form, [&form, &input] {
        char line[512];
        if (!std::fgets(line, sizeof line, stdin)) {
            input.setEnabled(false);
            QApplication::quit();
            return;
        }
        const QStringList words = QString::fromUtf8(line).trimmed().split(QLatin1Char(' '));
        const QString command = words.value(0);
        QWidget* control = form.findChild<QWidget*>(words.value(1));
        if (command == QLatin1String("key") && control) {
            Qt::KeyboardModifiers modifiers;
            if (words.contains(QLatin1String("shift")))
                modifiers |= Qt::ShiftModifier;
            if (words.contains(QLatin1String("ctrl")))
                modifiers |= Qt::ControlModifier;
            control->setFocus(Qt::TabFocusReason);
            QTest::keyClick(control, keyNamed(words.value(2)), modifiers);
        } else if (command == QLatin1String("type") && control) {
            control->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(control, words.value(2));
            QTest::keyClick(control, Qt::Key_Return);
        } else if (command == QLatin1String("select")) {
            form.List2->setFocus(Qt::TabFocusReason);
            form.List2->setCurrentRow(words.value(1).toInt());
        } else if (command == QLatin1String("menu") && control) {
            control->setFocus(Qt::TabFocusReason);
            const QPoint at = control->rect().center();
            answer("ok");
            QContextMenuEvent request(QContextMenuEvent::Keyboard, at, control->mapToGlobal(at));
            QApplication::sendEvent(control, &request); // returns when the menu closes
            return;
        } else if (command == QLatin1String("menukey")) {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
                QTest::keyClick(menu, keyNamed(words.value(1)));
        } else {
            answer("unknown command");
            return;
        }
        answer("ok");
    });
    return QApplication::exec();
}
