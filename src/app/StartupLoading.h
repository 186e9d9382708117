#pragma once
// What start-up leaves out. Before the first frame only what the menu shows is loaded: Mesa's
// software renderer makes a texture's mipmaps through its own shader pipeline, at some 50 to
// 150 ms a texture whatever its size, and each picture decoded adds its own time.
#include <OgreImage.h>
#include <OgreResourceGroupManager.h>
#include <OgreTexture.h>

#include <string>
#include <thread>
#include <vector>

// While the resource groups are initialised, the hold keeps back what only a mission uses:
// - particle scripts, whose templates load their textures as they are parsed: they are parsed
//   on release;
// - the pictures the overlay scripts load (the mission HUD's): a 1 x 1 stand-in takes their
//   place until release, and the engine loads them for real with their mipmaps when it next
//   draws them. `loadShownPictures` gives back those of the overlays on screen: the menu's
//   before the first frame, the story's as it shows them.
// Release it before the game builds its first level.
class StartupHold : public Ogre::ResourceGroupListener, public Ogre::ResourceLoadingListener {
public:
    void start();
    void loadShownPictures();
    void release();
    bool holding() const { return active; }

    void resourceGroupScriptingStarted(const Ogre::String& groupName, size_t scriptCount) override;
    void scriptParseStarted(const Ogre::String& scriptName, bool& skipThisScript) override;
    void scriptParseEnded(const Ogre::String& scriptName, bool skipped) override;
    Ogre::DataStreamPtr resourceLoading(const Ogre::String& name, const Ogre::String& group,
                                        Ogre::Resource* resource) override;

private:
    void dropStandIn(const std::string& texture);

    struct HeldScript {
        std::string name;
        std::string group;
    };
    std::vector<HeldScript> heldScripts;
    std::vector<std::string> standInTextures;
    std::string groupBeingParsed;
    bool parsingOverlays = false;
    bool active = false;
};

// A sky box fills the screen at about a texel a pixel and is never minified: the game's sky-box
// materials (named "THOLM/...") load their cube maps without mipmaps. Call before they load.
void loadSkyBoxesWithoutMipmaps();

// Texture units that only mix colours, like the menu's backdrop, sample the engine's 8 x 8
// stand-in texture, which needs no mipmaps either. Call before the first material uses it.
void createStandInTextureWithoutMipmaps();

// The menu's sky box is decoded on the second core while the render system and the window are
// set up, and handed to the engine as the texture its material names; decoding six faces on the
// main thread is the largest single wait before the first menu frame. Anything unexpected (a
// material that names another texture or no six-face cube map, a face that does not decode)
// leaves the texture to the engine's own loading.
class SkyBoxPrefetch {
public:
    static const int FACE_COUNT = 6;

    ~SkyBoxPrefetch() { abandon(); }

    // Needs only the resource locations and the image codecs: the cube map's six face files are
    // found by the name of the cube map.
    void start(const std::string& textureName);
    // After the material scripts are parsed and before the material is first used: the texture
    // is loaded when this returns, from the decoded faces if the material's cube map is the one
    // decoded.
    void finish(const std::string& materialName);
    // Waits for the decoder; true when `cube` holds the six faces.
    bool wait();
    // Waits for the decoder and drops what it made: start-up failed before `finish`.
    void abandon();

    Ogre::Image cube; // all six faces, in the engine's order

private:
    void decode();

    std::thread decoder;
    std::string decodedName;
    std::string extension;
    Ogre::DataStreamPtr files[FACE_COUNT];
    bool decoded = false;
};
