// The SQLite file behind Preferences (internal to engine/prefs): one table of
// (key, kind, value), one statement per call, each committed before it returns.
// Nothing outside this folder includes it, so no SQLite type leaks out.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// A stored value; its alternative is the kind it was written with.
using PrefValue = std::variant<int, float, std::string>;

class PrefsDatabase {
public:
    // Opens or creates the store at file. A file that is not a database, fails the quick
    // check or holds a preferences table of another shape is renamed to
    // "<file>.bad-N" (the first free N) (one error line) and a fresh store takes its place.
    // Returns null, with the reason in error, when no store can be opened there; `locked`
    // tells whether another program holds the file (it is left as it is).
    static std::unique_ptr<PrefsDatabase> Open(const std::filesystem::path& file,
                                               std::string& error, bool* locked = nullptr);
    // How long a call waits for a file another program holds.
    static constexpr int kBusyWaitMs = 1000;
    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // Each returns false when SQLite fails, with its message in LastError().
    // A row whose kind or value this store never writes reads as missing.
    bool Read(std::string_view key, std::optional<PrefValue>& value);
    bool Contains(std::string_view key, bool& found);
    bool Write(std::string_view key, const PrefValue& value);
    bool Remove(std::string_view key);
    bool RemoveAll();
    const std::string& LastError() const { return lastError_; }

private:
    enum class Outcome { Ready, Corrupt, Failed };

    PrefsDatabase() = default;
    Outcome Connect(const std::filesystem::path& file, std::string& reason);
    Outcome SetUp(std::string& reason);
    Outcome CheckShape(std::string& reason);
    bool Fail(int rc);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* exists_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* removeAll_ = nullptr;
    std::string lastError_;
    bool locked_ = false;
};

}  // namespace engine
