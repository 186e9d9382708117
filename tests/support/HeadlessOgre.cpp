/*
 * Builds an OGRE root with no render system. It creates the log, the root, the buffer and texture
 * managers and the remaining managers in dependency order, loads the particle plug-in and
 * registers the media locations. It then initialises the resource groups, creates a scene manager
 * and publishes the root and scene manager in the global game state. The destructor clears those
 * globals before deleting what it created.
 */
#include "support/HeadlessOgre.h"

#include "app/GameApplication.h"

#include <cstdlib>

HeadlessOgre::HeadlessOgre(bool withGameMedia, const std::vector<std::string>& extraLocations) {
    log = new Ogre::LogManager();
    // Any value of THOLM_TEST_OGRE_LOG shows the log; without it the log stays quiet.
    const bool quiet = std::getenv("THOLM_TEST_OGRE_LOG") == nullptr;
    log->createLog("headless_engine.log", true, false, quiet);
    root = new Ogre::Root("", "", "");
    // The default buffer manager keeps buffers in system memory, standing in for a render
    // system's.
    bufferManager = new Ogre::DefaultHardwareBufferManager();
    textureManager = new Ogre::DefaultTextureManager();
    Ogre::MaterialManager::getSingleton().initialise();
    Ogre::ParticleSystemManager::getSingleton()._initialise();
    Ogre::MeshManager::getSingleton()._initialise();
    controllerManager = new Ogre::ControllerManager();
    // The particle plug-in must be there before any particle script is parsed.
    root->loadPlugin(THOLM_PLUGIN_DIR "/Plugin_ParticleFX");
    overlaySystem = new Ogre::OverlaySystem();

    auto& groups = Ogre::ResourceGroupManager::getSingleton();
    if (withGameMedia) {
        groups.addResourceLocation(THOLM_GAME_DIR "/media/scripts", "FileSystem", "General");
        groups.addResourceLocation(THOLM_GAME_DIR "/media/generated", "FileSystem", "General");
    }
    for (const std::string& location : extraLocations)
        groups.addResourceLocation(location, "FileSystem", "General");
    // Runs after every location is added and the plug-in is loaded, so the scripts are parsed with
    // all of them in place.
    groups.initialiseAllResourceGroups();
    sceneManager = root->createSceneManager();

    game.root = root;
    game.sceneManager = sceneManager;
}

HeadlessOgre::~HeadlessOgre() {
    // Globals are cleared first so that nothing reaches the root after it is deleted.
    game.root = nullptr;
    game.sceneManager = nullptr;
    delete overlaySystem;
    delete textureManager;
    delete root;
    delete controllerManager;
    delete bufferManager;
    delete log;
}

// Updates the root node and its children recursively, refreshing the world bounds a render would
// otherwise compute.
void HeadlessOgre::updateSceneGraph() {
    sceneManager->getRootSceneNode()->_update(true, false);
}
