/*
 * Turns the two ad choices into their names.
 */
#include "game/ads/AdTypes.h"

std::string_view ProviderName(Ad_Provider provider) {
    switch (provider) {
        case Ad_Provider::AdMob:
            return "AdMob";
        case Ad_Provider::CAS:
            return "CAS";
        case Ad_Provider::Admob_CAS:
            return "Admob_CAS";
    }
    // Reached only by a number outside the enum, such as 7, which then reads as the default
    // network.
    return "AdMob";
}

std::string_view PercentageName(Ad_Percentage percentage) {
    return percentage == Ad_Percentage::Percent_50 ? "Percent_50" : "Percent_100";
}
