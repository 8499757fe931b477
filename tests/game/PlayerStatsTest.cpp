/*
 * Checks health, death, healing and reset in PlayerStats on a bare player object, without the
 * level. The fixture listens to the damage and death events and writes each one to a list together
 * with the state at that moment. Tests can therefore check the order of steps inside TakeDamage as
 * well as the final values.
 */
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/audio/Audio.h"
#include "game/player/PlayerStats.h"

using namespace engine;
using namespace game_testing;

class PlayerStatsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        GameObject& player = Make("Player");
        stats = &player.AddComponent<PlayerStats>();
        stats->MaxHealth = 100;
        stats->MaxStamina = 10.f;
        health = &Make("Health").AddComponent<Text>();
        stats->HealthIndicator = health;
        // The listeners capture the fixture, which outlives them because TearDown resets the
        // engine first.
        stats->OnTakeDamage.AddListener(
            [this] { events.push_back("damage:" + std::to_string(stats->currentHealth)); });
        stats->OnDeath.AddListener([this] { events.push_back("death:" + health->text); });
        // The first frame fills health and writes "100" to the label, so tests must change
        // currentHealth after it.
        Step();  // first frame: full health
    }
    PlayerStats* stats = nullptr;
    Text* health = nullptr;
    std::vector<std::string> events;
};

TEST_F(PlayerStatsTest, ALethalHitRaisesDamageThenDeathOnceAndShowsZero) {
    stats->currentHealth = 10;
    stats->TakeDamage(25, DamageType::MeleeDamage);
    // Damage is announced before health is clamped, hence 10 - 25 = -15. Death is announced before
    // the label is rewritten, hence the old "100".
    EXPECT_EQ(events, (std::vector<std::string>{"damage:-15", "death:100"}));
    EXPECT_EQ(stats->currentHealth, 0);
    EXPECT_TRUE(stats->isDead);
    EXPECT_EQ(health->text, "0");
    // A dead player takes no more damage and raises no more events.
    stats->TakeDamage(5, DamageType::MeleeDamage);
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(stats->currentHealth, 0);
}

TEST_F(PlayerStatsTest, ZeroDamageStillRaisesTheEvent) {
    stats->TakeDamage(0, DamageType::MeleeDamage);
    EXPECT_EQ(events, (std::vector<std::string>{"damage:100"}));
    EXPECT_EQ(stats->currentHealth, 100);
}

TEST_F(PlayerStatsTest, HealsAreCappedAndDoNotReviveOnlyAResetDoes) {
    stats->currentHealth = 80;
    stats->RestoreHealth(50);
    EXPECT_EQ(stats->currentHealth, 100);
    stats->TakeDamage(200, DamageType::MeleeDamage);
    stats->RestoreHealth(30);
    // The heal starts from 0, not from -100, because the lethal hit left health clamped.
    EXPECT_EQ(stats->currentHealth, 30);
    EXPECT_EQ(health->text, "30");
    EXPECT_TRUE(stats->isDead);
    // isDead blocks the hit even though health is above zero again.
    stats->TakeDamage(10, DamageType::MeleeDamage);
    EXPECT_EQ(stats->currentHealth, 30);
    stats->currentStamina = 1.f;
    stats->ResetHealth();
    EXPECT_FALSE(stats->isDead);
    EXPECT_EQ(stats->currentHealth, 100);
    // ResetHealth refills stamina as well as health.
    EXPECT_FLOAT_EQ(stats->currentStamina, 10.f);
    EXPECT_EQ(health->text, "100");
}

TEST_F(PlayerStatsTest, AHitWithASourceButNoGruntsPlaysNothingAndGoesOn) {
    auto& source = stats->gameObject().AddComponent<AudioSource>();
    // The source is set but no grunt clips are, so the hit has nothing to play and must still take
    // health and raise its event.
    stats->EffectSource = &source;
    LogCapture log;
    stats->TakeDamage(30, DamageType::MeleeDamage);
    EXPECT_EQ(stats->currentHealth, 70);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(log.ErrorCount(), 0);
    EXPECT_FALSE(source.isPlaying());
}
