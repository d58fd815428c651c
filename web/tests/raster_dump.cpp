// SPDX-License-Identifier: MIT
// The plot's device pixels after a session, as the desktop window holds them, for the page's
// tests to compare with what the browser shows. Writes RGBA bytes, row after row; or, after a
// step that plays, the samples the session last played, as 32-bit little-endian floats.
//
// Usage: raster_dump WIDTH HEIGHT RATIO STEP...
// where a STEP is equation=ROW (from 0), ready, help, BOX=TEXT for Enter in Text1, Text2 or
// Text3 with that text, speed=N, or play=y or play=slope.

#include "core/session.h"

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fputs("usage: raster_dump WIDTH HEIGHT RATIO STEP...\n", stderr);
        return 2;
    }
    core::Session session;
    bool played = false;
    session.raster().resize(std::atoi(argv[1]), std::atoi(argv[2]), std::strtod(argv[3], nullptr));
    session.load();
    for (int i = 4; i < argc; ++i) {
        const std::string step = argv[i];
        const std::size_t equals = step.find('=');
        const std::string name = step.substr(0, equals);
        const std::string value = equals == std::string::npos ? "" : step.substr(equals + 1);
        core::Effects effects;
        if (name == "equation")
            effects = session.chooseEquation(std::atoi(value.c_str()));
        else if (name == "ready")
            effects = session.ready();
        else if (name == "help")
            effects = session.help();
        else if (name == "Text1")
            effects = session.enter(core::Box::Text1, value);
        else if (name == "Text2")
            effects = session.enter(core::Box::Text2, value);
        else if (name == "Text3")
            effects = session.enter(core::Box::Text3, value);
        else if (name == "speed")
            effects = session.setSpeed(std::atoi(value.c_str()));
        else if (name == "play" && value == "y")
            effects = session.play(core::sound::Voice::Solution);
        else if (name == "play" && value == "slope")
            effects = session.play(core::sound::Voice::Slope);
        else {
            std::fprintf(stderr, "raster_dump: unknown step %s\n", step.c_str());
            return 2;
        }
        if (effects.runStarted)
            session.advance(std::numeric_limits<std::uint64_t>::max());
        played = played || name == "play";
    }
    if (played) {
        static_assert(std::endian::native == std::endian::little,
                      "the page's samples are little-endian");
        const std::vector<float>& samples = session.sound();
        return std::fwrite(samples.data(), sizeof(float), samples.size(), stdout) == samples.size()
                   ? 0
                   : 1;
    }
    const core::Raster& raster = session.raster();
    std::vector<unsigned char> bytes;
    bytes.reserve(static_cast<std::size_t>(raster.deviceWidth()) * raster.deviceHeight() * 4);
    for (int k = 0; k < raster.deviceWidth() * raster.deviceHeight(); ++k) {
        const core::Rgb pixel = raster.pixels()[k];
        bytes.insert(bytes.end(), {static_cast<unsigned char>(pixel >> 16),
                                   static_cast<unsigned char>(pixel >> 8),
                                   static_cast<unsigned char>(pixel), 0xFF});
    }
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() ? 0 : 1;
}
