#pragma once
// What start-up leaves out. Mesa's software renderer makes a texture's mipmaps through its own
// shader pipeline, at some 50 to 150 ms a texture whatever its size, so before the first frame
// only the textures the menu shows are loaded, and only with the mipmaps they use.
#include <OgreResourceGroupManager.h>

#include <string>
#include <vector>

// While the resource groups are initialised, the hold keeps back what only a mission uses:
// - particle scripts, whose templates load their textures as they are parsed: they are parsed
//   on release;
// - the mipmaps of the textures the overlay scripts load (the mission HUD's pictures): they load
//   with their top level only, and are loaded again with their mipmaps on release.
// Release it before the game builds its first level.
class StartupHold : public Ogre::ResourceGroupListener {
public:
    void start();
    void release();
    bool holding() const { return active; }

    void resourceGroupScriptingStarted(const Ogre::String& groupName, size_t scriptCount) override;
    void scriptParseStarted(const Ogre::String& scriptName, bool& skipThisScript) override;
    void scriptParseEnded(const Ogre::String& scriptName, bool skipped) override;

    struct TextureMipmaps {
        std::string name;
        Ogre::uint32 mipmaps;
    };

private:
    struct HeldScript {
        std::string name;
        std::string group;
    };
    std::vector<HeldScript> heldScripts;
    std::vector<TextureMipmaps> overlayTextures; // not loaded when an overlay script began
    std::vector<TextureMipmaps> texturesWithoutMipmaps;
    std::string groupBeingParsed;
    bool active = false;
};

// A sky box fills the screen at about a texel a pixel and is never minified: the game's sky-box
// materials (named "THOLM/...") load their cube maps without mipmaps. Call before they load.
void loadSkyBoxesWithoutMipmaps();

// Texture units that only mix colours, like the menu's backdrop, sample the engine's 8 x 8
// stand-in texture, which needs no mipmaps either. Call before the first material uses it.
void createStandInTextureWithoutMipmaps();
