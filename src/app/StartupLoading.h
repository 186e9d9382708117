#pragma once
// What start-up leaves out. Mesa's software renderer makes a texture's mipmaps through its own
// shader pipeline, at some 50 to 150 ms a texture whatever its size, so before the first frame
// only the textures the menu shows are loaded, and only with the mipmaps they use.
#include <OgreResourceGroupManager.h>

#include <string>
#include <vector>

// Particle templates load their textures while their scripts are parsed, and the menu shows no
// particles: the hold keeps their scripts back while the resource groups are initialised, and
// parses them when asked, before the game builds its first particle system.
class ParticleScriptHold : public Ogre::ResourceGroupListener {
public:
    void start();
    void parseHeldScripts();
    bool holding() const { return active; }

    void resourceGroupScriptingStarted(const Ogre::String& groupName, size_t scriptCount) override;
    void scriptParseStarted(const Ogre::String& scriptName, bool& skipThisScript) override;

private:
    struct HeldScript {
        std::string name;
        std::string group;
    };
    std::vector<HeldScript> held;
    std::string groupBeingParsed;
    bool active = false;
};

// A sky box fills the screen at about a texel a pixel and is never minified: the game's sky-box
// materials (named "THOLM/...") load their cube maps without mipmaps. Call before they load.
void loadSkyBoxesWithoutMipmaps();

// Texture units that only mix colours, like the menu's backdrop, sample the engine's 8 x 8
// stand-in texture, which needs no mipmaps either. Call before the first material uses it.
void createStandInTextureWithoutMipmaps();
