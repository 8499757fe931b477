// The main menu's outside links, a setting of the build (assets/settings/links.json):
//   {"PrivacyPolicy": "https://...", "RateUs": "", "MoreGames": ""}
// Each link is empty or an http(s) address. A missing or broken file leaves the defaults
// in force with one error line.
#pragma once

#include <filesystem>
#include <string>

struct MenuLinks {
    static constexpr const char* kDefaultPrivacyPolicy =
        "https://www.grabandextract.example/privacy-policy";

    std::string PrivacyPolicy = kDefaultPrivacyPolicy;
    std::string RateUs;
    std::string MoreGames;

    static std::filesystem::path DefaultFile();
    static MenuLinks Load(const std::filesystem::path& file = DefaultFile());
};

// Hands a configured link to the system's link opener; an empty one is refused with one
// log line naming the button's link.
void OpenMenuLink(const std::string& name, const std::string& url);
