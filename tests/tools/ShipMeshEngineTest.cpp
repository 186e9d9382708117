// The generated ship meshes, loaded as the game loads them and placed as the game places them from
// its ship tables: guns, launchers and thruster glows on the hulls, the chase camera's view clear,
// and the wingman clear of the player's hull on every formation point.
#include "combat/CollisionModelBuilder.h"
#include "platform/CameraPlacement.h"
#include "platform/CollisionModel3D.h"
#include "ships/ChaseCamera.h"
#include "ships/EnemyTypes.h"
#include "ships/ShipTypes.h"
#include "support/HeadlessOgre.h"

#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

const size_t kMinTriangles = 500;
const size_t kMaxTriangles = 3000;
// Where the game's camera sits relative to its node at start-up, looking at the node's origin.
const Ogre::Vector3 kCameraStart(0, 30, 120);
// A gun, launcher or glow is on its hull when a triangle lies within this many world units.
const float kOnHull = 1.5f;
// The line of sight and its neighbours that pass this many world units beside the camera node
// must all miss the hull.
const float kSightMargin = 0.1f;
// Sizes in world units: the fighters' longest side, and the commanders' ships, which must dwarf the
// fighters.
const float kFighterMinLength = 15.0f;
const float kFighterMaxLength = 80.0f;
const float kBossMaxLength = 140.0f;
const Ogre::Vector3 kNudge(3, 2, 5);

struct ShipMesh {
    std::string mesh;
    float nodeScale;
};

std::vector<ShipMesh> allShipMeshes() {
    std::vector<ShipMesh> meshes;
    for (size_t i = 0; i < shipTypeCount; ++i)
        meshes.push_back({shipTypes[i].shipMesh, shipTypes[i].nodeScale});
    for (size_t i = 0; i < enemyTypeCount; ++i)
        meshes.push_back({enemyTypes[i].templateMesh, enemyTypes[i].nodeScale});
    return meshes;
}

struct Triangle {
    Ogre::Vector3 a, b, c;
};

std::vector<Triangle> trianglesOf(const Ogre::MeshPtr& mesh, const Ogre::Matrix4& transform) {
    MeshTriangles read;
    readMeshTriangles(*mesh, &transform, read);
    std::vector<Triangle> triangles;
    auto point = [&](uint32_t i) {
        return Ogre::Vector3(read.points[3 * i], read.points[3 * i + 1], read.points[3 * i + 2]);
    };
    for (size_t k = 0; k + 2 < read.corners.size(); k += 3)
        triangles.push_back({point(read.corners[k]), point(read.corners[k + 1]), point(read.corners[k + 2])});
    return triangles;
}

// Closest point of a triangle to p (Ericson, Real-Time Collision Detection, 5.1.5).
Ogre::Vector3 closestOnTriangle(const Ogre::Vector3& p, const Triangle& t) {
    const Ogre::Vector3 ab = t.b - t.a, ac = t.c - t.a, ap = p - t.a;
    const float d1 = ab.dotProduct(ap), d2 = ac.dotProduct(ap);
    if (d1 <= 0 && d2 <= 0)
        return t.a;
    const Ogre::Vector3 bp = p - t.b;
    const float d3 = ab.dotProduct(bp), d4 = ac.dotProduct(bp);
    if (d3 >= 0 && d4 <= d3)
        return t.b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0)
        return t.a + ab * (d1 / (d1 - d3));
    const Ogre::Vector3 cp = p - t.c;
    const float d5 = ab.dotProduct(cp), d6 = ac.dotProduct(cp);
    if (d6 >= 0 && d5 <= d6)
        return t.c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0)
        return t.a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return t.b + (t.c - t.b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denominator = 1.0f / (va + vb + vc);
    return t.a + ab * (vb * denominator) + ac * (vc * denominator);
}

float distanceToHull(const Ogre::Vector3& p, const std::vector<Triangle>& hull) {
    float best = std::numeric_limits<float>::max();
    for (const Triangle& t : hull)
        best = std::min(best, closestOnTriangle(p, t).distance(p));
    return best;
}

// Whether the ray from origin along direction crosses a triangle (Moller-Trumbore).
bool rayHits(const Ogre::Vector3& origin, const Ogre::Vector3& direction, const std::vector<Triangle>& hull) {
    for (const Triangle& t : hull) {
        const Ogre::Vector3 e1 = t.b - t.a, e2 = t.c - t.a;
        const Ogre::Vector3 p = direction.crossProduct(e2);
        const float det = e1.dotProduct(p);
        if (std::abs(det) < 1e-9f)
            continue;
        const Ogre::Vector3 s = origin - t.a;
        const float u = s.dotProduct(p) / det;
        if (u < 0 || u > 1)
            continue;
        const Ogre::Vector3 q = s.crossProduct(e1);
        const float v = direction.dotProduct(q) / det;
        if (v < 0 || u + v > 1)
            continue;
        if (e2.dotProduct(q) / det > 0)
            return true;
    }
    return false;
}

class ShipMeshEngineTest : public ::testing::Test {
protected:
    HeadlessOgre engine;

    // A ship's node under the root, scaled as the game scales it, with its entity.
    Ogre::SceneNode* placeShip(const std::string& mesh, float scale) {
        Ogre::SceneNode* node = engine.sceneManager->getRootSceneNode()->createChildSceneNode();
        node->setScale(scale, scale, scale);
        node->attachObject(engine.sceneManager->createEntity(mesh));
        engine.updateSceneGraph();
        return node;
    }

    static Ogre::Entity* entityOf(Ogre::SceneNode* node) {
        return static_cast<Ogre::Entity*>(node->getAttachedObject(0));
    }

    static std::vector<Triangle> worldHull(Ogre::SceneNode* node) {
        return trianglesOf(entityOf(node)->getMesh(), node->_getFullTransform());
    }

    // The emitters of a thruster look, in the world, through a thruster node as the game builds it.
    std::vector<Ogre::Vector3> glowsOf(Ogre::SceneNode* ship, const ThrusterLook& look,
                                       const Ogre::Vector3& nodePosition, float nodeScale) {
        Ogre::SceneNode* thrusters = ship->createChildSceneNode(nodePosition);
        thrusters->setScale(nodeScale, nodeScale, nodeScale);
        engine.updateSceneGraph();
        std::vector<Ogre::Vector3> glows;
        for (int i = 0; i < look.emitterCount; ++i)
            glows.push_back(thrusters->_getFullTransform() * look.emitters[i].position);
        return glows;
    }
};

TEST_F(ShipMeshEngineTest, EveryShipLoadsLitAndTexturedWithItsMaterialsAndExactBounds) {
    for (const ShipMesh& ship : allShipMeshes()) {
        SCOPED_TRACE(ship.mesh);
        Ogre::Entity* entity = engine.sceneManager->createEntity(ship.mesh);
        const Ogre::MeshPtr& mesh = entity->getMesh();
        size_t triangles = 0;
        Ogre::AxisAlignedBox extent;
        for (const Ogre::SubMesh* subMesh : mesh->getSubMeshes()) {
            const Ogre::VertexData* data =
                subMesh->useSharedVertices ? mesh->sharedVertexData : subMesh->vertexData;
            EXPECT_NE(data->vertexDeclaration->findElementBySemantic(Ogre::VES_NORMAL), nullptr);
            EXPECT_NE(data->vertexDeclaration->findElementBySemantic(Ogre::VES_TEXTURE_COORDINATES), nullptr);
            triangles += subMesh->indexData->indexCount / 3;
        }
        for (const Triangle& t : trianglesOf(mesh, Ogre::Matrix4::IDENTITY)) {
            extent.merge(t.a);
            extent.merge(t.b);
            extent.merge(t.c);
        }
        EXPECT_GE(triangles, kMinTriangles);
        EXPECT_LE(triangles, kMaxTriangles) << "every triangle costs the collision tree and the renderer";
        EXPECT_EQ(mesh->getBounds(), extent) << "hits are found on these bounds";
        EXPECT_GE(entity->getNumSubEntities(), 4u) << "plating, trim, metal and glow at least";
        for (const Ogre::SubEntity* subEntity : entity->getSubEntities()) {
            const std::string name = subEntity->getMaterialName();
            EXPECT_NE(name, "BaseWhite");
            EXPECT_TRUE(Ogre::MaterialManager::getSingleton().resourceExists(name)) << name;
        }
    }
}

float worldLength(const Ogre::MeshPtr& mesh, float scale) {
    const Ogre::Vector3 size = mesh->getBounds().getSize() * scale;
    return std::max(size.x, std::max(size.y, size.z));
}

TEST_F(ShipMeshEngineTest, FightersAreFighterSizedAndTheCommandersShipsDwarfRazorAndJalthi) {
    float largestFighter = 0;
    for (const ShipMesh& ship : allShipMeshes()) {
        SCOPED_TRACE(ship.mesh);
        const float length =
            worldLength(Ogre::MeshManager::getSingleton().load(ship.mesh, "General"), ship.nodeScale);
        const EnemyType* invader = nullptr;
        for (size_t i = 0; i < enemyTypeCount; ++i) {
            if (ship.mesh == enemyTypes[i].templateMesh)
                invader = &enemyTypes[i];
        }
        if (invader && invader->commander) {
            EXPECT_LE(length, kBossMaxLength);
            continue;
        }
        EXPECT_GE(length, kFighterMinLength);
        EXPECT_LE(length, kFighterMaxLength);
        if (invader)
            largestFighter = std::max(largestFighter, length);
    }
    for (size_t i = 0; i < enemyTypeCount; ++i) {
        if (!enemyTypes[i].commander)
            continue;
        SCOPED_TRACE(enemyTypes[i].name);
        const Ogre::MeshPtr mesh =
            Ogre::MeshManager::getSingleton().load(enemyTypes[i].templateMesh, "General");
        EXPECT_GT(worldLength(mesh, enemyTypes[i].nodeScale), largestFighter * 1.3f);
    }
}

// Bolts and missiles appear at their offsets in world units from the ship's node; the thruster glow
// at its emitters under the thruster node. All of them must sit on the hull.
TEST_F(ShipMeshEngineTest, GunsLaunchersAndThrusterGlowsSitOnThePlayersHulls) {
    for (size_t i = 0; i < shipTypeCount; ++i) {
        const ShipType& type = shipTypes[i];
        SCOPED_TRACE(type.name);
        Ogre::SceneNode* ship = placeShip(type.shipMesh, type.nodeScale);
        const std::vector<Triangle> hull = worldHull(ship);
        for (int m = 0; m < type.muzzleCount; ++m)
            EXPECT_LT(distanceToHull(type.muzzles[m], hull), kOnHull) << "gun " << m;
        EXPECT_LT(distanceToHull(type.missileOffset, hull), kOnHull) << "missile";
        for (const Ogre::Vector3& glow :
             glowsOf(ship, type.thruster, type.thrusterNodeOffset, type.thrusterNodeScale))
            EXPECT_LT(distanceToHull(glow, hull), kOnHull) << "glow at " << glow;
    }
}

TEST_F(ShipMeshEngineTest, GunsLaunchersAndThrusterGlowsSitOnTheInvadersHulls) {
    for (size_t i = 0; i < enemyTypeCount; ++i) {
        const EnemyType& type = enemyTypes[i];
        SCOPED_TRACE(type.name);
        Ogre::SceneNode* ship = placeShip(type.templateMesh, type.nodeScale);
        const std::vector<Triangle> hull = worldHull(ship);
        for (const Ogre::Vector3& muzzle : type.muzzles)
            EXPECT_LT(distanceToHull(muzzle, hull), kOnHull) << "gun at " << muzzle;
        EXPECT_LT(distanceToHull(type.missileOffset, hull), kOnHull) << "missile";
        for (const Ogre::Vector3& glow : glowsOf(ship, type.thruster, type.thrusterNodePosition, 1.0f))
            EXPECT_LT(distanceToHull(glow, hull), kOnHull) << "glow at " << glow;
    }
}

// The player's camera hangs on the camera node as the game hangs it: the node sits at the scaled
// offset and does not pass the hull's scale on, so the camera keeps its own place in world units;
// the view then looks over the hull at its centre.
TEST_F(ShipMeshEngineTest, TheChaseCameraIsOutsideTheHullAndSeesPastItAtTheViewCentre) {
    for (size_t i = 0; i < shipTypeCount; ++i) {
        const ShipType& type = shipTypes[i];
        SCOPED_TRACE(type.name);
        Ogre::SceneNode* ship = placeShip(type.shipMesh, type.nodeScale);
        Ogre::Camera* camera = engine.sceneManager->createCamera(std::string("Chase") + type.name);
        placeCamera(camera, kCameraStart, Ogre::Vector3::ZERO);
        createCameraNode(ship, std::string("CameraNode") + type.name, type.cameraOffset)
            ->attachObject(camera);
        engine.updateSceneGraph();

        const Ogre::Vector3 eye = camera->getDerivedPosition();
        EXPECT_TRUE(eye.positionEquals(type.cameraOffset * type.nodeScale + kCameraStart, 1e-3f)) << eye;
        const Ogre::AxisAlignedBox bounds = entityOf(ship)->getWorldBoundingBox(true);
        EXPECT_FALSE(bounds.contains(eye)) << "the camera is outside the hull's box";

        const std::vector<Triangle> hull = worldHull(ship);
        const Ogre::Vector3 centre = camera->getDerivedDirection();
        EXPECT_FALSE(rayHits(eye, centre, hull)) << "the view's centre shows the hull";
        const Ogre::Vector3 up = camera->getDerivedUp(), right = camera->getDerivedRight();
        const Ogre::Radian off(
            std::atan(kSightMargin / eye.distance(camera->getParentSceneNode()->_getDerivedPosition())));
        for (const Ogre::Vector3& axis : {up, -up, right, -right}) {
            const Ogre::Vector3 aside = Ogre::Quaternion(off, axis.crossProduct(centre)) * centre;
            EXPECT_FALSE(rayHits(eye, aside, hull)) << "just beside the view's centre, toward " << axis;
        }
    }
}

// The wingman's node hangs under the player's node at the wingman offset and moves between the
// formation points, in the player's node units; on each of them the two hulls must not touch.
TEST_F(ShipMeshEngineTest, AWingmanOnAnyFormationPointIsClearOfThePlayersHull) {
    for (size_t i = 0; i < shipTypeCount; ++i) {
        const ShipType& type = shipTypes[i];
        SCOPED_TRACE(type.name);
        Ogre::SceneNode* player = placeShip(type.shipMesh, type.nodeScale);
        std::unique_ptr<CollisionModel3D> playerModel(buildCollisionModel(entityOf(player), nullptr));
        setCollisionTransform(playerModel.get(), player->_getFullTransform());

        Ogre::SceneNode* wingman = player->createChildSceneNode();
        wingman->attachObject(entityOf(player)->clone(std::string("partnership") + type.name));
        std::unique_ptr<CollisionModel3D> wingmanModel(buildCollisionModel(entityOf(wingman), nullptr));

        std::vector<Ogre::Vector3> places = {type.wingmanNodeOffset};
        for (int p = 0; p < FORMATION_POINT_COUNT; ++p) {
            const int* point = type.formationPoints[p];
            places.emplace_back(static_cast<float>(point[0]), static_cast<float>(point[1]),
                                static_cast<float>(point[2]));
        }
        for (const Ogre::Vector3& place : places) {
            wingman->setPosition(place);
            engine.updateSceneGraph();
            setCollisionTransform(wingmanModel.get(), wingman->_getFullTransform());
            EXPECT_FALSE(playerModel->collision(wingmanModel.get())) << "wingman at " << place;
        }
        // The check itself: a wingman nudged into the player's place touches him.
        wingman->setPosition(kNudge);
        engine.updateSceneGraph();
        setCollisionTransform(wingmanModel.get(), wingman->_getFullTransform());
        EXPECT_TRUE(playerModel->collision(wingmanModel.get()));
    }
}

} // namespace
