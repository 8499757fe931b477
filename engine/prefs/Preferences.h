// The persistent preferences store: integers, floats and texts by key, kept in an SQLite file
// in the data folder. Every write is committed before the call returns, so a crash or a
// killed process loses nothing already written (a power cut may lose the last writes).
//
// Kinds: a key holds the kind it was last written with. Reading it as another kind returns
// the default, with one exception: an integer read as a float gives that integer as a float.
// A float never reads as an integer (the fraction would be lost silently) and numbers and
// texts never convert into each other.
//
// Failures never throw. A file that is not a readable store is renamed to
// "<file>.bad-N" (the first free N), one error line names it, and a fresh store is used. If no
// store can be opened, reads return their defaults, HasKey is false, and the first write
// logs one error line; later writes are dropped quietly until the store is reopened.
// Calls are safe from any thread.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Preferences {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    // NaN and infinities are kept as they are.
    static float GetFloat(std::string_view key, float defaultValue = 0.f);
    static void SetFloat(std::string_view key, float value);
    // Texts are kept byte for byte (UTF-8 expected).
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    // True for a stored key of any kind.
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Opens (or reopens) the store at this file, creating it and its folder when missing; an
    // empty path means the default file. Without a call the store opens lazily, on first use,
    // at Paths::Data()/"prefs.sqlite". False when no store could be opened there.
    static bool Open(const std::filesystem::path& file);
    // Closes the store and forgets the file given to Open: the next call opens the default
    // file lazily again.
    static void Close();
    // The file in use, or the one the next call will open.
    static std::filesystem::path File();
};

}  // namespace engine
