// The story's pictures, the HUD's pictures and the missions' sky boxes, as the game finds them:
// generated material scripts that name generated textures, and pictures worth looking at.
#include "ships/ShipTypes.h"
#include "support/HeadlessOgre.h"
#include "world/Missions.h"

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

// Loads the game's generated material scripts through one headless engine shared by the whole
// suite and checks both how the materials are set up and what the PNG files they name actually
// contain. Pictures are decoded once into a suite-wide cache of float RGBA pixels keyed by file
// name. Helpers shrink them to small square thumbnails so that pictures of different sizes can be
// compared by mean or largest per-pixel difference. Sky-box faces are found by inserting a face
// suffix before the texture's extension, and a cube-map direction mapping checks how the faces
// meet. The HUD checks build on an alpha threshold that gives coverage masks, shape overlap,
// redness and hue.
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

// Each row pairs a portrait with its smiling version. Both names must match entries of
// kStoryPictures exactly, because the look-alike test exempts pairs by string comparison.
const char* const kSmilePairs[][2] = {{"Tholm/Syria", "Tholm/SyriaSmile"},
                                      {"Tholm/Iceblack", "Tholm/IceblackSmile"},
                                      {"Tholm/Gas", "Tholm/GasSmile"},
                                      {"Tholm/Furius", "Tholm/FuriusSmile"},
                                      {"Tholm/Boss", "Tholm/BossSmile"}};

// Each of these materials must name one cube texture whose six face files exist under
// kGeneratedDir.
const char* const kSkyBoxes[] = {"Examples/SpaceSkyBox", "THOLM/ely2", "THOLM/ely3", "THOLM/ely4",
                                 "THOLM/ely5",           "THOLM/ely6", "THOLM/ely7", "THOLM/ely8"};

// Engine face suffixes in the order of the GL cube faces +x, -x, +y, -y, +z, -z.
const char* const kCubeSuffixes[] = {"_rt", "_lf", "_up", "_dn", "_fr", "_bk"};

// Channels are floats in 0..1, as the engine's colour reader returns them; alpha defaults to
// opaque.
struct Rgb {
    float r = 0, g = 0, b = 0, a = 1;
};

// Mean absolute difference of the three colour channels, ignoring alpha, so it lies in 0..1: black
// against white gives 1, and pure red against black gives 1/3.
float difference(const Rgb& a, const Rgb& b) {
    return (std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b)) / 3;
}

// Pixels are stored row by row. A width of 0 marks a file that could not be opened, which is what
// callers check.
struct Picture {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;
    const Rgb& at(int x, int y) const { return pixels[y * width + x]; }
};

// Box-filtered down to size x size, so pictures of different sizes compare.
Picture shrink(const Picture& source, int size) {
    // Every source pixel is added into one cell, and the sums are then scaled into averages.
    Picture result;
    result.width = result.height = size;
    // Alpha starts at 0 too, because cells hold sums until the scaling below.
    result.pixels.assign(size * size, Rgb{0, 0, 0, 0});
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < source.width; ++x) {
            // Integer scaling picks the cell: with a 512-pixel-high source and size 32, rows 0..15
            // land in cell row 0.
            Rgb& cell = result.pixels[(y * size / source.height) * size + x * size / source.width];
            const Rgb& p = source.at(x, y);
            cell.r += p.r;
            cell.g += p.g;
            cell.b += p.b;
            cell.a += p.a;
        }
    // Scaling by the cell count over the source pixel count turns sums into averages when every
    // cell gets the same number of pixels. For a 512x512 source shrunk to 32, each cell sums 256
    // pixels and share is 1024/262144 = 1/256.
    const float share = static_cast<float>(size * size) / (source.width * source.height);
    for (Rgb& cell : result.pixels) {
        cell.r *= share;
        cell.g *= share;
        cell.b *= share;
        cell.a *= share;
    }
    return result;
}

// Compares the pixels at the same index, so both pictures must have one size, as thumbnails made
// by shrink with the same size do. The result lies in 0..1.
float meanDifference(const Picture& a, const Picture& b) {
    float sum = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        sum += difference(a.pixels[i], b.pixels[i]);
    return sum / a.pixels.size();
}

// The largest single-cell difference picks up a small local change, such as a mouth, that the mean
// dilutes.
float maxDifference(const Picture& a, const Picture& b) {
    float largest = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        largest = std::max(largest, difference(a.pixels[i], b.pixels[i]));
    return largest;
}

// Fixture sharing one engine and one picture cache across every test in the suite.
class PictureEngineTest : public ::testing::Test {
protected:
    // The engine is created once for the suite. The STBI codec plugin is loaded so that
    // Image::load can decode the PNG files.
    static void SetUpTestSuite() {
        engine = new HeadlessOgre();
        engine->root->loadPlugin(THOLM_PLUGIN_DIR "/Codec_STBI");
    }
    // Empties the cache so a later run of the suite decodes the files afresh, then deletes the
    // engine.
    static void TearDownTestSuite() {
        pictures.clear();
        delete engine;
        engine = nullptr;
    }

    // Returns the first pass of the first technique, or nullptr when the material is unknown or
    // has no technique or no pass, so tests can assert instead of crashing.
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
        // The name is taken as relative to kGeneratedDir by load and the tests.
        return pass->getTextureUnitState(0)->getTextureName();
    }

    // Decodes a PNG under kGeneratedDir and caches it by file name. Returned references stay valid
    // because std::map nodes do not move when other entries are inserted.
    static const Picture& load(const std::string& file) {
        auto cached = pictures.find(file);
        if (cached != pictures.end())
            return cached->second;
        // The entry is inserted before the file is read, so a missing file is cached as a width-0
        // picture and is not tried again.
        Picture& picture = pictures[file];
        std::ifstream stream(kGeneratedDir + file, std::ios::binary);
        if (!stream)
            return picture;
        // The false flag keeps the wrapper from freeing the ifstream, which closes at the end of
        // this scope; the format is given as "png" rather than detected.
        Ogre::DataStreamPtr data(new Ogre::FileStreamDataStream(&stream, false));
        Ogre::Image image;
        image.load(data, "png");
        picture.width = static_cast<int>(image.getWidth());
        picture.height = static_cast<int>(image.getHeight());
        picture.pixels.resize(picture.width * picture.height);
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                // Depth slice 0, since these are flat 2D pictures.
                const Ogre::ColourValue c = image.getColourAt(x, y, 0);
                picture.pixels[y * picture.width + x] = {c.r, c.g, c.b, c.a};
            }
        return picture;
    }

    // Chains the material lookup and the load; callers check the width to tell whether the lookup
    // failed.
    static const Picture& loadMaterial(const std::string& material) { return load(textureOf(material)); }

    // Created in SetUpTestSuite and owned by the suite until TearDownTestSuite.
    static HeadlessOgre* engine;
    // Decoded pictures keyed by file name relative to kGeneratedDir, shared by all tests of the
    // suite.
    static std::map<std::string, Picture> pictures;
};

HeadlessOgre* PictureEngineTest::engine = nullptr;
std::map<std::string, Picture> PictureEngineTest::pictures;

// True when the file can be opened for reading.
bool fileExists(const std::string& path) {
    return std::ifstream(path).good();
}

// Inserts the suffix before the last dot: "sky.png" with "_rt" gives "sky_rt.png".
std::string faceFile(const std::string& cubeTexture, const char* suffix) {
    const size_t dot = cubeTexture.rfind('.');
    return cubeTexture.substr(0, dot) + suffix + cubeTexture.substr(dot);
}

// Each story material must have a first pass that is unlit, does not write depth, and has exactly
// one texture unit clamped in u and v. That texture file must exist, and no texture may be shared
// by two materials.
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
        // insert returns false in second when an earlier material already named this texture.
        EXPECT_TRUE(textures.insert(texture).second) << texture << " shown by two materials";
    }
}

// Each sky box's single texture unit must be a cube map whose six face files all load as squares
// of one size, at least 256 pixels wide.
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
            // The first face's width sets the size that the other five must match.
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
            // Each channel is quantised to 0..31 and packed into 15 bits, so the count ignores
            // tiny variations; a channel of 1.0 becomes 31.
            colours.insert(static_cast<int>(p.r * 31) << 10 | static_cast<int>(p.g * 31) << 5 |
                           static_cast<int>(p.b * 31));
            // Rec. 601 luma weights.
            brightness.push_back(0.299f * p.r + 0.587f * p.g + 0.114f * p.b);
        }
        const float kEdgeStep = 0.03f;
        int edgePixels = 0;
        // A pixel counts as an edge when it differs by more than kEdgeStep from its left or upper
        // neighbour. The first row and column are skipped because they lack one of those
        // neighbours.
        for (int y = 1; y < picture.height; ++y)
            for (int x = 1; x < picture.width; ++x)
                if (difference(picture.at(x, y), picture.at(x - 1, y)) > kEdgeStep ||
                    difference(picture.at(x, y), picture.at(x, y - 1)) > kEdgeStep)
                    ++edgePixels;
        // Fraction of the (height-1)*(width-1) pixels that were tested.
        const float edges = static_cast<float>(edgePixels) / ((picture.height - 1) * (picture.width - 1));
        std::sort(brightness.begin(), brightness.end());
        // The 1st and 99th percentiles, so a few stray pixels do not count as contrast. For a
        // 256x256 picture these are indexes 655 and 64880.
        const float dark = brightness[brightness.size() / 100];
        const float bright = brightness[brightness.size() * 99 / 100];
        EXPECT_GE(colours.size(), 150u);
        EXPECT_GE(bright - dark, 0.25f);
        EXPECT_GE(edges, 0.01f);
    }
}

TEST_F(PictureEngineTest, NoTwoPicturesLookAlikeExceptASmileAndItsPortrait) {
    // Pairs are stored in both orders, so the lookup below matches however the two names fall in
    // the list.
    std::set<std::pair<std::string, std::string>> smiles;
    for (const auto& pair : kSmilePairs) {
        smiles.insert({pair[0], pair[1]});
        smiles.insert({pair[1], pair[0]});
    }
    std::vector<Picture> thumbnails;
    // Thumbnails stay in list order, so index i belongs to kStoryPictures[i].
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
        // At 64x64 the overall mean must stay under 0.02, while at least one cell must differ by
        // more than 0.15.
        const Picture portrait = shrink(loadMaterial(pair[0]), 64);
        const Picture smile = shrink(loadMaterial(pair[1]), 64);
        EXPECT_LT(meanDifference(portrait, smile), 0.02f);
        EXPECT_GT(maxDifference(portrait, smile), 0.15f);
    }
}

// A direction in space for a face pixel, by the GL cube-map layout, and back.
struct CubePixel {
    // face is 0..5 in the order of kCubeSuffixes; x and y are the column and row on that face.
    int face, x, y;
};

// Maps face coordinates s and t to an unnormalised direction, with a and b running from -1 to 1.
// The centre of face 0 (s = t = 0.5) gives (1, 0, 0). Values outside 0..1 point past the face's
// edge, which the seam test relies on.
void faceDirection(int face, float s, float t, float d[3]) {
    const float a = 2 * s - 1, b = 2 * t - 1;
    const float table[6][3] = {{1, -b, -a}, {-1, -b, a}, {a, 1, b}, {a, -1, -b}, {a, -b, 1}, {-a, -b, -1}};
    for (int i = 0; i < 3; ++i)
        d[i] = table[face][i];
}

// Picks the face by the largest absolute component, with ties going to x and then y, and projects
// the other two components onto that face. For example, (1, 0, 1) has a tie between x and z, so it
// goes to face 0 with sc = -1 and tc = 0, which is pixel (0, size/2). That is where
// faceDirection(0, 0, 0.5) came from.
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
        // Clamping keeps a coordinate of exactly 1 at pixel size-1 rather than size.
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
                // The four sides are the top row, bottom row, left column and right column;
                // outward is the one-pixel step that leaves the face across that side.
                const int border[4][2] = {{i, 0}, {i, size - 1}, {0, i}, {size - 1, i}};
                const int outward[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
                for (int side = 0; side < 4; ++side) {
                    const int x = border[side][0], y = border[side][1];
                    float d[3];
                    // Sampling the pixel centre one step outward lands just past the edge. For
                    // size 256 on the top row, t = (0.5 - 1) / 256 is below 0, so pixelOf finds
                    // the pixel on the neighbouring face.
                    faceDirection(face, (x + 0.5f + outward[side][0]) / size,
                                  (y + 0.5f + outward[side][1]) / size, d);
                    const CubePixel over = pixelOf(d, size);
                    seam += difference(faces[face]->at(x, y), faces[over.face]->at(over.x, over.y));
                    ++seamCount;
                    // The neighbour one pixel inward gives the ordinary step inside a face, which
                    // serves as the baseline.
                    const Rgb& inward = faces[face]->at(x - outward[side][0], y - outward[side][1]);
                    inside += difference(faces[face]->at(x, y), inward);
                    ++insideCount;
                }
            }
        // A face turned the wrong way more than doubles the step across its edges.
        EXPECT_LT(seam / seamCount, 1.5f * inside / insideCount);
    }
}

// ---------------------------------------------------------------- the HUD's own pictures

const float kSolid = 0.5f;

// The covered pixels of a picture.
std::vector<bool> maskOf(const Picture& picture) {
    // One flag per pixel in row order, so masks of same-size pictures line up index by index.
    std::vector<bool> mask;
    for (const Rgb& p : picture.pixels)
        mask.push_back(p.a > kSolid);
    return mask;
}

// Shared covered area over the area covered by either: 1 for the same shape.
float sameShape(const std::vector<bool>& a, const std::vector<bool>& b) {
    // Intersection over union: 60 pixels covered in both and 100 in either give 0.6. Two empty
    // masks give 0, and any indexes past the shorter mask are ignored.
    size_t both = 0, either = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        both += a[i] && b[i] ? 1 : 0;
        either += a[i] || b[i] ? 1 : 0;
    }
    return either ? static_cast<float>(both) / either : 0;
}

// How far the covered pixels lean to red from green: the status display's alarm.
float redness(const Picture& picture) {
    // Mean of r - g over covered pixels: pure red gives +1 and pure green gives -1. A picture with
    // no covered pixels gives 0.
    float sum = 0;
    size_t count = 0;
    for (const Rgb& p : picture.pixels)
        if (p.a > kSolid) {
            sum += p.r - p.g;
            ++count;
        }
    return count ? sum / count : 0;
}

// Covered and bright pixels left of `rightEdge` (a fraction of the width).
size_t litPixels(const Picture& picture, float rightEdge = 1) {
    // Columns are compared as floats: with width 100 and rightEdge 0.62, x runs from 0 to 61.
    size_t lit = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width * rightEdge; ++x) {
            const Rgb& p = picture.at(x, y);
            lit += p.a > kSolid && std::max(p.r, std::max(p.g, p.b)) > 0.5f ? 1 : 0;
        }
    return lit;
}

// Intact first, then ever more damaged: the table lists the damage pictures worst first.
std::vector<std::string> damageSequence(const ShipType& type) {
    std::vector<std::string> names = {type.intactPicture};
    // Reading the table from its last index down to 0 turns its worst-first order into least to
    // most damaged.
    for (int step = DAMAGE_PICTURE_STEPS - 1; step >= 0; --step)
        names.push_back(type.damagePictures[step].material);
    return names;
}

// Every damage step must keep the intact picture's width and overlap its mask by more than 0.6.
// Its redness must also exceed the step before by more than 0.05.
TEST_F(PictureEngineTest, DamagePicturesShowTheSameShipEverWorseOff) {
    for (size_t i = 0; i < shipTypeCount; ++i) {
        const ShipType& type = shipTypes[i];
        SCOPED_TRACE(type.name);
        const std::vector<std::string> names = damageSequence(type);
        const Picture& intact = loadMaterial(names[0]);
        ASSERT_GT(intact.width, 0);
        float previous = redness(intact);
        for (size_t step = 1; step < names.size(); ++step) {
            SCOPED_TRACE(names[step]);
            const Picture& damaged = loadMaterial(names[step]);
            ASSERT_EQ(damaged.width, intact.width);
            EXPECT_GT(sameShape(maskOf(intact), maskOf(damaged)), 0.6f) << "not the same ship";
            EXPECT_GT(redness(damaged), previous + 0.05f) << "no worse than the step before";
            // previous moves on, so each step is measured against the step before it rather than
            // against the intact picture.
            previous = redness(damaged);
        }
    }
}

// Each fighter's outline is its own, as in the story's pictures of it.
TEST_F(PictureEngineTest, EveryFighterHasItsOwnOutlineAndCrosshair) {
    // Each pair of ship types is tested once. Intact outlines must overlap less than 0.8 and
    // crosshairs less than 0.5, measured over the shared indexes of the two masks.
    for (size_t i = 0; i < shipTypeCount; ++i)
        for (size_t j = i + 1; j < shipTypeCount; ++j) {
            SCOPED_TRACE(std::string(shipTypes[i].name) + " and " + shipTypes[j].name);
            EXPECT_LT(sameShape(maskOf(loadMaterial(shipTypes[i].intactPicture)),
                                maskOf(loadMaterial(shipTypes[j].intactPicture))),
                      0.8f);
            EXPECT_LT(sameShape(maskOf(loadMaterial(shipTypes[i].crosshair)),
                                maskOf(loadMaterial(shipTypes[j].crosshair))),
                      0.5f);
        }
}

// A crosshair marks the aim and hides next to nothing of what is aimed at.
TEST_F(PictureEngineTest, CrosshairsLeaveTheViewClear) {
    const float kMostCovered = 0.15f;
    for (size_t i = 0; i < shipTypeCount; ++i) {
        SCOPED_TRACE(shipTypes[i].crosshair);
        const std::vector<bool> mask = maskOf(loadMaterial(shipTypes[i].crosshair));
        ASSERT_FALSE(mask.empty());
        // Share of covered pixels; the test requires it to be between 1% and kMostCovered.
        const float covered = static_cast<float>(std::count(mask.begin(), mask.end(), true)) / mask.size();
        EXPECT_GT(covered, 0.01f);
        EXPECT_LT(covered, kMostCovered);
    }
}

// Hue in degrees: 0 red, 60 yellow, 120 green, 180 cyan, 240 blue; reds leaning to magenta
// count from just below 0, so that red stays the warm end.
float hue(const Rgb& c) {
    // HSV hue computed from whichever channel is highest; a grey, where all channels are equal,
    // gives 0. For example, (1, 0, 0.5) gives h = -0.5, which is 330 degrees and so is returned as
    // -30.
    const float high = std::max(c.r, std::max(c.g, c.b));
    const float low = std::min(c.r, std::min(c.g, c.b));
    if (high - low <= 0)
        return 0;
    float h;
    if (high == c.r)
        h = (c.g - c.b) / (high - low);
    else if (high == c.g)
        h = 2 + (c.b - c.r) / (high - low);
    else
        h = 4 + (c.r - c.g) / (high - low);
    // Adding 360 before fmod brings a negative h from the red case into 0..360.
    const float degrees = std::fmod(h * 60 + 360, 360.0f);
    return degrees > 300 ? degrees - 360 : degrees;
}

// The same covered-and-bright test that litPixels applies, here for a single pixel.
bool bright(const Rgb& p) {
    return p.a > kSolid && std::max(p.r, std::max(p.g, p.b)) > 0.5f;
}

// Each step lights more of the gauge, and what it lights is warmer than what the step before
// lit: from cool blue round to red.
TEST_F(PictureEngineTest, TheHeatGaugeFillsUpAndWarmsStepByStep) {
    // The materials Tholm/Bar0 to Tholm/Bar6, checked in order.
    const int kSteps = 7;
    const Picture* previous = nullptr;
    // Any hue is at most 300, so the first comparison always passes.
    float previousHue = 360;
    for (int step = 0; step < kSteps; ++step) {
        const std::string name = "Tholm/Bar" + std::to_string(step);
        SCOPED_TRACE(name);
        const Picture& bar = loadMaterial(name);
        ASSERT_GT(bar.width, 0);
        if (previous) {
            ASSERT_EQ(bar.pixels.size(), previous->pixels.size());
            EXPECT_GT(litPixels(bar), litPixels(*previous));
            Rgb added{0, 0, 0, 0};
            size_t count = 0;
            for (size_t i = 0; i < bar.pixels.size(); ++i)
                if (bright(bar.pixels[i]) && !bright(previous->pixels[i])) {
                    added.r += bar.pixels[i].r;
                    added.g += bar.pixels[i].g;
                    added.b += bar.pixels[i].b;
                    ++count;
                }
            ASSERT_GT(count, 0u);
            // Hue must fall at every step, moving from blue at 240 toward red at 0 and below.
            EXPECT_LT(hue(added), previousHue);
            previousHue = hue(added);
        }
        previous = &bar;
    }
}

// The racks fill up with the count; the two families are told apart by their missiles.
TEST_F(PictureEngineTest, MissilePicturesShowHowManyAreLeftInEachFamily) {
    const float kRacks = 0.62f; // the digit stands right of the racks
    // Families are collected in first-seen order over the ship types, so families[0] and
    // families[1] are fixed by the table's order.
    std::vector<std::string> families;
    for (size_t i = 0; i < shipTypeCount; ++i)
        if (std::find(families.begin(), families.end(), shipTypes[i].missilePictureFamily) == families.end())
            families.push_back(shipTypes[i].missilePictureFamily);
    ASSERT_EQ(families.size(), 2u);
    for (const std::string& family : families) {
        SCOPED_TRACE(family);
        // The count starts from the empty-rack picture, so a single missile must already light
        // more than none.
        size_t previous = litPixels(loadMaterial(NO_MISSILES_PICTURE), kRacks);
        for (int left = 1; left <= PLAYER_MISSILE_COUNT; ++left) {
            // The material name is the family prefix followed by the count of missiles left.
            const Picture& picture = loadMaterial(family + std::to_string(left));
            ASSERT_GT(picture.width, 0) << left;
            EXPECT_GT(litPixels(picture, kRacks), previous) << left;
            previous = litPixels(picture, kRacks);
        }
    }
    // The same count must differ by a mean of at least 0.005 at 32x32 between the two families.
    for (int left = 1; left <= PLAYER_MISSILE_COUNT; ++left)
        EXPECT_GE(meanDifference(shrink(loadMaterial(families[0] + std::to_string(left)), 32),
                                 shrink(loadMaterial(families[1] + std::to_string(left)), 32)),
                  0.005f)
            << left;
}

// The gloating warlord is the warlord of the portrait, and visibly not the portrait itself.
TEST_F(PictureEngineTest, GloatingBossesAreTheirOwnPortraitsLaughing) {
    // All boss portraits are collected as rivals, and the missions with a taunt are the ones
    // tested.
    std::vector<const Mission*> taunting;
    std::vector<std::string> portraits;
    for (int number = FIRST_MISSION; number < FIRST_MISSION + MISSION_COUNT; ++number) {
        const Mission* mission = findMission(number);
        if (mission->bossPortrait)
            portraits.push_back(mission->bossPortrait);
        if (mission->bossTaunt)
            taunting.push_back(mission);
    }
    ASSERT_FALSE(taunting.empty());
    for (const Mission* mission : taunting) {
        SCOPED_TRACE(mission->bossTaunt);
        const Picture gloat = shrink(loadMaterial(mission->bossTaunt), 32);
        const Picture own = shrink(loadMaterial(mission->bossPortrait), 32);
        // The taunt must be closer to its own boss's portrait than to every other portrait.
        for (const std::string& other : portraits) {
            if (other == mission->bossPortrait)
                continue;
            EXPECT_LT(meanDifference(gloat, own), meanDifference(gloat, shrink(loadMaterial(other), 32)))
                << "looks more like " << other;
        }
        // At 64x64 some cell must differ by more than 0.15, so the taunt cannot be an unchanged
        // copy of the portrait.
        EXPECT_GT(maxDifference(shrink(loadMaterial(mission->bossTaunt), 64),
                                shrink(loadMaterial(mission->bossPortrait), 64)),
                  0.15f);
    }
}

} // namespace
