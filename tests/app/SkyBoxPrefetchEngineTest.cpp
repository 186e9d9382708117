// The menu's sky box decoded beside the start-up work: six faces in the engine's order for a
// cube map, each exactly as the engine decodes its file; a material it cannot serve is left to
// the engine. (Handing the cube to the renderer needs a window: every end-to-end run draws its
// menu sky from it.)
#include "app/StartupLoading.h"
#include "story/Presentation.h"
#include "support/HeadlessOgre.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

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
    SkyBoxPrefetch prefetch;
    prefetch.start(MENU_SKY_BOX_MATERIAL);
    ASSERT_TRUE(prefetch.wait());
    ASSERT_EQ(prefetch.cube.getNumFaces(), 6u);
    EXPECT_EQ(prefetch.cube.getNumMipmaps(), 0u);

    // +x, -x, +y, -y, +z, -z: the order in which the engine reads "name_rt.png" and the others.
    const char* const kFaces[] = {"_rt", "_lf", "_up", "_dn", "_fr", "_bk"};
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

TEST_F(SkyBoxPrefetchEngineTest, AMaterialWithoutACubeMapIsLeftToTheEngine) {
    const char* const kFlatMaterial = "Tholm/Raptor100"; // a HUD picture
    ASSERT_NE(unitOf(kFlatMaterial), nullptr);
    SkyBoxPrefetch prefetch;
    prefetch.start(kFlatMaterial);
    EXPECT_FALSE(prefetch.wait());
    prefetch.finish(); // nothing to hand over
    EXPECT_FALSE(prefetch.wait());
}

TEST_F(SkyBoxPrefetchEngineTest, AStartUpThatFailsBeforeTheSkyIsUsedWaitsForTheDecoder) {
    auto* prefetch = new SkyBoxPrefetch();
    prefetch->start(MENU_SKY_BOX_MATERIAL);
    delete prefetch; // a running decoder is joined, not left to terminate the process
    SUCCEED();
}

} // namespace
