/*
 * Feeds Preferences damaged, foreign, locked and unreachable store files and checks what it
 * returns, what it logs and what it leaves on disk. Damage is made behind its back, either by
 * rewriting the file's bytes or through a separate SQLite connection, and a LogCapture opened
 * afterwards counts the lines. A damaged file must be moved aside intact and replaced by an empty
 * store, while a locked one must be left alone. Close comes before a file is rewritten, so that no
 * open connection still holds the old one.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/prefs/Preferences.h"
#include "tests/engine/prefs/PrefsFixture.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

// Reads the raw bytes, nulls included. A file that cannot be opened gives an empty string rather
// than an error.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole file. The temporary stream closes at the end of the statement, so the bytes
// are written out when this returns.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs one or more statements on a connection of its own, also while Preferences has the same file
// open. SQLite creates a missing file, so this can build a database from nothing. A failed ASSERT
// leaves only this function, not the calling test.
void RunSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A store of many pages holding "Level", closed so all of it sits in the main file.
void WriteFullStore(const fs::path& file) {
    // The values alone take 2000 * 40 = 80,000 bytes, about 20 pages of 4096, so the damage cases
    // have pages to cut or overwrite.
    ASSERT_TRUE(Preferences::Open(file));
    Preferences::SetInt("Level", 3);
    for (int i = 0; i < 2000; ++i)
        Preferences::SetString("filler" + std::to_string(i), std::string(40, 'a' + i % 26));
    Preferences::Close();
    // A leftover log could still hold pages, and damage done to the main file alone would then not
    // be the whole story.
    ASSERT_FALSE(fs::exists(fs::path(file.string() + "-wal")));
}

// Lists the files moved aside, without their logs. Directory order is unspecified, so callers must
// not take the first entry for the oldest.
std::vector<fs::path> CorruptCopies(const fs::path& dir) {
    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        if (name.starts_with("prefs.sqlite.bad-") && !name.ends_with("-wal"))
            copies.push_back(entry.path());
    }
    return copies;
}

// The name labels failures in the loop. The function gets a path in an empty folder and must leave
// a file there.
struct DamageCase {
    const char* name;
    std::function<void(const fs::path&)> damage;
};

const std::vector<DamageCase>& DamageCases() {
    static const std::vector<DamageCase> cases = {
        {"text file",
         [](const fs::path& f) {
             std::string text;
             for (int i = 0; i < 200; ++i) text += "Level=3 this is not a database\n";
             WriteBytes(f, text);
         }},
        {"sqlite header over garbage",
         [](const fs::path& f) {
             // The explicit length 16 keeps the null that ends the SQLite signature; built from
             // the literal alone, the string would stop at 15 characters.
             WriteBytes(f, std::string("SQLite format 3\0", 16) + std::string(8192, '\x5a'));
         }},
        {"damaged table page",
         [](const fs::path& f) {
             WriteFullStore(f);
             std::string bytes = ReadBytes(f);
             ASSERT_GT(bytes.size(), 3 * 4096u);
             // Overwrites offsets 4104 to 12287: pages two and three except the first eight bytes
             // of page two. Page one, with the file header and the schema, still reads well.
             std::fill(bytes.begin() + 4096 + 8, bytes.begin() + 3 * 4096, '\x5a');
             WriteBytes(f, bytes);
         }},
        {"truncated store",
         [](const fs::path& f) {
             WriteFullStore(f);
             std::string bytes = ReadBytes(f);
             // Half of a whole number of pages plus 100 bytes never falls on a page boundary, so
             // the file ends inside a page.
             WriteBytes(f, bytes.substr(0, bytes.size() / 2 + 100));
         }},
        {"database of another program",
         [](const fs::path& f) {
             // A valid database with a table of the right name but other columns; the name alone
             // must not be accepted.
             RunSql(f,
                    "CREATE TABLE preferences (name TEXT, score INTEGER);"
                    "INSERT INTO preferences VALUES ('Level', 3);");
         }},
        {"empty file", [](const fs::path& f) { WriteBytes(f, ""); }},
        {"zeroed file", [](const fs::path& f) { WriteBytes(f, std::string(3 * 4096, '\0')); }},
        {"zeroed first page",
         [](const fs::path& f) {
             WriteFullStore(f);
             std::string bytes = ReadBytes(f);
             std::fill(bytes.begin(), bytes.begin() + 4096, '\0');
             WriteBytes(f, bytes);
         }},
        {"zeroed last pages",
         [](const fs::path& f) {
             WriteFullStore(f);
             std::string bytes = ReadBytes(f);
             // The header and the early pages stay intact, so the damage shows only further into
             // the file.
             std::fill(bytes.end() - 3 * 4096, bytes.end(), '\0');
             WriteBytes(f, bytes);
         }},
        {"truncated to one page",
         [](const fs::path& f) {
             WriteFullStore(f);
             // Page one survives with the schema, but the pages it points to are gone.
             WriteBytes(f, ReadBytes(f).substr(0, 4096));
         }},
        {"truncated to its header",
         [](const fs::path& f) {
             WriteFullStore(f);
             // An SQLite file header is 100 bytes long, so not even the schema is left.
             WriteBytes(f, ReadBytes(f).substr(0, 100));
         }},
        {"database without our table",
         [](const fs::path& f) {
             RunSql(f,
                    "CREATE TABLE scores (player TEXT, points INTEGER);"
                    "INSERT INTO scores VALUES ('a', 3);");
         }},
        {"our table with a column renamed",
         [](const fs::path& f) {
             RunSql(f,
                    "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, type TEXT, "
                    "value);");
         }},
        {"our table with a fourth column",
         [](const fs::path& f) {
             RunSql(f,
                    "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, kind TEXT, "
                    "value, owner TEXT);"
                    "INSERT INTO preferences VALUES ('Level', 'int', 3, 'x');");
         }},
        {"our table without its key",
         [](const fs::path& f) {
             // Without the primary key both Level rows are kept, and a lookup would have two
             // answers, 3 and 4.
             RunSql(f,
                    "CREATE TABLE preferences (key TEXT, kind TEXT, value);"
                    "INSERT INTO preferences VALUES ('Level', 'int', 3);"
                    "INSERT INTO preferences VALUES ('Level', 'int', 4);");
         }},
        {"a view in place of our table",
         [](const fs::path& f) {
             // A view answers the same SELECT with Level = 3, but it cannot be written to.
             RunSql(f,
                    "CREATE VIEW preferences AS SELECT 'Level' AS key, 'int' AS kind, 3 AS "
                    "value;");
         }},
        {"random bytes",
         [](const fs::path& f) {
             std::string bytes(8192, '\0');
             // A fixed start value gives the same bytes on every run. Unsigned arithmetic wraps,
             // so the overflow is well defined.
             unsigned x = 12345;
             for (char& c : bytes) c = static_cast<char>((x = x * 1103515245 + 12345) >> 16);
             WriteBytes(f, bytes);
         }},
    };
    return cases;
}

using PreferencesRecovery = PrefsTest;

TEST_F(PreferencesRecovery, AnUnreadableFileIsMovedAsideWithOneErrorAndAFreshStoreIsUsed) {
    for (const DamageCase& c : DamageCases()) {
        SCOPED_TRACE(c.name);
        Preferences::Close();
        // Each case starts from an empty folder, otherwise copies from earlier cases would break
        // the count of one below.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        c.damage(file_);
        // Taken before Open, which moves the file away.
        const std::string damaged = ReadBytes(file_);

        LogCapture capture;
        ASSERT_TRUE(Preferences::Open(file_));
        EXPECT_EQ(capture.ErrorCount(), 1);
        ASSERT_EQ(capture.Lines().size(), 1u);
        const std::string line = capture.Lines()[0].text;
        EXPECT_NE(line.find(file_.string()), std::string::npos) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;

        auto copies = CorruptCopies(dir_);
        ASSERT_EQ(copies.size(), 1u);
        // Comparing inside EXPECT_TRUE keeps a failure from printing thousands of binary bytes.
        EXPECT_TRUE(ReadBytes(copies[0]) == damaged) << "the copy must be the file as it was found";

        // Several of the damaged files still hold a Level of 3; none of it may leak into the fresh
        // store.
        EXPECT_FALSE(Preferences::HasKey("Level"));
        Preferences::SetInt("Level", 1);
        EXPECT_EQ(Preferences::GetInt("Level"), 1);
        Preferences::Close();
        ASSERT_TRUE(Preferences::Open(file_));
        EXPECT_EQ(Preferences::GetInt("Level"), 1);
        EXPECT_EQ(capture.ErrorCount(), 1) << "the fresh store must open cleanly";
    }
}

TEST_F(PreferencesRecovery, TheLazyOpenRecoversToo) {
    Preferences::Close();
    WriteBytes(file_, std::string(5000, '\x01'));
    LogCapture capture;
    // No Open call comes before this, so the read itself has to open the store, recover it and
    // then return the default.
    EXPECT_EQ(Preferences::GetInt("Level", 4), 4);
    EXPECT_EQ(capture.ErrorCount(), 1);
    EXPECT_EQ(CorruptCopies(dir_).size(), 1u);
    Preferences::SetInt("Level", 2);
    EXPECT_EQ(Preferences::GetInt("Level"), 2);
}

TEST_F(PreferencesRecovery, ASecondCorruptionKeepsTheFirstCopy) {
    Preferences::Close();
    WriteBytes(file_, "first broken file, long enough to be read as a header of a db");
    ASSERT_TRUE(Preferences::Open(file_));
    Preferences::Close();
    // The texts differ so the two copies can be told apart. Both recoveries happen within moments,
    // so the copy names must not collide.
    WriteBytes(file_, "second broken file, long enough to be read as a header of a db");
    ASSERT_TRUE(Preferences::Open(file_));

    auto copies = CorruptCopies(dir_);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_TRUE(ReadBytes(copies[0]) != ReadBytes(copies[1]));
}

TEST_F(PreferencesRecovery, TheCopyKeepsItsWriteAheadLog) {
    // A checkpointed store, one more commit held in its log, and a damaged last page.
    Preferences::Close();
    WriteFullStore(file_);
    const fs::path wal(file_.string() + "-wal");
    std::string main;
    std::string log;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
        // With automatic checkpoints off, the new value 9 stays in the log and does not reach the
        // main file.
        ASSERT_EQ(sqlite3_exec(db,
                               "PRAGMA wal_autocheckpoint=0;"
                               "UPDATE preferences SET value = 9 WHERE key = 'Level';",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // Both files are read while the connection is open, because closing the last connection
        // checkpoints the log and deletes it.
        main = ReadBytes(file_);
        log = ReadBytes(wal);
        sqlite3_close(db);
    }
    ASSERT_FALSE(log.empty());
    std::fill(main.end() - 4096 + 8, main.end(), '\x5a');
    WriteBytes(file_, main);
    // Puts the log back beside the damaged file. Recovery must move the two together: the
    // committed 9 exists only in the log, and a log left behind would lie next to the fresh store.
    WriteBytes(wal, log);

    LogCapture capture;
    ASSERT_TRUE(Preferences::Open(file_));
    EXPECT_EQ(capture.ErrorCount(), 1);
    EXPECT_FALSE(Preferences::HasKey("Level"));
    auto copies = CorruptCopies(dir_);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(ReadBytes(copies[0].string() + "-wal") == log);
}

TEST_F(PreferencesRecovery, WithoutAStoreReadsGiveDefaultsAndWritesLogOnce) {
    Preferences::Close();
    WriteBytes(dir_ / "plainfile", "a file, not a folder");
    // The parent of this path is a regular file, so no store can be created there.
    const fs::path impossible = dir_ / "plainfile" / "prefs.sqlite";

    LogCapture capture;
    EXPECT_FALSE(Preferences::Open(impossible));
    EXPECT_EQ(Preferences::File(), impossible);
    EXPECT_EQ(Preferences::GetInt("Level", 3), 3);
    EXPECT_EQ(Preferences::GetFloat("volume", 0.5f), 0.5f);
    EXPECT_EQ(Preferences::GetString("name", "none"), "none");
    EXPECT_FALSE(Preferences::HasKey("Level"));
    // The failed Open has not logged either; the first write below is what reports the problem,
    // and the three changes after it add nothing.
    EXPECT_EQ(capture.ErrorCount(), 0) << "reads stay quiet";

    Preferences::SetInt("Level", 4);
    Preferences::SetString("name", "me");
    Preferences::DeleteKey("Level");
    Preferences::DeleteAll();
    EXPECT_EQ(capture.ErrorCount(), 1);
    EXPECT_TRUE(capture.Contains(impossible.string()));
    EXPECT_EQ(Preferences::GetInt("Level", 3), 3);

    ASSERT_TRUE(Preferences::Open(file_));
    Preferences::SetInt("Level", 4);
    EXPECT_EQ(Preferences::GetInt("Level"), 4);
    EXPECT_EQ(capture.ErrorCount(), 1);
}

TEST_F(PreferencesRecovery, AStoreAnotherProgramHoldsIsWaitedForBrieflyThenReported) {
    Preferences::SetInt("Level", 2);
    Preferences::Close();
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &holder), SQLITE_OK);
    // Leaving write-ahead logging matters: in that mode readers get past an exclusive transaction,
    // while in DELETE mode it shuts them out too.
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE;", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    {
        LogCapture capture;
        EXPECT_FALSE(Preferences::Open(file_));
        EXPECT_EQ(capture.ErrorCount(), 1);
        EXPECT_TRUE(capture.Contains("is locked by another program (waited 1000 ms)"));
        // The stored value is 2, so -1 shows that the default was used and not a stale value.
        EXPECT_EQ(Preferences::GetInt("Level", -1), -1);
        Preferences::SetInt("Level", 3);
        EXPECT_EQ(capture.ErrorCount(), 1) << "one line for the whole run";
    }
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_TRUE(CorruptCopies(dir_).empty()) << "a held store is not damaged";
    ASSERT_TRUE(Preferences::Open(file_));
    // The 3 set while the store was locked was dropped, not queued for later.
    EXPECT_EQ(Preferences::GetInt("Level"), 2);
}

TEST_F(PreferencesRecovery, AnIntegerPastTheRangeIsReadClampedWithAWarning) {
    Preferences::SetInt("Level", 1);
    // SQLite integers have 64 bits, so 9999999999 is stored exactly although an int ends at
    // 2147483647. Each of the two reads below logs its own line.
    RunSql(file_,
           "UPDATE preferences SET value = 9999999999 WHERE key = 'Level';"
           "INSERT INTO preferences VALUES ('Low', 'int', -9999999999);");
    LogCapture capture;
    EXPECT_EQ(Preferences::GetInt("Level"), INT_MAX);
    EXPECT_EQ(Preferences::GetInt("Low"), INT_MIN);
    EXPECT_EQ(capture.ErrorCount(), 2);
    EXPECT_TRUE(capture.Contains("\"Level\" holds 9999999999, past the range of an integer"));
}

TEST_F(PreferencesRecovery, AStoreThatFailsLaterLogsOncePerRunOfFailures) {
    Preferences::SetInt("Level", 2);
    // The table vanishes while Preferences stays open, so the failure appears at the next call and
    // not at opening.
    RunSql(file_, "DROP TABLE preferences");

    LogCapture capture;
    Preferences::SetInt("Level", 3);
    EXPECT_EQ(Preferences::GetInt("Level", -1), -1);
    EXPECT_FALSE(Preferences::HasKey("Level"));
    // Write, reads and delete all fail here but belong to one run, so only the first write is
    // logged.
    Preferences::DeleteAll();
    EXPECT_EQ(capture.ErrorCount(), 1);
    EXPECT_TRUE(capture.Contains("\"Level\""));

    // The table comes back without a reopen, and the next successful write ends the run of
    // failures. That is why the later drop counts as a new one and is logged again.
    RunSql(file_,
           "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL,"
           " value) WITHOUT ROWID");
    Preferences::SetInt("Level", 4);
    EXPECT_EQ(Preferences::GetInt("Level"), 4);
    EXPECT_EQ(capture.ErrorCount(), 1);

    RunSql(file_, "DROP TABLE preferences");
    Preferences::SetInt("Level", 5);
    EXPECT_EQ(capture.ErrorCount(), 2) << "a new run of failures is reported again";
}

}  // namespace
}  // namespace engine::test
