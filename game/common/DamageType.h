// The kind of damage given to the player's stats.
#pragma once

enum class DamageType : int {
    None = 0,
    FallDamage = 1,
    MeleeDamage = 2,
};
