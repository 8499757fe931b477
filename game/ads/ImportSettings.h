// Fetches the remote ad settings once when it starts, writes them into the AdSettings on
// the same object, applies the region override and tells the ad manager that its settings
// are ready.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeFwd.h"

class AdSettings;
class RegionCheck;

class ImportSettings : public engine::Component {
public:
    // The wire form of the remote settings. A key that is missing, or holds the wrong
    // kind of value, leaves its field empty, false or 0.
    struct adsControl {
        std::string AdProvider;
        std::string AdPercentage;
        bool DisableAllAds = false;
        bool DisableAppOpen = false;
        int MissCount = 0;
        static void Reflect(engine::TypeBuilder<adsControl>& t);
    };

    std::string jsonLink;
    engine::Ref<AdSettings> _AdSetting;
    std::optional<adsControl> _adsControl;
    engine::Ref<RegionCheck> _RegionCheck;

    static void Reflect(engine::TypeBuilder<ImportSettings>& t);

    void Awake() override;
    void Start() override;
    engine::Routine GetDataFromDropbox();

    // Writes a record into the settings as the remote fetch does: provider and percentage
    // by their lower-cased names, the switches and the count as they are, then the region
    // override.
    static void ApplyRecord(const adsControl& record, AdSettings& settings, bool isRussia);

private:
    void SetSettingValues();
};
