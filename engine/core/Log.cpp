/*
 * Sends each message to stderr, an optional file and the registered sinks, all held in one
 * process-wide state guarded by a mutex. Write does the stream output under the lock and calls
 * copies of the sinks after releasing it. LogCapture is itself a sink: it registers on
 * construction, collects lines under its own mutex and unregisters on destruction.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <iostream>
#include <map>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    // Opened close-on-exec ("e"), so programs we start (the link opener) do not inherit it.
    std::FILE* file = nullptr;
    bool echo = true;
    int nextSink = 1;
    std::map<int, Log::Sink> sinks;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    // Owns a copy of the text, because the caller's view need not outlive the call.
    LogLine line{level, std::string(text)};
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        const char* prefix = level == LogLevel::Error ? "[error] " : "[info] ";
        if (s.echo) std::cerr << prefix << line.text << '\n';
        if (s.file) {
            std::fputs(prefix, s.file);
            std::fwrite(line.text.data(), 1, line.text.size(), s.file);
            std::fputc('\n', s.file);
            // Flushed per line, so what was logged before a crash has already left the process.
            std::fflush(s.file);
        }
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
    }
    // Runs after the lock is released: the mutex is not recursive, so a sink that logs or adds a
    // sink would otherwise deadlock.
    for (auto& sink : sinks) sink(line);
}

void Log::SetFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    // An empty path, or a file that cannot be opened, leaves no log file; the other outputs go on.
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "ae");
}

void Log::SetEchoToStderr(bool echo) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextSink++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

LogCapture::LogCapture() {
    sink_ = Log::AddSink([this](const LogLine& line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(line);
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sink_);
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

// Counts matching lines, not occurrences: "aa" counts once for "a", and an empty text matches
// every line.
int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& line : lines_)
        if (line.text.find(text) != std::string::npos) ++n;
    return n;
}

int LogCapture::ErrorCount() const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& line : lines_)
        if (line.level == LogLevel::Error) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
