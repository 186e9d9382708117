#include "combat/CollisionManager.h"

#include "audio/SoundManager.h"
#include "base/GameState.h"
#include "base/Trace.h"
#include "platform/CollisionModel3D.h"
#include "ships/EnemyShip.h"
#include "ships/MainShip.h"
#include "ships/PartnerShip.h"
#include "world/Level.h"

#include <OgreMovableObject.h>
#include <OgreSceneManager.h>
#include <OgreStringConverter.h>

// The first eight characters of an entity name say what it is; the ninth of a shot's name is
// its weapon class.
static const size_t NAME_CLASS_LENGTH = 8;
static const size_t WEAPON_CLASS_POSITION = 8;
static const int WEAPON_CLASS_COUNT = 3;
static const int RAMMING_DAMAGE = 27; // to both ships, whatever their types
static const char* const LASER_HIT_SOUND = "laserExplosion";
static const char* const MISSILE_HIT_SOUND = "missileExplosion";

enum Projectile {
    FRIENDLY_LASER,
    FRIENDLY_MISSILE,
    ENEMY_LASER,
    ENEMY_MISSILE,
};

// Damage by weapon class 1 to 3; 0 where no weapon has that class.
// clang-format off
static const int damageTable[][WEAPON_CLASS_COUNT] = {
    /* FRIENDLY_LASER */   { 7, 12, 16},
    /* FRIENDLY_MISSILE */ {25, 38,  0},
    /* ENEMY_LASER */      { 4,  6,  9},
    /* ENEMY_MISSILE */    {18, 22,  0},
};
// clang-format on

enum Contact {
    RAMMING,      // the player's ship touches an invader
    PLAYER_SHOT,  // first the player's shot, then the invader it hits
    WINGMAN_SHOT, // first the wingman's shot, then the invader it hits
    ENEMY_SHOT,   // first the player's ship, then the invader's shot that hits it
};

struct CollisionRule {
    int number;
    const char* classes[2];
    Contact contact;
    Projectile projectile;
    bool missile;
    const char* sound;
};

// Tried in this order; the first whose two classes match the pair, either way round, decides.
// Ramming costs both ships RAMMING_DAMAGE; its projectile column is not read.
// clang-format off
static const CollisionRule rules[] = {
    {1, {"mainship", "enemship"}, RAMMING,      FRIENDLY_LASER,   false, nullptr},
    {2, {"mainlase", "enemship"}, PLAYER_SHOT,  FRIENDLY_LASER,   false, LASER_HIT_SOUND},
    {3, {"mainship", "enemlase"}, ENEMY_SHOT,   ENEMY_LASER,      false, LASER_HIT_SOUND},
    {4, {"mainmiss", "enemship"}, PLAYER_SHOT,  FRIENDLY_MISSILE, true,  MISSILE_HIT_SOUND},
    {5, {"mainship", "enemmiss"}, ENEMY_SHOT,   ENEMY_MISSILE,    true,  MISSILE_HIT_SOUND},
    {6, {"partlase", "enemship"}, WINGMAN_SHOT, FRIENDLY_LASER,   false, LASER_HIT_SOUND},
    {7, {"partmiss", "enemship"}, WINGMAN_SHOT, FRIENDLY_MISSILE, true,  MISSILE_HIT_SOUND},
};
// clang-format on

CollisionManager::CollisionManager() {
    query = game.sceneManager->createIntersectionQuery(0xFFFFFFFF);
    // Particle systems are movable objects too, and an invader's thrusters carry its name.
    query->setQueryTypeMask(Ogre::SceneManager::ENTITY_TYPE_MASK);
}

// The rule for the two classes, and which of the two names comes first in it; null for none.
static const CollisionRule* findRule(const Ogre::String classes[2], int& first) {
    for (const CollisionRule& rule : rules) {
        for (first = 0; first < 2; first++) {
            if (classes[first] == rule.classes[0] && classes[1 - first] == rule.classes[1])
                return &rule;
        }
    }
    return nullptr;
}

// A class outside the weapon's range does no damage.
static int damageOf(Projectile projectile, const Ogre::String& shotName) {
    const unsigned weaponClass =
        Ogre::StringConverter::parseUnsignedInt(shotName.substr(WEAPON_CLASS_POSITION, 1));
    if (weaponClass < 1 || weaponClass > unsigned(WEAPON_CLASS_COUNT))
        return 0;
    return damageTable[projectile][weaponClass - 1];
}

// An invader's shot carries its owner's name between the first and the last underscore:
// enemlase1_enemship3Razor_17 belongs to enemship3Razor.
static Ogre::String ownerName(const Ogre::String& shotName) {
    const size_t first = shotName.find('_');
    const size_t last = shotName.rfind('_');
    if (first == Ogre::String::npos || last <= first)
        return Ogre::String();
    return shotName.substr(first + 1, last - first - 1);
}

// The shot that the rule's firer has in flight under that name.
static Laser* firedLaser(const CollisionRule& rule, const Ogre::String& name, EnemyShip* owner) {
    Level* level = currentLevel();
    if (rule.missile)
        return nullptr;
    if (rule.contact == PLAYER_SHOT)
        return level->mainShip->findLaser(name);
    if (rule.contact == WINGMAN_SHOT)
        return level->partnerShip ? level->partnerShip->findLaser(name) : nullptr;
    return owner->findLaser(name);
}

static Missile* firedMissile(const CollisionRule& rule, const Ogre::String& name, EnemyShip* owner) {
    Level* level = currentLevel();
    if (!rule.missile)
        return nullptr;
    if (rule.contact == PLAYER_SHOT)
        return level->mainShip->findMissile(name);
    if (rule.contact == WINGMAN_SHOT)
        return level->partnerShip ? level->partnerShip->findMissile(name) : nullptr;
    return owner->findMissile(name);
}

static void traceHit(const CollisionRule& rule, const Ogre::String& first, const Ogre::String& second,
                     int damage, int energy) {
    TraceLine("hit")
        .field("rule", rule.number)
        .field("first", first)
        .field("second", second)
        .field("damage", damage)
        .field("energy", energy);
}

// Only the triangles decide: boxes that meet are not yet a collision.
static bool ram(const CollisionRule& rule, const Ogre::String& playerName, const Ogre::String& enemyName) {
    Level* level = currentLevel();
    MainShip* player = level->mainShip;
    EnemyShip* enemy = level->findEnemy(enemyName);
    if (!enemy)
        return false;
    if (!player->collisionModel->collision(enemy->collisionModel, -1, 0, nullptr))
        return false;
    player->knockedBack = true;
    enemy->knockedBack = true;
    const int32_t playerEnergy = player->applyDamage(-RAMMING_DAMAGE);
    enemy->energy -= RAMMING_DAMAGE;
    traceHit(rule, playerName, enemyName, RAMMING_DAMAGE, playerEnergy);
    if (playerEnergy < 1)
        player->explode();
    if (enemy->energy < 1)
        enemy->explode();
    return true;
}

static bool shootEnemy(const CollisionRule& rule, const Ogre::String& shotName,
                       const Ogre::String& enemyName) {
    Laser* laser = firedLaser(rule, shotName, nullptr);
    Missile* missile = firedMissile(rule, shotName, nullptr);
    EnemyShip* enemy = currentLevel()->findEnemy(enemyName);
    if ((!laser && !missile) || !enemy)
        return false;
    const int damage = damageOf(rule.projectile, shotName);
    if (laser)
        laser->explode();
    else
        missile->explode();
    enemy->energy -= damage;
    game.soundManager->play(rule.sound);
    traceHit(rule, shotName, enemyName, damage, enemy->energy);
    if (enemy->energy < 1)
        enemy->explode();
    return true;
}

static bool shootPlayer(const CollisionRule& rule, const Ogre::String& playerName,
                        const Ogre::String& shotName) {
    Level* level = currentLevel();
    EnemyShip* owner = level->findEnemy(ownerName(shotName));
    if (!owner)
        return false;
    Laser* laser = firedLaser(rule, shotName, owner);
    Missile* missile = firedMissile(rule, shotName, owner);
    if (!laser && !missile)
        return false;
    const int damage = damageOf(rule.projectile, shotName);
    if (laser)
        laser->explode();
    else
        missile->explode();
    const int32_t energy = level->mainShip->applyDamage(-damage);
    game.soundManager->play(rule.sound);
    traceHit(rule, playerName, shotName, damage, energy);
    if (energy < 1)
        level->mainShip->explode();
    return true;
}

// False when the pair turns out not to be a hit: a name without a record behind it, or ships
// whose boxes meet but whose triangles do not.
static bool applyRule(const CollisionRule& rule, const Ogre::String& first, const Ogre::String& second) {
    switch (rule.contact) {
    case RAMMING:
        return ram(rule, first, second);
    case PLAYER_SHOT:
    case WINGMAN_SHOT:
        return shootEnemy(rule, first, second);
    case ENEMY_SHOT:
        return shootPlayer(rule, first, second);
    }
    return false;
}

void CollisionManager::checkCollisions() {
    result = query->execute();
    for (const Ogre::SceneQueryMovableObjectPair& pair : result.movables2movables) {
        shipNames[0] = pair.first->getName();
        shipNames[1] = pair.second->getName();
        shipPrefixes[0] = shipNames[0].substr(0, NAME_CLASS_LENGTH);
        shipPrefixes[1] = shipNames[1].substr(0, NAME_CLASS_LENGTH);
        int first = 0;
        const CollisionRule* rule = findRule(shipPrefixes, first);
        if (!rule)
            continue;
        // At most one hit a frame.
        if (applyRule(*rule, shipNames[first], shipNames[1 - first]))
            return;
    }
}
