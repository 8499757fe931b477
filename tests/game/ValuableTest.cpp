/*
 * Checks the valuables of the real level: delayed freezing into a cart, damage and breaking, and
 * the price label. Most tests call the item's methods directly, including its collision handler
 * with hand-made collisions, and then read the item, the hint text and the label. The level
 * supplies the starting figures, such as the vase's 100 health and value of 350, so changing them
 * there changes the expected results here.
 */
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UI.h"
#include "game/level/GameManager.h"
#include "game/level/UI_Manager.h"
#include "game/valuables/GrabController.h"
#include "game/valuables/PricePanel.h"
#include "game/valuables/ValueableObject.h"

using namespace engine;
using namespace game_testing;

class Valuables : public LevelTest {
protected:
    ValueableObject& Vase() { return Get<ValueableObject>("Env/Golden Vase"); }
};

TEST_F(Valuables, FreezeTimersStartOnlyOnDynamicBodiesAndFreezeIntoTheCallersTransform) {
    ValueableObject& vase = Vase();
    Transform& cart = Make("Cart").transform();
    Transform& other = Make("OtherCart").transform();
    vase.DisablePhysicsAfterTimer(&cart);
    Run(1.f);
    vase.DisablePhysicsAfterTimer(&other);
    EXPECT_EQ(vase.waitingFreezeTimers(), 2);
    // Now 4.05 s after the first call and 3.05 s after the second, so one timer has fired and the
    // other still waits. Both share one target parent, so the first timer uses the second call's
    // cart.
    Run(3.05f);  // the first timer comes due
    EXPECT_TRUE(vase.rb->isKinematic);
    EXPECT_EQ(vase.transform().parent(), &other);  // the parent the last call left
    vase.DisablePhysicsAfterTimer(&cart);          // kinematic: ignored
    EXPECT_EQ(vase.TargetParent.get(), &other);
    EXPECT_EQ(vase.waitingFreezeTimers(), 1);
    Run(1.1f);
    EXPECT_EQ(vase.waitingFreezeTimers(), 0);
}

TEST_F(Valuables, APickUpEndsTheFreezeTimersStillWaiting) {
    ValueableObject& vase = Vase();
    Transform& cart = Make("Cart").transform();
    vase.DisablePhysicsAfterTimer(&cart);
    vase.DisablePhysicsAfterTimer(&cart);
    Run(1.f);
    vase.CancelFreezeTimers();
    // Six seconds after the calls, well past the point where either timer would have frozen the
    // vase.
    Run(5.f);
    EXPECT_FALSE(vase.rb->isKinematic);
    EXPECT_NE(vase.transform().parent(), &cart);
}

TEST_F(Valuables, DestroyedItemBreaksHidesTheLabelAndSaysSo) {
    ValueableObject& vase = Vase();
    // Read before the break, to compare with where the particles are placed.
    Vec3 where = vase.transform().position();
    UI_Manager& ui = *UI_Manager::instance;
    // The label is set to a different item on purpose: breaking the vase hides it whatever it
    // shows.
    ui._PricePanel->SetUpItem(&Get<ValueableObject>("Env/Globe"));
    vase.ItemDestroyed();
    EXPECT_FALSE(vase.gameObject().activeSelf());
    EXPECT_FALSE(ui._PricePanel->gameObject().activeSelf());
    EXPECT_EQ(ui.HintText->text, "Item Destoryed");
    ParticleSystem& fx = *GameManager::instance->BreakParticle;
    EXPECT_TRUE(fx.isPlaying());
    EXPECT_VEC3_NEAR(fx.transform().position(), where, 1e-4);
}

TEST_F(Valuables, WithDamageOnHardHitsCompoundAndBreakTheItem) {
    ValueableObject& vase = Vase();
    vase.CanDamage = true;
    Collision soft, hard, ignored;
    // Health lost is ten times the impulse, so this would cost 20 if it counted; it falls below
    // the limit for a hard hit.
    soft.impulse = Vec3(0, 2.f, 0);
    hard.impulse = Vec3(0, 3.5f, 0);  // 35 health
    GameObject& wall = Make("IgnoreMe");
    wall.SetTag("IgnoreCollision");
    ignored.gameObject = &wall;
    ignored.impulse = Vec3(50.f, 0, 0);
    vase.OnCollisionEnter(soft);
    vase.OnCollisionEnter(ignored);
    EXPECT_EQ(vase.ItemHealth, 100);
    EXPECT_EQ(vase.ItemValue, 350);
    vase.OnCollisionEnter(hard);
    EXPECT_EQ(vase.ItemHealth, 65);
    // The value is cut to a whole number: 0.65 * 350 = 227.5 becomes 227. The next hit multiplies
    // that result by the remaining health of 30 percent, giving 68.1 and so 68.
    EXPECT_EQ(vase.ItemValue, 227);  // 0.65 * 350
    EXPECT_EQ(UI_Manager::instance->HintText->text, "Item Damaged");
    vase.OnCollisionEnter(hard);
    EXPECT_EQ(vase.ItemValue, 68);  // 0.30 * 227, compounding
    // Health goes from 30 to below zero, which breaks the item.
    vase.OnCollisionEnter(hard);
    EXPECT_FALSE(vase.gameObject().activeSelf());
    EXPECT_EQ(UI_Manager::instance->HintText->text, "Item Destoryed");
}

TEST_F(Valuables, WithDamageOffNothingIsLost) {
    ValueableObject& vase = Vase();
    Collision hard;
    // At ten health per unit this would take 300, enough to break the vase at once. The test
    // leaves CanDamage as the level sets it and relies on that being off.
    hard.impulse = Vec3(0, 30.f, 0);
    vase.OnCollisionEnter(hard);
    EXPECT_EQ(vase.ItemHealth, 100);
    EXPECT_EQ(vase.ItemValue, 350);
}

namespace {

// How many graphics of the label (its own and its children's) would be drawn this frame.
int DrawnPartsOf(const PricePanel& label) {
    // Walks from each drawn graphic up through its parents and counts it once if the label is
    // among them, so nested parts are included.
    int drawn = 0;
    for (const UIDrawItem& item : UI::BuildDrawList())
        for (const GameObject* o = &item.graphic->gameObject(); o; o = o->parentObject())
            if (o == &label.gameObject()) {
                ++drawn;
                break;
            }
    return drawn;
}

}  // namespace

TEST_F(Valuables, PriceLabelFollowsItsItemAndHidesBehindTheCamera) {
    PricePanel& label = *UI_Manager::instance->_PricePanel;
    Get<GrabController>("Player").SetEnabled(false);  // it hides the label while nothing is held
    ValueableObject& radio = Get<ValueableObject>("Env/Old Radio");
    label.SetUpItem(&radio);
    Step();
    EXPECT_EQ(label.PriceText->text, "$90");
    EXPECT_TRUE(label.PriceText->gameObject().activeSelf());
    EXPECT_EQ(DrawnPartsOf(label), 3);  // backdrop, name, price
    // Turn the player around: the radio is now behind the camera.
    Find("Player").transform().SetRotation(math::FromEuler({0, -90, 0}));
    // A point behind the camera still projects onto the screen, mirrored, so the label has to hide
    // its parts itself.
    Step(2);
    // The label's own object stays active so that it keeps updating; that is how its parts return
    // below without another SetUpItem call.
    EXPECT_TRUE(label.gameObject().activeSelf());
    EXPECT_FALSE(label.PriceText->gameObject().activeSelf());
    EXPECT_EQ(DrawnPartsOf(label), 0);  // not even the backdrop at the mirrored point
    Find("Player").transform().SetRotation(math::FromEuler({0, 90, 0}));
    Step(2);
    EXPECT_TRUE(label.PriceText->gameObject().activeSelf());
    EXPECT_EQ(DrawnPartsOf(label), 3);
}
