// Finds out once per installation whether the player's public address lies in Russia and
// keeps the answer in the preference "isRussia"; each later launch reads it into isRussia,
// which makes the ad layer use the CAS network.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/TypeFwd.h"

class RegionCheck : public engine::Component {
public:
    // The geolocation reply: only the country's name is read.
    struct IpApiData {
        std::string country_name;
        static void Reflect(engine::TypeBuilder<IpApiData>& t);
        // None when the text is not a JSON object.
        static std::optional<IpApiData> CreateFromJSON(const std::string& jsonString);
    };

    static constexpr const char* kPreference = "isRussia";

    bool isRussia = false;

    static void Reflect(engine::TypeBuilder<RegionCheck>& t);

    void Start() override;
    // The lookup: IP echo, then geolocation of that address.
    engine::Routine SetCountry();
};
