/*
 * Puts one process-wide store, opened on first use, in front of PrefsDatabase. Calls that read or
 * change keys lock the mutex, get the connection from Database and hand the result to Settle;
 * changes share Apply, and typed getters share Read. Helpers that take a Store expect the mutex to
 * be held already. It is not recursive, so code running under it must not call back into
 * Preferences.
 */
#include "engine/prefs/Preferences.h"

#include <memory>
#include <mutex>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/prefs/PrefsDatabase.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDefaultFileName = "prefs.sqlite";

struct Store {
    std::mutex mutex;
    fs::path chosenFile;  // from Open; empty means the default file
    fs::path openFile;    // where the last open was tried
    std::unique_ptr<PrefsDatabase> db;
    bool openFailed = false;  // stays failed until Open or Close, so each call does not retry
    std::string openError;
    bool droppedWriteLogged = false;
    bool failureLogged = false;  // a failing call was logged; quiet until a call succeeds
};

// A function-local static is built on the first call, even one made during static initialisation,
// and C++ makes that construction thread-safe.
Store& State() {
    static Store store;
    return store;
}

fs::path Target(const Store& s) {
    return s.chosenFile.empty() ? Paths::Data() / kDefaultFileName : s.chosenFile;
}

// Leaves chosenFile alone, because Open sets it before OpenNow gets here; Close clears it
// separately. Dropping the database first closes the old connection before the same file may be
// opened again.
void Reset(Store& s) {
    s.db.reset();
    s.openFailed = false;
    s.openError.clear();
    s.droppedWriteLogged = false;
    s.failureLogged = false;
}

void OpenNow(Store& s) {
    Reset(s);
    s.openFile = Target(s);
    bool locked = false;
    s.db = PrefsDatabase::Open(s.openFile, s.openError, &locked);
    // A store held by another program is said at once: nothing will be saved this run.
    if (locked) {
        Log::Error("Preferences: " + s.openFile.string() + " is " + s.openError +
                   "; changes are not saved");
        // Set after Reset, which clears it, so the first dropped write does not report the same
        // trouble twice.
        s.droppedWriteLogged = true;
    }
    s.openFailed = !s.db;
}

PrefsDatabase* Database(Store& s) {
    if (!s.db && !s.openFailed) OpenNow(s);
    return s.db.get();
}

// Logs the first failure of a run of failures, so a broken disk gives one line, not one a call.
void Settle(Store& s, bool ok, std::string_view action, std::optional<std::string_view> key) {
    // Outcomes fail, fail, ok, fail log two lines, the first and the last. A failure needs s.db to
    // be set, as the message comes from it.
    if (ok) {
        s.failureLogged = false;
        return;
    }
    if (s.failureLogged) return;
    s.failureLogged = true;
    std::string subject = key ? " \"" + std::string(*key) + "\"" : std::string();
    Log::Error("Preferences: could not " + std::string(action) + subject + " in " +
               s.openFile.string() + ": " + s.db->LastError());
}

std::optional<PrefValue> Read(std::string_view key) {
    Store& s = State();
    std::lock_guard lock(s.mutex);
    PrefsDatabase* db = Database(s);
    if (!db) return std::nullopt;
    std::optional<PrefValue> value;
    // A failed read leaves value empty, so callers return their default as for a missing key.
    Settle(s, db->Read(key, value), "read", key);
    return value;
}

// Change runs under the lock and returns whether it succeeded; it is not called when no store is
// open.
template <class Change>
void Apply(std::string_view action, std::optional<std::string_view> key, Change change) {
    Store& s = State();
    std::lock_guard lock(s.mutex);
    PrefsDatabase* db = Database(s);
    if (!db) {
        if (!s.droppedWriteLogged)
            Log::Error("Preferences: cannot open " + s.openFile.string() + " (" + s.openError +
                       "); changes are not saved");
        s.droppedWriteLogged = true;
        return;
    }
    Settle(s, change(*db), action, key);
}

void Write(std::string_view key, PrefValue value) {
    Apply("save", key, [&](PrefsDatabase& db) { return db.Write(key, value); });
}

}  // namespace

int Preferences::GetInt(std::string_view key, int defaultValue) {
    std::optional<PrefValue> value = Read(key);
    if (const int* stored = value ? std::get_if<int>(&*value) : nullptr) return *stored;
    return defaultValue;
}

void Preferences::SetInt(std::string_view key, int value) {
    Write(key, value);
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
    std::optional<PrefValue> value = Read(key);
    if (!value) return defaultValue;
    if (const float* stored = std::get_if<float>(&*value)) return *stored;
    // Large integers round: 16777217 comes back as 16777216.
    if (const int* stored = std::get_if<int>(&*value)) return static_cast<float>(*stored);
    return defaultValue;
}

void Preferences::SetFloat(std::string_view key, float value) {
    Write(key, value);
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
    std::optional<PrefValue> value = Read(key);
    if (std::string* stored = value ? std::get_if<std::string>(&*value) : nullptr)
        return std::move(*stored);
    return std::string(defaultValue);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    // PrefValue has no view alternative, so the text is copied into a string here.
    Write(key, std::string(value));
}

bool Preferences::HasKey(std::string_view key) {
    Store& s = State();
    std::lock_guard lock(s.mutex);
    PrefsDatabase* db = Database(s);
    if (!db) return false;
    // Stays false when the lookup fails.
    bool found = false;
    Settle(s, db->Contains(key, found), "look up", key);
    return found;
}

void Preferences::DeleteKey(std::string_view key) {
    Apply("delete", key, [&](PrefsDatabase& db) { return db.Remove(key); });
}

void Preferences::DeleteAll() {
    Apply("delete all keys", std::nullopt, [](PrefsDatabase& db) { return db.RemoveAll(); });
}

bool Preferences::Open(const fs::path& file) {
    Store& s = State();
    std::lock_guard lock(s.mutex);
    // Stored first because Target reads it, and kept even if opening fails.
    s.chosenFile = file;
    OpenNow(s);
    return s.db != nullptr;
}

void Preferences::Close() {
    Store& s = State();
    std::lock_guard lock(s.mutex);
    Reset(s);
    s.chosenFile.clear();
}

fs::path Preferences::File() {
    Store& s = State();
    std::lock_guard lock(s.mutex);
    // After an attempt, even a failed one, this is the path that was tried; otherwise Target works
    // it out without opening anything.
    return s.db || s.openFailed ? s.openFile : Target(s);
}

}  // namespace engine
