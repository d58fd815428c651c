// SPDX-License-Identifier: MIT
#include "core/wording.h"
#include "solver/run.h"
#include "desktop/translations.h"
#include "desktop/form1.h"

#include <QApplication>
#include <QByteArray>
#include <QList>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

// Every text the program prints for people is looked up in its catalogue under this context.
std::string say(const char* source) {
    return core::wording::translate("zudozurize", source);
}

std::string say(const char* source, const std::string& argument) {
    // Translates first and then fills %1, so the translated text decides where the argument goes.
    return core::wording::fill(core::wording::translate("zudozurize", source), {argument});
}

// QT_TRANSLATE_NOOP only marks the text for the catalogue; it is translated when main prints it,
// with %1 set to the solver's step.
constexpr const char* kHelp = QT_TRANSLATE_NOOP("zudozurize", R"(Usage: zudozurize [OPTION]...
Opens the ZudozUrize window, which solves y' = f(x, y) with the classical
fourth-order Runge-Kutta method at a step of %1 and shows every step as a
red dot for y, a blue dot for y' and a row of x and y.

Options:
  -h, --help          print this help and exit
  --version           print the version and exit

Qt's own options are accepted as well, among them:
  -platform NAME      window system: xcb (X11), wayland, offscreen, ...
  -display DISPLAY    the X display to open the window on
  -style STYLE        widget style, such as Fusion
  -reverse            lay the window out from right to left

Exit status: 0 when the window was closed; 1 when it could not be opened;
2 for a wrong option. The rows of one run are printed without a window by
zudozurize-table.
)");

// Qt's options as QGuiApplication, QApplication and the X11 plugin take them, with one dash or
// two; those that take a value accept it as the next argument, some also after "=".
constexpr std::string_view kQtValueOptions[] = {"platform",
                                                "platformpluginpath",
                                                "platformtheme",
                                                "plugin",
                                                "qwindowgeometry",
                                                "geometry",
                                                "qwindowtitle",
                                                "title",
                                                "qwindowicon",
                                                "icon",
                                                "session",
                                                "style",
                                                "stylesheet",
                                                "display",
                                                "name",
                                                "visual"};
// Names that may carry their value after '='. style, stylesheet and session are also in the value
// list, so both '-style Fusion' and '-style=Fusion' pass.
constexpr std::string_view kQtEqualsOptions[] = {"style", "stylesheet", "session", "qmljsdebugger"};
// Flags take no value, so nothing after them is skipped.
constexpr std::string_view kQtFlags[] = {"reverse", "widgetcount", "testability",
                                         "sync",    "nograb",      "dograb"};

std::string shown(std::string_view argument) {
    return core::wording::quoted(argument, core::wording::Quoting::TerminalCodePoints);
}

// The array's length is deduced from the reference, so each list is searched whole without passing
// a count.
template <std::size_t N> bool contains(const std::string_view (&names)[N], std::string_view name) {
    for (std::string_view known : names)
        if (known == name)
            return true;
    return false;
}

struct Arguments {
    enum Action { OpenWindow, Help, Version, Wrong } action = OpenWindow;
    std::string error;
    std::string platform; // from -platform, else empty
    std::string display;  // from -display, else empty
};

Arguments parse(int argc, char** argv) {
    Arguments result;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // The scan stops at the first help, version or wrong argument: '--help --bogus' prints
        // help, while '--bogus --help' is an error.
        if (arg == "-h" || arg == "--help")
            return {Arguments::Help, {}, {}, {}};
        if (arg == "--version")
            return {Arguments::Version, {}, {}, {}};
        // One or two dashes are stripped the same way, so '-platform' and '--platform' both give
        // the name platform; a word with no dash is refused.
        std::string_view name = arg;
        if (name.starts_with("--"))
            name.remove_prefix(2);
        else if (name.starts_with("-"))
            name.remove_prefix(1);
        else
            return {Arguments::Wrong,
                    say(QT_TRANSLATE_NOOP("zudozurize", "unexpected argument %1"), shown(arg)),
                    {},
                    {}};
        const std::size_t equals = name.find('=');
        // A listed name with '=' carries its own value. An unlisted one goes on whole, so
        // '-platform=xcb' is checked as the name 'platform=xcb' and refused as unknown.
        if (equals != std::string_view::npos && contains(kQtEqualsOptions, name.substr(0, equals)))
            continue;
        if (contains(kQtFlags, name))
            continue;
        if (!contains(kQtValueOptions, name))
            return {Arguments::Wrong,
                    say(QT_TRANSLATE_NOOP("zudozurize", "unknown option %1"), shown(arg)),
                    {},
                    {}};
        // A value option given as the last argument has nothing left to take.
        if (i + 1 == argc)
            return {Arguments::Wrong,
                    say(QT_TRANSLATE_NOOP("zudozurize", "option %1 needs a value"), shown(arg)),
                    {},
                    {}};
        // The value is consumed here, so it is never read as an option. Only platform and display
        // are kept, and a repeat overwrites the earlier value.
        ++i;
        if (name == "platform")
            result.platform = argv[i];
        else if (name == "display")
            result.display = argv[i];
    }
    return result;
}

std::string environment(const char* name) {
    // An unset variable reads as empty, the same as one set to nothing.
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Global because the message handler, which gets no context of its own, reads it through
// whyNoWindow.
Arguments arguments;

// Without this check the toolkit aborts with a long message about platform plugins.
bool displayAvailable() {
#ifdef __linux__
    // Any one of the five is enough: an explicit -platform or -display, or QT_QPA_PLATFORM, lets
    // the toolkit try even with neither display variable set.
    return !environment("DISPLAY").empty() || !environment("WAYLAND_DISPLAY").empty() ||
           !environment("QT_QPA_PLATFORM").empty() || !arguments.platform.empty() ||
           !arguments.display.empty();
#else
    return true;
#endif
}

// What the toolkit says while it connects to the window system is held back: if it then gives
// up, its fatal message (an abort that blames the installation) becomes one line that names the
// display, and the program ends with status 1; if it succeeds, the messages are passed on.
struct HeldMessage {
    QtMsgType type;
    // The context's strings are copied into byte arrays that the message owns, so a held message
    // can rebuild its QMessageLogContext when it is passed on later.
    QByteArray category, file, function;
    int line;
    QString text;
};
QList<HeldMessage> heldMessages;
// The handler that was installed before holdStartupMessage; passOnHeldMessages puts it back.
QtMessageHandler passOn = nullptr;

bool heldContains(const char* text) {
    for (const HeldMessage& message : heldMessages)
        if (message.text.contains(QLatin1String(text), Qt::CaseInsensitive))
            return true;
    return false;
}

// Checks the held messages in a fixed order: a missing plugin, then a failed X connection, then
// Wayland. Failing all three, it reports the first line of whatever was said.
std::string whyNoWindow(const QString& fatal) {
    std::string platform = arguments.platform;
    if (platform.empty())
        platform = environment("QT_QPA_PLATFORM");
    if (heldContains("could not find the Qt platform plugin")) {
        std::string why =
            say(QT_TRANSLATE_NOOP("zudozurize", "there is no window system plugin named %1"),
                shown(platform));
        const qsizetype listed = fatal.indexOf(QLatin1String("platform plugins are:"));
        if (listed >= 0) {
            // 21 is the length of 'platform plugins are:', so names starts just after it; a
            // trailing full stop is dropped.
            QString names = fatal.mid(listed + 21).trimmed();
            if (names.endsWith(QLatin1Char('.')))
                names.chop(1);
            why += say(QT_TRANSLATE_NOOP("zudozurize", " (available: %1)"), names.toStdString());
        }
        return why;
    }
    if (heldContains("could not connect to display")) {
        std::string display =
            arguments.display.empty() ? environment("DISPLAY") : arguments.display;
        if (display.empty())
            return say(QT_TRANSLATE_NOOP("zudozurize",
                                         "could not connect to an X display: DISPLAY is not set"));
        return say(QT_TRANSLATE_NOOP("zudozurize", "could not connect to the X display %1"),
                   shown(display));
    }
    // Also chosen when the platform name starts with wayland, even if no held message names
    // wl_display; with WAYLAND_DISPLAY unset, wayland-0 is shown.
    if (heldContains("wl_display") || platform.starts_with("wayland")) {
        std::string display = environment("WAYLAND_DISPLAY");
        return say(QT_TRANSLATE_NOOP("zudozurize", "could not connect to the Wayland display %1"),
                   shown(display.empty() ? "wayland-0" : display));
    }
    // The first held message is preferred over the fatal one, and only its first line is kept, so
    // the report stays on one line.
    QString first = heldMessages.isEmpty() ? fatal : heldMessages.first().text;
    first = first.section(QLatin1Char('\n'), 0, 0);
    return core::wording::fill(
        core::wording::translate(
            "zudozurize",
            QT_TRANSLATE_NOOP("zudozurize", "the window system %1 did not start: %2")),
        {shown(platform.empty() ? "default" : platform), first.toStdString()});
}

void holdStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // Only a fatal message ends the program; all others are kept in order until the toolkit is up.
    if (type == QtFatalMsg) {
        const std::string line =
            say(QT_TRANSLATE_NOOP("zudozurize", "zudozurize: cannot open the window: %1"),
                whyNoWindow(text)) +
            "\n";
        std::fputs(line.c_str(), stderr);
        // _exit runs no exit handlers and does not flush stdio, so the line is flushed by hand
        // first.
        std::fflush(stderr);
        _exit(1);
    }
    heldMessages.append(
        {type, context.category, context.file, context.function, context.line, text});
}

void passOnHeldMessages() {
    // The earlier handler goes back before the replay, so the replayed messages and every later
    // one reach it instead of being held again.
    qInstallMessageHandler(passOn);
    for (const HeldMessage& message : heldMessages)
        passOn(message.type,
               QMessageLogContext(message.file.constData(), message.line,
                                  message.function.constData(), message.category.constData()),
               message.text);
    heldMessages.clear();
}

// Returns the exit status: 0 once the text is written and flushed, or 1 if either step fails, as
// when stdout is a closed pipe, with the reason on stderr.
int printed(const char* text) {
    if (std::fputs(text, stdout) < 0 || std::fflush(stdout) != 0) {
        const std::string line = say(QT_TRANSLATE_NOOP("zudozurize", "zudozurize: write error: %1"),
                                     std::strerror(errno));
        std::fprintf(stderr, "%s\n", line.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    arguments = parse(argc, argv);
    switch (arguments.action) {
    case Arguments::Help:
        // The step is written in its shortest form before it fills the help's %1.
        return printed(say(kHelp, core::wording::shortest(solver::kStep)).c_str());
    case Arguments::Version:
        return printed("ZudozUrize " ZUDOZURIZE_VERSION "\n");
    case Arguments::Wrong:
        std::fprintf(
            stderr, "%s\n",
            say(QT_TRANSLATE_NOOP("zudozurize", "zudozurize: %1 (--help lists the options)"),
                arguments.error)
                .c_str());
        // Status 2 for a wrong option, as the help text says.
        return 2;
    case Arguments::OpenWindow:
        break;
    }
    // Ends with status 1 before any toolkit object is made.
    if (!displayAvailable()) {
        const std::string line = say(
            QT_TRANSLATE_NOOP("zudozurize", "zudozurize: no display to open the window on (neither "
                                            "DISPLAY nor WAYLAND_DISPLAY is set); to run it on a "
                                            "virtual display, use xvfb-run zudozurize"));
        std::fprintf(stderr, "%s\n", line.c_str());
        return 1;
    }

    QApplication::setApplicationName(QStringLiteral("ZudozUrize"));
    QApplication::setApplicationVersion(QStringLiteral(ZUDOZURIZE_VERSION));
    QApplication::setOrganizationDomain(QStringLiteral("zudozurize.org"));
    // The compositor's app_id and the launcher's entry must agree to match window and launcher.
    QApplication::setDesktopFileName(QStringLiteral("org.zudozurize.ZudozUrize"));
    // The holding handler must be in place before QApplication's constructor, which connects to
    // the window system; the held messages are handed on right after it returns.
    passOn = qInstallMessageHandler(holdStartupMessage);
    QApplication app(argc, argv);
    passOnHeldMessages();
    loadTranslations(app);
    QApplication::setApplicationDisplayName(QStringLiteral("ZudozUrize"));
    // Before the window: its controls lay out their text once as they are made, and with the
    // desktop's default face that would load one face more than the window shows.
    Form1::useWindowFace();
    Form1 window;
    window.show();
    return app.exec();
}
