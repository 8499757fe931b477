// The ad layer's two choices: which network serves the ads and what share of interstitial
// requests is shown. Stored as their numbers in scene files.
#pragma once

#include <cstdint>
#include <string_view>

enum class Ad_Provider : int32_t { AdMob = 0, CAS = 1, Admob_CAS = 2 };
enum class Ad_Percentage : int32_t { Percent_100 = 0, Percent_50 = 1 };

// "AdMob", "CAS", "Admob_CAS".
std::string_view ProviderName(Ad_Provider provider);
// "Percent_100", "Percent_50".
std::string_view PercentageName(Ad_Percentage percentage);
