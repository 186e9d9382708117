#pragma once
// A real OGRE root without a render system: scene graph, meshes, entities, particle systems,
// overlays and scene queries work, nothing is drawn. Fonts cannot be loaded here.
#include <Ogre.h>
#include <OgreDefaultHardwareBufferManager.h>
#include <OgreOverlaySystem.h>

#include <string>
#include <vector>

class HeadlessOgre {
public:
    // Registers the staged game media (scripts and generated meshes and textures) unless told
    // otherwise, and points the global game state's root and scene manager at this engine.
    explicit HeadlessOgre(bool withGameMedia = true, const std::vector<std::string>& extraLocations = {});
    ~HeadlessOgre();

    HeadlessOgre(const HeadlessOgre&) = delete;
    HeadlessOgre& operator=(const HeadlessOgre&) = delete;

    // Scene node world bounds are refreshed by rendering; without a renderer, do it by hand.
    void updateSceneGraph();

    Ogre::LogManager* log = nullptr;
    Ogre::Root* root = nullptr;
    Ogre::DefaultHardwareBufferManager* bufferManager = nullptr;
    Ogre::DefaultTextureManager* textureManager = nullptr;
    Ogre::ControllerManager* controllerManager = nullptr;
    Ogre::OverlaySystem* overlaySystem = nullptr;
    Ogre::SceneManager* sceneManager = nullptr;
};
