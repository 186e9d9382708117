#include "app/StartupLoading.h"

#include <Ogre.h>

#include <algorithm>

static const char* const PARTICLE_SCRIPT_SUFFIX = ".particle";
static const char* const OVERLAY_SCRIPT_SUFFIX = ".overlay";
static const char* const SKY_BOX_MATERIAL_PREFIX = "THOLM/";

// Textures made while the material scripts were parsed and not loaded yet, with the mipmaps
// they asked for.
static std::vector<StartupHold::TextureMipmaps> unloadedTextures() {
    std::vector<StartupHold::TextureMipmaps> found;
    auto textures = Ogre::TextureManager::getSingleton().getResourceIterator();
    while (textures.hasMoreElements()) {
        Ogre::TexturePtr texture = Ogre::static_pointer_cast<Ogre::Texture>(textures.getNext());
        if (!texture->isLoaded())
            found.push_back({texture->getName(), texture->getNumMipmaps()});
    }
    return found;
}

static void giveMipmaps(const StartupHold::TextureMipmaps& wanted, bool reload) {
    Ogre::TexturePtr texture = Ogre::TextureManager::getSingleton().getByName(wanted.name);
    if (!texture)
        return;
    texture->setNumMipmaps(wanted.mipmaps);
    if (wanted.mipmaps > 0)
        texture->setUsage(texture->getUsage() | Ogre::TU_AUTOMIPMAP);
    if (reload)
        texture->reload();
}

void StartupHold::start() {
    active = true;
    Ogre::ResourceGroupManager::getSingleton().addResourceGroupListener(this);
}

void StartupHold::resourceGroupScriptingStarted(const Ogre::String& groupName, size_t) {
    groupBeingParsed = groupName;
}

void StartupHold::scriptParseStarted(const Ogre::String& scriptName, bool& skipThisScript) {
    if (!active)
        return;
    if (Ogre::StringUtil::endsWith(scriptName, PARTICLE_SCRIPT_SUFFIX)) {
        skipThisScript = true;
        heldScripts.push_back({scriptName, groupBeingParsed});
        return;
    }
    if (!Ogre::StringUtil::endsWith(scriptName, OVERLAY_SCRIPT_SUFFIX))
        return;
    overlayTextures = unloadedTextures();
    for (const TextureMipmaps& texture : overlayTextures)
        Ogre::TextureManager::getSingleton().getByName(texture.name)->setNumMipmaps(0);
}

// What the overlay script loaded keeps its top level until release; the rest is as it was.
void StartupHold::scriptParseEnded(const Ogre::String& scriptName, bool skipped) {
    if (!active || skipped || !Ogre::StringUtil::endsWith(scriptName, OVERLAY_SCRIPT_SUFFIX))
        return;
    for (const TextureMipmaps& texture : overlayTextures) {
        if (Ogre::TextureManager::getSingleton().getByName(texture.name)->isLoaded())
            texturesWithoutMipmaps.push_back(texture);
        else
            giveMipmaps(texture, false);
    }
    overlayTextures.clear();
}

void StartupHold::release() {
    if (!active)
        return;
    active = false;
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    groups.removeResourceGroupListener(this);
    for (const HeldScript& script : heldScripts) {
        Ogre::DataStreamPtr stream = groups.openResource(script.name, script.group);
        Ogre::ParticleSystemManager::getSingleton().parseScript(stream, script.group);
    }
    heldScripts.clear();
    for (const TextureMipmaps& texture : texturesWithoutMipmaps)
        giveMipmaps(texture, true);
    texturesWithoutMipmaps.clear();
}

void loadSkyBoxesWithoutMipmaps() {
    auto materials = Ogre::MaterialManager::getSingleton().getResourceIterator();
    while (materials.hasMoreElements()) {
        Ogre::MaterialPtr material = Ogre::static_pointer_cast<Ogre::Material>(materials.getNext());
        if (material->getName().rfind(SKY_BOX_MATERIAL_PREFIX, 0) != 0)
            continue;
        for (Ogre::Technique* technique : material->getTechniques()) {
            for (Ogre::Pass* pass : technique->getPasses()) {
                for (Ogre::TextureUnitState* unit : pass->getTextureUnitStates())
                    unit->setNumMipmaps(0);
            }
        }
    }
}

void createStandInTextureWithoutMipmaps() {
    Ogre::TextureManager& textures = Ogre::TextureManager::getSingleton();
    const Ogre::uint32 mipmaps = textures.getDefaultNumMipmaps();
    textures.setDefaultNumMipmaps(0);
    textures._getWarningTexture();
    textures.setDefaultNumMipmaps(mipmaps);
}
