/*
 * Runs LinkOpener against a small shell script standing in for the system opener and checks what
 * reaches it, what is refused and what is left behind. The fixture writes the script into a new
 * temporary folder and points LinkOpener at it; the script drops its results in that same folder.
 * Because the opener runs as a separate process, the tests poll for those files instead of reading
 * them straight after Open. The program path, the record-only switch and the recorded list are
 * static state of LinkOpener, so TearDown resets them for the next test.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/services/LinkOpener.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Upper bound only: polling ends as soon as the expected files exist, so the full ten seconds pass
// only when a run fails to show up.
constexpr auto kWaitLimit = std::chrono::seconds(10);

// Stands in for the system opener: each run leaves a file "run.<pid>" holding its
// argument count on the first line, then every argument followed by a NUL byte.
constexpr const char* kRecorderScript = R"(#!/bin/sh
out="$(dirname "$0")/run.$$"
{ printf '%s\n' "$#"; for arg in "$@"; do printf '%s\0' "$arg"; done; } > "$out.part"
mv "$out.part" "$out"
)";

struct OpenerRun {
    // Stays -1 until a count is read; the script itself can never write a negative one.
    int count = -1;
    std::vector<std::string> args;
};

class LinkOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal.
        char folder[] = "/tmp/link_opener_XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        dir_ = folder;
        script_ = dir_ / "recorder";
        // The temporary stream closes at the end of this statement. That flushes the script and
        // leaves it not open for writing, which matters because Linux refuses to execute a file
        // that is still open for writing.
        std::ofstream(script_) << kRecorderScript;
        // A newly created file has no execute permission, so without this the script could not be
        // started.
        fs::permissions(script_, fs::perms::owner_all);
        LinkOpener::SetProgram(script_.string());
    }
    void TearDown() override {
        LinkOpener::SetProgram(LinkOpener::kSystemOpener);
        LinkOpener::SetRecordOnly(false);
        LinkOpener::ClearRecorded();
        fs::remove_all(dir_);
    }

    std::vector<fs::path> RunFiles() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            std::string name = entry.path().filename().string();
            // The script writes to a ".part" name and renames it when done. Skipping that name
            // means a half-written run is never counted or read.
            if (name.starts_with("run.") && !name.ends_with(".part")) files.push_back(entry.path());
        }
        return files;
    }

    // Waits (bounded) for the recorder to have run `count` times in all, then reads the runs.
    std::vector<OpenerRun> WaitForRuns(std::size_t count) const {
        auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
        // A timeout is not reported here: the loop just ends and the runs found so far are
        // returned, so callers have to check the size of the result.
        while (RunFiles().size() < count && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        std::vector<OpenerRun> runs;
        for (const fs::path& file : RunFiles()) {
            std::ifstream in(file, std::ios::binary);
            std::stringstream content;
            content << in.rdbuf();
            std::string text = content.str();
            OpenerRun run;
            std::size_t newline = text.find('\n');
            if (newline == std::string::npos) continue;
            run.count = std::stoi(text.substr(0, newline));
            for (std::size_t at = newline + 1; at < text.size();) {
                std::size_t end = text.find('\0', at);
                if (end == std::string::npos) break;
                run.args.push_back(text.substr(at, end - at));
                at = end + 1;
            }
            runs.push_back(run);
            // Each run is consumed once read, so a later WaitForRuns(1) waits for a new run
            // instead of finding the old one. RunFiles has already returned its full list, so
            // removing files here does not disturb a directory walk.
            fs::remove(file);
        }
        return runs;
    }

    fs::path dir_;
    fs::path script_;
};

TEST_F(LinkOpenerTest, EachLinkReachesTheOpenerAsExactlyOneArgumentAndNothingElseRuns) {
    // Path prefix for files that would appear only if a shell interpreted part of a link: ran1
    // after the semicolon, ran2 and ran3 by command substitution, ran4 through tee and ran5
    // through the redirection.
    const std::string trap = dir_.string() + "/ran";
    const std::string links[] = {
        "https://example.com/privacy",
        "HTTP://example.com/",
        "mailto:support@example.com",
        "https://example.com/?a=1; touch " + trap + "1",
        "https://$(touch " + trap + "2)",
        "https://`touch " + trap + "3`",
        "https://it's \"quoted\"  and spaced out | tee " + trap + "4 > " + trap + "5 &",
        "https://line\nbreak",
    };
    for (const std::string& link : links) {
        SCOPED_TRACE(link);
        ASSERT_TRUE(LinkOpener::Open(link));
        std::vector<OpenerRun> runs = WaitForRuns(1);
        ASSERT_EQ(runs.size(), 1u);
        // The count comes from the shell's own "$#", so it checks the number of arguments
        // independently of the NUL splitting.
        EXPECT_EQ(runs[0].count, 1);
        ASSERT_EQ(runs[0].args.size(), 1u);
        EXPECT_EQ(runs[0].args[0], link);
    }
    for (int i = 1; i <= 5; ++i) EXPECT_FALSE(fs::exists(trap + std::to_string(i))) << i;
}

TEST_F(LinkOpenerTest, OpenLeavesNoChildToReap) {
    ASSERT_TRUE(LinkOpener::Open("https://example.com/rate"));
    // Seeing the run first proves that the opener really started; otherwise having no child would
    // prove nothing.
    ASSERT_EQ(WaitForRuns(1).size(), 1u);
    // The opener was handed to init; we have no child left, running or dead.
    errno = 0;
    // With WNOHANG, 0 would mean a child still running and a positive value a dead one just
    // reaped. Only -1 with ECHILD rules out both.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST_F(LinkOpenerTest, RecordOnlyKeepsLinksAndStartsNothing) {
    LinkOpener::SetRecordOnly(true);
    EXPECT_TRUE(LinkOpener::Open("https://example.com/privacy"));
    EXPECT_TRUE(LinkOpener::Open("mailto:a@example.com"));
    // The scheme check applies in record-only mode too: this link is refused and must be missing
    // from the recorded list below.
    EXPECT_FALSE(LinkOpener::Open("file:///etc/passwd"));
    EXPECT_EQ(LinkOpener::Recorded(),
              (std::vector<std::string>{"https://example.com/privacy", "mailto:a@example.com"}));

    // Only the run after record-only mode ends shows up.
    LinkOpener::SetRecordOnly(false);
    ASSERT_TRUE(LinkOpener::Open("https://example.com/after"));
    std::vector<OpenerRun> runs = WaitForRuns(1);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].args, std::vector<std::string>{"https://example.com/after"});
    // Leaving record-only mode keeps the two recorded links, and a link that is really opened is
    // not added to them.
    EXPECT_EQ(LinkOpener::Recorded().size(), 2u);
}

TEST_F(LinkOpenerTest, RefusalsAreLoggedFailures) {
    struct Case {
        std::string program;
        std::string link;
        std::string logged;
    };
    // The first row pairs a good link with a program that does not exist, so the failure comes
    // from starting it. The other rows have a working program and fail on the link alone.
    const Case cases[] = {
        {(dir_ / "absent-opener").string(), "https://example.com/", "absent-opener"},
        {script_.string(), "--help", "only http, https and mailto links"},
        {script_.string(), "-x https://example.com/", "-x https://example.com/"},
        {script_.string(), "", "only http, https and mailto links"},
        {script_.string(), "file:///etc/passwd", "file:///etc/passwd"},
        {script_.string(), "/usr/bin/xterm", "/usr/bin/xterm"},
        {script_.string(), "javascript:alert(1)", "only http, https and mailto links"},
        {script_.string(), "https:", "only http, https and mailto links"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        // Created anew for each case, so the error count of 1 covers a single refusal.
        LogCapture capture;
        LinkOpener::SetProgram(c.program);
        EXPECT_FALSE(LinkOpener::Open(c.link));
        EXPECT_EQ(capture.ErrorCount(), 1);
        EXPECT_TRUE(capture.Contains(c.logged));
    }
    LinkOpener::SetProgram(script_.string());
    ASSERT_TRUE(LinkOpener::Open("https://example.com/after"));
    std::vector<OpenerRun> runs = WaitForRuns(1);
    // Exactly one run also shows that none of the refused links above reached the script, since
    // their files would still be in the folder.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].args, std::vector<std::string>{"https://example.com/after"});
}

TEST_F(LinkOpenerTest, TheOpenerInheritsNoDescriptorOfOurs) {
    // One descriptor opened without close-on-exec (as a library might), and the log file.
    int leaky = ::open((dir_ / "leaky").c_str(), O_CREAT | O_WRONLY, 0600);
    // Numbers 0 to 2 are the standard streams, which the child may rightly have, so the comparison
    // at the end needs a number above them.
    ASSERT_GE(leaky, 3);
    Log::SetFile((dir_ / "game.log").string());
    Log::Info("log file open");
    int logFd = -1;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        // The error_code overload keeps an entry that vanishes during the walk from throwing; it
        // yields an empty path, which does not match the log file.
        if (fs::read_symlink(entry.path(), ec) == dir_ / "game.log")
            logFd = std::stoi(entry.path().filename().string());
    }
    ASSERT_GE(logFd, 3);
    fs::path lister = dir_ / "lister";
    // "$$" is the process id of the script's shell, so the list shows what the opener was given
    // and not what ls opened for itself.
    std::ofstream(lister) << R"(#!/bin/sh
ls /proc/$$/fd > "$(dirname "$0")/fds.part"
mv "$(dirname "$0")/fds.part" "$(dirname "$0")/fds"
)";
    fs::permissions(lister, fs::perms::owner_all);
    LinkOpener::SetProgram(lister.string());
    ASSERT_TRUE(LinkOpener::Open("https://example.com/"));
    auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
    while (!fs::exists(dir_ / "fds") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Log::SetFile("");
    ::close(leaky);
    std::ifstream in(dir_ / "fds");
    std::vector<int> inherited;
    for (std::string fd; in >> fd;) inherited.push_back(std::stoi(fd));
    // With an empty list both counts below would be zero and the test would pass without having
    // checked anything.
    ASSERT_FALSE(inherited.empty());
    // A descriptor keeps its number across fork and exec, so an inherited one would show up under
    // the same number.
    EXPECT_EQ(std::count(inherited.begin(), inherited.end(), leaky), 0);
    EXPECT_EQ(std::count(inherited.begin(), inherited.end(), logFd), 0);
}

}  // namespace
