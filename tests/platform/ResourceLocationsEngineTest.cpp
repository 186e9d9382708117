/*
 * Checks that registerResourceLocations reads a list of sections and FileSystem entries, adds each
 * folder to the Ogre resource group named by its section, in file order, and leaves the groups
 * uninitialised. A list that cannot be read must surface as an Ogre::Exception.
 */
#include "platform/ResourceLocations.h"
#include "support/HeadlessOgre.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

TEST(ResourceLocations, EverySettingOfEverySectionLandsInTheGroupOfItsSection) {
    HeadlessOgre engine(false);
    const std::string root = testing::TempDir() + "tholm_locations";
    // The folders must exist for the FileSystem entries; mkdir's result is ignored because a
    // repeated run finds them already made.
    for (const char* folder : {"", "/a", "/b", "/c"})
        mkdir((root + folder).c_str(), 0700);
    const std::string config = root + "/resources.cfg";
    // The lines mix the separators "=", " = " and ":", and all three must be read; a comment line
    // and sections out of alphabetical order are included too.
    std::ofstream(config) << "# comment\n"
                             "[Zeta]\n"
                             "FileSystem="
                          << root << "/a\n"
                          << "FileSystem = " << root << "/b\n"
                          << "[Alpha]\n"
                             "FileSystem:"
                          << root << "/c\n";

    registerResourceLocations(config.c_str());

    auto& groups = Ogre::ResourceGroupManager::getSingleton();
    auto locations = [&](const char* group) {
        std::vector<std::string> names;
        for (const auto& location : groups.getResourceLocationList(group))
            names.push_back(location.archive->getName());
        return names;
    };
    EXPECT_EQ(locations("Zeta"), (std::vector<std::string>{root + "/a", root + "/b"}));
    EXPECT_EQ(locations("Alpha"), (std::vector<std::string>{root + "/c"}));
    // Registered only: the game initialises every group afterwards, in one go.
    EXPECT_FALSE(groups.isResourceGroupInitialised("Zeta"));
    EXPECT_FALSE(groups.isResourceGroupInitialised("Alpha"));
}

TEST(ResourceLocations, AMissingListIsAnEngineFailure) {
    HeadlessOgre engine(false);
    // The path is one that cannot exist, so opening the list fails.
    EXPECT_THROW(registerResourceLocations("/nonexistent/resources.cfg"), Ogre::Exception);
}
