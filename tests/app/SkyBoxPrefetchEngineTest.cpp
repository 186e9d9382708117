// The menu's sky box decoded beside the start-up work: six faces in the engine's order for a
// cube map, each exactly as the engine decodes its file; a material it cannot serve is left to
// the engine. (Handing the cube to the renderer needs a window: every end-to-end run draws its
// menu sky from it.)
#include "app/StartupLoading.h"
#include "story/Presentation.h"
#include "support/HeadlessOgre.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// +x, -x, +y, -y, +z, -z: the order in which the engine reads "name_rt.png" and the others.
const char* const kFaces[] = {"_rt", "_lf", "_up", "_dn", "_fr", "_bk"};

class SkyBoxPrefetchEngineTest : public ::testing::Test {
protected:
    void SetUp() override { engine.root->loadPlugin(THOLM_PLUGIN_DIR "/Codec_STBI"); }

    static Ogre::TextureUnitState* unitOf(const std::string& material) {
        Ogre::MaterialPtr found = Ogre::MaterialManager::getSingleton().getByName(material);
        return found->getTechnique(0)->getPass(0)->getTextureUnitState(0);
    }

    HeadlessOgre engine;
};

TEST_F(SkyBoxPrefetchEngineTest, TheMenuSkyIsDecodedAsSixFacesInTheEnginesOrder) {
    ASSERT_EQ(unitOf(MENU_SKY_BOX_MATERIAL)->getTextureName(), MENU_SKY_BOX_TEXTURE)
        << "the cube map decoded early is not the one the menu's sky box material names";
    SkyBoxPrefetch prefetch;
    prefetch.start(MENU_SKY_BOX_TEXTURE);
    ASSERT_TRUE(prefetch.wait());
    ASSERT_EQ(prefetch.cube.getNumFaces(), 6u);
    EXPECT_EQ(prefetch.cube.getNumMipmaps(), 0u);

    const std::string name = unitOf(MENU_SKY_BOX_MATERIAL)->getTextureName();
    const std::string base = name.substr(0, name.rfind('.'));
    for (int face = 0; face < 6; ++face) {
        SCOPED_TRACE(kFaces[face]);
        Ogre::Image expected;
        expected.load(base + kFaces[face] + ".png", Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME);
        ASSERT_EQ(prefetch.cube.getWidth(), expected.getWidth());
        ASSERT_EQ(prefetch.cube.getHeight(), expected.getHeight());
        ASSERT_EQ(prefetch.cube.getFormat(), expected.getFormat());
        EXPECT_EQ(std::memcmp(prefetch.cube.getPixelBox(face).data, expected.getData(), expected.getSize()),
                  0);
    }
}

TEST_F(SkyBoxPrefetchEngineTest, APictureWithoutSixFacesIsLeftToTheEngine) {
    const char* const kFlatPicture = "hud_raptor100.png";
    ASSERT_TRUE(Ogre::ResourceGroupManager::getSingleton().resourceExistsInAnyGroup(kFlatPicture));
    SkyBoxPrefetch prefetch;
    prefetch.start(kFlatPicture);
    EXPECT_FALSE(prefetch.wait());
    prefetch.finish(MENU_SKY_BOX_MATERIAL); // nothing to hand over
    EXPECT_FALSE(prefetch.wait());
}

TEST_F(SkyBoxPrefetchEngineTest, FacesDecodedForAnotherCubeMapAreNotHandedToTheMaterial) {
    SkyBoxPrefetch prefetch;
    prefetch.start(MENU_SKY_BOX_TEXTURE);
    ASSERT_TRUE(prefetch.wait());
    const char* const kOtherSky = "THOLM/ely2";
    ASSERT_NE(unitOf(kOtherSky), nullptr);
    const std::string other = unitOf(kOtherSky)->getTextureName();
    ASSERT_NE(other, MENU_SKY_BOX_TEXTURE);
    prefetch.finish(kOtherSky);
    Ogre::TexturePtr texture = Ogre::TextureManager::getSingleton().getByName(
        other, Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->getLoadingState(), Ogre::Resource::LOADSTATE_UNLOADED) << "left to the engine";
    EXPECT_FALSE(prefetch.wait()) << "and the decoded faces dropped";
}

// Holds the decoder at its first read until the test opens it, and counts what it read.
struct Gate {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    std::atomic<int> facesReadToTheEnd{0};
    std::atomic<int> facesAlive{0};

    void waitUntilOpen() {
        std::unique_lock<std::mutex> lock(mutex);
        opened.wait(lock, [this] { return open; });
    }
    void openIt() {
        std::lock_guard<std::mutex> lock(mutex);
        open = true;
        opened.notify_all();
    }
};

// A face file as the engine opened it, read through the gate.
class GatedFace : public Ogre::MemoryDataStream {
public:
    GatedFace(std::shared_ptr<Gate> gate, Ogre::DataStream& file) : MemoryDataStream(file), gate(gate) {
        ++gate->facesAlive;
    }
    ~GatedFace() override { --gate->facesAlive; }

    size_t read(void* buffer, size_t count) override {
        gate->waitUntilOpen();
        const size_t got = MemoryDataStream::read(buffer, count);
        if (eof() && !counted) {
            counted = true;
            ++gate->facesReadToTheEnd;
        }
        return got;
    }

private:
    std::shared_ptr<Gate> gate;
    bool counted = false;
};

// Hands out the sky's face files through one gate while it is installed.
class GatedFaces : public Ogre::ResourceLoadingListener {
public:
    explicit GatedFaces(const std::vector<std::string>& names) : faceNames(names) {
        Ogre::ResourceGroupManager::getSingleton().setLoadingListener(this);
    }
    ~GatedFaces() override {
        gate->openIt(); // a decoder left behind by a failed check must not wait for ever
        Ogre::ResourceGroupManager::getSingleton().setLoadingListener(nullptr);
    }

    Ogre::DataStreamPtr resourceLoading(const Ogre::String& name, const Ogre::String& group,
                                        Ogre::Resource*) override {
        if (std::find(faceNames.begin(), faceNames.end(), name) == faceNames.end())
            return Ogre::DataStreamPtr();
        Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
        groups.setLoadingListener(nullptr); // the real file, not this listener again
        Ogre::DataStreamPtr file = groups.openResource(name, group);
        groups.setLoadingListener(this);
        return std::make_shared<GatedFace>(gate, *file);
    }

    std::shared_ptr<Gate> gate = std::make_shared<Gate>();

private:
    std::vector<std::string> faceNames;
};

TEST_F(SkyBoxPrefetchEngineTest, AStartUpThatFailsBeforeTheSkyIsUsedWaitsForTheDecoder) {
    const std::string name = unitOf(MENU_SKY_BOX_MATERIAL)->getTextureName();
    const std::string base = name.substr(0, name.rfind('.'));
    std::vector<std::string> faceNames;
    for (const char* face : kFaces)
        faceNames.push_back(base + face + name.substr(name.rfind('.')));
    GatedFaces faces(faceNames);
    const int faceCount = static_cast<int>(faceNames.size());

    auto* prefetch = new SkyBoxPrefetch();
    prefetch->start(MENU_SKY_BOX_TEXTURE);
    ASSERT_EQ(faces.gate->facesAlive, faceCount) << "the decoder did not open the six faces";
    EXPECT_EQ(faces.gate->facesReadToTheEnd, 0);

    // The decoder is running, held at its first read, as start-up fails.
    faces.gate->openIt();
    delete prefetch;
    EXPECT_EQ(faces.gate->facesReadToTheEnd, faceCount) << "the decoder was still running";
    EXPECT_EQ(faces.gate->facesAlive, 0) << "a face file outlived the prefetch";
}

} // namespace
