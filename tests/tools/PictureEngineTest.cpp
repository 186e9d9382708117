// The story's pictures and the missions' sky boxes, as the game finds them: staged material
// scripts that name generated textures, and pictures worth looking at.
#include "support/HeadlessOgre.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string kGeneratedDir = THOLM_GAME_DIR "/media/generated/";

// Every picture name the story may put on the dialog board or the HUD.
const char* const kStoryPictures[] = {
    "Tholm/Syria",
    "Tholm/Iceblack",
    "Tholm/Gas",
    "Tholm/Furius",
    "Tholm/Boss",
    "Tholm/SyriaSmile",
    "Tholm/IceblackSmile",
    "Tholm/GasSmile",
    "Tholm/FuriusSmile",
    "Tholm/BossSmile",
    "Tholm/Demine",
    "Tholm/Metra",
    "Tholm/Raiden",
    "Tholm/Sharad",
    "Tholm/Pilot",
    "Tholm/Wingman",
    "Tholm/RaptorPicture",
    "Tholm/DominionPicture",
    "Tholm/JemcruiserPicture",
    "Tholm/Zedodovez",
    "Tholm/EnemyFleet",
    "Tholm/StarMap",
    "Tholm/Alarm",
    "Tholm/Defeat",
    "Tholm/Victory",
    "Tholm/Presentation_1",
    "Tholm/Intro1",
    "Tholm/Intro2",
    "Tholm/Intro3",
    "Tholm/Intro4",
    "Tholm/Intro5",
    "Tholm/Intro6",
    "Tholm/Intro7",
    "Tholm/Intro8",
    "Tholm/Intro9",
    "Tholm/Intro10",
    "Tholm/Intro11",
    "Tholm/Intro12",
};

const char* const kSmilePairs[][2] = {{"Tholm/Syria", "Tholm/SyriaSmile"},
                                      {"Tholm/Iceblack", "Tholm/IceblackSmile"},
                                      {"Tholm/Gas", "Tholm/GasSmile"},
                                      {"Tholm/Furius", "Tholm/FuriusSmile"},
                                      {"Tholm/Boss", "Tholm/BossSmile"}};

const char* const kSkyBoxes[] = {"Examples/SpaceSkyBox", "THOLM/ely2", "THOLM/ely3", "THOLM/ely4",
                                 "THOLM/ely5",           "THOLM/ely6", "THOLM/ely7", "THOLM/ely8"};

// Engine face suffixes in the order of the GL cube faces +x, -x, +y, -y, +z, -z.
const char* const kCubeSuffixes[] = {"_rt", "_lf", "_up", "_dn", "_fr", "_bk"};

struct Rgb {
    float r = 0, g = 0, b = 0;
};

float difference(const Rgb& a, const Rgb& b) {
    return (std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b)) / 3;
}

struct Picture {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;
    const Rgb& at(int x, int y) const { return pixels[y * width + x]; }
};

// Box-filtered down to size x size, so pictures of different sizes compare.
Picture shrink(const Picture& source, int size) {
    Picture result;
    result.width = result.height = size;
    result.pixels.resize(size * size);
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < source.width; ++x) {
            Rgb& cell = result.pixels[(y * size / source.height) * size + x * size / source.width];
            const Rgb& p = source.at(x, y);
            cell.r += p.r;
            cell.g += p.g;
            cell.b += p.b;
        }
    const float share = static_cast<float>(size * size) / (source.width * source.height);
    for (Rgb& cell : result.pixels) {
        cell.r *= share;
        cell.g *= share;
        cell.b *= share;
    }
    return result;
}

float meanDifference(const Picture& a, const Picture& b) {
    float sum = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        sum += difference(a.pixels[i], b.pixels[i]);
    return sum / a.pixels.size();
}

float maxDifference(const Picture& a, const Picture& b) {
    float largest = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        largest = std::max(largest, difference(a.pixels[i], b.pixels[i]));
    return largest;
}

class PictureEngineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine = new HeadlessOgre();
        engine->root->loadPlugin(THOLM_PLUGIN_DIR "/Codec_STBI");
    }
    static void TearDownTestSuite() {
        pictures.clear();
        delete engine;
        engine = nullptr;
    }

    static Ogre::Pass* firstPass(const std::string& material) {
        Ogre::MaterialPtr found = Ogre::MaterialManager::getSingleton().getByName(material);
        if (!found || found->getNumTechniques() == 0 || found->getTechnique(0)->getNumPasses() == 0)
            return nullptr;
        return found->getTechnique(0)->getPass(0);
    }

    // The file a picture material shows, or "" when the material is missing or has no texture.
    static std::string textureOf(const std::string& material) {
        Ogre::Pass* pass = firstPass(material);
        if (!pass || pass->getNumTextureUnitStates() == 0)
            return "";
        return pass->getTextureUnitState(0)->getTextureName();
    }

    static const Picture& load(const std::string& file) {
        auto cached = pictures.find(file);
        if (cached != pictures.end())
            return cached->second;
        Picture& picture = pictures[file];
        std::ifstream stream(kGeneratedDir + file, std::ios::binary);
        if (!stream)
            return picture;
        Ogre::DataStreamPtr data(new Ogre::FileStreamDataStream(&stream, false));
        Ogre::Image image;
        image.load(data, "png");
        picture.width = static_cast<int>(image.getWidth());
        picture.height = static_cast<int>(image.getHeight());
        picture.pixels.resize(picture.width * picture.height);
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                const Ogre::ColourValue c = image.getColourAt(x, y, 0);
                picture.pixels[y * picture.width + x] = {c.r, c.g, c.b};
            }
        return picture;
    }

    static const Picture& loadMaterial(const std::string& material) { return load(textureOf(material)); }

    static HeadlessOgre* engine;
    static std::map<std::string, Picture> pictures;
};

HeadlessOgre* PictureEngineTest::engine = nullptr;
std::map<std::string, Picture> PictureEngineTest::pictures;

bool fileExists(const std::string& path) {
    return std::ifstream(path).good();
}

std::string faceFile(const std::string& cubeTexture, const char* suffix) {
    const size_t dot = cubeTexture.rfind('.');
    return cubeTexture.substr(0, dot) + suffix + cubeTexture.substr(dot);
}

TEST_F(PictureEngineTest, EveryStoryPictureIsAnUnlitClampedMaterialWithItsOwnStagedTexture) {
    std::set<std::string> textures;
    for (const char* name : kStoryPictures) {
        SCOPED_TRACE(name);
        Ogre::Pass* pass = firstPass(name);
        ASSERT_NE(pass, nullptr) << "no material";
        EXPECT_FALSE(pass->getLightingEnabled());
        EXPECT_FALSE(pass->getDepthWriteEnabled());
        ASSERT_EQ(pass->getNumTextureUnitStates(), 1u);
        const Ogre::TextureUnitState* unit = pass->getTextureUnitState(0);
        EXPECT_EQ(unit->getTextureAddressingMode().u, Ogre::TAM_CLAMP);
        EXPECT_EQ(unit->getTextureAddressingMode().v, Ogre::TAM_CLAMP);
        const std::string texture = unit->getTextureName();
        EXPECT_TRUE(fileExists(kGeneratedDir + texture)) << texture;
        EXPECT_TRUE(textures.insert(texture).second) << texture << " shown by two materials";
    }
}

TEST_F(PictureEngineTest, EverySkyBoxIsACubeMapWithSixSquareFacesOfOneSize) {
    for (const char* name : kSkyBoxes) {
        SCOPED_TRACE(name);
        Ogre::Pass* pass = firstPass(name);
        ASSERT_NE(pass, nullptr) << "no material";
        EXPECT_FALSE(pass->getLightingEnabled());
        EXPECT_FALSE(pass->getDepthWriteEnabled());
        ASSERT_EQ(pass->getNumTextureUnitStates(), 1u);
        const Ogre::TextureUnitState* unit = pass->getTextureUnitState(0);
        EXPECT_EQ(unit->getTextureType(), Ogre::TEX_TYPE_CUBE_MAP);
        EXPECT_EQ(unit->getTextureAddressingMode().u, Ogre::TAM_CLAMP);
        const std::string texture = unit->getTextureName();
        int faceSize = 0;
        for (const char* suffix : kCubeSuffixes) {
            const Picture& face = load(faceFile(texture, suffix));
            ASSERT_GT(face.width, 0) << faceFile(texture, suffix) << " missing";
            EXPECT_EQ(face.width, face.height);
            if (faceSize == 0)
                faceSize = face.width;
            EXPECT_EQ(face.width, faceSize);
        }
        EXPECT_GE(faceSize, 256);
    }
}

// Not a flat colour or a plain ramp: many colours, both dark and bright parts, and shapes with
// edges (a smooth ramp changes by a few thousandths from one pixel to the next, never by more).
TEST_F(PictureEngineTest, PicturesHaveDetailAndContrast) {
    for (const char* name : kStoryPictures) {
        SCOPED_TRACE(name);
        const Picture& picture = loadMaterial(name);
        ASSERT_GE(picture.width, 256);
        std::set<int> colours;
        std::vector<float> brightness;
        for (const Rgb& p : picture.pixels) {
            colours.insert(static_cast<int>(p.r * 31) << 10 | static_cast<int>(p.g * 31) << 5 |
                           static_cast<int>(p.b * 31));
            brightness.push_back(0.299f * p.r + 0.587f * p.g + 0.114f * p.b);
        }
        const float kEdgeStep = 0.03f;
        int edgePixels = 0;
        for (int y = 1; y < picture.height; ++y)
            for (int x = 1; x < picture.width; ++x)
                if (difference(picture.at(x, y), picture.at(x - 1, y)) > kEdgeStep ||
                    difference(picture.at(x, y), picture.at(x, y - 1)) > kEdgeStep)
                    ++edgePixels;
        const float edges = static_cast<float>(edgePixels) / ((picture.height - 1) * (picture.width - 1));
        std::sort(brightness.begin(), brightness.end());
        const float dark = brightness[brightness.size() / 100];
        const float bright = brightness[brightness.size() * 99 / 100];
        EXPECT_GE(colours.size(), 150u);
        EXPECT_GE(bright - dark, 0.25f);
        EXPECT_GE(edges, 0.01f);
    }
}

TEST_F(PictureEngineTest, NoTwoPicturesLookAlikeExceptASmileAndItsPortrait) {
    std::set<std::pair<std::string, std::string>> smiles;
    for (const auto& pair : kSmilePairs) {
        smiles.insert({pair[0], pair[1]});
        smiles.insert({pair[1], pair[0]});
    }
    std::vector<Picture> thumbnails;
    for (const char* name : kStoryPictures)
        thumbnails.push_back(shrink(loadMaterial(name), 32));
    const size_t count = thumbnails.size();
    for (size_t i = 0; i < count; ++i)
        for (size_t j = i + 1; j < count; ++j) {
            if (smiles.count({kStoryPictures[i], kStoryPictures[j]}))
                continue;
            EXPECT_GE(meanDifference(thumbnails[i], thumbnails[j]), 0.03f)
                << kStoryPictures[i] << " and " << kStoryPictures[j] << " look alike";
        }
}

// The same face: close overall, but the mouth and eyes really change.
TEST_F(PictureEngineTest, SmileIsTheSameFaceSmiling) {
    for (const auto& pair : kSmilePairs) {
        SCOPED_TRACE(pair[1]);
        const Picture portrait = shrink(loadMaterial(pair[0]), 64);
        const Picture smile = shrink(loadMaterial(pair[1]), 64);
        EXPECT_LT(meanDifference(portrait, smile), 0.02f);
        EXPECT_GT(maxDifference(portrait, smile), 0.15f);
    }
}

// A direction in space for a face pixel, by the GL cube-map layout, and back.
struct CubePixel {
    int face, x, y;
};

void faceDirection(int face, float s, float t, float d[3]) {
    const float a = 2 * s - 1, b = 2 * t - 1;
    const float table[6][3] = {{1, -b, -a}, {-1, -b, a}, {a, 1, b}, {a, -1, -b}, {a, -b, 1}, {-a, -b, -1}};
    for (int i = 0; i < 3; ++i)
        d[i] = table[face][i];
}

CubePixel pixelOf(const float d[3], int size) {
    const float ax = std::fabs(d[0]), ay = std::fabs(d[1]), az = std::fabs(d[2]);
    int face;
    float sc, tc, ma;
    if (ax >= ay && ax >= az) {
        face = d[0] > 0 ? 0 : 1;
        sc = d[0] > 0 ? -d[2] : d[2];
        tc = -d[1];
        ma = ax;
    } else if (ay >= az) {
        face = d[1] > 0 ? 2 : 3;
        sc = d[0];
        tc = d[1] > 0 ? d[2] : -d[2];
        ma = ay;
    } else {
        face = d[2] > 0 ? 4 : 5;
        sc = d[2] > 0 ? d[0] : -d[0];
        tc = -d[1];
        ma = az;
    }
    auto toPixel = [size](float v) {
        return std::min(size - 1, std::max(0, static_cast<int>((v + 1) / 2 * size)));
    };
    return {face, toPixel(sc / ma), toPixel(tc / ma)};
}

// Step just over each face's border and compare with the pixel found there: across the seams
// the sky changes no more than it does between neighbouring pixels inside a face.
TEST_F(PictureEngineTest, SkyBoxFacesMeetWithoutSeams) {
    for (const char* name : kSkyBoxes) {
        SCOPED_TRACE(name);
        const std::string texture = textureOf(name);
        std::vector<const Picture*> faces;
        for (const char* suffix : kCubeSuffixes)
            faces.push_back(&load(faceFile(texture, suffix)));
        const int size = faces[0]->width;
        ASSERT_GT(size, 0);
        float seam = 0, inside = 0;
        int seamCount = 0, insideCount = 0;
        for (int face = 0; face < 6; ++face)
            for (int i = 0; i < size; ++i) {
                const int border[4][2] = {{i, 0}, {i, size - 1}, {0, i}, {size - 1, i}};
                const int outward[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
                for (int side = 0; side < 4; ++side) {
                    const int x = border[side][0], y = border[side][1];
                    float d[3];
                    faceDirection(face, (x + 0.5f + outward[side][0]) / size,
                                  (y + 0.5f + outward[side][1]) / size, d);
                    const CubePixel over = pixelOf(d, size);
                    seam += difference(faces[face]->at(x, y), faces[over.face]->at(over.x, over.y));
                    ++seamCount;
                    const Rgb& inward = faces[face]->at(x - outward[side][0], y - outward[side][1]);
                    inside += difference(faces[face]->at(x, y), inward);
                    ++insideCount;
                }
            }
        // A face turned the wrong way more than doubles the step across its edges.
        EXPECT_LT(seam / seamCount, 1.5f * inside / insideCount);
    }
}

} // namespace
