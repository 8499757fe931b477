// The ad debug panel: the live ad settings, once a second in game time, and the second
// network's readiness, every frame.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeFwd.h"
#include "engine/ui/Text.h"

class AdSettings;
class AdMobManager;
class CAS_Manager;

class SetValues : public engine::Component {
public:
    engine::Ref<AdSettings> ad;
    engine::Ref<AdMobManager> admobManager;
    engine::Ref<CAS_Manager> casManager;
    engine::Ref<engine::Text> adProvider, adpercent, disableads, disableAO, misscount;
    engine::Ref<engine::Text> AdmobInter, AdmobRewarded, AdmobAO, AdmobBanner, AdmobNative;
    // The mediation service's adapter offers no readiness queries, so these keep the
    // scene's text.
    engine::Ref<engine::Text> CASInter, CASRewarded, CASAO, CASBanner, CASNative;
    std::string AdmobVals = "AdMob";
    std::string CASVals = "CAS";

    static void Reflect(engine::TypeBuilder<SetValues>& t);

    void Start() override;
    void Update() override;

    void Tick();
    void CheckAdmob();
    void CheckCAS() {}
};
