/*
 * Walks the argument vector once from left to right, filling an Options value and stopping at the
 * first argument it cannot accept. The caller gets either the filled value, or nothing plus an
 * error text, or nothing plus an empty error text. That last case is how a request for help is
 * reported, and main relies on it to choose between exit codes 0 and 2.
 */
#include "app/Options.h"

#include <cstdlib>

namespace app {

const char* Usage() {
    return "usage: game [--headless | --offscreen] [--fullscreen] [--frames N] [--dt S]\n"
           "            [--data-dir DIR] [--assets DIR] [--scene NAME|FILE] [--scenario FILE]\n"
           "            [--screenshot FILE@FRAME]...\n";
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Moves i on to the value it returns, so the loop's own ++i then steps past it. When the
        // option is the last argument it sets the error and returns null, and the caller must give
        // up at once.
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                error = arg + " needs " + what;
                return nullptr;
            }
            return argv[++i];
        };
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--offscreen") {
            o.offscreen = true;
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--frames") {
            const char* v = value("a number of frames");
            if (!v) return std::nullopt;
            char* end = nullptr;
            o.frames = std::strtol(v, &end, 10);
            // strtol stops at the first character it cannot use, so a leftover such as the "x" in
            // "12x" is an error. Negative counts are refused because -1 is the default that means
            // "not given"; 0 is accepted.
            if (*end || o.frames < 0) {
                error = "--frames needs a whole number, got " + std::string(v);
                return std::nullopt;
            }
        } else if (arg == "--dt") {
            const char* v = value("seconds per frame");
            if (!v) return std::nullopt;
            char* end = nullptr;
            o.dt = std::strtof(v, &end);
            // Zero is refused as well, since 0 in Options stands for "no step given".
            if (*end || o.dt <= 0.f) {
                error = "--dt needs a positive number, got " + std::string(v);
                return std::nullopt;
            }
        } else if (arg == "--data-dir") {
            const char* v = value("a folder");
            if (!v) return std::nullopt;
            o.dataDir = v;
        } else if (arg == "--assets") {
            const char* v = value("a folder");
            if (!v) return std::nullopt;
            o.assetsDir = v;
        } else if (arg == "--scene") {
            const char* v = value("a scene name or file");
            if (!v) return std::nullopt;
            o.scene = v;
        } else if (arg == "--scenario") {
            const char* v = value("a scenario file");
            if (!v) return std::nullopt;
            o.scenario = v;
        } else if (arg == "--screenshot") {
            const char* v = value("FILE@FRAME");
            if (!v) return std::nullopt;
            std::string s = v;
            size_t at = s.rfind('@');
            char* end = nullptr;
            long frame = at == std::string::npos ? -1 : std::strtol(s.c_str() + at + 1, &end, 10);
            if (at == std::string::npos || at == 0 || frame < 0 || *end) {
                error = "--screenshot needs FILE@FRAME, got " + s;
                return std::nullopt;
            }
            o.screenshots.push_back({s.substr(0, at), frame});
        } else if (arg == "--help" || arg == "-h") {
            // An empty error tells the caller that help was asked for and nothing went wrong.
            error = "";
            return std::nullopt;
        } else {
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    // Tested after the loop so that the order of the two options does not matter.
    if (o.headless && o.offscreen) {
        error = "--headless and --offscreen exclude each other";
        return std::nullopt;
    }
    return o;
}

}  // namespace app
