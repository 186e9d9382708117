/*
 * Shortens start-up by deferring what the menu does not show, and fills in the menu's sky box from
 * a background thread. `StartupHold` listens to resource-group parsing and loading. It skips
 * particle scripts and remembers them, and hands overlay scripts' PNG textures a small in-memory
 * picture. `loadShownPictures` and `release` then unload those textures, so the engine reloads
 * them from their files. `SkyBoxPrefetch` opens six face files, decodes them on a thread, and
 * after `finish` loads the decoded cube into the material's still-unloaded texture; any mismatch
 * leaves the engine's own loading in place.
 */
#include "app/StartupLoading.h"

#include "base/Trace.h"

#include <Ogre.h>
#include <OgreBorderPanelOverlayElement.h>
#include <OgreOverlay.h>
#include <OgreOverlayContainer.h>
#include <OgreOverlayManager.h>

#include <algorithm>
#include <cstring>

static const char* const PARTICLE_SCRIPT_SUFFIX = ".particle";
static const char* const OVERLAY_SCRIPT_SUFFIX = ".overlay";
static const char* const PICTURE_SUFFIX = ".png";
static const char* const BORDER_PANEL_TYPE = "BorderPanel";
static const char* const SKY_BOX_MATERIAL_PREFIX = "THOLM/";

// The smallest picture: one transparent pixel, as a PNG file.
static const unsigned char STAND_IN_PNG[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
    0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00,
    0x00, 0x00, 0x0b, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x60, 0x00, 0x02, 0x00, 0x00, 0x05, 0x00,
    0x01, 0x7a, 0x5e, 0xab, 0x3f, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82,
};

// Registers as both the group listener and the loading listener; `active` gates the parse hook
// until `release`.
void StartupHold::start() {
    active = true;
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    groups.addResourceGroupListener(this);
    groups.setLoadingListener(this);
}

// Remembers the group here because the per-script hook is not given one, and a held script must
// later be reopened in its own group.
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
    // True only between the start and end of an .overlay script, which limits the texture
    // substitution in `resourceLoading` to textures loaded while overlays are parsed.
    parsingOverlays = Ogre::StringUtil::endsWith(scriptName, OVERLAY_SCRIPT_SUFFIX);
}

void StartupHold::scriptParseEnded(const Ogre::String&, bool) {
    parsingOverlays = false;
}

// Returning an empty stream lets the engine load the resource itself. A substitute is given only
// to texture-manager resources ending in .png while an overlay script is being parsed.
Ogre::DataStreamPtr StartupHold::resourceLoading(const Ogre::String& name, const Ogre::String&,
                                                 Ogre::Resource* resource) {
    if (!parsingOverlays || resource->getCreator() != Ogre::TextureManager::getSingletonPtr() ||
        !Ogre::StringUtil::endsWith(name, PICTURE_SUFFIX))
        return Ogre::DataStreamPtr();
    standInTextures.push_back(name);
    // With freeOnClose false and readOnly true, the stream reads the static array without owning
    // or altering it; the const_cast only satisfies the constructor's signature.
    return Ogre::DataStreamPtr(new Ogre::MemoryDataStream(const_cast<unsigned char*>(STAND_IN_PNG),
                                                          sizeof STAND_IN_PNG, false, true));
}

// The engine loads an unloaded texture again when it is next drawn; once its name is off the
// list, that load reads the picture itself.
void StartupHold::dropStandIn(const std::string& name) {
    // Names that were never substituted are ignored, so passing every shown texture name is
    // harmless. A duplicated name loses only its first entry.
    auto held = std::find(standInTextures.begin(), standInTextures.end(), name);
    if (held == standInTextures.end())
        return;
    standInTextures.erase(held);
    Ogre::TexturePtr texture = Ogre::TextureManager::getSingleton().getByName(name);
    if (texture)
        texture->unload();
}

// Collects the texture names of every unit in every pass of every technique; a null material adds
// nothing.
static void collectPictures(const Ogre::MaterialPtr& material, std::vector<std::string>* names) {
    if (!material)
        return;
    for (Ogre::Technique* technique : material->getTechniques()) {
        for (Ogre::Pass* pass : technique->getPasses()) {
            for (Ogre::TextureUnitState* unit : pass->getTextureUnitStates())
                names->push_back(unit->getTextureName());
        }
    }
}

static void collectPictures(Ogre::OverlayElement* element, std::vector<std::string>* names) {
    collectPictures(element->getMaterial(), names);
    // A border panel draws its border with a second material, which is collected as well.
    if (element->getTypeName() == BORDER_PANEL_TYPE) {
        const Ogre::String& border =
            static_cast<Ogre::BorderPanelOverlayElement*>(element)->getBorderMaterialName();
        collectPictures(Ogre::MaterialManager::getSingleton().getByName(border), names);
    }
    if (!element->isContainer())
        return;
    // Children are walked recursively, so nested containers contribute their textures too.
    for (const auto& child : static_cast<Ogre::OverlayContainer*>(element)->getChildren())
        collectPictures(child.second, names);
}

void StartupHold::loadShownPictures() {
    std::vector<std::string> shown;
    auto overlays = Ogre::OverlayManager::getSingleton().getOverlayIterator();
    while (overlays.hasMoreElements()) {
        Ogre::Overlay* overlay = overlays.getNext();
        // Hidden overlays are skipped, so the mission HUD's pictures stay substituted until
        // `release`.
        if (!overlay->isVisible())
            continue;
        for (Ogre::OverlayContainer* element : overlay->get2DElements())
            collectPictures(element, &shown);
    }
    for (const std::string& name : shown)
        dropStandIn(name);
}

void StartupHold::release() {
    if (!active)
        return;
    // Cleared and unhooked first: the held particle scripts are then parsed without being skipped
    // again, and later loads are no longer intercepted. A second call returns at once.
    active = false;
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    groups.removeResourceGroupListener(this);
    groups.setLoadingListener(nullptr);
    for (const HeldScript& script : heldScripts) {
        Ogre::DataStreamPtr stream = groups.openResource(script.name, script.group);
        Ogre::ParticleSystemManager::getSingleton().parseScript(stream, script.group);
    }
    // Counts are taken before the lists are emptied.
    TraceLine("startupHoldReleased")
        .field("particleScripts", static_cast<int>(heldScripts.size()))
        .field("pictures", static_cast<int>(standInTextures.size()));
    heldScripts.clear();
    // `dropStandIn` erases from `standInTextures`, so the loop runs over a copy to keep its
    // iterators valid.
    const std::vector<std::string> held = standInTextures;
    for (const std::string& name : held)
        dropStandIn(name);
}

void loadSkyBoxesWithoutMipmaps() {
    auto materials = Ogre::MaterialManager::getSingleton().getResourceIterator();
    while (materials.hasMoreElements()) {
        Ogre::MaterialPtr material = Ogre::static_pointer_cast<Ogre::Material>(materials.getNext());
        // rfind with position 0 tests only whether the name starts with the prefix.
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
    // The default is zeroed only while the engine creates its warning texture, then restored so
    // that other textures keep their mipmaps.
    textures.setDefaultNumMipmaps(0);
    textures._getWarningTexture();
    textures.setDefaultNumMipmaps(mipmaps);
}

// The engine's names and order for the faces of a cube map given by one name: +x, -x, +y, -y,
// +z, -z.
static const char* const CUBE_FACE_SUFFIXES[SkyBoxPrefetch::FACE_COUNT] = {"_rt", "_lf", "_up",
                                                                           "_dn", "_fr", "_bk"};

// Accepts only the first unit of the first pass of the first technique, and only a cube map with a
// single frame. That is the one-name form whose face files `start` opens.
static Ogre::TextureUnitState* cubeMapUnit(const std::string& materialName) {
    Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName(materialName);
    if (!material || material->getNumTechniques() == 0 || material->getTechnique(0)->getNumPasses() == 0)
        return nullptr;
    Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
    if (pass->getNumTextureUnitStates() == 0)
        return nullptr;
    Ogre::TextureUnitState* unit = pass->getTextureUnitState(0);
    if (unit->getTextureType() != Ogre::TEX_TYPE_CUBE_MAP || unit->getNumFrames() != 1)
        return nullptr;
    return unit;
}

// For "sky.jpg" it opens "sky_rt.jpg", "sky_lf.jpg" and so on in engine order, and passes "jpg" as
// the codec hint. A missing face abandons before any thread starts, so `wait` then returns false.
void SkyBoxPrefetch::start(const std::string& textureName) {
    const size_t dot = textureName.rfind('.');
    if (dot == std::string::npos)
        return;
    extension = textureName.substr(dot + 1);
    Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
    for (int face = 0; face < FACE_COUNT; ++face) {
        const std::string file =
            textureName.substr(0, dot) + CUBE_FACE_SUFFIXES[face] + textureName.substr(dot);
        if (!groups.resourceExistsInAnyGroup(file)) {
            abandon();
            return;
        }
        files[face] = groups.openResource(file, Ogre::ResourceGroupManager::AUTODETECT_RESOURCE_GROUP_NAME);
    }
    decodedName = textureName;
    // Started only after every face is open and the name is set; the thread reads those members
    // without locking.
    decoder = std::thread(&SkyBoxPrefetch::decode, this);
}

// On the decoder thread: it touches nothing but the open files and its own images.
void SkyBoxPrefetch::decode() {
    try {
        Ogre::Image face;
        for (int i = 0; i < FACE_COUNT; ++i) {
            face.load(files[i], extension);
            // The first face fixes the format and size of a one-deep, six-face image. A later face
            // that differs returns with `decoded` still false.
            if (i == 0)
                cube.create(face.getFormat(), face.getWidth(), face.getHeight(), 1, FACE_COUNT);
            if (face.getFormat() != cube.getFormat() || face.getWidth() != cube.getWidth() ||
                face.getHeight() != cube.getHeight())
                return;
            // The face matches the cube's format and size, so its byte size equals one face of the
            // cube.
            std::memcpy(cube.getPixelBox(i).data, face.getData(), face.getSize());
        }
        // This value is read only after `join` in `wait`, which orders it with the thread's
        // writes.
        decoded = true;
    } catch (const Ogre::Exception&) {
        decoded = false;
    }
}

bool SkyBoxPrefetch::wait() {
    if (decoder.joinable())
        decoder.join();
    return decoded;
}

// The material script declared the texture; it is loaded here in the engine's place.
static Ogre::TexturePtr unloadedCubeMap(const std::string& materialName, const std::string& textureName) {
    Ogre::TextureUnitState* unit = cubeMapUnit(materialName);
    if (!unit || unit->getTextureName() != textureName)
        return Ogre::TexturePtr();
    // The group is read from the material that owns the unit through its pass and technique, so
    // the lookup finds the texture the material script declared.
    const std::string& group = unit->getParent()->getParent()->getParent()->getGroup();
    Ogre::TexturePtr texture = Ogre::TextureManager::getSingleton().getByName(textureName, group);
    // A texture the engine has already loaded, or begun loading, is left alone.
    if (!texture || texture->getLoadingState() != Ogre::Resource::LOADSTATE_UNLOADED)
        return Ogre::TexturePtr();
    return texture;
}

void SkyBoxPrefetch::finish(const std::string& materialName) {
    if (wait()) {
        // If the decode failed or the material names another texture, nothing is loaded here and
        // the engine loads the texture itself on first use.
        if (Ogre::TexturePtr texture = unloadedCubeMap(materialName, decodedName)) {
            texture->setTextureType(Ogre::TEX_TYPE_CUBE_MAP);
            texture->setNumMipmaps(0);
            texture->loadImage(cube);
        }
    }
    // The decoded image and open files are freed whether or not they were used.
    abandon();
}

void SkyBoxPrefetch::abandon() {
    // The thread is joined before `cube` is freed, because it may still be writing into it.
    if (decoder.joinable())
        decoder.join();
    for (Ogre::DataStreamPtr& file : files)
        file.reset();
    cube.freeMemory();
    decodedName.clear();
    decoded = false;
}
