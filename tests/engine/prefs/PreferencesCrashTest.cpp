/*
 * Checks that a preference write that has returned survives the sudden death of its process. A
 * forked child writes numbered keys and reports each number over a pipe; the parent kills it after
 * enough reports, collects the rest from the pipe, then opens the same file and reads every
 * reported key back. Key, kind and value all follow from the number, so the numbers are all that
 * has to cross the pipe.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "tests/engine/prefs/PrefsFixture.h"

namespace engine::test {
namespace {

constexpr int32_t kReportsBeforeKill = 300;
constexpr int32_t kMaxWrites = 10000000;

std::string KeyOf(int32_t n) {
    return "crash/" + std::to_string(n);
}

// The n-th write cycles through the three kinds.
void WriteNth(int32_t n) {
    // For example, n = 4 stores the float 4.5 under "crash/4". The largest integer, just under 70
    // million, fits an int32_t.
    switch (n % 3) {
        case 0:
            Preferences::SetInt(KeyOf(n), n * 7);
            break;
        case 1:
            Preferences::SetFloat(KeyOf(n), static_cast<float>(n) + 0.5f);
            break;
        default:
            Preferences::SetString(KeyOf(n), "value-" + std::to_string(n));
            break;
    }
}

void ExpectNth(int32_t n) {
    SCOPED_TRACE(KeyOf(n));
    // A failed assertion leaves this function only; the caller's loop has to check for failure
    // itself.
    ASSERT_TRUE(Preferences::HasKey(KeyOf(n)));
    switch (n % 3) {
        case 0:
            // The fallback of -1 can't be mistaken for a stored value, as those are never
            // negative.
            EXPECT_EQ(Preferences::GetInt(KeyOf(n), -1), n * 7);
            break;
        case 1:
            EXPECT_EQ(Preferences::GetFloat(KeyOf(n), -1.f), static_cast<float>(n) + 0.5f);
            break;
        default:
            EXPECT_EQ(Preferences::GetString(KeyOf(n)), "value-" + std::to_string(n));
            break;
    }
}

// Writes forever, reporting each key on the pipe once its write has returned.
[[noreturn]] void RunWriter(const std::filesystem::path& file, int reportFd) {
    // Has the kernel kill the writer if the test process dies first, so it is not left running.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The child leaves by _exit so that it neither runs the exit handlers nor flushes the buffers
    // it inherited from the test program.
    if (!Preferences::Open(file)) _exit(2);
    for (int32_t n = 0; n < kMaxWrites; ++n) {
        WriteNth(n);
        if (write(reportFd, &n, sizeof n) != sizeof n) _exit(3);
    }
    _exit(0);
}

bool ReadReport(int fd, int32_t& n) {
    char* out = reinterpret_cast<char*>(&n);
    size_t got = 0;
    // A read may deliver part of a number, so it goes on until all bytes are in. End of stream or
    // an error gives false, and n may then be partly overwritten.
    while (got < sizeof n) {
        ssize_t r = read(fd, out + got, sizeof n - got);
        if (r <= 0) return false;
        got += static_cast<size_t>(r);
    }
    return true;
}

using PreferencesCrash = PrefsTest;

TEST_F(PreferencesCrash, EveryWriteReportedBeforeAKillIsReadableAfterIt) {
    // The writer opens its own connection: none may be carried across the fork.
    Preferences::Close();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        close(fds[0]);
        RunWriter(file_, fds[1]);
    }
    // The parent must give up its own write end, or the draining loop after the kill would wait
    // forever for the end of the stream.
    close(fds[1]);

    std::vector<int32_t> reported;
    int32_t n = 0;
    while (static_cast<int32_t>(reported.size()) < kReportsBeforeKill && ReadReport(fds[0], n))
        reported.push_back(n);
    // Reports still in the pipe also stand for writes that had returned, so they are drained after
    // the kill and checked like the others.
    kill(child, SIGKILL);
    while (ReadReport(fds[0], n)) reported.push_back(n);
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A writer that ended by itself, with code 0, 2 or 3, would prove nothing about a kill.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer must die mid-loop, status " << status;
    ASSERT_GE(static_cast<int32_t>(reported.size()), kReportsBeforeKill);

    LogCapture capture;
    ASSERT_TRUE(Preferences::Open(file_));
    for (size_t i = 0; i < reported.size(); ++i) {
        // The numbers must run 0, 1, 2 and on without a gap, so every write up to the last report
        // gets checked.
        ASSERT_EQ(reported[i], static_cast<int32_t>(i));
        ExpectNth(reported[i]);
        if (HasFailure()) break;  // one lost write says it all
    }
    EXPECT_EQ(capture.ErrorCount(), 0) << "the killed writer must leave a sound file";
}

}  // namespace
}  // namespace engine::test
