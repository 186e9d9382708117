/*
 * Sets up an off-screen renderer for the engine and renders one frame at a time into an image. The
 * constructor brings the engine up in a fixed order: log, root, the GL render system, a small
 * window that only supplies the GL context, and then the resources. After that it builds one scene
 * with a camera and lights. render() keeps one render texture per requested size, aims the shared
 * camera through it, and copies the frame out. The destructor frees the overlay system, the root
 * and the log in that order.
 */
#include "SheetEngine.h"

#include "platform/ResourceLocations.h"

#include <Ogre.h>
#include <OgreOverlaySystem.h>

static const char* const GL_RENDER_SYSTEM = "OpenGL Rendering Subsystem";
static const int CONTEXT_WINDOW_SIZE = 64;
// The game's clip planes: the sky box sits 50 units out.
static const float NEAR_CLIP = 5;
static const float FAR_CLIP = 5000;
// A mission's lighting: bright ambient and two lights far out on either side.
static const Ogre::ColourValue MISSION_AMBIENT_LIGHT(0.95f, 0.95f, 0.95f);
static const Ogre::Vector3 MISSION_LIGHTS[] = {Ogre::Vector3(5000, 200, 0), Ogre::Vector3(-5000, -200, 0)};

SheetEngine::SheetEngine() {
    // The log manager is made before the root so that the root writes to "hudsheet.log" as its
    // default log.
    log = new Ogre::LogManager();
    log->createLog("hudsheet.log", true, false, false);
    root = new Ogre::Root("plugins.cfg", "", "");
    Ogre::RenderSystem* renderSystem = root->getRenderSystemByName(GL_RENDER_SYSTEM);
    if (!renderSystem)
        OGRE_EXCEPT(Ogre::Exception::ERR_ITEM_NOT_FOUND, "The OpenGL render system is not installed.",
                    "SheetEngine::SheetEngine");
    renderSystem->setConfigOption("Full Screen", "No");
    root->setRenderSystem(renderSystem);
    // No window is created automatically here; the only window is the explicit context window
    // below.
    root->initialise(false);
    overlaySystem = new Ogre::OverlaySystem();
    window = root->createRenderWindow("hudsheet", CONTEXT_WINDOW_SIZE, CONTEXT_WINDOW_SIZE, false);
    // Never updated by the root, so frames go only into the textures that render() updates itself.
    window->setAutoUpdated(false);
    registerResourceLocations("resources.cfg");
    // Runs after the window exists, so a GL context is current when the resources load.
    Ogre::ResourceGroupManager::getSingleton().initialiseAllResourceGroups();

    sceneManager = root->createSceneManager();
    // Without this listener the scene manager would not draw overlays into the viewports.
    sceneManager->addRenderQueueListener(overlaySystem);
    camera = sceneManager->createCamera("SheetCamera");
    camera->setNearClipDistance(NEAR_CLIP);
    camera->setFarClipDistance(FAR_CLIP);
    cameraNode = sceneManager->getRootSceneNode()->createChildSceneNode("SheetCameraNode");
    cameraNode->attachObject(camera);
    sceneManager->setAmbientLight(MISSION_AMBIENT_LIGHT);
    for (const Ogre::Vector3& position : MISSION_LIGHTS)
        sceneManager->getRootSceneNode()->createChildSceneNode(position)->attachObject(
            sceneManager->createLight());
}

SheetEngine::~SheetEngine() {
    delete overlaySystem;
    delete root;
    delete log;
}

Ogre::Image SheetEngine::render(int width, int height) {
    const std::string name = "SheetTarget" + std::to_string(width) + "x" + std::to_string(height);
    Ogre::TextureManager& textures = Ogre::TextureManager::getSingleton();
    // The name encodes the size, so each size is created once and reused; render(800, 600) uses
    // "SheetTarget800x600".
    Ogre::TexturePtr texture = textures.getByName(name, Ogre::RGN_DEFAULT);
    if (!texture)
        texture = textures.createManual(name, Ogre::RGN_DEFAULT, Ogre::TEX_TYPE_2D, width, height, 0,
                                        Ogre::PF_BYTE_RGB, Ogre::TU_RENDERTARGET);
    Ogre::RenderTarget* target = texture->getBuffer()->getRenderTarget();
    target->setAutoUpdated(false);
    // A viewport is added only the first time a texture is used.
    if (target->getNumViewports() == 0) {
        Ogre::Viewport* viewport = target->addViewport(camera);
        viewport->setBackgroundColour(Ogre::ColourValue::Black);
        viewport->setOverlaysEnabled(true);
    }
    target->getViewport(0)->setCamera(camera);
    // For example, 800 by 600 gives an aspect ratio of about 1.333.
    camera->setAspectRatio(static_cast<float>(width) / height);
    // Overlays lay themselves out for the viewport they were last drawn on: one frame to settle.
    target->update();
    target->update();
    Ogre::Image image(Ogre::PF_BYTE_RGB, width, height);
    target->copyContentsToMemory(Ogre::Box(0, 0, width, height), image.getPixelBox());
    return image;
}
