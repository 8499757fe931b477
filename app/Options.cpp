/*
 * Turns argv into an Options value in two passes: the first reads the arguments one by one, the
 * second refuses combinations that cannot act together and makes a scenario run headless unless it
 * is drawn offscreen. Both passes report through one error string and stop at the first problem.
 * The second has to wait for the first, since options may stand in any order and a conflict shows
 * only once all are read. It also asks the function for the default run length, to refuse
 * screenshots of frames the run would not reach.
 */
#include "app/Options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace app {

namespace {

// A whole number from `least` to `most`, the whole text and nothing else.
bool ParseWhole(const std::string& text, long least, long most, long& out) {
    // strtol reads an empty text as 0 with nothing left over, so only this test refuses it. A size
    // of "800x" arrives here with an empty right half.
    if (text.empty()) return false;
    // strtol does not clear errno on success, so an ERANGE left by an earlier call would make a
    // good number fail.
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    // `end` points at the first character not read: "12a" stops at the 'a' and fails. `out` is
    // written only after every test, so a refused text leaves it as it was.
    if (*end || errno == ERANGE || v < least || v > most) return false;
    out = v;
    return true;
}

std::string Range(long least, long most) {
    return std::to_string(least) + " to " + std::to_string(most);
}

// Holds the state of one parse: `i_` is the argument being read and `o_` gathers the result.
// Nothing resets `o_`, so an object serves a single Run. `error_` refers to the caller's string,
// which must outlive the parser.
class Parser {
public:
    Parser(int argc, char** argv, std::string& error) : argc_(argc), argv_(argv), error_(error) {}

    std::optional<Options> Run() {
        // Starts at 1 because argv[0] is the program. Value moves `i_` onto the value it takes, so
        // the loop's own step then lands on the next option.
        for (i_ = 1; i_ < argc_; ++i_)
            if (!One(argv_[i_])) return std::nullopt;
        if (!Consistent()) return std::nullopt;
        return o_;
    }

private:
    bool Fail(std::string message) {
        error_ = std::move(message);
        return false;
    }

    // The option's value; a missing or empty one fails with what it needs.
    bool Value(const std::string& option, const char* what, std::string& out) {
        if (i_ + 1 >= argc_) return Fail(option + " needs " + what);
        out = argv_[++i_];
        if (out.empty()) return Fail(option + " needs " + what + ", got an empty value");
        return true;
    }

    bool One(const std::string& arg) {
        std::string v;
        if (arg == "--headless") {
            o_.headless = true;
        } else if (arg == "--offscreen") {
            o_.offscreen = true;
        } else if (arg == "--fullscreen") {
            o_.fullscreen = true;
        } else if (arg == "--frames") {
            if (!Value(arg, "a number of frames", v)) return false;
            // The range starts at 0, which keeps the -1 in `frames` free to mean that no count was
            // given.
            if (!ParseWhole(v, 0, kMaxFrames, o_.frames))
                return Fail("--frames needs a whole number from " + Range(0, kMaxFrames) +
                            ", got " + v);
            framesGiven_ = true;
        } else if (arg == "--dt") {
            if (!Value(arg, "seconds per frame", v)) return false;
            char* end = nullptr;
            errno = 0;
            double dt = std::strtod(v.c_str(), &end);
            // strtod also reads "nan", which would pass both comparisons since they are false for
            // it; isfinite is what refuses it.
            if (*end || errno == ERANGE || !std::isfinite(dt) || dt <= 0 || dt > kMaxDt)
                return Fail("--dt needs seconds per frame above 0 and at most 1, got " + v);
            o_.dt = static_cast<float>(dt);
        } else if (arg == "--size") {
            if (!Value(arg, "WIDTHxHEIGHT", v)) return false;
            size_t x = v.find('x');
            long w = 0, h = 0;
            // "800x600" splits at the first 'x' into 800 and 600; "800x600x2" fails because its
            // second half is "600x2". Both halves go into locals, so a bad height does not leave a
            // new width behind.
            if (x == std::string::npos || !ParseWhole(v.substr(0, x), kMinSide, kMaxSide, w) ||
                !ParseWhole(v.substr(x + 1), kMinSide, kMaxSide, h))
                return Fail("--size needs WIDTHxHEIGHT in pixels, each from " +
                            Range(kMinSide, kMaxSide) + ", got " + v);
            o_.width = static_cast<int>(w);
            o_.height = static_cast<int>(h);
            // Width and height have defaults, so this flag is how Consistent tells a size that was
            // asked for.
            o_.sizeGiven = true;
        } else if (arg == "--data-dir") {
            if (!Value(arg, "a folder", o_.dataDir)) return false;
        } else if (arg == "--assets") {
            if (!Value(arg, "a folder", o_.assetsDir)) return false;
        } else if (arg == "--scene") {
            if (!Value(arg, "a scene name or file", o_.scene)) return false;
        } else if (arg == "--scenario") {
            if (!Value(arg, "a scenario file", o_.scenario)) return false;
        } else if (arg == "--screenshot") {
            if (!Value(arg, "FILE@FRAME", v)) return false;
            size_t at = v.rfind('@');
            long frame = 0;
            if (at == std::string::npos || at == 0 ||
                !ParseWhole(v.substr(at + 1), 0, kMaxFrames, frame))
                return Fail("--screenshot needs FILE@FRAME with a frame from " +
                            Range(0, kMaxFrames) + ", got " + v);
            o_.screenshots.push_back({v.substr(0, at), frame});
        } else if (arg == "--help" || arg == "-h") {
            return Fail("");
        } else {
            return Fail("unknown option " + arg);
        }
        return true;
    }

    // Options that exclude each other or cannot act in the run they ask for.
    bool Consistent() {
        if (o_.headless && o_.offscreen)
            return Fail("--headless and --offscreen exclude each other");
        bool scripted = !o_.scenario.empty();
        // Has to precede the checks below and FrameLimit, which read `headless`. A scenario with
        // --size therefore fails unless --offscreen is given too.
        if (scripted && !o_.offscreen) o_.headless = true;
        const char* why =
            scripted && o_.headless ? " (a scenario runs headless unless --offscreen)" : "";
        if (o_.headless && !o_.screenshots.empty())
            return Fail(
                "--screenshot needs a drawn run (a window or --offscreen); this run is "
                "headless" +
                std::string(why));
        if (o_.headless && o_.sizeGiven)
            return Fail("--size needs a drawn run (a window or --offscreen); this run is headless" +
                        std::string(why));
        if (o_.fullscreen && (o_.headless || o_.offscreen))
            return Fail("--fullscreen needs a window; this run is " +
                        std::string(o_.headless ? "headless" : "offscreen"));
        if (scripted && framesGiven_)
            return Fail("--frames cannot act in a scenario run (its steps decide the frames)");
        // Frames count from 0: with the offscreen default of 300, frame 299 is accepted and 300
        // refused. A negative limit means no end, and a scenario's length is not known here.
        long limit = FrameLimit(o_);
        for (const Screenshot& shot : o_.screenshots)
            if (!scripted && limit >= 0 && shot.frame >= limit)
                return Fail("--screenshot " + shot.file + "@" + std::to_string(shot.frame) +
                            ": the run ends after " + std::to_string(limit) +
                            " frames (the last is " + std::to_string(limit - 1) + ")");
        return true;
    }

    int argc_;
    char** argv_;
    std::string& error_;
    int i_ = 1;
    Options o_;
    bool framesGiven_ = false;
};

}  // namespace

const char* Usage() {
    return "usage: game [--headless | --offscreen] [--fullscreen] [--size WxH] [--frames N]\n"
           "            [--dt S] [--data-dir DIR] [--assets DIR] [--scene NAME|FILE]\n"
           "            [--scenario FILE] [--screenshot FILE@FRAME]...\n";
}

// An explicit count wins, 0 included. For a scenario, `headless` has its final value only after
// Consistent has run.
long FrameLimit(const Options& o) {
    if (o.frames >= 0) return o.frames;
    if (o.headless) return 600;
    return o.offscreen ? 300 : -1;
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    return Parser(argc, argv, error).Run();
}

}  // namespace app
