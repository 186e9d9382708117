#pragma once
// The collision pass: which shot hit which ship, and whether the player rammed an invader. Boxes
// that meet make a contact; for ramming the hulls' triangles must touch too. Contacts are tried in
// the order of their entity names, and at most one hit is applied a frame.
#include <OgreAxisAlignedBox.h>

#include <vector>

namespace Ogre {
class Entity;
}
class Level;
struct BodyTag;
struct CollisionRule;

class CollisionManager {
public:
    void checkCollisions(Level& level);

    struct Body {
        Ogre::Entity* entity;
        const BodyTag* tag;
        Ogre::AxisAlignedBox box;
    };
    struct Contact {
        const CollisionRule* rule;
        Body first; // in the rule's order
        Body second;
    };

private:
    void gather(Level& level);
    void findContacts();
    void addContact(const Body& a, const Body& b);

    // Kept between passes so that a frame allocates nothing once the fight is under way.
    std::vector<Body> friendlyShots;
    std::vector<Body> enemyShips;
    std::vector<Body> enemyShots;
    std::vector<Contact> contacts;
    Body player = {};
    bool playerInScene = false;
    float widestEnemy = 0;
};
