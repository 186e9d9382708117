/*
 * Manages each ship's shot entities and shots in flight. Pools are deques of hidden entities
 * created up front. salvoReady and missileReady enforce spacing by how far the newest shot has
 * flown, and the launch functions take entities from the pool's back. Each frame, the advance
 * functions first retire finished shots: bolts return their entity to the pool, and missiles
 * destroy theirs. Then they update the rest.
 */
#include "combat/ShipWeapons.h"

#include <OgreEntity.h>
#include <OgreSceneManager.h>

void addToShotPool(Ogre::SceneManager* scene, ShotPool& pool, const Ogre::String& name, const char* mesh,
                   const char* material) {
    Ogre::Entity* entity = scene->createEntity(name, mesh);
    if (material)
        entity->setMaterialName(material);
    entity->setVisible(false);
    pool.push_back(entity);
}

void destroyShotPool(Ogre::SceneManager* scene, ShotPool& pool) {
    // Destroys from the back, so the pool is empty even if it held duplicates.
    while (!pool.empty()) {
        scene->destroyEntity(pool.back());
        pool.pop_back();
    }
}

bool salvoReady(const std::vector<Laser>& active, float heat, const ShotPool& pool, int muzzleCount) {
    // Every muzzle needs an entity, because launchSalvo pops one per muzzle without checking.
    if (pool.size() < size_t(muzzleCount))
        return false;
    if (active.empty())
        return true;
    // Example: at heat 10 the newest bolt must have flown 10 × 3.5 + 40 = 75 units.
    return active.back().distance >= heat * SALVO_SPACING_PER_HEAT + SALVO_SPACING_BASE;
}

void coolLasers(float& heat, float dt) {
    // Cooling can overshoot: heat 5 with dt 0.5 becomes 5 − 7.9 = −2.9, which the next call resets
    // to 0.
    if (heat > 0)
        heat -= HEAT_COOLING_PER_SECOND * dt;
    else
        heat = 0;
}

void launchSalvo(Ogre::SceneManager* scene, ShotPool& pool, std::vector<Laser>& active,
                 const Ogre::Vector3& position, const Ogre::Quaternion& orientation,
                 const Ogre::Vector3* muzzles, int muzzleCount, Ogre::SceneNode* parent) {
    for (int i = 0; i < muzzleCount; i++) {
        // Requires at least muzzleCount entities in the pool, which salvoReady checks.
        active.emplace_back(scene, position, orientation, pool.back(), muzzles[i], parent);
        pool.pop_back();
    }
}

bool missileReady(const std::vector<Missile>& active) {
    // At 179 units per second, 50 units is about 0.28 s between missiles.
    return active.empty() || active.back().distance >= MISSILE_SPACING;
}

void launchMissile(Ogre::SceneManager* scene, ShotPool& magazine, std::vector<Missile>& active,
                   const Ogre::Vector3& position, const Ogre::Quaternion& orientation,
                   const Ogre::Vector3& offset, int kind, Ogre::SceneNode* parent) {
    // The magazine must not be empty; nothing here checks.
    active.emplace_back(scene, position, orientation, magazine.back(), offset, kind, parent);
    magazine.pop_back();
}

void advanceLasers(std::vector<Laser>& active, ShotPool& pool, float dt, int direction) {
    for (size_t i = 0; i < active.size();) {
        Laser& laser = active[i];
        // Retirement comes before update, so a shot that finishes this frame is retired on the
        // next pass. The index is not advanced after erase, since the next shot moves into slot i.
        if (laser.state <= 0) {
            pool.push_back(laser.entity);
            active.erase(active.begin() + i);
            continue;
        }
        laser.update(dt, direction);
        i++;
    }
}

void advanceMissiles(std::vector<Missile>& active, float dt, int direction) {
    for (size_t i = 0; i < active.size();) {
        Missile& missile = active[i];
        if (missile.state <= 0) {
            // The entity is destroyed rather than pooled, so the magazine only shrinks.
            missile.scene->destroyEntity(missile.entity);
            active.erase(active.begin() + i);
            continue;
        }
        missile.update(dt, direction);
        i++;
    }
}
