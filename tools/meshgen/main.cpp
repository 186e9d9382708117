// Generates the shots' and the ships' meshes and textures, and the ships' material script, into
// the game's media folder.
// Usage: meshgen <output folder> <weapons.material>
// Runs an engine root without a render system: meshes are built in memory and serialised, and
// the material scripts are parsed first because a mesh records the names of its materials.
#include "ShipMaterials.h"
#include "ShipMeshes.h"
#include "ShipTextures.h"
#include "WeaponMeshes.h"
#include "WeaponTextures.h"

#include <Ogre.h>
#include <OgreDefaultHardwareBufferManager.h>
#include <OgreScriptCompiler.h>

#include <cstdio>
#include <fstream>

static void parseMaterialScript(const std::string& path) {
    std::ifstream* file = new std::ifstream(path, std::ios::binary);
    if (!*file) {
        delete file;
        OGRE_EXCEPT(Ogre::Exception::ERR_FILE_NOT_FOUND, "cannot read " + path, "parseMaterialScript");
    }
    Ogre::DataStreamPtr stream(new Ogre::FileStreamDataStream(path, file, true));
    Ogre::ScriptCompilerManager::getSingleton().parseScript(
        stream, Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME);
}

static void generate(const std::string& outputDirectory, const std::string& materialScript) {
    Ogre::LogManager log;
    log.createLog("meshgen.log", true, false, true);
    Ogre::Root* root = new Ogre::Root("", "", "");
    Ogre::DefaultHardwareBufferManager* bufferManager = new Ogre::DefaultHardwareBufferManager();
    Ogre::DefaultTextureManager* textureManager = new Ogre::DefaultTextureManager();
    Ogre::MaterialManager::getSingleton().initialise();
    Ogre::MeshManager::getSingleton()._initialise();
    root->loadPlugin(MESHGEN_PLUGIN_DIR "/Codec_STBI");
    Ogre::SceneManager* sceneManager = root->createSceneManager();

    parseMaterialScript(materialScript);
    parseMaterialScript(writeShipMaterials(outputDirectory));
    // The engine's intersection query hits on these bounds: no padding around the geometry.
    Ogre::MeshManager::getSingleton().setBoundsPaddingFactor(0.0f);
    writeLaserMesh(sceneManager, outputDirectory);
    writeMissileMeshes(sceneManager, outputDirectory);
    writeShipMeshes(sceneManager, outputDirectory);
    writeLaserTextures(outputDirectory);
    writeParticleTextures(outputDirectory);
    writeShipTextures(outputDirectory);

    delete textureManager;
    delete root;
    delete bufferManager;
}

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <output folder> <weapons.material>\n", argv[0]);
        return 2;
    }
    try {
        generate(argv[1], argv[2]);
    } catch (const Ogre::Exception& error) {
        std::fprintf(stderr, "meshgen: %s\n", error.getFullDescription().c_str());
        return 1;
    }
    return 0;
}
