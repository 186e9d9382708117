/*
 * Reads the resource list with Ogre's ConfigFile, splitting each line at a tab, colon or equals
 * sign and trimming whitespace, then registers each entry without recursing into subdirectories.
 */
#include "platform/ResourceLocations.h"

#include <OgreConfigFile.h>
#include <OgreResourceGroupManager.h>

void registerResourceLocations(const char* configFile) {
    Ogre::ConfigFile config;
    config.load(configFile, "\t:=", true);
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    for (const auto& section : config.getSettingsBySection()) {
        for (const auto& setting : section.second)
            groups.addResourceLocation(setting.second, setting.first, section.first, false);
    }
}
