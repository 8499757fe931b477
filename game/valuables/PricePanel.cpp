/*
 * SetUpItem fills the texts, stores the item's transform and switches the panel on; from then on
 * Update projects that transform through the main camera each frame and places the label there.
 * DisablePanel switches it off.
 */
#include "game/valuables/PricePanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/valuables/ValueableObject.h"

using namespace engine;

void PricePanel::Reflect(TypeBuilder<PricePanel>& t) {
    t.Field("PriceText", &PricePanel::PriceText);
    t.Field("ItemName", &PricePanel::ItemName);
    t.Field("isActive", &PricePanel::isActive);
    t.Method("DisablePanel", &PricePanel::DisablePanel);
}
REGISTER_TYPE(PricePanel)

void PricePanel::Start() {
    cam = Camera::main();
}

void PricePanel::SetUpItem(ValueableObject* vb) {
    // Only the transform is followed; the texts are written once, so a later change of value needs
    // another SetUpItem call.
    currentTarget = &vb->transform();
    ItemName->text = vb->ItemName;
    PriceText->text = PriceOf(vb->ItemValue);
    gameObject().SetActive(true);
}

std::string PricePanel::PriceOf(int value) {
    return std::string("$").append(std::to_string(value));
}

void PricePanel::DisablePanel() {
    gameObject().SetActive(false);
}

void PricePanel::SetContentVisible(bool visible) {
    // Update calls this every frame; the objects are touched only when the state flips.
    if (visible == contentVisible_) return;
    contentVisible_ = visible;
    // The backdrop sits on the label's own object, which must stay on to keep tracking the item.
    for (Graphic* graphic : gameObject().GetComponents<Graphic>()) graphic->SetEnabled(visible);
    for (int i = 0; i < gameObject().childCount(); ++i) gameObject().child(i).SetActive(visible);
}

void PricePanel::Update() {
    if (!isActive || !currentTarget.alive()) return;
    // Looked up again when the stored camera has been destroyed or was not there at start.
    if (!cam.alive()) cam = Camera::main();
    if (!cam.alive()) return;
    Vec3 screen = cam->WorldToScreenPoint(currentTarget->position());
    // A point behind the camera projects to its mirror image: show nothing until it is ahead.
    SetContentVisible(screen.z > 0.f);
    if (RectTransform* rect = GetComponent<RectTransform>()) rect->SetScreenPosition(Vec2(screen));
}
