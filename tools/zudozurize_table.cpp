// SPDX-License-Identifier: MIT
// zudozurize-table FNUM X1 Y1 X2: prints the rows of one run, exactly as the window lists them,
// or with --sound the run's curve as the window plays it. Standard C++ only, so that it builds
// for WebAssembly too and prints the same bytes there.

#include "core/catalogue.h"
#include "core/session.h"
#include "core/sound.h"
#include "core/wording.h"
#include "solver/equations.h"
#include "solver/numberreader.h"
#include "solver/rowtext.h"
#include "solver/run.h"
#include "solver/utf8.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Every text the tool prints for people is looked up in its catalogue under this context.
std::string say(const char* source) {
    return core::wording::translate("zudozurize-table", source);
}

std::string usage() {
    return say(QT_TRANSLATE_NOOP("zudozurize-table",
                                 "usage: zudozurize-table [--full | --sound=y|y' [--speed=N]] [--] "
                                 "FNUM X1 Y1 X2"));
}

enum ExitStatus { kCompleted = 0, kStopped = 1, kWrongArgument = 2, kWriteError = 3 };

// The numbers in the help are the solver's own: the step as %1, the decimals of x and y as %2 and
// %3.
std::string helpText() {
    const std::string step = core::wording::shortest(solver::kStep);
    std::string help = usage();
    help += core::wording::fill(
        say(QT_TRANSLATE_NOOP("zudozurize-table", R"(
       zudozurize-table --help | --version

Prints the table of one fourth-order Runge-Kutta run of y' = f(x, y) from
(X1, Y1) towards X2 at a step of %1, one row per step: x with %2 decimals,
four blanks, y with %3 decimals. These are the rows the ZudozUrize window
lists for the same equation and values.

FNUM selects the equation:
)")),
        {step, std::to_string(solver::kXDecimals), std::to_string(solver::kYDecimals)});
    for (std::size_t i = 0; i < solver::kEquationTexts.size(); ++i)
        help += "  " + std::to_string(i + 1) + "  " + std::string(solver::kEquationTexts[i]) + "\n";
    help += core::wording::fill(say(QT_TRANSLATE_NOOP("zudozurize-table", R"(
X1, Y1 and X2 are read as the window reads its boxes: "." is the decimal
mark, an exponent such as 1e3 is allowed, and text that is not a number reads
as 0. Negative numbers are arguments, not options: zudozurize-table 2 -1.5 0 3
After --, every argument is taken as a number: zudozurize-table -- 1 -e 1 2

A run may have at most %1 steps.

Options:
  --full         print x and y with every digit they have: each as the shortest
                 decimal that reads back as the same double-precision number
  --sound=y, --sound=y'
                 write, instead of the rows, a WAV file (32-bit float, stereo,
                 %2 Hz) of y or y' as the window plays it: the dots within the
                 plot's width from left to right, the pitch following the value
                 and the stereo position following x
  --speed=N      the window's speed for --sound, 1 (slowest, %3 s) to %4
                 (fastest, %5 s); %6 when not given
  -h, --help     print this help and exit
  --version      print the version and exit

Exit status: 0 when every row or the whole sound was written; 1 when the run
was refused or stopped by an overflow (its message follows the rows printed
so far on standard error), or has no dot to play; 2 for a wrong argument; 3
when the output could not be written (a full disk, a closed pipe).
)")),
                                {core::wording::count(static_cast<double>(solver::kMaxPasses)),
                                 std::to_string(core::sound::kSampleRate),
                                 core::wording::shortest(core::sound::durationMs(1) / 1000.0),
                                 std::to_string(core::sound::kSpeeds),
                                 core::wording::shortest(
                                     core::sound::durationMs(core::sound::kSpeeds) / 1000.0),
                                 std::to_string(core::sound::kMiddleSpeed)});
    return help;
}

// The one line for a failed write, with its cause from errno.
int writeError() {
    const std::string line = say(QT_TRANSLATE_NOOP("zudozurize-table", "write error: %s"));
    std::fprintf(stderr, ("zudozurize-table: " + line + "\n").c_str(), std::strerror(errno));
    return kWriteError;
}

// Every byte the tool prints goes through here, so no failed write can pass for success.
bool writeAll(std::string_view text) {
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
        std::fflush(stdout) != 0) {
        if (errno == 0)
            errno = EIO;
        return false;
    }
    return true;
}

#ifdef __EMSCRIPTEN__
// Emscripten's standard output is a terminal that drops and rewrites bytes that are not text;
// node writes them to the descriptor itself, as they are.
// clang-format off
EM_JS(int, writeStandardOutput, (const char* data, int size), {
    const fs = require('fs');
    let done = 0;
    while (done < size) {
        try {
            done += fs.writeSync(1, HEAPU8.subarray(data + done, data + size));
        } catch (error) {
            if (error.code !== 'EAGAIN')
                return 0;
        }
    }
    return 1;
});
// clang-format on
#endif

// Bytes that are not text.
bool writeBinary(std::string_view bytes) {
#ifdef __EMSCRIPTEN__
    const bool written = writeStandardOutput(bytes.data(), static_cast<int>(bytes.size()));
    errno = written ? 0 : EIO;
    return written;
#else
    return writeAll(bytes);
#endif
}

std::string shown(std::string_view argument) {
    return core::wording::quoted(argument, core::wording::Quoting::TerminalEscapes);
}

// One line naming the wrong argument; the wording is a printf format so it can be translated whole.
template <class... Args> int usageError(const char* source, const Args&... args) {
    const std::string format = say(source);
    std::string what = format;
    if constexpr (sizeof...(args) > 0) {
        const int length = std::snprintf(nullptr, 0, format.c_str(), args...);
        what.assign(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
        std::snprintf(what.data(), what.size() + 1, format.c_str(), args...);
    }
    const std::string line =
        say(QT_TRANSLATE_NOOP("zudozurize-table", "zudozurize-table: %s (%s; --help explains)"));
    std::fprintf(stderr, (line + "\n").c_str(), what.c_str(), usage().c_str());
    return kWrongArgument;
}

// The equation number is the whole argument, a whole number from 1 to kEquationCount ("6.0" is
// 6); full-width digits and signs count as their ASCII forms, as in the window's boxes.
bool readEquationNumber(std::string_view text, int& fnum) {
    std::string ascii;
    for (std::size_t i = 0; i < text.size();) {
        const solver::Utf8Char c = solver::decodeUtf8(text, i);
        if (c.length == 0)
            return false;
        char32_t code = c.code;
        if (code >= 0xFF01 && code <= 0xFF5E) // the full-width forms of ASCII '!' to '~'
            code -= 0xFF01 - '!';
        if (code >= 0x80)
            return false;
        ascii += static_cast<char>(code);
        i += c.length;
    }
    std::size_t i = ascii.starts_with('+') ? 1 : 0;
    while (i + 1 < ascii.size() && ascii[i] == '0' && ascii[i + 1] != '.')
        ++i;
    static_assert(solver::kEquationCount <= 9, "one digit names every equation");
    if (i >= ascii.size() || ascii[i] < '1' || ascii[i] > '0' + solver::kEquationCount)
        return false;
    const int whole = ascii[i] - '0';
    ++i;
    if (i < ascii.size() && ascii[i] == '.') {
        ++i;
        while (i < ascii.size() && ascii[i] == '0')
            ++i;
    }
    if (i != ascii.size())
        return false;
    fnum = whole;
    return true;
}

bool looksLikeOption(std::string_view arg) {
    if (arg.size() < 2 || arg[0] != '-')
        return false;
    const char c = arg[1];
    return c == '-' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

class PrintingSink final {
public:
    explicit PrintingSink(bool full)
        : full_(full) {}

    void PlotDot(double, double, solver::Colour) {}

    void AddResultRow(const solver::ResultRow& row) {
        if (failed_)
            return;
        if (buffer_.size() > kFlushAt)
            flush();
        static_assert(solver::ResultRow::kMaxChars >= solver::ResultRow::kMaxFullChars);
        char text[solver::ResultRow::kMaxChars + 1];
        std::size_t length = full_ ? row.formatFull(text) : row.format(text);
        text[length++] = '\n';
        buffer_.append(text, length);
    }

    // False, with errno set, once any write has failed.
    bool flush() {
        if (!failed_ && !writeAll(buffer_)) {
            failed_ = true;
            error_ = errno;
        }
        buffer_.clear();
        errno = error_;
        return !failed_;
    }

private:
    static constexpr std::size_t kFlushAt = 1 << 16;
    bool full_;
    std::string buffer_;
    bool failed_ = false;
    int error_ = 0;
};

void appendLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A WAV file of IEEE float samples: the format chunk with its extension size, and the fact chunk
// that such files carry.
std::string wavFile(const std::vector<float>& samples) {
    using core::sound::kChannels;
    using core::sound::kSampleRate;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * sizeof(float));
    std::string out = "RIFF";
    appendLittleEndian(out, 4 + (8 + 18) + (8 + 4) + (8 + dataBytes), 4);
    out += "WAVEfmt ";
    appendLittleEndian(out, 18, 4);
    appendLittleEndian(out, 3, 2); // IEEE float
    appendLittleEndian(out, kChannels, 2);
    appendLittleEndian(out, kSampleRate, 4);
    appendLittleEndian(out, kSampleRate * kChannels * sizeof(float), 4);
    appendLittleEndian(out, kChannels * sizeof(float), 2);
    appendLittleEndian(out, 32, 2);
    appendLittleEndian(out, 0, 2);
    out += "fact";
    appendLittleEndian(out, 4, 4);
    appendLittleEndian(out, static_cast<std::uint32_t>(samples.size() / kChannels), 4);
    out += "data";
    appendLittleEndian(out, dataBytes, 4);
    for (const float sample : samples) {
        std::uint32_t bits;
        std::memcpy(&bits, &sample, sizeof bits);
        appendLittleEndian(out, bits, 4);
    }
    return out;
}

// The run made by a session as the window makes it, from the typed arguments as its boxes read
// them, then played.
int writeSound(int fnum, const std::vector<std::string_view>& operands, core::sound::Voice voice,
               int speed) {
    core::Session session;
    session.load();
    session.chooseEquation(fnum - 1);
    session.enter(core::Box::Text1, operands[1]);
    session.enter(core::Box::Text3, operands[2]);
    const core::Effects started = session.enter(core::Box::Text2, operands[3]);
    core::Effects ran = session.advance(solver::kMaxPasses + 1);
    const std::string why = !ran.message.empty() ? ran.message : started.message;
    if (!why.empty()) {
        std::fprintf(stderr, "zudozurize-table: %s\n", why.c_str());
        return kStopped;
    }
    session.setSpeed(speed);
    const core::Effects played = session.play(voice);
    if (!played.soundStarted) {
        std::fprintf(stderr, "zudozurize-table: %s\n", played.announcement.c_str());
        return kStopped;
    }
    return writeBinary(wavFile(session.sound())) ? kCompleted : writeError();
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> operands;
    bool optionsEnded = false;
    bool full = false;
    std::optional<core::sound::Voice> voice;
    int speed = core::sound::kMiddleSpeed;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (optionsEnded || !looksLikeOption(arg)) {
            operands.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--full") {
            full = true;
        } else if (arg == "--sound=y" || arg == "--sound=y'") {
            voice = arg == "--sound=y" ? core::sound::Voice::Solution : core::sound::Voice::Slope;
        } else if (arg.starts_with("--speed=")) {
            static_assert(core::sound::kSpeeds <= 9, "one digit names every speed");
            const std::string_view n = arg.substr(8);
            if (n.size() != 1 || n[0] < '1' || n[0] > '0' + core::sound::kSpeeds)
                return usageError(QT_TRANSLATE_NOOP("zudozurize-table",
                                                    "the speed must be a whole number from 1 to "
                                                    "%d, not \"%s\""),
                                  core::sound::kSpeeds, shown(n).c_str());
            speed = n[0] - '0';
        } else if (arg == "--help" || arg == "-h") {
            return writeAll(helpText()) ? kCompleted : writeError();
        } else if (arg == "--version") {
            return writeAll("zudozurize-table (ZudozUrize) " ZUDOZURIZE_VERSION "\n")
                       ? kCompleted
                       : writeError();
        } else {
            return usageError(QT_TRANSLATE_NOOP("zudozurize-table", "unknown option \"%s\""),
                              shown(arg).c_str());
        }
    }
    static constexpr const char* kNames[] = {"X1", "Y1", "X2"};
    constexpr std::size_t kOperandCount = 1 + std::size(kNames); // FNUM and the numbers
    if (operands.size() != kOperandCount)
        return usageError(QT_TRANSLATE_NOOP("zudozurize-table", "expected %zu arguments, got %zu"),
                          kOperandCount, operands.size());

    int fnum = 0;
    if (!readEquationNumber(operands[0], fnum))
        return usageError(QT_TRANSLATE_NOOP("zudozurize-table",
                                            "FNUM must be a whole number from 1 to %d, not \"%s\""),
                          solver::kEquationCount, shown(operands[0]).c_str());
    double values[std::size(kNames)];
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
        const solver::NumberReading reading = solver::readNumber(operands[i + 1]);
        if (reading.outOfRange)
            return usageError(
                QT_TRANSLATE_NOOP("zudozurize-table",
                                  "%s \"%s\" is beyond the range of double-precision numbers"),
                kNames[i], shown(operands[i + 1]).c_str());
        values[i] = reading.value;
    }

    if (full && voice)
        return usageError(QT_TRANSLATE_NOOP("zudozurize-table",
                                            "--full prints rows, --sound a sound: choose one"));
    if (voice)
        return writeSound(fnum, operands, *voice, speed);

    const solver::FormValues form{fnum, values[0], values[1], values[2]};
    PrintingSink sink(full);
    const solver::RunOutcome outcome = solver::run(form, sink);
    const bool written = sink.flush();
    const int error = errno;
    if (!outcome.ok())
        std::fprintf(
            stderr, "zudozurize-table: %s\n",
            core::wording::runOutcome(outcome, core::wording::OutcomeForm::Fragment).c_str());
    if (!written) {
        errno = error;
        return writeError();
    }
    return outcome.ok() ? kCompleted : kStopped;
}
