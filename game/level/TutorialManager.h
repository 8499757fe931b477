// The tutorial's ordered steps; its live presence switches a level into tutorial mode.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneEvent.h"
#include "engine/reflect/TypeFwd.h"
#include "engine/ui/Text.h"

struct TutorialObj {
    std::string TutorialTxt;
    engine::Ref<engine::GameObject> HudObj;
    engine::SceneEvent OnComplete;

    static void Reflect(engine::TypeBuilder<TutorialObj>& t);
};

class TutorialManager : public engine::Component {
public:
    static inline engine::Ref<TutorialManager> instance;

    std::vector<TutorialObj> _TutorialObjs;
    int currentIndex = 0;
    engine::Ref<engine::GameObject> ObjectivePanel;
    engine::Ref<engine::Text> ObjectiveTxt;

    static void Reflect(engine::TypeBuilder<TutorialManager>& t);

    void Awake() override;
    void Start() override;

    void SetupTutorial();
    void NextTutorial();

private:
    // Past the last step there is nothing to show or complete.
    bool HasCurrentStep() const;
};
