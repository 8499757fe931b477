#include "engine/services/LinkOpener.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <mutex>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/TextExcerpt.h"

namespace engine {
namespace {

struct OpenerState {
    std::mutex mutex;
    bool recordOnly = false;
    std::string program = LinkOpener::kSystemOpener;
    std::vector<std::string> recorded;
};

OpenerState& State() {
    static OpenerState state;
    return state;
}

// Outside links are web pages or mail addresses; a file:// link or a bare path would have
// the opener start whatever the file is.
bool AllowedScheme(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8))
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.starts_with("http://") || lower.starts_with("https://") ||
           lower.starts_with("mailto:");
}

// Marks every descriptor above the standard three close-on-exec, so the opener inherits
// nothing of ours whoever opened it (a library, a device driver). Signal-safe calls only.
void CloseOnExecAbove2() {
#ifdef CLOSE_RANGE_CLOEXEC
    if (close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0) return;
#endif
    long limit = sysconf(_SC_OPEN_MAX);
    if (limit < 0 || limit > 65536) limit = 65536;
    for (int fd = 3; fd < limit; ++fd) {
        int flags = fcntl(fd, F_GETFD);
        if (flags >= 0) fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
    }
}

void ReportErrno(int fd) {
    int error = errno;
    if (write(fd, &error, sizeof error) < 0) _exit(127);
}

// Runs `program link` detached from us. A middle child starts the program and exits at
// once, so we reap it here and init adopts (and reaps) the program: no zombies, no wait.
// The exec result comes back through a close-on-exec pipe. Returns 0 or an errno value.
int SpawnDetached(const std::string& program, const std::string& link) {
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(link.c_str()), nullptr};
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return errno;

    pid_t middle = fork();
    if (middle < 0) {
        int error = errno;
        close(report[0]);
        close(report[1]);
        return error;
    }
    if (middle == 0) {
        // Only async-signal-safe calls until exec: other threads may have held locks.
        close(report[0]);
        pid_t opener = fork();
        if (opener == 0) {
            setsid();
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
            CloseOnExecAbove2();
            execvp(argv[0], argv);
            ReportErrno(report[1]);
            _exit(127);
        }
        if (opener < 0) ReportErrno(report[1]);
        _exit(0);
    }

    close(report[1]);
    int status = 0;
    while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got = 0;
    while ((got = read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    return got == static_cast<ssize_t>(sizeof error) ? error : 0;
}

}  // namespace

bool LinkOpener::Open(const std::string& url) {
    // No link starts with '-'; the opener would take it for one of its options.
    if (!AllowedScheme(url)) {
        Log::Error("Link not opened, only http, https and mailto links are: " + Excerpt(url, 120));
        return false;
    }
    std::string program;
    bool recordOnly = false;
    {
        OpenerState& state = State();
        std::lock_guard lock(state.mutex);
        recordOnly = state.recordOnly;
        if (recordOnly) state.recorded.push_back(url);
        program = state.program;
    }
    Log::Info("Opening link: " + url);
    if (recordOnly) return true;
    int error = SpawnDetached(program, url);
    if (error != 0) {
        Log::Error("Could not start " + program + " for link " + url + ": " +
                   std::system_category().message(error));
        return false;
    }
    return true;
}

void LinkOpener::SetRecordOnly(bool recordOnly) {
    OpenerState& state = State();
    std::lock_guard lock(state.mutex);
    state.recordOnly = recordOnly;
}

std::vector<std::string> LinkOpener::Recorded() {
    OpenerState& state = State();
    std::lock_guard lock(state.mutex);
    return state.recorded;
}

void LinkOpener::ClearRecorded() {
    OpenerState& state = State();
    std::lock_guard lock(state.mutex);
    state.recorded.clear();
}

void LinkOpener::SetProgram(const std::string& program) {
    OpenerState& state = State();
    std::lock_guard lock(state.mutex);
    state.program = program;
}

}  // namespace engine
