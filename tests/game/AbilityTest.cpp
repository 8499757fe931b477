/*
 * Drives the health pack and the stun grenade of the shipped level from stored count to final
 * effect. An item goes through two steps: UseAbility on a button's Ability puts a clone in the
 * hand, and UseAbility on the hand spends it and lowers the stored count. Heal, explosion and
 * removal come later on timers, so the tests step time with Run to just before and just after a
 * deadline. Counts live in Preferences under the keys HealthPack and Stun. A test that changes
 * them after the level has loaded must refresh the button or load again before it looks at the
 * label.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "LevelFixture.h"
#include "TutorialSteps.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/Preferences.h"
#include "engine/reflect/SceneLoader.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/UI.h"
#include "game/abilities/Ability.h"
#include "game/abilities/AbilityController.h"
#include "game/abilities/HealthPack.h"
#include "game/abilities/StunGranade.h"
#include "game/ads/AdSettings.h"
#include "game/ads/Ad_Manager.h"
#include "game/enemy/AI_Manager.h"
#include "game/enemy/StunState.h"
#include "game/level/GameManager.h"
#include "game/level/UI_Manager.h"
#include "game/player/PlayerStats.h"

using namespace engine;
using namespace game_testing;
using json = nlohmann::json;

// The abilities in the shipped level: the two HUD buttons, the hand and its templates.
class Abilities : public LevelTest {
protected:
    // The level has to be loaded first, because FindParts looks its objects up by path in the
    // active scene.
    void SetUp() override {
        LevelTest::SetUp();
        FindParts();
    }
    // These pointers lead into the level loaded last, so this must run again after a reload. Get
    // throws when a path or component is absent, which fails the test instead of leaving a null
    // pointer behind.
    void FindParts() {
        health = &Get<Ability>(kHealth);
        stun = &Get<Ability>(kStun);
        hand = &Get<AbilityController>("Player/CameraRoot/Camera/Hand");
        stats = &Get<PlayerStats>("Player");
    }
    // Loads the level again with these stored counts (a missing entry: no key at all).
    void Restart(std::optional<int> healthCount, std::optional<int> stunCount) {
        // The counts are stored before the load, so the new level's buttons start from them and no
        // refresh is needed.
        for (auto [key, value] : {std::pair{"HealthPack", healthCount}, {"Stun", stunCount}}) {
            if (value)
                Preferences::SetInt(key, *value);
            else
                Preferences::DeleteKey(key);
        }
        std::string error;
        ASSERT_TRUE(SceneManager::LoadScene("GamePlay", &error)) << error;
        Step(2);
        FindParts();
    }
    // Looked up through the instance on every call, so it stays right after Restart without being
    // part of FindParts.
    GameObject& useButton() { return *UI_Manager::instance->AbilityBtn; }
    std::string Shown(Ability& a) { return a.AbilityCount->text; }
    // Reads the icon's own switch, whatever the state of the HUD objects above it.
    bool Badge(Ability& a) { return a.VideoIcon->activeSelf(); }
    // A monster that can be stunned: its own collider on the enemy layer, the brain and a
    // stun state; each stun is counted.
    AI_Manager& AddMonster(const std::string& name, Vec3 at, int* stuns) {
        // Refers back to the monster by the id given in the spec, which is how the stun state gets
        // its manager.
        json ref = {{"ref", name}};
        // The json library turns a brace list made up of string and value pairs into an object,
        // and other lists into arrays. One pair of braces more or less therefore changes the
        // shape: "components" must come out as an array of three objects, "position" as an array
        // of three numbers.
        json spec = {
            {"id", name},
            {"name", name},
            {"layer", "Enemy"},
            {"position", {at.x, at.y, at.z}},
            {"components",
             {{{"type", "CapsuleCollider"}, {"height", 2.0}, {"radius", 0.4}},
              {{"type", "AI_Manager"}, {"stunState", {{"ref", name}, {"component", "StunState"}}}},
              {{"type", "StunState"}, {"manager", ref}, {"waitTime", 3.0}}}}};
        std::string error;
        GameObject* o =
            SceneLoader::BuildObject(spec, "test", *SceneManager::GetActiveScene(), error);
        // The method returns a reference and cannot hand back null, so a failed build is thrown
        // and ends the test with the loader's message.
        if (!o) throw std::runtime_error(error);
        Lifecycle::Resume(*o);
        // The listener holds a copy of the pointer, not of the number, so the caller's counter
        // must stay alive for as long as the monster can still be stunned.
        o->GetComponent<StunState>()->OnStun.AddListener([stuns] { ++*stuns; });
        return *o->GetComponent<AI_Manager>();
    }

    static constexpr const char* kHealth = "Canvas/HUD/Abilities/HealthPack";
    static constexpr const char* kStun = "Canvas/HUD/Abilities/Stun";
    // Not owned: the scene owns these objects, and loading another one leaves the pointers stale
    // until FindParts runs.
    Ability* health = nullptr;
    Ability* stun = nullptr;
    AbilityController* hand = nullptr;
    PlayerStats* stats = nullptr;
};

// Both abilities are put through the same rows. A missing key counts as one use, large counts are
// shown in full, and zero or less turns the label into a plus sign with the video badge on and
// CanUse off.
TEST_F(Abilities, TheButtonsShowTheStoredCountsAMissingCountBeingOneWithNoBound) {
    struct Row {
        std::optional<int> stored;
        const char* shown;
        bool badge, canUse;
    } rows[] = {{std::nullopt, "1", false, true},
                {3, "3", false, true},
                {250, "250", false, true},
                {0, "+", true, false},
                {-2, "+", true, false}};
    for (const Row& r : rows) {
        Restart(r.stored, r.stored);
        for (Ability* a : {health, stun}) {
            EXPECT_EQ(Shown(*a), r.shown) << a->AbilityName;
            EXPECT_EQ(Badge(*a), r.badge) << r.shown;
            EXPECT_EQ(a->CanUse, r.canUse) << r.shown;
        }
    }
    // The last row stored -2. Showing it as a plus sign must not have written a corrected 0 back,
    // so the key is either absent or still -2.
    EXPECT_FALSE(Preferences::HasKey("Stun") && Preferences::GetInt("Stun") != -2);
}

// The key is missing at the start, which counts as one use. The heal is worth 40 points, so 50
// becomes 90.
TEST_F(Abilities, TakingAndUsingTheHealthPackHealsHalfASecondLaterAndUsesTheOnlyUse) {
    // Low enough that the whole heal fits below the maximum and can be measured.
    stats->currentHealth = 50;
    health->UseAbility();
    ASSERT_NE(hand->item(), nullptr);
    EXPECT_TRUE(useButton().activeSelf());
    EXPECT_EQ(UI_Manager::instance->AbilityBtnIcon->sprite.path, "sprites/icon_health.png");
    EXPECT_FALSE(Preferences::HasKey("HealthPack")) << "taking costs nothing";
    // Spending the item hides the button and writes the count at once, ahead of the heal itself.
    hand->UseAbility();
    EXPECT_FALSE(useButton().activeSelf());
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Preferences::GetInt("HealthPack", -1), 0);
    EXPECT_EQ(Shown(*health), "+");
    EXPECT_TRUE(Badge(*health));
    // 0.45 s falls just short of the half second, and the next 0.1 s brings the total to 0.55 s,
    // just past it.
    Run(0.45f);
    EXPECT_EQ(stats->currentHealth, 50);
    Run(0.1f);
    EXPECT_EQ(stats->currentHealth, 90);
    EXPECT_EQ(stats->HealthIndicator->text, "90");
    // The total is now 2.55 s, past the removal at 2.5 s.
    Run(2.f);
    EXPECT_EQ(hand->item(), nullptr) << "the pack is gone 2.5 s after its use";
    // Empty now: tapping opens the offer panel for this ability.
    health->UseAbility();
    EXPECT_TRUE(UI_Manager::instance->AbilityPurchasePanel->activeSelf());
    // The panel serves both abilities, so it has to remember which one a refill is for.
    EXPECT_EQ(UI_Manager::instance->currentAbility.get(), health);
    EXPECT_EQ(hand->item(), nullptr);
}

// 95 plus the heal of 40 would be 135, so the result has to be cut back to MaxHealth.
TEST_F(Abilities, TheHealNeverPassesTheMaximum) {
    stats->currentHealth = 95;
    health->UseAbility();
    hand->UseAbility();
    Run(0.6f);
    EXPECT_EQ(stats->currentHealth, stats->MaxHealth);
}

TEST_F(Abilities, AStoredThreeGoesToZeroInThreeUses) {
    Restart(3, std::nullopt);
    // Counts down 3, 2, 1, 0; the last use shows the plus sign instead of a zero.
    for (const char* shown : {"2", "1", "+"}) {
        health->UseAbility();
        hand->UseAbility();
        EXPECT_EQ(Shown(*health), shown);
        // Waits out the 2.5 s until the used pack is removed, so the next round starts with an
        // empty hand.
        Run(2.6f);
    }
    EXPECT_EQ(Preferences::GetInt("HealthPack"), 0);
    // Restart deleted the Stun key, so the other button still shows the default of one: the two
    // counts are independent.
    EXPECT_EQ(Shown(*stun), "1");
}

TEST_F(Abilities, TakingWhileAnUnusedItemIsHeldReplacesItAndCostsNothing) {
    health->UseAbility();
    AbilityItem* first = hand->item();
    // A Ref can be asked whether its target still exists, which the raw pointer cannot once the
    // item is destroyed.
    Ref<AbilityItem> firstRef(first);
    stun->UseAbility();
    // No frame has run since the second take, so the replaced item must be gone as soon as
    // UseAbility returns.
    EXPECT_FALSE(firstRef.alive());
    ASSERT_NE(hand->item(), nullptr);
    EXPECT_NE(dynamic_cast<StunGranade*>(hand->item()), nullptr);
    EXPECT_TRUE(useButton().activeSelf());
    EXPECT_EQ(UI_Manager::instance->AbilityBtnIcon->sprite.path, "sprites/icon_grenade.png");
    // Neither key was written: one item was swapped out and the other is still unused, and a count
    // changes only when an item is used.
    EXPECT_FALSE(Preferences::HasKey("HealthPack"));
    EXPECT_FALSE(Preferences::HasKey("Stun"));
    // The clone shows up in the hand, where its template sits, switched on.
    Transform& tpl = hand->_StunGranade->transform();
    EXPECT_VEC3_NEAR(hand->item()->transform().position(), tpl.position(), 1e-4f);
    // The clone is a sibling of its template, so it follows the hand in the same way. The template
    // itself stays switched off, ready for the next clone.
    EXPECT_EQ(hand->item()->transform().parent(), tpl.parent());
    EXPECT_FALSE(tpl.gameObject().activeSelf());
}

TEST_F(Abilities, UseWithAnEmptyHandAndReturnDoNothingBeyondHidingTheButton) {
    // Nothing has been taken yet, so both calls meet a null item and must get through without
    // touching a count.
    hand->UseAbility();
    hand->ReturnItem();
    EXPECT_FALSE(useButton().activeSelf());
    EXPECT_FALSE(Preferences::HasKey("HealthPack"));
    health->UseAbility();
    Ref<AbilityItem> held(hand->item());
    hand->ReturnItem();
    EXPECT_FALSE(held.alive());
    EXPECT_FALSE(useButton().activeSelf());
    // The return emptied the hand, so this use has nothing to spend and the missing key stays
    // missing.
    hand->UseAbility();
    EXPECT_FALSE(Preferences::HasKey("HealthPack")) << "returned unused: nothing counted";
    EXPECT_EQ(Shown(*health), "1");
}

// Clicks by path instead of calling the methods, so it covers the bindings stored in the level:
// ReturnBtn to ReturnItem, the Stun button to taking, and AbilityBtn to using.
TEST_F(Abilities, TheUseButtonAndTheReturnButtonAreBoundToTheHand) {
    health->UseAbility();
    ASSERT_TRUE(UI::Click("Canvas/HUD/AbilityBtn/ReturnBtn"));
    EXPECT_EQ(hand->item(), nullptr);
    ASSERT_TRUE(UI::Click(kStun));
    ASSERT_TRUE(UI::Click("Canvas/HUD/AbilityBtn"));
    EXPECT_EQ(Preferences::GetInt("Stun", -1), 0);
}

// An unused item is destroyed when another is taken, but a pack already in use has to live on to
// finish its work. Timeline from the use: grenade taken at 0.2 s, heal due at 0.5 s, checked at
// 0.6 s (30 + 40 = 70), pack gone by 2.6 s.
TEST_F(Abilities, AHealthPackInUseFinishesItsHealWhenTheOtherItemIsTaken) {
    stats->currentHealth = 30;
    health->UseAbility();
    hand->UseAbility();
    Ref<AbilityItem> pack(hand->item());
    Run(0.2f);
    stun->UseAbility();  // within the pack's first half second
    EXPECT_TRUE(pack.alive());
    EXPECT_TRUE(useButton().activeSelf()) << "the grenade is in the hand";
    Run(0.4f);
    EXPECT_EQ(stats->currentHealth, 70);
    Run(2.f);
    EXPECT_FALSE(pack.alive());
    EXPECT_TRUE(useButton().activeSelf()) << "the pack's removal leaves the grenade's button";
    EXPECT_EQ(Preferences::GetInt("HealthPack", -1), 0);
    // The grenade was taken but not used, so its key is still missing while the pack's has gone to
    // 0.
    EXPECT_FALSE(Preferences::HasKey("Stun"));
}

// The monsters stand 3.5 and 8 units ahead of the player, one inside the blast and one outside it.
// The fuse is 2 s, looked at after 1.95 s and again after 2.05 s.
TEST_F(Abilities, AThrownGrenadeExplodesAfterItsFuseAndStunsOnlyMonstersInRange) {
    int nearStuns = 0, farStuns = 0;
    Vec3 feet = Find("Player").transform().position();
    // Raised by 1, half the height of the 2 unit capsule, to bring its middle above the level of
    // the player's feet.
    AI_Manager& nearMonster = AddMonster("Near", feet + Vec3(0, 1, 3.5f), &nearStuns);
    AI_Manager& farMonster = AddMonster("Far", feet + Vec3(0, 1, 8.f), &farStuns);
    stun->UseAbility();
    auto* grenade = dynamic_cast<StunGranade*>(hand->item());
    ASSERT_NE(grenade, nullptr);
    grenade->ThrowForce = 0.f;  // dropped at the player's feet
    // Taken before the blast, because the effect then leaves the grenade and has to be followed on
    // its own.
    Ref<ParticleSystem> fx = grenade->ExplosionParticle;
    hand->UseAbility();
    // Throwing unparents the grenade and hands it to physics: the body stops being kinematic and
    // the collider is switched on.
    EXPECT_EQ(grenade->transform().parent(), nullptr);
    EXPECT_FALSE(grenade->rb->isKinematic);
    EXPECT_TRUE(grenade->col->enabled());
    EXPECT_EQ(Preferences::GetInt("Stun", -1), 0);
    Run(1.95f);
    EXPECT_TRUE(grenade->gameObject().activeSelf());
    EXPECT_EQ(nearStuns, 0);
    Run(0.1f);
    EXPECT_FALSE(grenade->gameObject().activeSelf());
    EXPECT_TRUE(fx->isPlaying());
    // The effect has to be detached, since the grenade is switched off in the same moment and
    // would take a child down with it.
    EXPECT_EQ(fx->transform().parent(), nullptr);
    EXPECT_EQ(nearStuns, 1);
    // The count shows that the event fired; this shows that the brain really changed to the stun
    // state.
    EXPECT_EQ(nearMonster.CheckCurrentState(), nearMonster.stunState.get());
    EXPECT_EQ(farStuns, 0);
    EXPECT_NE(farMonster.CheckCurrentState(), farMonster.stunState.get());
    // The spent grenade waits, switched off, until the hand next empties.
    Ref<AbilityItem> spent(grenade);
    EXPECT_TRUE(spent.alive());
    // Emptying the hand is what destroys the spent grenade. The effect was detached earlier and
    // outlives it.
    hand->ReturnItem();
    EXPECT_FALSE(spent.alive());
    EXPECT_TRUE(fx.alive()) << "the explosion stays in the scene";
}

TEST_F(Abilities, AGrenadeInFlightStillExplodesWhenTheOtherItemIsTakenAndCountsOnce) {
    int stuns = 0;
    Vec3 feet = Find("Player").transform().position();
    AddMonster("Near", feet + Vec3(0, 1, 3.f), &stuns);
    Preferences::SetInt("Stun", 2);
    // The button read its count when the level loaded, so the 2 just stored needs a refresh to
    // reach it.
    stun->RefreshAbility();
    stun->UseAbility();
    auto* grenade = static_cast<StunGranade*>(hand->item());
    grenade->ThrowForce = 0.f;
    hand->UseAbility();
    // The pack is taken 0.5 s into the fuse, and the next wait brings the total to 2.1 s, just
    // past the explosion at 2 s.
    Run(0.5f);
    health->UseAbility();
    Run(1.6f);
    EXPECT_EQ(stuns, 1);
    // One grenade lowers the count from 2 to 1 when it is used; the explosion must not lower it a
    // second time.
    EXPECT_EQ(Preferences::GetInt("Stun"), 1);
    EXPECT_EQ(Shown(*stun), "1");
    EXPECT_FALSE(Preferences::HasKey("HealthPack"));
    EXPECT_TRUE(useButton().activeSelf()) << "the explosion leaves the pack's use button";
    EXPECT_NE(dynamic_cast<HealthPack*>(hand->item()), nullptr);
}

TEST_F(Abilities, AMonsterAlreadyStunnedIsStunnedAgainAndEachOwnColliderCounts) {
    int stuns = 0;
    Vec3 feet = Find("Player").transform().position();
    AI_Manager& monster = AddMonster("Near", feet + Vec3(0, 1, 3.f), &stuns);
    // The monster now has two colliders on one object, the capsule from its spec and this sphere.
    monster.gameObject().AddComponent<SphereCollider>();
    monster.StunAI();
    EXPECT_EQ(stuns, 1);
    stun->UseAbility();
    static_cast<StunGranade*>(hand->item())->ThrowForce = 0.f;
    hand->UseAbility();
    Run(2.05f);
    // One stun from the direct StunAI call plus one for each of the two colliders the blast finds
    // makes 3. Counting monsters instead of colliders would give 2.
    EXPECT_EQ(stuns, 3);
}

// The stored 0 would normally show a plus sign, but with a tutorial present the button shows one
// use and stays usable. The index moves on the first take of each ability and on the hand's first
// use, so it goes 1, 2, 3 and then stops.
TEST_F(Abilities, TheTutorialShowsOneNeverUsesUpAndAdvancesOnFirstTakesAndTheFirstUse) {
    Preferences::SetInt("HealthPack", 0);
    TutorialManager& tutorial = AddTutorial(10);
    // The refresh has to follow AddTutorial, as the label was worked out before there was a
    // tutorial.
    health->RefreshAbility();
    EXPECT_EQ(Shown(*health), "1");
    EXPECT_FALSE(Badge(*health));
    health->UseAbility();
    EXPECT_EQ(tutorial.currentIndex, 1);
    hand->UseAbility();
    EXPECT_EQ(tutorial.currentIndex, 2);
    EXPECT_EQ(Preferences::GetInt("HealthPack"), 0) << "the stored count is left alone";
    EXPECT_EQ(Shown(*health), "1");
    Run(2.6f);
    // Three more rounds must neither run out and open the offer panel nor move the tutorial on.
    for (int i = 0; i < 3; ++i) {
        health->UseAbility();
        EXPECT_FALSE(UI_Manager::instance->AbilityPurchasePanel->activeSelf());
        hand->UseAbility();
        Run(2.6f);
    }
    EXPECT_EQ(tutorial.currentIndex, 2);
    stun->UseAbility();
    EXPECT_EQ(tutorial.currentIndex, 3);
    hand->UseAbility();
    EXPECT_EQ(tutorial.currentIndex, 3) << "the hand's first use was the pack's";
}

TEST_F(Abilities, ARefillWithoutAnAdManagerChangesNothingAndSaysSo) {
    // Created before the click, so that the message logged by it is caught.
    LogCapture log;
    Preferences::SetInt("Stun", 0);
    stun->RefreshAbility();
    // With a stored 0 this tap takes nothing and opens the panel that holds the WatchAdBtn clicked
    // next.
    stun->UseAbility();
    ASSERT_TRUE(UI::Click("Canvas/AbilityPurchasePanel/WatchAdBtn"));
    EXPECT_FALSE(UI_Manager::instance->AbilityPurchasePanel->activeSelf());
    EXPECT_EQ(Preferences::GetInt("Stun"), 0);
    EXPECT_TRUE(log.Contains("No ad manager: no rewarded ad to refill Stun"));
}

TEST_F(Abilities, TheRewardGoesOnlyToTheAbilityAskedLastAndAddsOneWithoutABound) {
    // The ad manager is kept switched off: only its event and its instance are used here.
    GameObject& ads = Make("Ads");
    // Switched off before the components are added, so they do not wake. That is also why the
    // instance is set by hand below.
    ads.SetActive(false);
    auto& manager = ads.AddComponent<Ad_Manager>();
    Ad_Manager::instance = &manager;
    // With every ad switched off a request asks for nothing but the overlay.
    auto& adSettings = ads.AddComponent<AdSettings>();
    adSettings.DisableAllAds = true;
    manager._AdSettings = &adSettings;
    int other = 0;
    // Stands for a listener left over from some earlier request; it must not hear this reward.
    manager.onRewardedComplete.AddListener([&] { ++other; });
    Preferences::SetInt("HealthPack", 41);
    Preferences::SetInt("Stun", 0);
    health->WatchAdToGetAbility();
    stun->WatchAdToGetAbility();
    // Two requests were made and a listener was there before them, yet one remains: a new request
    // clears the others first. Otherwise a single ad would pay out several times.
    EXPECT_EQ(manager.onRewardedComplete.listenerCount(), 1);
    manager.onRewardedComplete.Invoke();
    EXPECT_EQ(other, 0);
    // The pack asked first and was replaced, so its 41 is unchanged, while Stun, asked last, goes
    // from 0 to 1.
    EXPECT_EQ(Preferences::GetInt("HealthPack"), 41);
    EXPECT_EQ(Preferences::GetInt("Stun"), 1);
    EXPECT_EQ(Shown(*stun), "1");
    EXPECT_FALSE(Badge(*stun));
    // Called directly, without an ad: 41 becomes 42, so a refill has no upper limit and updates
    // the label itself.
    health->GiveAbility();
    EXPECT_EQ(Shown(*health), "42");
    // The tutorial does not stop a granted refill.
    AddTutorial(2);
    stun->GiveAbility();
    // A tutorial keeps uses from being counted, but a refill is still stored: 1 becomes 2.
    EXPECT_EQ(Preferences::GetInt("Stun"), 2);
}

// Changing Preferences alone does not touch the labels. One call must reach both abilities, which
// the size check confirms are registered.
TEST_F(Abilities, GameManagerRefreshesBothButtons) {
    ASSERT_EQ(GameManager::instance->PlayerAbilities.size(), 2u);
    Preferences::SetInt("HealthPack", 5);
    Preferences::SetInt("Stun", 0);
    GameManager::instance->RefreshAbilities();
    EXPECT_EQ(Shown(*health), "5");
    EXPECT_EQ(Shown(*stun), "+");
}
