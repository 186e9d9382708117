#include "world/Level.h"

#include "base/GameState.h"

#include <OgreLight.h>
#include <OgreMaterialManager.h>
#include <OgreOverlay.h>
#include <OgreSceneManager.h>
#include <OgreTextureManager.h>

static const Ogre::ColourValue MISSION_AMBIENT_LIGHT(0.95f, 0.95f, 0.95f, 1.0f);

struct LightPlacement {
    const char* name;
    Ogre::Vector3 position;
};

static const LightPlacement missionLights[] = {
    {"Light1", Ogre::Vector3(5000, 200, 0)},
    {"Light2", Ogre::Vector3(-5000, -200, 0)},
};

// The mission's common set-up. The HUD elements, the enemy templates, the ships, the sky box and
// the battle music come with the ships and waves, which this build does not have yet.
Level::Level(int) {
    savedShipOrientation = Ogre::Quaternion::IDENTITY;
    // Free what the previous scene loaded; it is reloaded on use.
    Ogre::MaterialManager::getSingleton().unloadAll();
    Ogre::TextureManager::getSingleton().unloadAll();
    preloadedEntities = new std::vector<Ogre::Entity*>();
    waveCounter = 0;
    flyByFrames = 0;
    flyByState = nullptr;
    game.sceneManager->setAmbientLight(MISSION_AMBIENT_LIGHT);
    for (const LightPlacement& placement : missionLights) {
        Ogre::Light* light = game.sceneManager->createLight(placement.name);
        Ogre::SceneNode* node =
            game.sceneManager->getRootSceneNode()->createChildSceneNode(placement.position);
        node->attachObject(light);
    }
    game.missionOverlay->show();
}
