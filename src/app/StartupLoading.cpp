#include "app/StartupLoading.h"

#include <Ogre.h>

static const char* const PARTICLE_SCRIPT_SUFFIX = ".particle";
static const char* const SKY_BOX_MATERIAL_PREFIX = "THOLM/";

void ParticleScriptHold::start() {
    active = true;
    Ogre::ResourceGroupManager::getSingleton().addResourceGroupListener(this);
}

void ParticleScriptHold::resourceGroupScriptingStarted(const Ogre::String& groupName, size_t) {
    groupBeingParsed = groupName;
}

void ParticleScriptHold::scriptParseStarted(const Ogre::String& scriptName, bool& skipThisScript) {
    if (!active || !Ogre::StringUtil::endsWith(scriptName, PARTICLE_SCRIPT_SUFFIX))
        return;
    skipThisScript = true;
    held.push_back({scriptName, groupBeingParsed});
}

void ParticleScriptHold::parseHeldScripts() {
    if (!active)
        return;
    active = false;
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    groups.removeResourceGroupListener(this);
    for (const HeldScript& script : held) {
        Ogre::DataStreamPtr stream = groups.openResource(script.name, script.group);
        Ogre::ParticleSystemManager::getSingleton().parseScript(stream, script.group);
    }
    held.clear();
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
