#pragma once
// What a hit costs the ship it lands on: by the kind of shot and its weapon class, and for ramming.

const int WEAPON_CLASS_COUNT = 3;
const int RAMMING_DAMAGE = 27; // to both ships, whatever their types

enum Projectile {
    FRIENDLY_LASER,
    FRIENDLY_MISSILE,
    ENEMY_LASER,
    ENEMY_MISSILE,
    NO_PROJECTILE,
};

// Damage by weapon class 1 to 3; 0 where no weapon has that class.
// clang-format off
inline constexpr int damageTable[][WEAPON_CLASS_COUNT] = {
    /* FRIENDLY_LASER */   { 7, 12, 16},
    /* FRIENDLY_MISSILE */ {25, 38,  0},
    /* ENEMY_LASER */      { 4,  6,  9},
    /* ENEMY_MISSILE */    {18, 22,  0},
};
// clang-format on

// A class outside the weapon's range does no damage.
inline int damageOf(Projectile projectile, int weaponClass) {
    if (projectile == NO_PROJECTILE || weaponClass < 1 || weaponClass > WEAPON_CLASS_COUNT)
        return 0;
    return damageTable[projectile][weaponClass - 1];
}
