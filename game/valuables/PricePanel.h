// The held item's price label, kept over the item on the screen.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/TypeFwd.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

class ValueableObject;

class PricePanel : public engine::Component {
public:
    engine::Ref<engine::Text> PriceText;
    engine::Ref<engine::Text> ItemName;
    engine::Ref<engine::Transform> currentTarget;
    engine::Ref<engine::Camera> cam;
    bool isActive = false;

    static void Reflect(engine::TypeBuilder<PricePanel>& t);

    void Start() override;
    void OnEnable() override { isActive = true; }
    void OnDisable() override { isActive = false; }
    void Update() override;

    void SetUpItem(ValueableObject* vb);
    // The price line: "$" and the value in plain digits ("$250").
    static std::string PriceOf(int value);
    void DisablePanel();

private:
    // The whole label, backdrop included, hidden while the item is behind the camera.
    void SetContentVisible(bool visible);
    bool contentVisible_ = true;
};
