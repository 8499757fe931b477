#include "engine/prefs/PrefsDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// WITHOUT ROWID: the key is the only lookup, so the table is the key's b-tree.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS preferences ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL,"
    " value) WITHOUT ROWID";
constexpr const char* kSelect = "SELECT kind, value FROM preferences WHERE key = ?1";
constexpr const char* kExists = "SELECT 1 FROM preferences WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT OR REPLACE INTO preferences (key, kind, value) VALUES (?1, ?2, ?3)";
constexpr const char* kRemove = "DELETE FROM preferences WHERE key = ?1";
constexpr const char* kRemoveAll = "DELETE FROM preferences";

constexpr std::string_view kKindInt = "int";
constexpr std::string_view kKindFloat = "float";
constexpr std::string_view kKindString = "string";

// Leaves the statement ready for its next use whatever path the call takes.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* statement_;
};

// A null pointer would bind SQL NULL, so an empty view binds the empty text.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    const char* data = text.data() ? text.data() : "";
    return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (!text) return {};
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

std::optional<PrefValue> Decode(std::string_view key, std::string_view kind, sqlite3_stmt* row,
                                int column) {
    int type = sqlite3_column_type(row, column);
    if (kind == kKindInt && type == SQLITE_INTEGER) {
        sqlite3_int64 value = sqlite3_column_int64(row, column);
        // Written by something else: read as the nearest integer we can hold, and say so.
        if (value < INT_MIN || value > INT_MAX) {
            int clamped = value < INT_MIN ? INT_MIN : INT_MAX;
            Log::Error("Preferences: \"" + std::string(key) + "\" holds " + std::to_string(value) +
                       ", past the range of an integer; read as " + std::to_string(clamped));
            return PrefValue(clamped);
        }
        return PrefValue(static_cast<int>(value));
    }
    if (kind == kKindFloat) {
        // SQLite keeps NaN as NULL, so NULL is how a NaN comes back.
        if (type == SQLITE_NULL) return PrefValue(std::nanf(""));
        if (type == SQLITE_FLOAT || type == SQLITE_INTEGER)
            return PrefValue(static_cast<float>(sqlite3_column_double(row, column)));
    }
    if (kind == kKindString && type == SQLITE_TEXT) return PrefValue(ColumnText(row, column));
    return std::nullopt;
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

// Renames the file out of the way. Its write-ahead log goes along so the copy keeps its last
// commits; SQLite discards a log found beside the new empty file in any case.
bool MoveAside(const fs::path& file, fs::path& aside, std::string& reason) {
    std::error_code ec;
    int n = 1;
    do aside = WithSuffix(file, ".bad-" + std::to_string(n++));
    while (fs::exists(aside, ec) || fs::exists(WithSuffix(aside, "-wal"), ec));
    fs::rename(file, aside, ec);
    if (ec) {
        reason = "could not rename it: " + ec.message();
        return false;
    }
    fs::rename(WithSuffix(file, "-wal"), WithSuffix(aside, "-wal"), ec);
    fs::remove(WithSuffix(file, "-shm"), ec);
    return true;
}

}  // namespace

std::unique_ptr<PrefsDatabase> PrefsDatabase::Open(const fs::path& file, std::string& error,
                                                   bool* locked) {
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);

    std::string reason;
    std::unique_ptr<PrefsDatabase> db(new PrefsDatabase());
    // An empty file is a store cut short (SQLite would take it for a new one); a store that
    // exists always holds at least its table.
    Outcome outcome = Outcome::Corrupt;
    if (fs::is_regular_file(file, ec) && fs::file_size(file, ec) == 0)
        reason = "the file is empty";
    else
        outcome = db->Connect(file, reason);
    if (outcome == Outcome::Ready) return db;
    if (locked) *locked = db->locked_;
    db.reset();  // the file must be closed before it is renamed
    if (outcome == Outcome::Failed) {
        error = reason;
        return nullptr;
    }

    fs::path aside;
    std::string moveError;
    if (!MoveAside(file, aside, moveError)) {
        error = "unreadable (" + reason + ") and " + moveError;
        Log::Error("Preferences: " + file.string() + " is " + error);
        return nullptr;
    }
    Log::Error("Preferences: " + file.string() + " was unreadable (" + reason + "); moved it to " +
               aside.string() + " and started a fresh store");

    db.reset(new PrefsDatabase());
    if (db->Connect(file, reason) == Outcome::Ready) return db;
    error = reason;
    return nullptr;
}

PrefsDatabase::~PrefsDatabase() {
    for (sqlite3_stmt* statement : {select_, exists_, upsert_, remove_, removeAll_})
        sqlite3_finalize(statement);
    sqlite3_close(db_);
}

PrefsDatabase::Outcome PrefsDatabase::Connect(const fs::path& file, std::string& reason) {
    int rc =
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return Outcome::Failed;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Another copy of the game holding the file briefly should not fail a write; one holding
    // it for long must not hold up start-up either.
    sqlite3_busy_timeout(db_, kBusyWaitMs);
    Outcome outcome = SetUp(reason);
    if (outcome == Outcome::Failed) {
        int primary = sqlite3_errcode(db_) & 0xff;
        if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) outcome = Outcome::Corrupt;
        if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
            reason = "locked by another program (waited " + std::to_string(kBusyWaitMs) +
                     " ms): " + reason;
            locked_ = true;
        }
    }
    // Closing would otherwise copy the log into the file, changing what gets moved aside.
    if (outcome == Outcome::Corrupt)
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return outcome;
}

// A store holds our one table or nothing at all (a new file). Anything else is a file of
// another program or of another version, and is kept aside rather than written into.
PrefsDatabase::Outcome PrefsDatabase::CheckShape(std::string& reason) {
    auto rows = [&](const char* sql, auto onRow) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) return false;
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) onRow(statement);
        sqlite3_finalize(statement);
        return rc == SQLITE_DONE;
    };
    std::string ourType;
    int others = 0;
    bool ok = rows("SELECT type, name FROM sqlite_schema", [&](sqlite3_stmt* row) {
        std::string type = ColumnText(row, 0), name = ColumnText(row, 1);
        if (name == "preferences")
            ourType = type;
        else if (!name.starts_with("sqlite_autoindex_preferences"))
            ++others;
    });
    if (!ok) {
        reason = sqlite3_errmsg(db_);
        return Outcome::Failed;
    }
    if (!ourType.empty() && ourType != "table") {
        reason = "\"preferences\" is a " + ourType + ", not a table";
        return Outcome::Corrupt;
    }
    if (ourType.empty()) {
        if (others == 0) return Outcome::Ready;
        reason = "the file holds another program's tables";
        return Outcome::Corrupt;
    }
    std::vector<std::string> columns;
    bool keyIsPrimary = false;
    ok = rows("PRAGMA table_info(preferences)", [&](sqlite3_stmt* row) {
        columns.push_back(ColumnText(row, 1));
        if (columns.back() == "key") keyIsPrimary = sqlite3_column_int(row, 5) == 1;
    });
    if (!ok) {
        reason = sqlite3_errmsg(db_);
        return Outcome::Failed;
    }
    if (columns != std::vector<std::string>{"key", "kind", "value"} || !keyIsPrimary ||
        others > 0) {
        reason = "unexpected preferences table (columns:";
        for (const std::string& c : columns) reason += " " + c;
        reason += others > 0 ? "; and other tables)" : ")";
        return Outcome::Corrupt;
    }
    return Outcome::Ready;
}

PrefsDatabase::Outcome PrefsDatabase::SetUp(std::string& reason) {
    auto failed = [&] {
        reason = sqlite3_errmsg(db_);
        return Outcome::Failed;
    };

    // Checked before anything writes to the file, so a damaged or foreign file is moved aside
    // as it was found.
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check(1)", -1, &check, nullptr) != SQLITE_OK)
        return failed();
    std::string verdict;
    int rc;
    if ((rc = sqlite3_step(check)) == SQLITE_ROW) {
        verdict = ColumnText(check, 0);
        rc = sqlite3_step(check);
    }
    sqlite3_finalize(check);
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');  // it goes into one log line
    if (rc != SQLITE_DONE) return failed();
    if (verdict != "ok") {
        reason = "quick check: " + verdict;
        return Outcome::Corrupt;
    }

    if (Outcome shape = CheckShape(reason); shape != Outcome::Ready) return shape;
    if (sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) return failed();
    for (auto [sql, statement] :
         {std::pair{kSelect, &select_}, std::pair{kExists, &exists_}, std::pair{kUpsert, &upsert_},
          std::pair{kRemove, &remove_}, std::pair{kRemoveAll, &removeAll_}}) {
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) ==
            SQLITE_OK)
            continue;
        // The table exists but lacks our columns: the file belongs to something else.
        reason = "unexpected preferences table: " + std::string(sqlite3_errmsg(db_));
        return Outcome::Corrupt;
    }

    // A commit in WAL mode has reached the file (the OS cache) before the call returns, which
    // outlives a killed process; NORMAL skips only the fsync, which guards against power loss.
    if (sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK)
        return failed();
    if (sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK)
        return failed();
    return Outcome::Ready;
}

bool PrefsDatabase::Fail(int rc) {
    lastError_ = sqlite3_errcode(db_) == rc ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    return false;
}

bool PrefsDatabase::Read(std::string_view key, std::optional<PrefValue>& value) {
    StatementUse use(select_);
    int rc = BindText(select_, 1, key);
    if (rc != SQLITE_OK) return Fail(rc);
    rc = sqlite3_step(select_);
    if (rc == SQLITE_DONE) {
        value.reset();
        return true;
    }
    if (rc != SQLITE_ROW) return Fail(rc);
    value = Decode(key, ColumnText(select_, 0), select_, 1);
    return true;
}

bool PrefsDatabase::Contains(std::string_view key, bool& found) {
    StatementUse use(exists_);
    int rc = BindText(exists_, 1, key);
    if (rc != SQLITE_OK) return Fail(rc);
    rc = sqlite3_step(exists_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return Fail(rc);
    found = rc == SQLITE_ROW;
    return true;
}

bool PrefsDatabase::Write(std::string_view key, const PrefValue& value) {
    StatementUse use(upsert_);
    int rc = BindText(upsert_, 1, key);
    if (const int* number = std::get_if<int>(&value)) {
        if (rc == SQLITE_OK) rc = BindText(upsert_, 2, kKindInt);
        if (rc == SQLITE_OK) rc = sqlite3_bind_int(upsert_, 3, *number);
    } else if (const float* real = std::get_if<float>(&value)) {
        if (rc == SQLITE_OK) rc = BindText(upsert_, 2, kKindFloat);
        if (rc == SQLITE_OK)
            rc = std::isnan(*real) ? sqlite3_bind_null(upsert_, 3)
                                   : sqlite3_bind_double(upsert_, 3, *real);
    } else {
        if (rc == SQLITE_OK) rc = BindText(upsert_, 2, kKindString);
        if (rc == SQLITE_OK) rc = BindText(upsert_, 3, std::get<std::string>(value));
    }
    // A failed bind (a text too big) would leave NULL in its place, so nothing is written.
    if (rc != SQLITE_OK) return Fail(rc);
    // Outside a transaction each statement commits on its own before step returns.
    rc = sqlite3_step(upsert_);
    return rc == SQLITE_DONE || Fail(rc);
}

bool PrefsDatabase::Remove(std::string_view key) {
    StatementUse use(remove_);
    int rc = BindText(remove_, 1, key);
    if (rc != SQLITE_OK) return Fail(rc);
    rc = sqlite3_step(remove_);
    return rc == SQLITE_DONE || Fail(rc);
}

bool PrefsDatabase::RemoveAll() {
    StatementUse use(removeAll_);
    int rc = sqlite3_step(removeAll_);
    return rc == SQLITE_DONE || Fail(rc);
}

}  // namespace engine
