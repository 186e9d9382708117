#include "world/CollisionManager.h"

#include "audio/SoundManager.h"
#include "base/Trace.h"
#include "platform/CollisionModel3D.h"
#include "ships/EnemyShip.h"
#include "ships/MainShip.h"
#include "ships/PartnerShip.h"
#include "world/DamageTable.h"
#include "world/Level.h"

#include <OgreEntity.h>

#include <algorithm>
#include <cmath>

static const char* const LASER_HIT_SOUND = "laserExplosion";
static const char* const MISSILE_HIT_SOUND = "missileExplosion";
// Beside the blast every hit makes: the player hears their own hull taking it.
static const char* const HULL_HIT_SOUND = "hullHit";

enum ContactKind {
    RAMMING,     // the player's ship touches an invader
    SHOT_ENEMY,  // first a friendly shot, then the invader it hits
    SHOT_PLAYER, // first the player's ship, then the invader's shot that hits it
};

struct CollisionRule {
    int number;
    ShipRole roles[2];
    BodyKind kinds[2];
    ContactKind contact;
    Projectile projectile;
    const char* sound;
};

// The first rule whose two bodies match the pair, either way round, decides.
// clang-format off
static const CollisionRule rules[] = {
    {1, {ROLE_PLAYER,  ROLE_ENEMY}, {BODY_SHIP,    BODY_SHIP},    RAMMING,     NO_PROJECTILE,    nullptr},
    {2, {ROLE_PLAYER,  ROLE_ENEMY}, {BODY_LASER,   BODY_SHIP},    SHOT_ENEMY,  FRIENDLY_LASER,   LASER_HIT_SOUND},
    {3, {ROLE_PLAYER,  ROLE_ENEMY}, {BODY_SHIP,    BODY_LASER},   SHOT_PLAYER, ENEMY_LASER,      LASER_HIT_SOUND},
    {4, {ROLE_PLAYER,  ROLE_ENEMY}, {BODY_MISSILE, BODY_SHIP},    SHOT_ENEMY,  FRIENDLY_MISSILE, MISSILE_HIT_SOUND},
    {5, {ROLE_PLAYER,  ROLE_ENEMY}, {BODY_SHIP,    BODY_MISSILE}, SHOT_PLAYER, ENEMY_MISSILE,    MISSILE_HIT_SOUND},
    {6, {ROLE_WINGMAN, ROLE_ENEMY}, {BODY_LASER,   BODY_SHIP},    SHOT_ENEMY,  FRIENDLY_LASER,   LASER_HIT_SOUND},
    {7, {ROLE_WINGMAN, ROLE_ENEMY}, {BODY_MISSILE, BODY_SHIP},    SHOT_ENEMY,  FRIENDLY_MISSILE, MISSILE_HIT_SOUND},
};
// clang-format on

static bool matches(const CollisionRule& rule, int side, const BodyTag& tag) {
    return rule.roles[side] == tag.owner->role && rule.kinds[side] == tag.kind;
}

// The rule for the pair, and whether the pair is the other way round; null for none.
static const CollisionRule* findRule(const BodyTag& a, const BodyTag& b, bool* swapped) {
    for (const CollisionRule& rule : rules) {
        if (matches(rule, 0, a) && matches(rule, 1, b)) {
            *swapped = false;
            return &rule;
        }
        if (matches(rule, 0, b) && matches(rule, 1, a)) {
            *swapped = true;
            return &rule;
        }
    }
    return nullptr;
}

static bool inScene(const Ogre::Entity* entity) {
    return entity && entity->isInScene();
}

// The box the scene graph last worked out for the entity: what rendering refreshes.
static CollisionManager::Body bodyOf(Ogre::Entity* entity, const BodyTag* tag) {
    return {entity, tag, entity->getWorldBoundingBox()};
}

// A shot in flight carries its entity; once it explodes the entity has left the scene.
static void addShots(const ShipCore& ship, std::vector<CollisionManager::Body>& out) {
    for (const Laser& laser : ship.activeLasers) {
        if (laser.state == Laser::stateFlying)
            out.push_back(bodyOf(laser.entity, &ship.laserTag));
    }
    for (const Missile& missile : ship.activeMissiles) {
        if (missile.state == Missile::stateFlying)
            out.push_back(bodyOf(missile.entity, &ship.missileTag));
    }
}

void CollisionManager::gather(Level& level) {
    friendlyShots.clear();
    enemyShips.clear();
    enemyShots.clear();
    playerInScene = inScene(level.mainShip->shipEntity);
    if (playerInScene)
        player = bodyOf(level.mainShip->shipEntity, &level.mainShip->hullTag);
    addShots(*level.mainShip, friendlyShots);
    if (level.partnerShip)
        addShots(*level.partnerShip, friendlyShots);
    widestEnemy = 0;
    for (const auto& enemy : level.enemies) {
        // Invader shots only ever hit the player's ship.
        if (playerInScene)
            addShots(*enemy, enemyShots);
        if (!inScene(enemy->shipEntity))
            continue;
        const Body body = bodyOf(enemy->shipEntity, &enemy->hullTag);
        if (body.box.isNull())
            continue;
        enemyShips.push_back(body);
        widestEnemy = std::max(widestEnemy, body.box.getSize().x);
    }
}

void CollisionManager::addContact(const Body& a, const Body& b) {
    if (!a.tag || !b.tag || !a.box.intersects(b.box))
        return;
    bool swapped = false;
    const CollisionRule* rule = findRule(*a.tag, *b.tag, &swapped);
    if (!rule)
        return;
    contacts.push_back(swapped ? Contact{rule, b, a} : Contact{rule, a, b});
}

static bool leftOf(const CollisionManager::Body& a, const CollisionManager::Body& b) {
    return a.box.getMinimum().x < b.box.getMinimum().x;
}

// The pair's names in order, as the engine's own scene query reports pairs: by name.
static bool nameOrderBefore(const CollisionManager::Contact& a, const CollisionManager::Contact& b) {
    const std::string* aNames[2] = {&a.first.entity->getName(), &a.second.entity->getName()};
    const std::string* bNames[2] = {&b.first.entity->getName(), &b.second.entity->getName()};
    if (*aNames[1] < *aNames[0])
        std::swap(aNames[0], aNames[1]);
    if (*bNames[1] < *bNames[0])
        std::swap(bNames[0], bNames[1]);
    if (*aNames[0] != *bNames[0])
        return *aNames[0] < *bNames[0];
    return *aNames[1] < *bNames[1];
}

// Only pairs a rule names are looked at: the player's ship against every invader and invader
// shot, friendly shots against the invaders near them along x.
void CollisionManager::findContacts() {
    contacts.clear();
    if (playerInScene) {
        for (const Body& enemy : enemyShips)
            addContact(player, enemy);
        for (const Body& shot : enemyShots)
            addContact(player, shot);
    }
    std::sort(enemyShips.begin(), enemyShips.end(), leftOf);
    for (const Body& shot : friendlyShots) {
        if (shot.box.isNull())
            continue;
        Body from = shot;
        from.box.setMinimum(shot.box.getMinimum() - Ogre::Vector3(widestEnemy, 0, 0));
        auto first = std::lower_bound(enemyShips.begin(), enemyShips.end(), from, leftOf);
        for (auto enemy = first; enemy != enemyShips.end(); ++enemy) {
            if (enemy->box.getMinimum().x > shot.box.getMaximum().x)
                break;
            addContact(shot, *enemy);
        }
    }
    std::sort(contacts.begin(), contacts.end(), nameOrderBefore);
}

static void traceHit(const CollisionRule& rule, const Ogre::Entity* first, const Ogre::Entity* second,
                     int damageDone, int energy) {
    TraceLine("hit")
        .field("rule", rule.number)
        .field("first", first->getName())
        .field("second", second->getName())
        .field("damage", damageDone)
        .field("energy", energy);
}

// The mission's figures: the player's shots that hit an invader, and who destroyed it, by the
// role of the ship whose shot or hull did it.
static void tally(MissionStats& stats, const BodyTag& inflictor, const ShipCore& target, bool destroyed) {
    if (target.role != ROLE_ENEMY)
        return;
    const ShipRole by = inflictor.owner->role;
    if (by == ROLE_PLAYER && inflictor.kind == BODY_LASER)
        ++stats.boltsHit;
    if (by == ROLE_PLAYER && inflictor.kind == BODY_MISSILE)
        ++stats.missilesHit;
    if (destroyed && by == ROLE_PLAYER)
        ++stats.enemiesByPlayer;
    if (destroyed && by == ROLE_WINGMAN)
        ++stats.enemiesByWingman;
}

// What the invaders do to the player's hull at the mission's level; a factor of 1 keeps the
// design's damage exactly.
static int damageToPlayer(const Level& level, int designDamage) {
    return static_cast<int>(std::lround(static_cast<float>(designDamage) * level.difficulty.damageToPlayer));
}

// Only the triangles decide: boxes that meet are not yet a collision.
static bool ram(Level& level, const CollisionManager::Contact& contact) {
    ShipCore& player = *contact.first.tag->owner;
    ShipCore& enemy = *contact.second.tag->owner;
    if (!player.collisionModel->collision(enemy.collisionModel, -1, 0, nullptr))
        return false;
    const int playerDamage = damageToPlayer(level, RAMMING_DAMAGE);
    const int32_t playerEnergy = damage(player, enemy.hullTag, playerDamage);
    const int32_t enemyEnergy = damage(enemy, player.hullTag, RAMMING_DAMAGE);
    level.hud->showEnergy(playerEnergy);
    level.engine.soundManager->play(HULL_HIT_SOUND);
    traceHit(*contact.rule, contact.first.entity, contact.second.entity, playerDamage, playerEnergy);
    tally(level.stats, player.hullTag, enemy, enemyEnergy < 1);
    if (playerEnergy < 1)
        player.explode();
    if (enemyEnergy < 1)
        enemy.explode();
    return true;
}

// The shot's own record, which its owner still flies; false when there is none.
static bool explodeShot(const CollisionManager::Body& shot) {
    ShipCore& owner = *shot.tag->owner;
    if (shot.tag->kind == BODY_LASER) {
        Laser* laser = owner.findLaser(shot.entity);
        if (laser)
            laser->explode();
        return laser != nullptr;
    }
    Missile* missile = owner.findMissile(shot.entity);
    if (missile)
        missile->explode();
    return missile != nullptr;
}

static bool shoot(Level& level, const CollisionManager::Contact& contact) {
    const bool shotFirst = contact.rule->contact == SHOT_ENEMY;
    const CollisionManager::Body& shot = shotFirst ? contact.first : contact.second;
    const CollisionManager::Body& ship = shotFirst ? contact.second : contact.first;
    ShipCore& target = *ship.tag->owner;
    int damageDone = damageOf(contact.rule->projectile, shot.tag->weaponClass);
    if (target.role == ROLE_PLAYER)
        damageDone = damageToPlayer(level, damageDone);
    if (!explodeShot(shot))
        return false;
    const int32_t energy = damage(target, *shot.tag, damageDone);
    if (target.role == ROLE_PLAYER)
        level.hud->showEnergy(energy);
    level.engine.soundManager->play(contact.rule->sound);
    if (target.role == ROLE_PLAYER)
        level.engine.soundManager->play(HULL_HIT_SOUND);
    traceHit(*contact.rule, contact.first.entity, contact.second.entity, damageDone, energy);
    tally(level.stats, *shot.tag, target, energy < 1);
    if (energy < 1)
        target.explode();
    return true;
}

void CollisionManager::checkCollisions(Level& level) {
    gather(level);
    findContacts();
    for (const Contact& contact : contacts) {
        const bool hit = contact.rule->contact == RAMMING ? ram(level, contact) : shoot(level, contact);
        // At most one hit a frame.
        if (hit)
            return;
    }
}
