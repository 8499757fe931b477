/*
 * Drives the Preferences store through its setters and getters, and checks some results a second
 * way with RawRows, which opens the same SQLite file on a separate connection and reads the table
 * directly. The fixture opens a fresh store for each test, so keys such as Level can be reused
 * without tests seeing one another's values. The suite names are aliases of one fixture class and
 * only group tests by theme: exact round trips, defaults and kinds, key handling, and the file
 * behind the store. Calls go to whichever file was opened last, so a test that calls Open or Close
 * redirects the calls after it.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Paths.h"
#include "engine/prefs/Preferences.h"
#include "tests/engine/prefs/PrefsFixture.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

// Every row of the table as the file holds it: key -> (kind, value as text).
std::map<std::string, std::pair<std::string, std::string>> RawRows(const fs::path& file) {
    std::map<std::string, std::pair<std::string, std::string>> rows;
    sqlite3* db = nullptr;
    // Read-only without the create flag, so a missing file fails here instead of becoming a new
    // empty database. The check is an EXPECT because gtest's ASSERT macros can't be used in a
    // function that returns a value.
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    // Stays null if the prepare fails; the loop condition then skips stepping, and finalizing a
    // null statement is a no-op.
    sqlite3_stmt* select = nullptr;
    EXPECT_EQ(
        sqlite3_prepare_v2(db, "SELECT key, kind, value FROM preferences", -1, &select, nullptr),
        SQLITE_OK);
    // Copies the column at once, since SQLite's pointer is only good until the next step. The byte
    // count is asked for after the text, because fetching text may convert the value, and it keeps
    // any NUL inside the value. SQL NULL becomes an empty string.
    auto text = [&](int column) {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(select, column));
        return bytes ? std::string(bytes, sqlite3_column_bytes(select, column)) : std::string();
    };
    while (select && sqlite3_step(select) == SQLITE_ROW) rows[text(0)] = {text(1), text(2)};
    // The statement goes first: sqlite3_close refuses to close a connection that still has
    // unfinalized statements.
    sqlite3_finalize(select);
    sqlite3_close(db);
    return rows;
}

using PreferencesRoundTrip = PrefsTest;

TEST_F(PreferencesRoundTrip, IntsComeBackExactly) {
    // Covers both ends of the int range, where a detour through a narrower or less precise type
    // would show.
    const std::vector<int> values = {0, 1, -1, 1000000, INT_MAX, INT_MIN};
    for (size_t i = 0; i < values.size(); ++i)
        Preferences::SetInt("int" + std::to_string(i), values[i]);
    // The default 12345 is not among the values, so a lost key can't pass as a stored one.
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(Preferences::GetInt("int" + std::to_string(i), 12345), values[i]) << i;
}

TEST_F(PreferencesRoundTrip, FloatsComeBackBitForBit) {
    // 16777217 is 2^24 + 1, which a float can't hold, so the literal is already 16777216 when it
    // is stored. The smallest denormal and the largest finite value catch text conversions with
    // too few digits or too small a range.
    const std::vector<float> values = {0.f,
                                       -0.f,
                                       0.1f,
                                       -3.75f,
                                       16777217.f,
                                       std::numeric_limits<float>::min(),
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity()};
    for (size_t i = 0; i < values.size(); ++i)
        Preferences::SetFloat("float" + std::to_string(i), values[i]);
    for (size_t i = 0; i < values.size(); ++i) {
        float read = Preferences::GetFloat("float" + std::to_string(i), 12345.f);
        // Compares bits because == treats 0 and -0 as equal, while their patterns 0x00000000 and
        // 0x80000000 differ.
        EXPECT_EQ(std::bit_cast<uint32_t>(read), std::bit_cast<uint32_t>(values[i]))
            << i << ": " << read << " vs " << values[i];
    }
}

TEST_F(PreferencesRoundTrip, NanStaysNan) {
    Preferences::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(Preferences::HasKey("nan"));
    // NaN is unequal to itself, so it can't be checked with EXPECT_EQ. The default is an ordinary
    // number, so falling back to it fails; which NaN pattern comes back is left open.
    EXPECT_TRUE(std::isnan(Preferences::GetFloat("nan", 1.f)));
}

TEST_F(PreferencesRoundTrip, StringsComeBackByteForByte) {
    // The explicit length 10 counts the embedded NUL (3 + 1 + 6); without it the std::string would
    // end at "nul". The empty string is told from a missing key by the non-empty default used when
    // reading.
    const std::vector<std::string> values = {"",
                                             "plain",
                                             "it's \"quoted\"",
                                             "line\nbreak\ttab",
                                             "h\xc3\xa9llo \xe2\x9c\x93",
                                             std::string("nul\0inside", 10),
                                             std::string(100000, 'x')};
    for (size_t i = 0; i < values.size(); ++i)
        Preferences::SetString("string" + std::to_string(i), values[i]);
    for (size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(Preferences::GetString("string" + std::to_string(i), "default"), values[i]) << i;
}

TEST_F(PreferencesRoundTrip, OverwritingKeepsOnlyTheLastValue) {
    Preferences::SetInt("Level", 1);
    Preferences::SetInt("Level", 2);
    EXPECT_EQ(Preferences::GetInt("Level"), 2);
    // The getter alone would not notice a stale second row, so the table itself is counted.
    EXPECT_EQ(RawRows(file_).size(), 1u);
}

using PreferencesDefaults = PrefsTest;

// Without an explicit default the getters give 0, 0.f and an empty string.
TEST_F(PreferencesDefaults, MissingKeysGiveTheDefault) {
    EXPECT_FALSE(Preferences::HasKey("Sound"));
    EXPECT_EQ(Preferences::GetInt("Sound"), 0);
    EXPECT_EQ(Preferences::GetInt("Sound", 1), 1);
    EXPECT_EQ(Preferences::GetFloat("Sound"), 0.f);
    EXPECT_EQ(Preferences::GetFloat("Sound", 2.5f), 2.5f);
    EXPECT_EQ(Preferences::GetString("Sound"), "");
    EXPECT_EQ(Preferences::GetString("Sound", "fallback"), "fallback");
    EXPECT_FALSE(Preferences::HasKey("Sound")) << "a read must not create the key";
}

// A lookup that ignored case would find "level" here and return 5 instead of -1.
TEST_F(PreferencesDefaults, KeysDifferByCase) {
    Preferences::SetInt("level", 5);
    EXPECT_FALSE(Preferences::HasKey("Level"));
    EXPECT_EQ(Preferences::GetInt("Level", -1), -1);
}

// What each kind gives when read as each kind (defaults -7, -7.5 and "default").
struct KindCase {
    // Serves both as the key written and as the label in failure messages.
    const char* written;
    // Takes the key as an argument, so each row only has to pick its setter and value.
    std::function<void(std::string_view)> write;
    int asInt;
    float asFloat;
    std::string asString;
};

// An int 5 reads as 5.f, but a float 2.75 is not truncated to 2 and the string "12" is not parsed
// to 12. The defaults differ from all written values, so a fallback can't be mistaken for a
// conversion.
TEST_F(PreferencesDefaults, OnlyAnIntReadsAsAnotherKind) {
    const std::vector<KindCase> cases = {
        {"int", [](std::string_view k) { Preferences::SetInt(k, 5); }, 5, 5.f, "default"},
        {"float", [](std::string_view k) { Preferences::SetFloat(k, 2.75f); }, -7, 2.75f,
         "default"},
        {"string", [](std::string_view k) { Preferences::SetString(k, "12"); }, -7, -7.5f, "12"},
    };
    for (const KindCase& c : cases) {
        c.write(c.written);
        EXPECT_TRUE(Preferences::HasKey(c.written)) << c.written;
        EXPECT_EQ(Preferences::GetInt(c.written, -7), c.asInt) << c.written;
        EXPECT_EQ(Preferences::GetFloat(c.written, -7.5f), c.asFloat) << c.written;
        EXPECT_EQ(Preferences::GetString(c.written, "default"), c.asString) << c.written;
    }
}

// A key holds one value of one kind. After the string write the old 3 is gone, so GetInt gives -1;
// after the float write the string is gone too, so GetString gives "none".
TEST_F(PreferencesDefaults, TheLastWriteDecidesTheKind) {
    Preferences::SetInt("key", 3);
    Preferences::SetString("key", "three");
    EXPECT_EQ(Preferences::GetInt("key", -1), -1);
    EXPECT_EQ(Preferences::GetString("key"), "three");
    Preferences::SetFloat("key", 0.5f);
    EXPECT_EQ(Preferences::GetString("key", "none"), "none");
    EXPECT_EQ(Preferences::GetFloat("key"), 0.5f);
}

using PreferencesKeys = PrefsTest;

// Presence depends on the key having been written, not on its value, so zeros and empty text count
// as set.
TEST_F(PreferencesKeys, HasKeySeesEveryKindEvenWithEmptyValues) {
    Preferences::SetInt("zero", 0);
    Preferences::SetFloat("zerof", 0.f);
    Preferences::SetString("empty", "");
    EXPECT_TRUE(Preferences::HasKey("zero"));
    EXPECT_TRUE(Preferences::HasKey("zerof"));
    EXPECT_TRUE(Preferences::HasKey("empty"));
    EXPECT_FALSE(Preferences::HasKey("other"));
}

TEST_F(PreferencesKeys, DeleteKeyRemovesOnlyThatKey) {
    Preferences::SetInt("Music", 1);
    Preferences::SetInt("Sound", 1);
    Preferences::DeleteKey("Music");
    EXPECT_FALSE(Preferences::HasKey("Music"));
    EXPECT_EQ(Preferences::GetInt("Music", 9), 9);
    EXPECT_EQ(Preferences::GetInt("Sound"), 1);
    // Deleting an absent key has no effect on the others.
    Preferences::DeleteKey("never-set");
    EXPECT_TRUE(Preferences::HasKey("Sound"));
}

TEST_F(PreferencesKeys, DeleteAllEmptiesTheStoreWhichStaysUsable) {
    Preferences::SetInt("Level", 4);
    Preferences::SetFloat("volume", 0.5f);
    Preferences::SetString("name", "me");
    Preferences::DeleteAll();
    for (const char* key : {"Level", "volume", "name"}) EXPECT_FALSE(Preferences::HasKey(key));
    // A write straight after DeleteAll, with no reopening, shows that the table and the connection
    // outlive the wipe.
    Preferences::SetInt("Level", 1);
    EXPECT_EQ(Preferences::GetInt("Level"), 1);
}

TEST_F(PreferencesKeys, KeysWithQuotesAndSqlPunctuationAreStoredVerbatim) {
    // Mixes characters that end SQL literals, LIKE wildcards, bind parameter names, quoted
    // identifiers, the empty key, and padding that must not be trimmed.
    const std::vector<std::string> keys = {"'",
                                           "\"",
                                           "''",
                                           "'; DROP TABLE preferences; --",
                                           "x'); DELETE FROM preferences; --",
                                           "\" OR 1=1 --",
                                           "%",
                                           "_",
                                           "?1",
                                           ":key",
                                           "@key",
                                           "$key",
                                           "[key]",
                                           "`key`",
                                           "back\\slash",
                                           "semi;colon",
                                           "",
                                           " padded ",
                                           "\xd0\xba\xd0\xbb\xd1\x8e\xd1\x87"};
    // Each key stores its own index, so two keys that collapsed into one would show up as a wrong
    // number: "%" must read back as 6 and "_" as 7.
    for (size_t i = 0; i < keys.size(); ++i) Preferences::SetInt(keys[i], static_cast<int>(i));
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_TRUE(Preferences::HasKey(keys[i])) << keys[i];
        EXPECT_EQ(Preferences::GetInt(keys[i], -1), static_cast<int>(i)) << keys[i];
    }
    EXPECT_FALSE(Preferences::HasKey("key")) << "no key matched as a pattern";

    auto rows = RawRows(file_);
    // Equal counts together with the lookups below mean that no key was merged, altered or added.
    ASSERT_EQ(rows.size(), keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        // Fatal on a miss, because rows[...] on the next line would otherwise insert an empty
        // entry.
        ASSERT_TRUE(rows.count(keys[i])) << "missing verbatim key " << keys[i];
        EXPECT_EQ(rows[keys[i]], std::pair(std::string("int"), std::to_string(i)));
    }

    // Taken as a LIKE pattern, "%" would clear the whole table; taken literally it removes one
    // row, leaving 18 of 19.
    Preferences::DeleteKey("%");
    EXPECT_EQ(RawRows(file_).size(), keys.size() - 1) << "a key is not a pattern when deleting";
}

using PreferencesFile = PrefsTest;

TEST_F(PreferencesFile, ValuesSurviveAReopen) {
    Preferences::SetInt("Level", 7);
    Preferences::SetFloat("volume", 0.25f);
    Preferences::SetString("name", "player one");
    // Closing and reopening the same path forces the values to come back through the file.
    Preferences::Close();

    ASSERT_TRUE(Preferences::Open(file_));
    EXPECT_EQ(Preferences::GetInt("Level"), 7);
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.25f);
    EXPECT_EQ(Preferences::GetString("name"), "player one");
}

TEST_F(PreferencesFile, EachFileIsItsOwnStore) {
    Preferences::SetInt("Level", 7);
    // The "other" folder doesn't exist yet, so Open has to create it.
    const fs::path other = dir_ / "other" / "prefs.sqlite";
    // Opens a second file without closing the first; Open itself has to switch over.
    ASSERT_TRUE(Preferences::Open(other));
    EXPECT_EQ(Preferences::File(), other);
    EXPECT_FALSE(Preferences::HasKey("Level"));
    // Uses the same key with another value, so a leak between the files would turn the 7 below
    // into 2.
    Preferences::SetInt("Level", 2);

    ASSERT_TRUE(Preferences::Open(file_));
    EXPECT_EQ(Preferences::GetInt("Level"), 7);
}

TEST_F(PreferencesFile, WithoutOpenTheStoreOpensInTheDataFolder) {
    // The fixture has already opened a store, which must be closed before the default location can
    // come into play.
    Preferences::Close();
    const fs::path data = dir_ / "data";
    Paths::SetData(data);
    const fs::path expected = data / "prefs.sqlite";
    // The default path is reported even before the first read or write.
    EXPECT_EQ(Preferences::File(), expected);

    // The first write opens the store by itself and creates the missing data folder along with the
    // file.
    Preferences::SetInt("Tutorial", 1);
    EXPECT_TRUE(fs::exists(expected));
    EXPECT_EQ(RawRows(expected).count("Tutorial"), 1u);

    Preferences::Close();
    // An empty path means the default file too, so the value written above is found again.
    ASSERT_TRUE(Preferences::Open(""));
    EXPECT_EQ(Preferences::File(), expected);
    EXPECT_EQ(Preferences::GetInt("Tutorial"), 1);
}

TEST_F(PreferencesFile, AWriteIsInTheFileBeforeTheCallReturns) {
    // Nothing closes or flushes the store before the check, so writes held back in an open
    // transaction would fail here.
    Preferences::SetString("name", "committed");
    // Another connection sees only committed data.
    EXPECT_EQ(RawRows(file_)["name"], std::pair(std::string("string"), std::string("committed")));
}

}  // namespace
}  // namespace engine::test
