// The checks the animation file readers share: the first error, with the file and place it
// was found at, and the plain key and number checks every object of those files gets.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class ParseChecks {
public:
    ParseChecks(const std::string& file, std::string& error) : file_(file), error_(error) {}

    // Keeps the first error only: "<file>: <where>: <what>". Always false.
    bool Fail(const std::string& where, const std::string& what) {
        if (error_.empty()) error_ = file_ + ": " + (where.empty() ? "" : where + ": ") + what;
        return false;
    }

    // False, naming the first key of `obj` that is not one of `keys`.
    bool OnlyKeys(const nlohmann::json& obj, const std::string& where,
                  std::initializer_list<std::string_view> keys) {
        for (const auto& [key, value] : obj.items())
            if (std::find(keys.begin(), keys.end(), key) == keys.end())
                return Fail(where, "unknown key '" + key + "'");
        return true;
    }

    // An optional number in min..max; `out` keeps its value when the key is absent.
    bool Number(const nlohmann::json& obj, const char* key, const std::string& where, float min,
                float max, float& out) {
        if (!obj.contains(key)) return true;
        if (!obj[key].is_number())
            return Fail(where, std::string("'") + key + "' must be a number");
        const float v = obj[key].get<float>();
        if (v < min || v > max)
            return Fail(where, std::string("'") + key + "' must be between " + Text(min) + " and " +
                                   Text(max));
        out = v;
        return true;
    }

protected:
    // A number as a message shows it: no trailing zeros.
    static std::string Text(float v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }

    const std::string& file_;
    std::string& error_;
};

}  // namespace engine
